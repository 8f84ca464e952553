#include "app/main_menu.h"

#include <array>
#include <functional>
#include <string>

#include "analysis/analysis_menu.h"
#include "app/program.h"
#include "app/title_banner.h"
#include "maintenance/append_records.h"
#include "maintenance/delete_record.h"
#include "maintenance/insert_record.h"
#include "maintenance/modify_record.h"
#include "maintenance/printed_listing.h"
#include "platform/cp437.h"
#include "platform/menu_loop.h"
#include "platform/program_control.h"
#include "platform/program_failure.h"
#include "storage/file_selection.h"

namespace zorbelix {

namespace {

constexpr int boxColumn = 12;
constexpr int boxFirstRow = 7;

const std::array<std::string, 13>& menuBox() {
    static const std::array<std::string, 13> rows = [] {
        const std::string separator = "├────┼──────────────────────┼────┼──────────────────────┤";
        const std::array<std::string, 13> utf8 = {
            "                     ┌─────────────┐ ",
            "                     │  MAIN MENU  │ ",
            "┌────┬───────────────┴──────┬────┬─┴────────────────────┐",
            "│ F1 │ APPEND DATA          │ F2 │ MODIFY DATA          │",
            separator,
            "│ F3 │ PRINT DATA           │ F4 │ TREND ANALYSIS MENU  │",
            separator,
            "│ F5 │ CHANGE STOCK FILE    │ F6 │ NOT USED             │",
            separator,
            "│ F7 │ INSERT DATA          │ F8 │ NOT USED             │",
            separator,
            "│ F9 │ DELETE DATA          │ F10│ EXIT TO SYSTEM       │",
            "└────┴──────────────────────┴────┴──────────────────────┘",
        };
        std::array<std::string, 13> cp437;
        for (std::size_t i = 0; i < utf8.size(); ++i) cp437[i] = toCp437(utf8[i]);
        return cp437;
    }();
    return rows;
}

// Operations that open the history file meet a missing one by abandoning themselves;
// the missing-file dialogue then offers to create it or to choose again.
std::function<void()> onHistoryFile(Program& program, void (*operation)(Program&)) {
    return [&program, operation] {
        try {
            operation(program);
        } catch (const HistoryFileMissing&) {
            runMissingFileDialogue(program);
        }
    };
}

void bindMainMenuKeys(Program& program) {
    Keyboard& keyboard = program.machine.keyboard;
    const std::array<std::function<void()>, 10> operations = {
        onHistoryFile(program, appendRecords),
        onHistoryFile(program, modifyRecord),
        onHistoryFile(program, printListing),
        [&program] { enterAnalysisMenu(program); },
        onHistoryFile(program, selectStockFile),
        [&program] { runCompanionProgram(program, "ZORBELXF"); },
        onHistoryFile(program, insertRecord),
        [&program] { runCompanionProgram(program, "ZORBELXI"); },
        onHistoryFile(program, deleteRecord),
        [&program] { exitToSystem(program); },
    };
    for (int key = 1; key <= 10; ++key) {
        keyboard.enableFunctionKey(key);
        keyboard.bindFunctionKey(key, operations[key - 1]);
    }
}

}  // namespace

void drawMainMenu(Program& program) {
    program.machine.keyboard.pollKey();
    program.activityText.clear();
    showTitleBanner(program);
    Screen& screen = program.machine.screen;
    const auto& rows = menuBox();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        screen.moveCursor(boxFirstRow + static_cast<int>(i), boxColumn);
        screen.putCharacters(rows[i]);
    }
    bindMainMenuKeys(program);
}

void runMainMenu(Program& program) {
    runMenuLoop(
        program.machine, [&program] { drawMainMenu(program); }, OtherKeys::Ignored);
    // Only an operation throwing LeaveMenu ends the loop, and none of the main menu's does.
    throw EndProgram{0};
}

void exitToSystem(Program& program) {
    program.machine.screen.clearScreen();
    try {
        program.machine.disk.deleteFile(handOverFileName);
    } catch (const ProgramFailure&) {
        // Already gone (another program removed it) or not removable: end all the same.
    }
    throw EndProgram{0};
}

void runCompanionProgram(Program& program, std::string_view name) {
    try {
        program.machine.runner.runProgram(name);
    } catch (const ProgramFailure&) {
        // No such program, or it would not start.
    }
    throw RestartProgram{};
}

}  // namespace zorbelix
