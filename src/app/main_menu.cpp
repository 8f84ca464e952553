#include "app/main_menu.h"

#include <array>
#include <functional>
#include <string>

#include "analysis/analysis_menu.h"
#include "app/file_selection.h"
#include "app/finish_file_change.h"
#include "app/program.h"
#include "maintenance/append_records.h"
#include "maintenance/delete_record.h"
#include "maintenance/insert_record.h"
#include "maintenance/modify_record.h"
#include "maintenance/printed_listing.h"
#include "platform/program_control.h"
#include "platform/program_failure.h"
#include "ui/menu_box.h"
#include "ui/menu_loop.h"
#include "ui/title_banner.h"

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

using FileOperation = FileChange (*)(Machine&, const OpenHistory&);

// An operation that may change the history file, and what follows a change.
void runFileOperation(Program& program, FileOperation operation) {
    FileChange change = operation(program.machine, program.history());
    if (change.followUp == FollowUp::SortAndReload)
        finishFileChange(program, std::move(change.pending));
}

}  // namespace

void printData(Program& program) { printListing(program.machine, program.file); }

void appendData(Program& program) { runFileOperation(program, appendRecords); }
void modifyData(Program& program) { runFileOperation(program, modifyRecord); }
void insertData(Program& program) { runFileOperation(program, insertRecord); }
void deleteData(Program& program) { runFileOperation(program, deleteRecord); }

namespace {

void bindMainMenuKeys(Program& program) {
    Keyboard& keyboard = program.machine.keyboard;
    const std::array<std::function<void()>, 10> operations = {
        onHistoryFile(program, appendData),
        onHistoryFile(program, modifyData),
        onHistoryFile(program, printData),
        [&program] { enterAnalysisMenu(program.machine, program.history(), program.settings); },
        onHistoryFile(program, selectStockFile),
        [&program] { runCompanionProgram(program, "ZORBELXF"); },
        onHistoryFile(program, insertData),
        [&program] { runCompanionProgram(program, "ZORBELXI"); },
        onHistoryFile(program, deleteData),
        [&program] { exitToSystem(program); },
    };
    bindMenuKeys(keyboard, operations);
}

}  // namespace

void drawMainMenu(Program& program) {
    program.machine.keyboard.pollKey();
    program.activityText.clear();
    showTitleBanner(program.machine.screen, program.bannerState());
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
