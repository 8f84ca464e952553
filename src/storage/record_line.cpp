#include "storage/record_line.h"

#include <cfloat>

#include "platform/number_text.h"
#include "storage/field_number.h"

namespace zorbelix {

namespace {

std::string_view piece(std::string_view line, int field) {
    const auto start = static_cast<std::size_t>(fieldColumns[field] - 1);
    if (start >= line.size()) return {};
    return line.substr(start, fieldWidth);
}

// Characters `first` and `first + 1` (from 1) of the date piece.
std::int16_t datePart(std::string_view date, std::size_t first) {
    if (first - 1 >= date.size()) return 0;
    // Two characters read at most 99 in magnitude, so the rounding cannot overflow.
    return roundToInteger(readFieldNumber(date.substr(first - 1, 2)));
}

float singleValue(std::string_view text) {
    const double value = readFieldNumber(text);
    if (value > FLT_MAX) return FLT_MAX;
    if (value < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(value);
}

}  // namespace

std::string formatRecordLine(std::string_view date, std::string_view volume, std::string_view high,
                             std::string_view low, std::string_view last, std::string_view change) {
    std::string line(recordLineWidth, ' ');
    const std::array<std::string_view, 6> texts = {date, volume, high, low, last, change};
    for (int field = 0; field < 6; ++field) {
        const std::string_view text = texts[field].substr(0, fieldWidth);
        line.replace(static_cast<std::size_t>(fieldColumns[field] - 1), text.size(), text);
    }
    return line;
}

std::array<std::string, 6> recordLinePieces(std::string_view line) {
    std::array<std::string, 6> pieces;
    for (int field = 0; field < 6; ++field) pieces[field] = std::string(piece(line, field));
    return pieces;
}

StockRecord parseRecordLine(std::string_view line) {
    const std::string_view date = piece(line, 0);
    StockRecord record;
    record.month = datePart(date, 1);
    record.day = datePart(date, 4);
    record.year = datePart(date, 7);
    record.volume = singleValue(piece(line, 1));
    record.high = singleValue(piece(line, 2));
    record.low = singleValue(piece(line, 3));
    record.last = singleValue(piece(line, 4));
    record.change = singleValue(piece(line, 5));
    return record;
}

}  // namespace zorbelix
