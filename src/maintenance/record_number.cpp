#include "maintenance/record_number.h"

#include "app/program.h"
#include "platform/line_entry.h"

namespace zorbelix {

namespace {

constexpr int questionRow = 12;
constexpr int messageRow = 14;
constexpr int messageColumn = 18;

}  // namespace

std::optional<int> askRecordNumber(Program& program, std::string_view prompt, int column) {
    Screen& screen = program.machine.screen;
    for (;;) {
        screen.moveCursor(questionRow, column);
        const int number = promptInteger(screen, program.machine.keyboard, prompt, NoQuestionMark);
        const int recordCount = program.table.recordCount;
        if (number >= 1 && number <= recordCount) return number;
        if (number == 0) return std::nullopt;
        screen.moveCursor(messageRow, messageColumn);
        printItems(screen,
                   {std::string("SELECT A RECORD NUMBER LESS THAN "), ZoneStep{}, recordCount + 1});
        screen.moveCursor(messageRow + 1, messageColumn);
        printItems(screen, {std::string("AND GREATER THAN 0")});
    }
}

}  // namespace zorbelix
