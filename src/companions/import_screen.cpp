/*
 * The import screen runs as a loop of waits for keys. runImportScreen lists the CSV files beside
 * the history file and reads the directory again on every pass. moveInList moves the choice and
 * keeps it inside the visible page of ListView. Enter hands the chosen file to previewAndImport:
 * planImport either refuses it or yields a plan, which is shown as a preview. Y then runs the
 * import through the handed-in ImportRun. Choice carries the outcome back: Back returns to the
 * list, Leave ends the screen.
 */
#include "companions/import_screen.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "exchange/import_file.h"
#include "exchange/import_preview.h"
#include "platform/ascii_case.h"
#include "platform/centring.h"
#include "platform/number_text.h"
#include "platform/program_failure.h"
#include "ui/title_banner.h"

namespace zorbelix {

namespace fs = std::filesystem;

namespace {

// The list is a grid of 12 rows by 2 columns of 40 characters, so 24 names fit on a page: the name
// in slot i goes to row 9 + i % 12 and column 1 + 40 × (i / 12).
constexpr int listRow = 9;
constexpr int listRows = 12;
constexpr int listColumns = 2;
constexpr int columnWidth = 40;

// What a key did at a screen that waits for one.
enum class Choice { Again, Take, Back, Leave };

bool isLeaveKey(const Key& key) {
    return key.name == KeyName::Escape || (key.name == KeyName::Function && key.function == 10);
}

void writeAt(Screen& screen, int row, int column, std::string_view text) {
    screen.moveCursor(row, column);
    // Text is cut at the right edge of the screen, so a write that starts at `column` never runs
    // past Screen::columns.
    screen.putCharacters(text.substr(0, static_cast<std::size_t>(Screen::columns - column + 1)));
}

// Control bytes of a file's text (a CSV's name or cell in a message) shown as '?'.
std::string shown(std::string_view text) {
    // The cast to unsigned char keeps bytes of 0x80 and above as they are; only C0 controls and
    // DEL are replaced.
    std::string safe(text);
    for (char& c : safe)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return safe;
}

// chosen indexes the whole list of names. first is the name in the top-left slot, and moveInList
// keeps chosen between first and first + 23.
struct ListView {
    std::size_t chosen = 0;
    std::size_t first = 0;  // the first file shown
};

void drawList(Screen& screen, const CurrentFile& file, const std::vector<std::string>& names,
              const ListView& view) {
    showTitleBanner(screen, {file.shownName(), "", 0});
    screen.setCursorVisible(false);
    // An empty drive name is written as "THE CURRENT DRIVE"; any other is shown with its control
    // bytes replaced.
    const std::string drive = file.name->drive().empty()
                                  ? std::string("THE CURRENT DRIVE")
                                  : "DRIVE " + shown(file.name->drive()) + ":";
    writeCentred(screen, 7,
                 "CSV FILES ON " + drive + " - IMPORTED INTO " + shown(file.name->fileName()));
    if (names.empty()) {
        writeCentred(screen, 12, "THERE IS NO CSV FILE ON THE DATA DRIVE");
    }
    // This is how many names from `first` on fit the page. With no names it is 0, because
    // runImportScreen resets the view whenever chosen is past the end.
    const std::size_t shownCount =
        std::min(names.size() - view.first, static_cast<std::size_t>(listRows * listColumns));
    for (std::size_t i = 0; i < shownCount; ++i) {
        const std::size_t k = view.first + i;
        const int row = listRow + static_cast<int>(i % listRows);
        const int column = 1 + columnWidth * static_cast<int>(i / listRows);
        std::string cell = (k == view.chosen ? "> " : "  ") + shown(names[k]);
        // Every cell is padded or cut to 39 characters, so a long name is truncated and a short
        // one overwrites what was drawn there before.
        cell.resize(columnWidth - 1, ' ');
        if (k == view.chosen) screen.setColors(textBackground, textForeground);
        writeAt(screen, row, column, cell);
        // The normal colours are restored after each cell, so only the chosen cell is drawn
        // reversed.
        screen.setColors(textForeground, textBackground);
    }
    // The range line appears only when the files do not all fit on one page. It uses 1-based
    // numbers: a first of 24 gives "FILES 25 TO …".
    if (names.size() > shownCount)
        writeCentred(screen, 22,
                     "FILES" + integerText(static_cast<long>(view.first) + 1) + " TO" +
                         integerText(static_cast<long>(view.first + shownCount)) + " OF" +
                         integerText(static_cast<long>(names.size())));
    screen.setColors(textBackground, textForeground);
    writeCentred(screen, 25,
                 "ARROWS, PGUP, PGDN, HOME, END: CHOOSE   ENTER: PREVIEW   "
                 "F10 OR ESC: MAIN MENU");
    screen.setColors(textForeground, textBackground);
}

// Moves the choice by a key. Up and Down move one name, Left and Right move one column (12 names),
// PgUp and PgDn move a page (24), and Home and End jump to the ends. Enter returns Take without
// moving. With no names every key except Esc and F10 does nothing.
Choice moveInList(ListView& view, const Key& key, std::size_t count) {
    if (isLeaveKey(key)) return Choice::Leave;
    if (count == 0) return Choice::Again;
    const long page = listRows * listColumns;
    long chosen = static_cast<long>(view.chosen);
    switch (key.name) {
        case KeyName::Up:
            chosen -= 1;
            break;
        case KeyName::Down:
            chosen += 1;
            break;
        case KeyName::Left:
            chosen -= listRows;
            break;
        case KeyName::Right:
            chosen += listRows;
            break;
        case KeyName::PageUp:
            chosen -= page;
            break;
        case KeyName::PageDown:
            chosen += page;
            break;
        case KeyName::Home:
            chosen = 0;
            break;
        case KeyName::End:
            chosen = static_cast<long>(count) - 1;
            break;
        case KeyName::Enter:
            return Choice::Take;
        default:
            break;
    }
    // chosen is clamped into the list and first is then moved the least needed to show it. With 60
    // names, chosen 5, first 0 and PgDn, chosen becomes 29 and first becomes 29 − 24 + 1 = 6.
    view.chosen = static_cast<std::size_t>(std::clamp(chosen, 0L, static_cast<long>(count) - 1));
    if (view.chosen < view.first) view.first = view.chosen;
    if (view.chosen >= view.first + page) view.first = view.chosen - page + 1;
    return Choice::Again;
}

// The preview's text lines, cut to the screen's width, from `row` on, at most `rows` of them;
// the last says how many more there were when they do not fit.
int writeLines(Screen& screen, int row, int rows, const std::vector<std::string>& lines) {
    // With more lines than rows, the last row counts the lines not shown. For 10 notes in 8 rows,
    // rows 0-6 show notes 1-7 and row 7 says "AND 3 MORE LINES" (10 − 7). The result is the first
    // row after what was written.
    const int count = static_cast<int>(lines.size());
    for (int i = 0; i < std::min(count, rows); ++i) {
        if (i == rows - 1 && count > rows) {
            writeAt(screen, row + i, 1, "... AND" + integerText(count - i) + " MORE LINES");
        } else {
            writeAt(screen, row + i, 1, shown(lines[static_cast<std::size_t>(i)]));
        }
    }
    return row + std::min(count, rows);
}

void drawTitle(Screen& screen, const CurrentFile& file, std::string_view csvName) {
    showTitleBanner(screen, {file.shownName(), "", 0});
    writeCentred(screen, 7,
                 "IMPORT OF " + shown(csvName) + " INTO " + shown(file.name->fileName()));
}

// The preview (rows 8-22), the question (row 24) and its keys (row 25).
void drawPreview(Screen& screen, const CurrentFile& file, std::string_view csvName,
                 const ImportPreview& preview) {
    drawTitle(screen, file, csvName);
    writeAt(screen, 8, 1, shown(preview.summary));
    // The notes take at most rows 9-16, and the history's sample lines follow right after the last
    // note written.
    int row = writeLines(screen, 9, 8, preview.notes);
    writeAt(screen, row++, 1, "THE HISTORY FILE AS IT WOULD BE WRITTEN:");
    row = writeLines(screen, row, 2, preview.firstLines);
    if (preview.linesBetween > 0)
        writeAt(screen, row++, 1, "..." + integerText(preview.linesBetween) + " MORE LINES ...");
    writeLines(screen, row, 2, preview.lastLines);
    writeCentred(screen, 24,
                 "IMPORT " + shown(csvName) + " INTO " + shown(file.name->fileName()) + " ? [Y/N]");
    screen.setColors(textBackground, textForeground);
    writeCentred(screen, 25, "Y: IMPORT   N OR ESC: BACK TO THE LIST   F10: MAIN MENU");
    screen.setColors(textForeground, textBackground);
}

// Why the file cannot be imported (rows 9-20), and the key that goes back.
void drawRefusal(Screen& screen, const CurrentFile& file, std::string_view csvName,
                 const std::string& message, const std::vector<std::string>& notes) {
    drawTitle(screen, file, csvName);
    writeCentred(screen, 9, "THIS FILE CANNOT BE IMPORTED:");
    const int row = writeLines(screen, 11, 8, notes);
    writeAt(screen, row, 1, shown(message));
    writeCentred(screen, 21, "NOTHING WAS IMPORTED - PRESS ANY KEY TO CHOOSE AGAIN");
}

// Y, N (or Esc) or F10 at the preview.
Choice askToImport(Keyboard& keyboard) {
    for (;;) {
        const Key key = keyboard.waitKey();
        if (key.name == KeyName::Function && key.function == 10) return Choice::Leave;
        if (key.name == KeyName::Escape) return Choice::Back;
        // Every key other than Y, N, Esc or F10 is ignored, so the question stays until one of
        // these is pressed.
        if (key.name != KeyName::Character) continue;
        if (key.character == 'Y' || key.character == 'y') return Choice::Take;
        if (key.character == 'N' || key.character == 'n') return Choice::Back;
    }
}

// Imports on Y and shows the summary; Back when the user went back to the list.
Choice previewAndImport(Machine& machine, const CurrentFile& file, const fs::path& csv,
                        const fs::path& history, ImportRun runImport) {
    Screen& screen = machine.screen;
    FileOperations& operations = machine.disk.fileOperations();
    const std::string csvName = csv.filename().string();
    // The import of `zorbelix import CSV NAME`: its options, its plan, its writing.
    const ImportOptions options{};
    const Expected<ImportPlan, ImportRefusal> plan = planImport(csv, history, options, operations);
    // A refused plan writes nothing. After the refusal, F10 leaves the screen and any other key
    // goes back to the list.
    if (!plan) {
        drawRefusal(screen, file, csvName, plan.error().message, plan.error().notes);
        const Key key = machine.keyboard.waitKey();
        return key.name == KeyName::Function && key.function == 10 ? Choice::Leave : Choice::Back;
    }
    drawPreview(screen, file, csvName, importPreview(*plan, 2));
    const Choice answer = askToImport(machine.keyboard);
    // N or Esc at the question gives Back, and F10 gives Leave. No import runs in either case.
    if (answer != Choice::Take) return answer;

    drawTitle(screen, file, csvName);
    try {
        const Expected<ImportSummary, ImportRefusal> summary =
            runImport(machine.disk, csv, history, options);
        if (summary) {
            const int row = writeLines(screen, 9, 10, importNotesText(*summary));
            writeAt(screen, row + 1, 1, importSummaryText(*summary));
        } else {
            writeCentred(screen, 10, shown(summary.error().message));
            writeCentred(screen, 12, "NOTHING WAS IMPORTED");
        }
    } catch (const ProgramFailure& failure) {
        // A write that failed (a full disk) replaced nothing: the history is whole, and the
        // user goes back to the program that holds it rather than losing the session.
        writeCentred(screen, 10, std::string(failure.what()) + " (" + shown(failure.place()) + ")");
        writeCentred(screen, 12, "NOTHING WAS IMPORTED - THE HISTORY FILE IS AS IT WAS");
    }
    writeCentred(screen, 22, "PRESS ANY KEY TO RETURN TO THE MAIN PROGRAM");
    machine.keyboard.waitKey();
    // Once an import has been tried, whether it succeeded, was refused or failed, the screen
    // always ends after a key. It never goes back to the list.
    return Choice::Leave;
}

}  // namespace

// Errors never escape: a directory that cannot be opened gives no names, and an error while
// iterating ends the list with the names found so far.
std::vector<std::string> csvFilesIn(const fs::path& directory) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Names starting with '.' count as hidden, and a name must have at least one character
        // before its last four, so ".csv" alone is never listed.
        if (name.empty() || name[0] == '.' || name.size() <= 4) continue;
        if (!sameIgnoringCase(std::string_view(name).substr(name.size() - 4), ".csv")) continue;
        std::error_code statError;
        // A name whose status cannot be read yields an unknown file type, so it is skipped like a
        // directory.
        if (!fs::is_regular_file(it->status(statError))) continue;
        names.push_back(name);
    }
    // std::sort orders by byte value, so upper-case names sort before lower-case ones.
    std::sort(names.begin(), names.end());
    return names;
}

