/*
 * Tests of the record browser over a history file. applyBrowserKey moves a BrowserView through a
 * LineIndex and returns whether to stay or leave, drawBrowser writes a page of numbered lines to
 * the screen, and runRecordBrowser opens the file in use and loops on keys until the view is left.
 * The view's top is the first line shown, its target the line marked by a jump (0 for none), and
 * its message the text of the last refused entry.
 */
#include "companions/record_browser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/history_lines.h"
#include "support/test_history.h"

namespace zorbelix {
namespace {

using testing::datedRecords;
using testing::fileBytes;

// One press: typed characters, or one named key.
struct Press {
    // Implicit, so a case table can list typed text and key names side by side.
    Press(const char* text) : text(text) {}         // NOLINT: typed characters
    Press(KeyName name) : key(Key::named(name)) {}  // NOLINT: one named key
    Press(Key key) : key(key) {}                    // NOLINT: any key
    std::string text;
    Key key;
};

TEST(RecordBrowser, KeysScrollAndJump) {
    // 5040 records, one a day of 28-day months from 01/01/10: line 2500 is 06/08/17, line
    // 2521 is 07/01/17.
    const LineIndex index(fileBytes(datedRecords(5040)));
    struct Case {
        const char* name;
        std::vector<Press> presses;
        long top;
        long target;
        std::string message;
        BrowserStep last = BrowserStep::Stay;
    };
    const Key f10 = Key::functionKey(10);
    // A page is 15 lines: Page Down from the top gives top 16, and End gives 5040 - 14 = 5026,
    // which a jump to 5040 also gives.
    const Case cases[] = {
        {"page down", {KeyName::PageDown}, 16, 0, ""},
        {"two lines down", {KeyName::Down, KeyName::Down}, 3, 0, ""},
        {"up at the top stays", {KeyName::Up, KeyName::PageUp}, 1, 0, ""},
        {"end shows the last page", {KeyName::End}, 5026, 0, ""},
        {"page down at the end stays", {KeyName::End, KeyName::PageDown}, 5026, 0, ""},
        {"home after end", {KeyName::End, KeyName::Home}, 1, 0, ""},
        {"a record number", {"2500", KeyName::Enter}, 2500, 2500, ""},
        {"a number on the last page", {"5040", KeyName::Enter}, 5026, 5040, ""},
        {"a number past the end",
         {"6000", KeyName::Enter},
         1,
         0,
         "NO RECORD 6000 - THE FILE HAS 5040 LINES"},
        {"a date of the file", {"06/08/17", KeyName::Enter}, 2500, 2500, ""},
        {"a date between two", {"06/30/17", KeyName::Enter}, 2521, 2521, ""},
        {"a date after every line",
         {"12/31/30", KeyName::Enter},
         1,
         0,
         "NO RECORD OF 12/31/30 OR LATER"},
        {"not a date",
         {"13/45/17", KeyName::Enter},
         1,
         0,
         "TYPE A RECORD NUMBER OR A DATE AS MM/DD/YY"},
        {"backspace edits the number", {"2500", KeyName::Backspace, KeyName::Enter}, 250, 250, ""},
        {"esc erases the number", {"2500", KeyName::Escape, KeyName::Enter}, 1, 0, ""},
        {"the message goes at the next key", {"6000", KeyName::Enter, KeyName::Down}, 2, 0, ""},
        {"esc with nothing typed leaves", {KeyName::Escape}, 1, 0, "", BrowserStep::Leave},
        {"F10 leaves", {f10}, 1, 0, "", BrowserStep::Leave},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BrowserView view;
        BrowserStep step = BrowserStep::Stay;
        for (const Press& p : c.presses) {
            // An empty text means a named key; otherwise each character is sent as a typed key and
            // step keeps the result of the last.
            if (p.text.empty()) {
                step = applyBrowserKey(view, p.key, index);
            } else {
                for (char ch : p.text)
                    step = applyBrowserKey(view, Key::typed(static_cast<std::uint8_t>(ch)), index);
            }
        }
        EXPECT_EQ(view.top, c.top);
        EXPECT_EQ(view.target, c.target);
        EXPECT_EQ(view.message, c.message);
        EXPECT_EQ(step, c.last);
    }
}

TEST(RecordBrowser, TheScreenShowsNumbersLinesAndWhatIsInMemory) {
    const std::vector<std::string> lines = datedRecords(1400);
    const LineIndex index(fileBytes(lines));
    Screen screen;
    BrowserView view;
    drawBrowser(screen, view, index, "XYZ");
    // The title begins at column 27 (index 26), and the records fill rows 8 to 22, each number
    // right-aligned in 8 columns before a two-column marker and the line.
    EXPECT_EQ(screen.rowText(2).find("XYZ ZORBELIX TREND ANALYSIS"), 26u);
    EXPECT_EQ(screen.rowText(7).substr(0, 66),
              "  RECORD  DATE      VOLUME    HIGH      LOW       LAST      CHANGE");
    EXPECT_EQ(screen.rowText(8).substr(0, 73), "       1  " + lines[0]);
    EXPECT_EQ(screen.rowText(22).substr(0, 73), "      15  " + lines[14]);
    // With 1400 lines, only 100 to 1400 are marked with * as in memory.
    EXPECT_NE(screen.rowText(23).find(
                  "LINES 1 TO 15 OF 1400 - * THE NEWEST 1301 (100 TO 1400) ARE IN MEMORY"),
              std::string::npos);
    EXPECT_EQ(screen.rowText(24).substr(0, 40), "GO TO RECORD NUMBER OR DATE (MM/DD/YY): ");

    // Line 100 is the first the main program holds; 99 is not.
    view.top = 95;
    view.target = 100;
    drawBrowser(screen, view, index, "XYZ");
    EXPECT_EQ(screen.rowText(12).substr(0, 73), "      99  " + lines[98]);
    // The target line gets > after its * marker.
    EXPECT_EQ(screen.rowText(13).substr(0, 73), "     100*>" + lines[99]);
    EXPECT_EQ(screen.rowText(14).substr(0, 73), "     101* " + lines[100]);

    const LineIndex shortFile(fileBytes(datedRecords(3)));
    drawBrowser(screen, BrowserView{}, shortFile, "XYZ");
    EXPECT_EQ(screen.rowText(10).substr(0, 73), "       3* " + datedRecords(3)[2]);
    // A file shorter than a page leaves the rows below its last line blank, and every line is
    // marked.
    EXPECT_EQ(screen.rowText(11), std::string(80, ' '));
    EXPECT_NE(screen.rowText(23).find("LINES 1 TO 3 OF 3 - * ALL ARE IN MEMORY"),
              std::string::npos);
}

TEST(RecordBrowser, RunsOnTheHistoryFileUntilLeft) {
    testing::TestHistory t;
    t.useFile("XYZ");
    t.dir.write("XYZ.STK", fileBytes(datedRecords(40)));
    t.keys.type("30\r");
    std::string row8;
    t.keys.onRead([&] { row8 = t.screen.rowText(8); });
    t.keys.press(KeyName::Escape);
    runRecordBrowser(t.machine, t.file);
    // Typing 30 and Enter on 40 lines targets 30, but the last page starts at 40 - 14 = 26, and
    // all 40 lines are in memory.
    EXPECT_EQ(row8.substr(0, 10), "      26* ");
    EXPECT_TRUE(t.keys.empty());

    // What cannot be shown is said until a key is pressed.
    struct Case {
        const char* name;
        const char* stockName;
        const char* message;
    };
    const Case cases[] = {
        {"a missing file", "NONE", "STOCK FILE NONE.STK DOES NOT EXIST"},
        {"a directory", "DIR", "FILE DIR.STK CANNOT BE SHOWN"},
        {"no file in use", "", "NO HISTORY FILE IS IN USE - CHOOSE ONE IN THE MAIN PROGRAM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TestHistory u;
        std::filesystem::create_directory(u.dir.path() / "DIR.STK");
        // An empty stock name leaves no file in use.
        if (*c.stockName != 0) u.useFile(c.stockName);
        u.keys.type("x");
        std::string row12;
        // Row 12 is copied at the key read, while the refusal is still shown.
        u.keys.onRead([&] { row12 = u.screen.rowText(12); });
        runRecordBrowser(u.machine, u.file);
        EXPECT_NE(row12.find(c.message), std::string::npos) << row12;
        EXPECT_TRUE(u.keys.empty());
    }
}

}  // namespace
}  // namespace zorbelix
