/*
 * The record browser shows a history file's lines by number through a LineIndex. BrowserView holds
 * the state: the top line, the line marked '>', the jump being typed, and a one-key message.
 * applyBrowserKey is the only function that changes that state, and drawBrowser draws it.
 * runRecordBrowser opens the file first. It then alternates between drawing and waiting for a key
 * until applyBrowserKey returns Leave. Lines at or after firstLineHeld are drawn white with '*'.
 */
#include "companions/record_browser.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "maintenance/field_check.h"
#include "platform/centring.h"
#include "platform/number_text.h"
#include "storage/date_order.h"
#include "storage/stock_table.h"
#include "ui/title_banner.h"

namespace zorbelix {

namespace {

constexpr int headerRow = 7;
constexpr int firstLineRow = 8;
constexpr int summaryRow = 23;
constexpr int questionRow = 24;
constexpr int keysRow = 25;
constexpr int lineColumn = 11;
constexpr std::size_t longestJump = 8;  // MM/DD/YY
constexpr std::string_view jumpQuestion = "GO TO RECORD NUMBER OR DATE (MM/DD/YY): ";
constexpr std::string_view keysText =
    "ARROWS, PGUP, PGDN, HOME, END: SCROLL   ENTER: GO TO   F10 OR ESC: MAIN MENU";

// The colours of the banner, of the lines held in memory and of the others.
constexpr int white = 15;
constexpr int grey = 7;

// This is the highest top line that still fills the page. A file shorter than a page, or one with
// no lines, gives 1.
long lastTop(const LineIndex& index) {
    return std::max(1L, index.lineCount() - browserPageRows + 1);
}

// The first line the main program holds: it loads the newest 1301 lines of the file.
long firstLineHeld(const LineIndex& index) {
    // A file of slotCount lines or fewer gives 1, which means every line is held.
    return std::max(1L, index.lineCount() - slotCount + 1);
}

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The first line dated `date` or later; nothing when there is none.
std::optional<long> firstLineFrom(const LineIndex& index, std::string_view date) {
    const double wanted = dateOrderKey(date);
    for (long k = 1; k <= index.lineCount(); ++k)
        if (dateOrderKey(index.line(k)) >= wanted) return k;
    return std::nullopt;
}

void showLine(BrowserView& view, const LineIndex& index, long number) {
    view.target = number;
    // The wanted line becomes the top row, except near the end of the file, where top is clamped
    // to lastTop. There the last page is shown and the line is marked lower down.
    view.top = std::clamp(number, 1L, lastTop(index));
}

void jump(BrowserView& view, const LineIndex& index) {
    // The typed text is taken and cleared whatever the jump then does, so a failed jump starts
    // empty again.
    const std::string typed = std::exchange(view.typed, {});
    if (typed.empty()) return;
    if (allDigits(typed)) {
        // typed holds at most 8 characters, so at most 8 digits, and stol always fits them into a
        // long.
        const long number = std::stol(typed);
        if (number >= 1 && number <= index.lineCount()) {
            showLine(view, index, number);
        } else {
            view.message = "NO RECORD " + typed + " - THE FILE HAS" +
                           integerText(index.lineCount()) + " LINES";
        }
        return;
    }
    if (!isFormDate(typed)) {
        view.message = "TYPE A RECORD NUMBER OR A DATE AS MM/DD/YY";
        return;
    }
    if (const std::optional<long> number = firstLineFrom(index, typed)) {
        showLine(view, index, *number);
    } else {
        view.message = "NO RECORD OF " + typed + " OR LATER";
    }
}

bool isJumpCharacter(const Key& key) {
    return key.name == KeyName::Character &&
           ((key.character >= '0' && key.character <= '9') || key.character == '/' ||
            key.character == '-' || key.character == '.' || key.character == ' ');
}

void writeAt(Screen& screen, int row, int column, std::string_view text) {
    screen.moveCursor(row, column);
    screen.putCharacters(text);
}

// A number right-aligned in `width` columns.
std::string rightAligned(long number, std::size_t width) {
    std::string text = std::to_string(number);
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

}  // namespace

BrowserStep applyBrowserKey(BrowserView& view, const Key& key, const LineIndex& index) {
    view.message.clear();  // a failed jump is said until the next key
    if (isJumpCharacter(key)) {
        // Characters past the eighth are dropped. A jump character returns before the clamp, so it
        // never moves the page.
        if (view.typed.size() < longestJump) view.typed += static_cast<char>(key.character);
        return BrowserStep::Stay;
    }
    switch (key.name) {
        case KeyName::Up:
            view.top -= 1;
            break;
        case KeyName::Down:
            view.top += 1;
            break;
        case KeyName::PageUp:
            view.top -= browserPageRows;
            break;
        case KeyName::PageDown:
            view.top += browserPageRows;
            break;
        case KeyName::Home:
            view.top = 1;
            break;
        case KeyName::End:
            view.top = lastTop(index);
            break;
        case KeyName::Backspace:
            if (!view.typed.empty()) view.typed.pop_back();
            break;
        case KeyName::Enter:
            jump(view, index);
            break;
        case KeyName::Escape:
            // The first Esc clears a jump being typed, and only an Esc with nothing typed leaves.
            if (view.typed.empty()) return BrowserStep::Leave;
            view.typed.clear();
            break;
        case KeyName::Function:
            if (key.function == 10) return BrowserStep::Leave;
            break;
        default:
            break;
    }
    view.top = std::clamp(view.top, 1L, lastTop(index));
    return BrowserStep::Stay;
}

void drawBrowser(Screen& screen, const BrowserView& view, const LineIndex& index,
                 std::string_view fileName) {
    showTitleBanner(screen, {fileName, "", 0});
    screen.setCursorVisible(false);
    writeAt(screen, headerRow, 1,
            "  RECORD  DATE      VOLUME    HIGH      LOW       LAST      CHANGE");
    const long held = firstLineHeld(index);
    const long count = index.lineCount();
    for (int row = 0; row < browserPageRows; ++row) {
        const long number = view.top + row;
        if (number > count) break;
        screen.setColors(number >= held ? white : grey, textBackground);
        // Each row starts with 8 columns for the number, then '*' for a held line and '>' for the
        // target. That makes 10 characters, so the line itself starts at lineColumn 11.
        std::string text = rightAligned(number, 8);
        text += number >= held ? '*' : ' ';
        text += number == view.target ? '>' : ' ';
        // The line as the file holds it, cut at the edge of the screen.
        text += index.line(number).substr(0, Screen::columns - lineColumn + 1);
        writeAt(screen, firstLineRow + row, 1, text);
    }
    screen.setColors(textForeground, textBackground);
    std::string summary;
    if (count == 0) {
        summary = "THE FILE HAS NO LINES";
    } else {
        summary = "LINES" + integerText(view.top) + " TO" +
                  integerText(std::min(count, view.top + browserPageRows - 1)) + " OF" +
                  integerText(count) + " - ";
        // held is 1 exactly when the file has no more lines than slotCount.
        summary += held == 1 ? std::string("* ALL ARE IN MEMORY")
                             : "* THE NEWEST" + integerText(slotCount) + " (" +
                                   integerText(held).substr(1) + " TO" + integerText(count) +
                                   ") ARE IN MEMORY";
    }
    writeCentred(screen, summaryRow, summary);
    if (!view.message.empty()) {
        writeCentred(screen, questionRow, view.message);
    } else {
        writeAt(screen, questionRow, 1, std::string(jumpQuestion) + view.typed);
    }
    screen.setColors(textBackground, textForeground);
    writeCentred(screen, keysRow, keysText);
    screen.setColors(textForeground, textBackground);
}

void runRecordBrowser(Machine& machine, const CurrentFile& file) {
    Screen& screen = machine.screen;
    std::optional<LineIndex> index;
    std::string trouble = "NO HISTORY FILE IS IN USE - CHOOSE ONE IN THE MAIN PROGRAM";
    if (file.name) {
        const std::string historyFile = file.name->fileName();
        Expected<LineIndex, FileRefusal> read =
            machine.disk.driveDirectory(file.name->drive())
                ? LineIndex::ofFile(machine.disk.resolve(historyFile), historyFile,
                                    machine.disk.fileOperations())
                : unexpected(FileRefusal{FileRefusal::Unreadable, historyFile});  // no drive
        // A missing file gets its own message. Every other refusal, including a drive that is not
        // ready, says the file cannot be shown.
        if (read)
            index = std::move(*read);
        else if (read.error().reason == FileRefusal::Missing)
            trouble = "STOCK FILE " + historyFile + " DOES NOT EXIST";
        else
            trouble = "FILE " + historyFile + " CANNOT BE SHOWN";
    }
    if (!index) {
        showTitleBanner(screen, {file.shownName(), "", 0});
        writeCentred(screen, 12, trouble);
        writeCentred(screen, 14, "PRESS ANY KEY TO RETURN TO THE MAIN PROGRAM");
        machine.keyboard.waitKey();
        return;
    }
    BrowserView view;
    for (;;) {
        drawBrowser(screen, view, *index, file.shownName());
        const Key key = machine.keyboard.waitKey();
        // A digit typed after Esc is a digit here: it goes to the record number or date.
        if (key.name == KeyName::Escape) machine.keyboard.escapeUsed();
        if (applyBrowserKey(view, key, *index) == BrowserStep::Leave) return;
    }
}

}  // namespace zorbelix