void runImportScreen(Machine& machine, const CurrentFile& file, ImportRun runImport) {
    Screen& screen = machine.screen;
    if (!file.name) {
        showTitleBanner(screen, {file.shownName(), "", 0});
        writeCentred(screen, 12, "NO HISTORY FILE IS IN USE - CHOOSE ONE IN THE MAIN PROGRAM");
        writeCentred(screen, 14, "PRESS ANY KEY TO RETURN TO THE MAIN PROGRAM");
        machine.keyboard.waitKey();
        return;
    }
    // The drive is checked once, before the loop; it is not checked again between imports.
    if (!machine.disk.driveDirectory(file.name->drive())) {
        showTitleBanner(screen, {file.shownName(), "", 0});
        writeCentred(screen, 12, "THE DATA DRIVE IS NOT READY");
        writeCentred(screen, 14, "PRESS ANY KEY TO RETURN TO THE MAIN PROGRAM");
        machine.keyboard.waitKey();
        return;
    }
    const fs::path history = machine.disk.resolve(file.name->fileName());
    ListView view;
    for (;;) {
        // The directory is read again before every key, so files added or removed, such as a CSV
        // an import has used, show up on the next pass.
        const std::vector<std::string> names = csvFilesIn(history.parent_path());
        // The whole view is reset when the list has shrunk below the chosen name, which also keeps
        // first within the list.
        if (view.chosen >= names.size()) view = {};
        drawList(screen, file, names, view);
        const Choice choice = moveInList(view, machine.keyboard.waitKey(), names.size());
        if (choice == Choice::Leave) return;
        if (choice != Choice::Take) continue;
        if (previewAndImport(machine, file, history.parent_path() / names[view.chosen], history,
                             runImport) == Choice::Leave)
            return;
    }
}

}  // namespace zorbelix
