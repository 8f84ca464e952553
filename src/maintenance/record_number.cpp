#include "maintenance/record_number.h"

#include "ui/line_entry.h"

namespace zorbelix {

namespace {

constexpr int questionRow = 12;
constexpr int messageRow = 14;
constexpr int messageColumn = 18;

}  // namespace

std::optional<int> askRecordNumber(Machine& machine, const StockTable& table,
                                   std::string_view prompt, int column) {
    Screen& screen = machine.screen;
    for (;;) {
        screen.moveCursor(questionRow, column);
        const int number =
            promptLongInteger(screen, machine.keyboard, prompt, NoQuestionMark | ClearField);
        // Record numbers are line numbers of the file. A file longer than the table holds
        // has older lines that were not loaded; they still count, so that a number names
        // the same line as in the printed listing.
        const int lineCount = table.recordCount + static_cast<int>(table.linesNotHeld);
        if (number >= 1 && number <= lineCount) return number;
        if (number == 0) return std::nullopt;
        screen.moveCursor(messageRow, messageColumn);
        printItems(screen,
                   {std::string("SELECT A RECORD NUMBER LESS THAN "), ZoneStep{}, lineCount + 1});
        screen.moveCursor(messageRow + 1, messageColumn);
        printItems(screen, {std::string("AND GREATER THAN 0")});
    }
}

}  // namespace zorbelix
