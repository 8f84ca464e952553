#include "app/file_selection.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "app/hand_over_file.h"
#include "app/main_menu.h"
#include "platform/ascii_case.h"
#include "platform/centring.h"
#include "platform/program_control.h"
#include "storage/atomic_replace.h"
#include "storage/history_name.h"
#include "storage/stock_file.h"
#include "storage/temporary_file.h"
#include "ui/file_listing.h"
#include "ui/line_entry.h"
#include "ui/title_banner.h"

namespace zorbelix {

namespace {

constexpr std::string_view selectionActivity = "OBTAINING FILE FOR ANALYSIS -- ";
constexpr std::string_view diskQuestion = "INPUT DISK FOR DATA (ABCD): ";
constexpr std::string_view diskError = "INPUT ERROR IN DISK SELECTION";
constexpr std::string_view nameQuestion = "INPUT STOCK HISTORY FILE NAME: ";
constexpr std::string_view nameError = "INPUT ERROR IN FILE NAME";
constexpr std::string_view createQuestion = " DO YOU WISH TO CREATE A NEW STOCK FILE [Y/N] ? ";

// The listing pattern of a drive; empty when the drive (taken from the hand-over file)
// is none of the five, and nothing is listed.
std::string listingPattern(std::string_view drive) {
    if (drive.empty()) return "*.STK";
    if (isDataDrive(drive)) return std::string(1, asciiUpper(drive[0])) + ":*.STK";
    return {};
}

void showBanner(Program& program) {
    showTitleBanner(program.machine.screen, program.bannerState());
}

void endLines(Screen& screen, int count) {
    for (int i = 0; i < count; ++i) screen.endLine();
}

// Two blank lines, the message, and the end of its line.
void writeInputError(Screen& screen, std::string_view message) {
    endLines(screen, 2);
    screen.putCharacters(message);
    screen.endLine();
}

// Leftovers of a run that was killed while it changed a history file: never read as
// history, so they are removed.
void removeLeftovers(Program& program) {
    removeTemporaryFile(program.machine.disk);
    if (const auto directory = program.machine.disk.driveDirectory(program.choice.dataDrive))
        removeLeftoverReplacements(*directory);
}

// Step 6: asks until the answer is a drive.
void askForDisk(Program& program) {
    Screen& screen = program.machine.screen;
    for (;;) {
        endLines(screen, 2);
        std::string answer = promptText(screen, program.machine.keyboard, diskQuestion);
        if (isDataDrive(answer)) {
            program.choice.dataDrive = std::move(answer);
            return;
        }
        writeInputError(screen, diskError);
    }
}

enum class NameAnswer { Usable, Empty, BadName, BadDrive };

// What a typed answer at the file-name question comes to (storage/history_name.h has the
// rule). A drive that no name could follow (a missing drive directory, or junk from the
// hand-over file) is the drive's fault; the rest is the name's.
NameAnswer readNameAnswer(Program& program, std::string_view answer,
                          std::optional<HistoryName>& chosen) {
    const std::string& drive = program.choice.dataDrive;
    Disk& disk = program.machine.disk;
    Expected<HistoryName, NameRefusal> name = historyNameOf(disk, drive, answer);
    if (!name && name.error() == NameRefusal::Empty) return NameAnswer::Empty;
    if (!disk.driveDirectory(drive)) return NameAnswer::BadDrive;
    if (!name) return NameAnswer::BadName;
    chosen = std::move(*name);
    return NameAnswer::Usable;
}

// Steps 1 to 10 of the selection: settles the data drive and returns the name chosen on
// it. `refusal`, when not empty, says why the file chosen before could not be used; it
// shows above the question.
HistoryName askForFile(Program& program, std::string_view refusal = {}) {
    Screen& screen = program.machine.screen;
    Keyboard& keyboard = program.machine.keyboard;
    Disk& disk = program.machine.disk;

    program.file.name.reset();
    program.table.recordCount = 0;
    program.table.linesNotHeld = 0;
    program.activityText = std::string(selectionActivity);
    showBanner(program);
    // No file is loaded while the questions wait: the keys that work on one are off.
    keyboard.withdrawKeys(historyFileKeys());
    screen.moveCursor(7, 5);

    bool askDisk = false;
    if (program.choice.firstSelection) {
        if (std::optional<HandOver> handOver = readHandOverFile(disk))
            program.choice.dataDrive = std::move(handOver->drive);
        else
            askDisk = true;
    }
    for (;;) {
        if (askDisk) askForDisk(program);
        askDisk = true;  // every way back to the top goes through the disk question

        program.choice.firstSelection = false;
        showBanner(program);
        screen.moveCursor(7, 1);
        if (const std::string pattern = listingPattern(program.choice.dataDrive);
            !pattern.empty() && !listFiles(screen, disk, pattern)) {
            writeInputError(screen, diskError);
            continue;
        }
        removeLeftovers(program);
        writeHandOverFile(disk, program.choice.dataDrive);

        if (!refusal.empty()) writeInputError(screen, refusal);
        refusal = {};
        for (;;) {
            endLines(screen, 2);
            const std::string answer = promptText(screen, keyboard, nameQuestion);
            std::optional<HistoryName> chosen;
            const NameAnswer read = readNameAnswer(program, answer, chosen);
            if (read == NameAnswer::Usable) return std::move(*chosen);
            if (read == NameAnswer::Empty) throw EndProgram{0};
            if (read == NameAnswer::BadDrive) {
                writeInputError(screen, diskError);
                break;
            }
            writeInputError(screen, nameError);
        }
    }
}

Expected<LoadNotes, FileRefusal> loadFile(Program& program) {
    return loadStockFile(program.machine.disk, *program.file.name, program.table);
}

// Why the chosen history file cannot be loaded, above the file-name question.
std::string refusalOf(const FileRefusal& refusal) {
    const std::string& file = refusal.file;
    switch (refusal.reason) {
        case FileRefusal::TooLarge:
            return "FILE " + file + " IS TOO LARGE FOR A STOCK HISTORY FILE";
        case FileRefusal::Unreadable:
            return "FILE " + file + " CANNOT BE READ";
        default:
            return "FILE " + file + " IS NOT A STOCK HISTORY FILE";
    }
}

// A short notice on the loading screen when the next change of the file would drop
// some of its bytes; it stays a moment (or until a key) and the load goes on.
void noteDroppedBytes(Program& program, const LoadNotes& notes) {
    if (!notes.textAfterEndOfFile && !notes.linesOver63) return;
    Screen& screen = program.machine.screen;
    if (notes.textAfterEndOfFile)
        writeCentred(screen, 14, "NOTE: TEXT AFTER AN END-OF-FILE MARK (BYTE 26) IS NOT READ");
    if (notes.linesOver63)
        writeCentred(screen, 15, "NOTE: LINES LONGER THAN 63 CHARACTERS ARE CUT");
    writeCentred(screen, 16, "THE NEXT CHANGE OF THE FILE DROPS THEM");
    program.machine.keyboard.pollKey(std::chrono::seconds(3));
}

// Steps 6.1 to 6.6 of the reload: true for Y, false for N; other keys are ignored.
bool askToCreate(Program& program) {
    Screen& screen = program.machine.screen;
    writeCentred(screen, 15, "STOCK FILE " + program.file.name->shown() + " DOES NOT EXIST ");
    screen.endLine();
    screen.moveCursor(16, 16);
    screen.putCharacters(createQuestion);
    for (;;) {
        const Key key = program.machine.keyboard.waitKey();
        if (key.name != KeyName::Character) continue;
        if (key.character == 'Y' || key.character == 'y') return true;
        if (key.character == 'N' || key.character == 'n') return false;
    }
}

// The missing-file dialogue and the load that follows a Y, until the file loads (true),
// or the user answers N or what is there by then is no history (false; `refusal` then
// says why).
bool createAndLoad(Program& program, std::string& refusal) {
    for (;;) {
        if (!askToCreate(program)) return false;
        createStockFile(program.machine.disk, *program.file.name);
        const Expected<LoadNotes, FileRefusal> loaded = loadFile(program);
        if (loaded) return true;
        if (loaded.error().reason != FileRefusal::Missing) {
            refusal = refusalOf(loaded.error());
            return false;
        }
    }
}

// Steps 1 to 5 of reloadStockFile: the banner and "INITIALIZING " with the name.
void showInitializing(Program& program) {
    Screen& screen = program.machine.screen;
    showBanner(program);
    program.machine.keyboard.withdrawKeys(FunctionKeys::all());
    screen.moveCursor(12, 29);
    screen.putCharacters("INITIALIZING " + program.file.name->shown());
}

// Steps 1 to 6 of reloadStockFile: true once loaded, false when the user answered N or
// the file cannot be a history file (`refusal` then says why).
bool loadChosenFile(Program& program, std::string& refusal) {
    showInitializing(program);
    const Expected<LoadNotes, FileRefusal> loaded = loadFile(program);
    if (loaded) {
        noteDroppedBytes(program, *loaded);
        return true;
    }
    if (loaded.error().reason == FileRefusal::Missing) return createAndLoad(program, refusal);
    refusal = refusalOf(loaded.error());
    return false;
}

void selectStockFile(Program& program, std::string refusal) {
    for (;;) {
        program.file.name = askForFile(program, refusal);
        refusal.clear();
        if (loadChosenFile(program, refusal)) return;
    }
}

}  // namespace

void selectStockFile(Program& program) { selectStockFile(program, {}); }

void reloadStockFile(Program& program) {
    std::string refusal;
    if (!loadChosenFile(program, refusal)) selectStockFile(program, refusal);
}

void reloadStockFileFrom(Program& program, std::string_view bytes) {
    showInitializing(program);
    loadStockTable(bytes, program.table);
}

void reloadStockFileFrom(Program& program, const StockTable& table) {
    showInitializing(program);
    program.table = table;
}

void openHandedOverFile(Program& program, const HandOver& handOver) {
    program.choice.dataDrive = handOver.drive;
    program.choice.firstSelection = false;
    writeHandOverFile(program.machine.disk, handOver.drive);
    std::optional<HistoryName> chosen;
    if (readNameAnswer(program, handOver.historyName, chosen) != NameAnswer::Usable) {
        program.choice.firstSelection = true;
        selectStockFile(program);
        return;
    }
    program.file.name = std::move(chosen);
    removeLeftovers(program);
    reloadStockFile(program);
}

void runMissingFileDialogue(Program& program) {
    program.machine.keyboard.withdrawKeys(FunctionKeys::all());
    std::string refusal;
    if (!createAndLoad(program, refusal)) selectStockFile(program, refusal);
}

}  // namespace zorbelix
