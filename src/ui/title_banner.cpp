#include "ui/title_banner.h"

#include <string>

#include "app/program.h"
#include "platform/cp437.h"
#include "platform/number_text.h"

namespace zorbelix {

const std::string_view ownerLine = "OPEN SOURCE - BY THE ZORBELIX TEAM";

namespace {

constexpr int normalForeground = 14;  // yellow
constexpr int normalBackground = 1;   // blue

const std::string& doubleRule(bool top) {
    static const std::string topRule = toCp437("╔══════════════════════════════════════╗");
    static const std::string bottomRule = toCp437("╚══════════════════════════════════════╝");
    return top ? topRule : bottomRule;
}

}  // namespace

int centredColumn(int length) { return 40 - length / 2; }

void writeCentred(Program& program, int row, std::string_view text) {
    Screen& screen = program.machine.screen;
    // A text of 80 or more characters has no centred start column; it starts at column 1
    // and is cut at the end of the row rather than running onto the next one.
    int column = centredColumn(static_cast<int>(text.size()));
    if (column < 1) {
        column = 1;
        text = text.substr(0, Screen::columns);
    }
    screen.moveCursor(row, column);
    screen.putCharacters(text);
}

void showTitleBanner(Program& program) {
    Screen& screen = program.machine.screen;
    screen.textMode();
    screen.setColors(normalForeground, normalBackground);
    screen.clearScreen();
    writeCentred(program, 1, doubleRule(true));
    writeCentred(program, 2, program.file.currentFileName + " ZORBELIX TREND ANALYSIS");
    writeCentred(program, 3, "VERSION 1.2");
    writeCentred(program, 4, ownerLine);
    writeCentred(program, 5, doubleRule(false));
    if (program.table.recordCount != 0) {
        const std::string status = program.activityText + "NUMBER OF ENTRIES IN MEMORY = " +
                                   integerText(program.table.recordCount);
        screen.setColors(normalBackground, normalForeground);
        writeCentred(program, 25, status);
    }
    screen.setColors(normalForeground, normalBackground);
}

}  // namespace zorbelix
