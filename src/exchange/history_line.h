#pragma once
// One trading period as a CSV row gives it, and the history line it becomes.
//
//   PriceRow row{{2024, 1, 5}, "12.50", "11.875", "12.25", "123456", std::nullopt};
//   historyLine(row, "________")
//   -> "01/05/24 1235      12.5      11.875    12.25     ________      "
//
// The line is laid out by formatRecordLine (storage/record_line.h): the date MM/DD/YY;
// the volume in hundreds of shares, rounded halves away from zero; prices and the change
// as the shortest text of at most 8 characters that keeps the most significant digits
// (fieldText). A value that is not known holds unknownValueText, the text the record
// entry form shows in a field nobody typed. The open and the adjusted close have no place
// in a history line.

#include <optional>
#include <string>
#include <string_view>

#include "exchange/bad_input.h"
#include "exchange/calendar_date.h"
#include "exchange/decimal.h"
#include "storage/field_texts.h"

namespace zorbelix {

// The entry form's text for a field with no value yet; it reads back as 0.
inline constexpr std::string_view unknownValueText = untypedValueText;

struct PriceRow {
    CalendarDate date;  // a calendar date from 1969 to 2068
    std::optional<Decimal> high;
    std::optional<Decimal> low;
    std::optional<Decimal> close;
    std::optional<Decimal> volume;  // in shares
    std::optional<Decimal> change;
};

// The field text of a price or change: fieldText, or unknownValueText for no value.
// Refused "NAME VALUE does not fit 8 characters" when the value cannot be written in 8
// (NAME being "high", "change", ...).
Checked<std::string> priceFieldText(std::string_view name, const std::optional<Decimal>& value);

// The volume field: shares / 100 rounded to a whole number. Refused when the hundreds need
// more than 8 characters or the volume is negative.
Checked<std::string> volumeFieldText(const std::optional<Decimal>& shares);

// The 63-character history line of the row, with `changeText` in the change field (the
// caller decides where the change comes from). Refused as the two functions above.
Checked<std::string> historyLine(const PriceRow& row, std::string_view changeText);

}  // namespace zorbelix
