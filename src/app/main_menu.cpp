#include "app/main_menu.h"

#include <string>

#include "analysis/analysis_menu.h"
#include "app/file_selection.h"
#include "app/finish_file_change.h"
#include "app/hand_over_file.h"
#include "app/program.h"
#include "companions/companion_programs.h"
#include "maintenance/append_records.h"
#include "maintenance/delete_record.h"
#include "maintenance/insert_record.h"
#include "maintenance/modify_record.h"
#include "maintenance/printed_listing.h"
#include "platform/program_control.h"
#include "platform/program_failure.h"
#include "ui/menu.h"
#include "ui/title_banner.h"

namespace zorbelix {

namespace {

// An operation of the main menu's key: it says itself what it met (a file in use, a
// printer that refuses), and the operations below run the missing-file dialogue for a
// history file found missing.
template <void (*operation)(Program&)>
void onKey(Program& program, int) {
    operation(program);
}

using FileOperation = FileChange (*)(Machine&, const OpenHistory&);

// An operation that may change the history file, and what follows a change.
void runFileOperation(Program& program, FileOperation operation) {
    FileChange change = operation(program.machine, program.history());
    if (change.followUp == FollowUp::SortAndReload)
        finishFileChange(program, std::move(change.pending));
    else if (change.followUp == FollowUp::HistoryMissing)
        runMissingFileDialogue(program);
}

}  // namespace

void printData(Program& program) {
    if (!printListing(program.machine, program.file)) runMissingFileDialogue(program);
}

void appendData(Program& program) { runFileOperation(program, appendRecords); }
void modifyData(Program& program) { runFileOperation(program, modifyRecord); }
void insertData(Program& program) { runFileOperation(program, insertRecord); }
void deleteData(Program& program) { runFileOperation(program, deleteRecord); }

namespace {

void openAnalysisMenu(Program& program, int) {
    enterAnalysisMenu(program.machine, program.history(), program.settings);
}

template <const CompanionProgram& companion>
void startCompanion(Program& program, int) {
    runCompanionProgram(program, companion.name);
}

// What F6 or F8 does: the companion's label when it is there to start.
template <const CompanionProgram& companion>
std::string_view companionLabel(Program& program) {
    return program.machine.runner.hasProgram(companion.name) ? companion.label : "NOT USED";
}

void leaveProgram(Program& program, int) { exitToSystem(program); }

void drawBehindMainMenu(Program& program) {
    program.activityText.clear();
    showTitleBanner(program.machine.screen, program.bannerState());
}

constexpr NeedsHistoryFile file = NeedsHistoryFile::Yes;
constexpr NeedsHistoryFile noFile = NeedsHistoryFile::No;

constexpr Menu<Program> mainMenu{
    "  MAIN MENU  ",
    drawBehindMainMenu,
    OtherKeys::Ignored,
    {{
        {1, "APPEND DATA", onKey<appendData>, file},
        {2, "MODIFY DATA", onKey<modifyData>, file},
        {3, "PRINT DATA", onKey<printData>, file},
        {4, "TREND ANALYSIS MENU", openAnalysisMenu, file},
        {5, "CHANGE STOCK FILE", onKey<selectStockFile>, noFile},
        {6, "NOT USED", startCompanion<recordBrowserProgram>, noFile,
         companionLabel<recordBrowserProgram>},
        {7, "INSERT DATA", onKey<insertData>, file},
        {8, "NOT USED", startCompanion<importScreenProgram>, noFile,
         companionLabel<importScreenProgram>},
        {9, "DELETE DATA", onKey<deleteData>, file},
        {10, "EXIT TO SYSTEM", leaveProgram, noFile},
    }},
};

}  // namespace

FunctionKeys historyFileKeys() { return mainMenu.historyFileKeys(); }

void drawMainMenu(Program& program) { drawMenu(program.machine, mainMenu, program); }

void runMainMenu(Program& program) {
    runMenu(program.machine, mainMenu, program);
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
    ProgramRunner& runner = program.machine.runner;
    if (runner.hasProgram(name)) {
        // The companion shows the history file in use and hands it back to the program
        // started after it; while a file is being chosen there is none to hand over.
        const std::optional<HistoryName>& file = program.file.name;
        if (file) writeHandOverFile(program.machine.disk, file->drive(), file->baseName());
        try {
            runner.runProgram(name);
        } catch (const ProgramFailure&) {
            // It would not start: the program starts over, as without it.
            if (file) writeHandOverFile(program.machine.disk, file->drive());
        }
    }
    throw RestartProgram{};
}

}  // namespace zorbelix
