#include "companions/import_screen.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "exchange/bad_input.h"
#include "exchange/history_merge.h"
#include "exchange/import_file.h"
#include "exchange/price_csv.h"
#include "platform/ascii_case.h"
#include "platform/number_text.h"
#include "platform/program_failure.h"
#include "storage/atomic_replace.h"
#include "storage/line_stream.h"
#include "storage/stock_table.h"
#include "platform/centring.h"
#include "ui/title_banner.h"

namespace zorbelix {

namespace fs = std::filesystem;

namespace {

constexpr int listRow = 9;
constexpr int listRows = 12;
constexpr int listColumns = 2;
constexpr int columnWidth = 40;
constexpr int yellow = 14;
constexpr int blue = 1;

// What a key did at a screen that waits for one.
enum class Choice { Again, Take, Back, Leave };

bool isLeaveKey(const Key& key) {
    return key.name == KeyName::Escape || (key.name == KeyName::Function && key.function == 10);
}

void writeAt(Screen& screen, int row, int column, std::string_view text) {
    screen.moveCursor(row, column);
    screen.putCharacters(text.substr(0, static_cast<std::size_t>(Screen::columns - column + 1)));
}

// Control bytes of a file's text (a CSV's name or cell in a message) shown as '?'.
std::string shown(std::string_view text) {
    std::string safe(text);
    for (char& c : safe)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return safe;
}

std::string lineOfDate(std::string_view content, std::string_view line) {
    const std::string_view date = line.substr(0, 8);
    for (BytesLineSource lines(content); !lines.atEnd();) {
        const std::string_view candidate = lines.readLine();
        if (candidate.substr(0, 8) == date) return std::string(candidate);
    }
    return std::string(line);
}

struct ListView {
    std::size_t chosen = 0;
    std::size_t first = 0;  // the first file shown
};

void drawList(Screen& screen, const CurrentFile& file, const std::vector<std::string>& names,
              const ListView& view) {
    showTitleBanner(screen, {file.currentFileName, "", 0});
    screen.setCursorVisible(false);
    const std::string drive = file.dataDrive.empty() ? std::string("THE CURRENT DRIVE")
                                                     : "DRIVE " + shown(file.dataDrive) + ":";
    writeCentred(screen, 7,
                 "CSV FILES ON " + drive + " - IMPORTED INTO " + shown(file.historyFileName()));
    if (names.empty()) {
        writeCentred(screen, 12, "THERE IS NO CSV FILE ON THE DATA DRIVE");
    }
    const std::size_t shownCount =
        std::min(names.size() - view.first, static_cast<std::size_t>(listRows * listColumns));
    for (std::size_t i = 0; i < shownCount; ++i) {
        const std::size_t k = view.first + i;
        const int row = listRow + static_cast<int>(i % listRows);
        const int column = 1 + columnWidth * static_cast<int>(i / listRows);
        std::string cell = (k == view.chosen ? "> " : "  ") + shown(names[k]);
        cell.resize(columnWidth - 1, ' ');
        if (k == view.chosen) screen.setColors(blue, yellow);
        writeAt(screen, row, column, cell);
        screen.setColors(yellow, blue);
    }
    if (names.size() > shownCount)
        writeCentred(screen, 22,
                     "FILES" + integerText(static_cast<long>(view.first) + 1) + " TO" +
                         integerText(static_cast<long>(view.first + shownCount)) + " OF" +
                         integerText(static_cast<long>(names.size())));
    screen.setColors(blue, yellow);
    writeCentred(screen, 25,
                 "ARROWS, PGUP, PGDN, HOME, END: CHOOSE   ENTER: PREVIEW   "
                 "F10 OR ESC: MAIN MENU");
    screen.setColors(yellow, blue);
}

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
    view.chosen = static_cast<std::size_t>(std::clamp(chosen, 0L, static_cast<long>(count) - 1));
    if (view.chosen < view.first) view.first = view.chosen;
    if (view.chosen >= view.first + page) view.first = view.chosen - page + 1;
    return Choice::Again;
}

void drawPreview(Screen& screen, const CurrentFile& file, std::string_view csvName,
                 const ImportPreview& preview) {
    showTitleBanner(screen, {file.currentFileName, "", 0});
    writeCentred(screen, 7,
                 "IMPORT OF " + shown(csvName) + " INTO " + shown(file.historyFileName()));
    if (!preview.problem.empty()) {
        writeCentred(screen, 10, "THIS FILE CANNOT BE IMPORTED:");
        writeCentred(screen, 12, shown(preview.problem));
        writeCentred(screen, 16, "NOTHING WAS IMPORTED - PRESS ANY KEY TO CHOOSE AGAIN");
        return;
    }
    writeAt(screen, 9, 5,
            "ROWS READ:" + integerText(preview.rowsRead) +
                "   LINES ADDED:" + integerText(preview.linesAdded) +
                "   LINES REPLACED:" + integerText(preview.linesReplaced));
    std::string total = "LINES IN THE FILE AFTERWARDS:" + integerText(preview.linesInFile);
    if (preview.linesInFile > slotCount)
        total += " (THE PROGRAM HOLDS THE NEWEST" + integerText(slotCount) + ")";
    writeAt(screen, 10, 5, total);
    writeAt(screen, 12, 5, "THE FIRST AND LAST IMPORTED LINES AS THEY WILL BE WRITTEN:");
    writeAt(screen, 13, 9, shown(preview.firstLine));
    writeAt(screen, 14, 9, shown(preview.lastLine));
    writeAt(screen, 16, 5,
            "A LINE OF A DATE THE HISTORY HAS REPLACES IT; " + shown(file.historyFileName()));
    writeAt(screen, 17, 5, "AS IT WAS IS KEPT AS ITS .BAK FILE.");
    writeCentred(
        screen, 21,
        "IMPORT " + shown(csvName) + " INTO " + shown(file.historyFileName()) + " ? [Y/N]");
}

// Y, N (or Esc) or F10 at the preview.
Choice askToImport(Keyboard& keyboard) {
    for (;;) {
        const Key key = keyboard.waitKey();
        if (key.name == KeyName::Function && key.function == 10) return Choice::Leave;
        if (key.name == KeyName::Escape) return Choice::Back;
        if (key.name != KeyName::Character) continue;
        if (key.character == 'Y' || key.character == 'y') return Choice::Take;
        if (key.character == 'N' || key.character == 'n') return Choice::Back;
    }
}

// Imports on Y and shows the summary; Back when the user went back to the list.
Choice previewAndImport(Machine& machine, const CurrentFile& file, const fs::path& csv,
                        const fs::path& history) {
    Screen& screen = machine.screen;
    const std::string csvName = csv.filename().string();
    ImportPreview preview;
    try {
        const std::optional<std::string> csvBytes =
            readFileBytes(csv, machine.disk.fileOperations());
        if (!csvBytes) {
            preview.problem = csvName + ": no such file";
        } else {
            const std::optional<std::string> historyBytes =
                readFileBytes(history, machine.disk.fileOperations());
            preview = previewImport(csvName, *csvBytes, historyBytes.value_or(""));
        }
    } catch (const ProgramFailure& failure) {
        preview.problem = csvName + ": " + failure.what();
    }
    drawPreview(screen, file, csvName, preview);
    if (!preview.problem.empty()) {
        const Key key = machine.keyboard.waitKey();
        return key.name == KeyName::Function && key.function == 10 ? Choice::Leave : Choice::Back;
    }
    const Choice answer = askToImport(machine.keyboard);
    if (answer != Choice::Take) return answer;

    showTitleBanner(screen, {file.currentFileName, "", 0});
    writeCentred(screen, 7,
                 "IMPORT OF " + shown(csvName) + " INTO " + shown(file.historyFileName()));
    try {
        const ImportSummary summary =
            importCsvFile(csv, history, {}, machine.disk.fileOperations());
        writeCentred(screen, 11, importSummaryText(summary));
    } catch (const ImportError& error) {
        writeCentred(screen, 10, shown(error.what()));
        writeCentred(screen, 12, "NOTHING WAS IMPORTED");
    } catch (const ProgramFailure& failure) {
        writeCentred(screen, 10, std::string(failure.what()) + " (" + shown(failure.place()) + ")");
        writeCentred(screen, 12, "NOTHING WAS IMPORTED - THE HISTORY FILE IS AS IT WAS");
    }
    writeCentred(screen, 16, "PRESS ANY KEY TO RETURN TO THE MAIN PROGRAM");
    machine.keyboard.waitKey();
    return Choice::Leave;
}

}  // namespace

