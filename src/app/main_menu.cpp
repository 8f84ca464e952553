#include "app/main_menu.h"

#include <array>
#include <functional>
#include <string>

#include "analysis/analysis_menu.h"
#include "ui/menu_box.h"
#include "app/program.h"
#include "ui/title_banner.h"
#include "maintenance/append_records.h"
#include "maintenance/delete_record.h"
#include "maintenance/insert_record.h"
#include "maintenance/modify_record.h"
#include "maintenance/printed_listing.h"
#include "ui/menu_loop.h"
#include "platform/program_control.h"
#include "platform/program_failure.h"
#include "storage/file_selection.h"

namespace zorbelix {

namespace {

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
    bindMenuKeys(keyboard, operations);
}

}  // namespace

void drawMainMenu(Program& program) {
    program.machine.keyboard.pollKey();
    program.activityText.clear();
    showTitleBanner(program);
    drawMenuBox(
        program.machine.screen, "  MAIN MENU  ",
        {"APPEND DATA", "MODIFY DATA", "PRINT DATA", "TREND ANALYSIS MENU", "CHANGE STOCK FILE",
         "NOT USED", "INSERT DATA", "NOT USED", "DELETE DATA", "EXIT TO SYSTEM"});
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
