#include "exchange/history_line.h"

#include "exchange/bad_input.h"
#include "storage/record_line.h"

namespace zorbelix {

std::string priceFieldText(std::string_view name, const std::optional<Decimal>& value) {
    if (!value) return std::string(unknownValueText);
    std::optional<std::string> text = fieldText(*value, fieldWidth);
    if (!text) {
        throw BadInput({0, std::string(name) + " " + plainText(*value) + " does not fit " +
                               std::to_string(fieldWidth) + " characters"});
    }
    return *text;
}

std::string volumeFieldText(const std::optional<Decimal>& shares) {
    if (!shares) return std::string(unknownValueText);
    if (shares->negative) throw BadInput({0, "volume " + plainText(*shares) + " is negative"});
    const std::string hundreds = plainText(rounded(scaled(*shares, -2), 0));
    if (hundreds.size() > static_cast<std::size_t>(fieldWidth)) {
        throw BadInput({0, "volume " + plainText(*shares) + " is more than " +
                               std::to_string(fieldWidth) + " digits in hundreds"});
    }
    return hundreds;
}

std::string historyLine(const PriceRow& row, std::string_view changeText) {
    return formatRecordLine({historyDateText(row.date), volumeFieldText(row.volume),
                             priceFieldText("high", row.high), priceFieldText("low", row.low),
                             priceFieldText("close", row.close), std::string(changeText)});
}

}  // namespace zorbelix