std::vector<std::string> csvFilesIn(const fs::path& directory) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.' || name.size() <= 4) continue;
        if (!sameIgnoringCase(std::string_view(name).substr(name.size() - 4), ".csv")) continue;
        std::error_code statError;
        if (!fs::is_regular_file(it->status(statError))) continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

ImportPreview previewImport(std::string_view csvName, std::string_view csvBytes,
                            std::string_view historyBytes) {
    ImportPreview preview;
    try {
        PriceCsv prices = readPriceCsv(csvBytes, BadRows::Refuse);
        preview.rowsRead = prices.rowsRead;
        std::string first, last;
        if (!prices.lines.empty()) {
            first = prices.lines.front().text;
            last = prices.lines.back().text;
        }
        const MergedHistory merged =
            mergeHistory(historyBytes, std::move(prices.lines), BadRows::Refuse);
        preview.linesAdded = merged.linesAdded;
        preview.linesReplaced = merged.linesReplaced;
        preview.linesInFile = merged.linesInFile;
        if (!first.empty()) {
            preview.firstLine = lineOfDate(merged.content, first);
            preview.lastLine = lineOfDate(merged.content, last);
        }
    } catch (const BadInput& bad) {
        preview.problem = badLineText(csvName, bad.bad());
    }
    return preview;
}

void runImportScreen(Machine& machine, const CurrentFile& file) {
    Screen& screen = machine.screen;
    if (file.stockName.empty()) {
        showTitleBanner(screen, {file.currentFileName, "", 0});
        writeCentred(screen, 12, "NO HISTORY FILE IS IN USE - CHOOSE ONE IN THE MAIN PROGRAM");
        writeCentred(screen, 14, "PRESS ANY KEY TO RETURN TO THE MAIN PROGRAM");
        machine.keyboard.waitKey();
        return;
    }
    fs::path history;
    try {
        history = machine.disk.resolve(file.historyFileName());
    } catch (const ProgramFailure&) {
        showTitleBanner(screen, {file.currentFileName, "", 0});
        writeCentred(screen, 12, "THE DATA DRIVE IS NOT READY");
        writeCentred(screen, 14, "PRESS ANY KEY TO RETURN TO THE MAIN PROGRAM");
        machine.keyboard.waitKey();
        return;
    }
    ListView view;
    for (;;) {
        const std::vector<std::string> names = csvFilesIn(history.parent_path());
        if (view.chosen >= names.size()) view = {};
        drawList(screen, file, names, view);
        const Choice choice = moveInList(view, machine.keyboard.waitKey(), names.size());
        if (choice == Choice::Leave) return;
        if (choice != Choice::Take) continue;
        if (previewAndImport(machine, file, history.parent_path() / names[view.chosen], history) ==
            Choice::Leave)
            return;
    }
}

}  // namespace zorbelix
