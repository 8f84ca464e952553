#include "app/main_menu.h"

#include <chrono>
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
#include "platform/centring.h"
#include "platform/program_control.h"
#include "platform/program_failure.h"
#include "storage/temporary_file.h"
#include "ui/menu.h"
#include "ui/title_banner.h"

namespace zorbelix {

namespace {

// What to tell the user when an operation failed only because of its working file
// ("STK.TMP" taken by a directory, a printer file that is a directory or a printer that
// does not answer); empty for the failures that end the program.
std::string workingFileTrouble(const ProgramFailure& failure) {
    const std::string& file = failure.place();
    if (file != temporaryFileName && file != printerFileName) return {};
    if (failure.failure() == Failure::BadFileMode)
        return file + " IS A DIRECTORY - NOTHING WAS " +
               (file == printerFileName ? "PRINTED" : "CHANGED");
    if (failure.failure() == Failure::DeviceTimeout && file == printerFileName)
        return "THE PRINTER (" + file + ") DOES NOT ANSWER";
    return {};
}

// Operations that open the history file meet a missing one by abandoning themselves;
// the missing-file dialogue then offers to create it or to choose again. A working file
// that cannot be used is said on row 23 for a moment (or until a key), and the main menu
// comes back; the history file is as it was before the operation.
template <void (*operation)(Program&)>
void onHistoryFile(Program& program, int) {
    try {
        operation(program);
    } catch (const HistoryFileMissing&) {
        runMissingFileDialogue(program);
    } catch (const ProgramFailure& failure) {
        const std::string trouble = workingFileTrouble(failure);
        if (trouble.empty()) throw;
        Screen& screen = program.machine.screen;
        screen.moveCursor(23, 1);
        screen.putCharacters(std::string(79, ' '));
        writeCentred(screen, 23, trouble);
        program.machine.keyboard.pollKey(std::chrono::seconds(3));
    }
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
        {1, "APPEND DATA", onHistoryFile<appendData>, file},
        {2, "MODIFY DATA", onHistoryFile<modifyData>, file},
        {3, "PRINT DATA", onHistoryFile<printData>, file},
        {4, "TREND ANALYSIS MENU", openAnalysisMenu, file},
        {5, "CHANGE STOCK FILE", onHistoryFile<selectStockFile>, noFile},
        {6, "NOT USED", startCompanion<recordBrowserProgram>, noFile,
         companionLabel<recordBrowserProgram>},
        {7, "INSERT DATA", onHistoryFile<insertData>, file},
        {8, "NOT USED", startCompanion<importScreenProgram>, noFile,
         companionLabel<importScreenProgram>},
        {9, "DELETE DATA", onHistoryFile<deleteData>, file},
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
