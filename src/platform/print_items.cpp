/*
 * Writes print items to any PrintTarget by visiting each variant alternative. Numbers become
 * number text plus one blank, texts pass a fitting check, and zone steps and tab stops use column
 * arithmetic on the target's width and print column. A width of 0 turns off fitting, zone-end
 * breaks and tab wrapping.
 */
#include "platform/print_items.h"

#include <stdexcept>
#include <string>

#include "platform/number_text.h"

namespace zorbelix {

namespace {

constexpr int zoneWidth = 14;

// Before a text or number item: a line that cannot take it is ended first, unless the
// print position is at column 1 (an item longer than a line then simply continues).
void fitOnLine(PrintTarget& target, std::size_t length) {
    const int width = target.lineWidth();
    const int column = target.printColumn();
    // On an 80-column line, a 6-byte text at column 75 ends exactly at 80 and stays; at column 76
    // the line is ended first.
    if (width > 0 && column > 1 &&
        static_cast<std::size_t>(column - 1) + length > static_cast<std::size_t>(width)) {
        target.endLine();
    }
}

void writeItemText(PrintTarget& target, std::string_view text) {
    fitOnLine(target, text.size());
    target.putCharacters(text);
}

void stepToNextZone(PrintTarget& target) {
    const int width = target.lineWidth();
    const int column = target.printColumn();
    // This is the first zone start strictly after the column, so a step from 15 goes to 29. At
    // column 60 of 80, zone 71 would leave only 10 columns, so the line is ended with no blanks.
    const int nextZone = ((column - 1) / zoneWidth + 1) * zoneWidth + 1;
    if (width > 0 && nextZone + zoneWidth - 1 > width) {
        target.endLine();
        return;
    }
    target.putCharacters(std::string(static_cast<std::size_t>(nextZone - column), ' '));
}

void tabToColumn(PrintTarget& target, int column) {
    const int width = target.lineWidth();
    if (column < 1) column = 1;
    // A stop beyond a limited line wraps round, as on the classic machine.
    if (width > 0 && column > width) column = (column - 1) % width + 1;
    // A stop left of the position starts a new line, and blanks then fill from the new position; a
    // stop at the position writes nothing.
    if (target.printColumn() > column) target.endLine();
    const int blanks = column - target.printColumn();
    if (blanks > 0) target.putCharacters(std::string(static_cast<std::size_t>(blanks), ' '));
}

struct ItemWriter {
    PrintTarget& target;

    void operator()(const std::string& text) const { writeItemText(target, text); }
    // Both integer types go through integerText. The trailing blank here must stay in step with
    // numberItemText below.
    void operator()(std::int16_t value) const { writeItemText(target, integerText(value) + " "); }
    void operator()(int value) const { writeItemText(target, integerText(value) + " "); }
    void operator()(float value) const { writeItemText(target, singleText(value) + " "); }
    void operator()(double value) const { writeItemText(target, doubleText(value) + " "); }
    void operator()(ZoneStep) const { stepToNextZone(target); }
    void operator()(TabStop stop) const { tabToColumn(target, stop.column); }
    void operator()(EndLine) const { target.endLine(); }
};

}  // namespace

void printItems(PrintTarget& target, std::initializer_list<PrintItem> items) {
    for (const PrintItem& item : items) std::visit(ItemWriter{target}, item);
}

std::string numberItemText(const PrintItem& number) {
    if (const auto* value = std::get_if<std::int16_t>(&number)) return integerText(*value) + " ";
    if (const auto* value = std::get_if<int>(&number)) return integerText(*value) + " ";
    if (const auto* value = std::get_if<float>(&number)) return singleText(*value) + " ";
    if (const auto* value = std::get_if<double>(&number)) return doubleText(*value) + " ";
    throw std::invalid_argument("numberItemText: the item is not a number");
}

}  // namespace zorbelix
