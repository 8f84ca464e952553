#pragma once
// Exact decimal numbers for moving prices and volumes between CSV cells and the 8-character
// fields of a history line: no binary rounding ever touches a digit, so "2.675" stays
// 2.675 and a half is a half.
//
//   parseDecimal("012.50")           -> 1.25E1 (digits "125", exponent -1)
//   parseDecimal("12,5", ',')        -> 12.5     parseDecimal("1e3") -> 1000
//   fieldText(*parseDecimal("123.456789")) -> "123.4568"
//   fieldText(*parseDecimal("0.5"))  -> ".5"     fieldText(*parseDecimal("-0.25")) -> "-.25"
//   fieldText(*parseDecimal("123456789")) -> nullopt (nine digits before the point)
//   plainText(*parseDecimal(".5"))   -> "0.5"

#include <optional>
#include <string>
#include <string_view>

namespace zorbelix {

// The value digits x 10^exponent. Normalised: digits has no leading or trailing zeros,
// so equal values compare equal; zero is empty digits, exponent 0, not negative.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    bool isZero() const { return digits.empty(); }
    bool operator==(const Decimal&) const = default;
};

// A number written as: blanks, an optional sign, digits with at most one decimal mark
// (at least one digit), an optional exponent (E or e, optional sign, at most 4 digits),
// blanks. The decimal mark is '.', or `comma` (',' in a file delimited by semicolons or
// tabs) when it is not '.'; with comma = ',' both marks are read, never both in one
// number. Anything else (thousands separators, "1/2", "12abc", "") is no number.
std::optional<Decimal> parseDecimal(std::string_view text, char comma = '.');

// The value multiplied by 10^power: scaled(hundreds, 2) gives shares.
Decimal scaled(Decimal value, int power);

// The value rounded to `fractionDigits` digits after the point (0 for a whole number),
// halves away from zero.
Decimal rounded(const Decimal& value, int fractionDigits);

// a - b, exactly.
Decimal difference(const Decimal& a, const Decimal& b);

// The shortest text of at most `width` characters that keeps the most significant digits:
// as many digits after the point as fit, rounded halves away from zero, trailing zeros and
// the zero before the point dropped. Nullopt when the whole part needs more than the
// width, or when no digit of a value that is not zero fits (0.000000001). Zero is "0".
std::optional<std::string> fieldText(const Decimal& value, int width = 8);

// fieldText of a number written plainly - digits with at most one decimal `mark` ('.' or
// ',') and nothing else, the sign apart - read without arithmetic: "020.3700" -> "20.37",
// "0,5" -> ".5", "-0" -> "0". Nullopt when the text is not of that form or its value
// needs more than `width` characters (then fieldText of the parsed value rounds it).
std::optional<std::string> plainFieldText(std::string_view number, char mark, bool negative,
                                          int width = 8);

// The value written out in full without an exponent, with a zero before the point:
// "0.5", "-12.25", "1200", "0". For CSV cells that any reader takes.
std::string plainText(const Decimal& value);

}  // namespace zorbelix
