/*
 * Converts record lines to and from their fields. Each field starts at a 1-based column from
 * fieldColumns and is fieldWidth characters wide. formatRecordLine writes the texts into a blank
 * line of recordLineWidth; recordLinePieces and parseRecordLine read them back, taking the month,
 * day and year from positions 1, 4 and 7 of the date field.
 */
#include "storage/record_line.h"

#include <cfloat>

#include "platform/number_text.h"
#include "storage/field_number.h"

namespace zorbelix {

namespace {

std::string_view piece(std::string_view line, int field) {
    const auto start = static_cast<std::size_t>(fieldColumns[field] - 1);
    // A line too short to reach the field gives an empty piece; substr also shortens a field cut
    // off by the line's end.
    if (start >= line.size()) return {};
    return line.substr(start, fieldWidth);
}

// A date part rounded to a whole number; two characters read at most 99 in magnitude, so
// the rounding cannot overflow.
std::int16_t roundedDatePart(std::string_view date, std::size_t first) {
    return roundToInteger(datePart(date, first));
}

float singleValue(std::string_view text) {
    const double value = readFieldNumber(text);
    // Values outside float's range are clamped to ±FLT_MAX rather than turned into infinity.
    if (value > FLT_MAX) return FLT_MAX;
    if (value < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(value);
}

}  // namespace

std::string formatRecordLine(const FieldTexts& texts) {
    std::string line(recordLineWidth, ' ');
    for (int field = 0; field < FieldTexts::count; ++field) {
        // Texts longer than fieldWidth are cut, so no field overwrites the next one's columns.
        const std::string_view text = std::string_view(texts[field]).substr(0, fieldWidth);
        line.replace(static_cast<std::size_t>(fieldColumns[field] - 1), text.size(), text);
    }
    return line;
}

FieldTexts recordLinePieces(std::string_view line) {
    FieldTexts pieces;
    for (int field = 0; field < FieldTexts::count; ++field)
        pieces[field] = std::string(piece(line, field));
    return pieces;
}

double datePart(std::string_view line, std::size_t first) {
    // A position past the line's end reads as 0; because first - 1 is unsigned, first 0 also reads
    // as 0.
    if (first - 1 >= line.size()) return 0;
    const std::string_view part = line.substr(first - 1, 2);
    // Two digits, as nearly every date has them, are read at once.
    if (part.size() == 2 && part[0] >= '0' && part[0] <= '9' && part[1] >= '0' && part[1] <= '9')
        return (part[0] - '0') * 10 + (part[1] - '0');
    // Anything other than two digits, such as " 7" or a single character at the end, goes through
    // readFieldNumber.
    return readFieldNumber(part);
}

StockRecord parseRecordLine(std::string_view line) {
    const std::string_view date = piece(line, 0);
    StockRecord record;
    record.month = roundedDatePart(date, 1);
    record.day = roundedDatePart(date, 4);
    record.year = roundedDatePart(date, 7);
    record.volume = singleValue(piece(line, 1));
    record.high = singleValue(piece(line, 2));
    record.low = singleValue(piece(line, 3));
    record.last = singleValue(piece(line, 4));
    record.change = singleValue(piece(line, 5));
    return record;
}

}  // namespace zorbelix
