/*
 * Turns a PriceRow into the text of a history line. Each value becomes its field text, a refusal
 * from any of them stops the line, and formatRecordLine lays out the fields.
 */
#include "exchange/history_line.h"

#include "exchange/bad_input.h"
#include "storage/record_line.h"

namespace zorbelix {

Checked<std::string> priceFieldText(std::string_view name, const std::optional<Decimal>& value) {
    // A missing value writes the entry form's untyped text instead of being refused.
    if (!value) return std::string(unknownValueText);
    std::optional<std::string> text = fieldText(*value, fieldWidth);
    if (!text) {
        // 1e308 has 309 digits: only the first of them are shown.
        const std::string digits = plainText(*value);
        return Checked<std::string>::refused(
            std::string(name) + " " +
            (digits.size() > longestQuotedCell ? quotedCell(digits) : digits) + " does not fit " +
            std::to_string(fieldWidth) + " characters");
    }
    return std::move(*text);
}

Checked<std::string> volumeFieldText(const std::optional<Decimal>& shares) {
    if (!shares) return std::string(unknownValueText);
    // Checked before rounding, so a small negative volume such as -0.4 shares cannot round to a 0
    // that would pass.
    if (shares->negative)
        return Checked<std::string>::refused("volume " + plainText(*shares) + " is negative");
    // 123456 shares become 1234.56 hundreds, rounded half away from zero to 1235.
    std::string hundreds = plainText(rounded(scaled(*shares, -2), 0));
    // Only the length is checked: hundreds of nine or more digits are refused.
    if (hundreds.size() > static_cast<std::size_t>(fieldWidth)) {
        return Checked<std::string>::refused("volume " + plainText(*shares) + " is more than " +
                                             std::to_string(fieldWidth) + " digits in hundreds");
    }
    return hundreds;
}

Checked<std::string> historyLine(const PriceRow& row, std::string_view changeText) {
    FieldTexts texts;
    texts.date = historyDateText(row.date);
    Checked<std::string> volume = volumeFieldText(row.volume);
    // Fields are checked in the order volume, high, low, close; the first refusal is returned and
    // names that field.
    if (!volume.ok()) return volume;
    Checked<std::string> high = priceFieldText("high", row.high);
    if (!high.ok()) return high;
    Checked<std::string> low = priceFieldText("low", row.low);
    if (!low.ok()) return low;
    Checked<std::string> close = priceFieldText("close", row.close);
    if (!close.ok()) return close;
    texts.volume = std::move(volume.value());
    texts.high = std::move(high.value());
    texts.low = std::move(low.value());
    texts.last = std::move(close.value());
    texts.change = std::string(changeText);
    return formatRecordLine(texts);
}

}  // namespace zorbelix
