#pragma once
// Number cells as people's files write them: a currency sign or code before or after the
// number, digits grouped by threes, a decimal point or a decimal comma, and K, M or B after
// a volume. Which mark is the decimal one is decided once per file (price_csv.h) from what
// the cells show:
//
//   splitNumberCell("$1,229.43")          -> {number "1,229.43", currency "$"}
//   splitNumberCell("-12,50 €")           -> {negative, number "12,50", currency "€"}
//   splitNumberCell("33.16M", Multipliers::Allowed) -> {number "33.16", power 6}
//   markShown("12,5")        -> Comma   (12,5 can only be twelve and a half)
//   markShown("1,234,567")   -> Point   (two commas can only group)
//   markShown("765.682")     -> Either  (765682, or 765.682: the cell cannot tell)
//   markShown("1 234")       -> None    (no decimal mark: the same either way)
//   readNumber({.number = "1.234.567,5"}, DecimalMark::Comma) -> 1234567.5
//   readNumber({.number = "1.234.567,5"}, DecimalMark::Point) -> nullopt

#include <optional>
#include <string_view>

#include "exchange/decimal.h"

namespace zorbelix {

enum class DecimalMark { Point, Comma };

// Whether K, M and B (either case) may follow the number: thousands, millions, billions.
enum class Multipliers { Refused, Allowed };

struct NumberCell {
    bool negative = false;
    std::string_view number;    // digits, marks and an exponent; no sign
    std::string_view currency;  // as written ("$", "EUR"); empty when none
    int power = 0;              // 3, 6 or 9 for a K, M or B after the number
};

// The currency signs and codes a cell may carry, in one list (README: "Numbers").
inline constexpr std::string_view currencySigns[] = {
    "US$", "$",   "€",   "£",   "¥",   "₹",   "₩",   "₽", "₺",   "₪",   "CHF", "USD",
    "EUR", "GBP", "JPY", "CAD", "AUD", "NZD", "CNY", "HKD", "SGD", "SEK", "NOK", "DKK",
    "PLN", "CZK", "HUF", "INR", "KRW", "BRL", "MXN", "ZAR", "RUB", "TRY", "ILS", "TWD"};

// The parts of a cell (blanks around it dropped): an optional sign (+, - or the minus
// sign U+2212), an optional currency sign or code before the number (the sign may also
// come after it: "$-1.5") or after it (a blank between allowed), the number, and with
// Multipliers::Allowed an optional K, M or B right after it. Nullopt when the cell is not
// of that shape (a currency both before and after, "12%", "12.5 shares"); the number
// itself is checked by readNumber.
std::optional<NumberCell> splitNumberCell(std::string_view cell,
                                          Multipliers multipliers = Multipliers::Refused);

// The value of a cell with `mark` as its decimal mark: digits, optionally grouped by threes
// (the first group of 1-3 digits not starting with 0, then groups of exactly 3) with the
// other mark, a blank, a no-break space (U+00A0, U+202F) or an apostrophe (' or U+2019) -
// one grouping character throughout; then optionally the decimal mark and more digits;
// then optionally an exponent (E or e, optional sign, 1-4 digits). At least one digit.
// The sign and the power of the cell are applied.
std::optional<Decimal> readNumber(const NumberCell& cell, DecimalMark mark);

// What a number (NumberCell::number) shows about the file's decimal mark.
enum class MarkShown {
    None,     // the same value either way (no point, no comma)
    Point,    // a number only with a decimal point
    Comma,    // a number only with a decimal comma
    Either,   // a number either way, with two different values
    Neither,  // no number either way
};
MarkShown markShown(std::string_view number);

}  // namespace zorbelix
