// What follows every change to the history file (the date sort on its own screen, then
// the reload), and the main menu's file operations that end with it.

#include "app/finish_file_change.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/file_selection.h"
#include "app/main_menu.h"
#include "platform/scripted_keys.h"
#include "storage/stock_file.h"
#include "support/history_lines.h"
#include "support/screen_dump.h"
#include "support/test_program.h"

namespace zorbelix::testing {
namespace {

using Operation = void (*)(Program&);

const std::string A = recordLine("01/05/26", "100", "12.5", "11", "12", ".5");
const std::string B = recordLine("01/06/26", "200", "13", "12", "12.75", ".75");

struct HistoryProgram : TestProgram {
    // XYZ on the current drive as the file in use, holding `lines`; recordCount as the
    // last load left it.
    void useHistoryFile(const std::vector<std::string>& lines, int records) {
        program.file.name = testing::historyNamed("XYZ");
        program.choice.firstSelection = false;
        dir.write("XYZ.STK", fileBytes(lines));
        program.table.recordCount = static_cast<std::int16_t>(records);
    }
};

// `n` lines dated 01/n/90 down to 01/01/90.
std::vector<std::string> fallingDates(int n) {
    std::vector<std::string> lines;
    for (int day = n; day >= 1; --day)
        lines.push_back(
            recordLine("01/" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "/90"));
    return lines;
}

TEST(SortStockFileShowingPasses, ShowsTheBannerAndThePassCountOnRow14) {
    HistoryProgram t;
    t.useHistoryFile(fallingDates(5), 5);
    EXPECT_TRUE(sortStockFileShowingPasses(t.program));
    EXPECT_EQ(screenRows(t.screen, 1, 25),
              R"(                   ╔══════════════════════════════════════╗
                          XYZ ZORBELIX TREND ANALYSIS
                                  VERSION 1.2
                      OPEN SOURCE - BY THE ZORBELIX TEAM
                   ╚══════════════════════════════════════╝








                           SORTING -- PASS NUMBER  3










                SORTING FILE - NUMBER OF ENTRIES IN MEMORY =  5)");
    EXPECT_EQ(t.program.activityText, "SORTING FILE - ");
    EXPECT_FALSE(t.dir.exists("STK.TMP"));
}

TEST(SortStockFileShowingPasses, Row14EndsWithTheNumberOfTheLastPass) {
    struct Case {
        int lines;  // in falling date order
        const char* row14;
    };
    const Case cases[] = {
        {0, "                           SORTING -- PASS NUMBER  1"},
        {2, "                           SORTING -- PASS NUMBER  1"},
        {3, "                           SORTING -- PASS NUMBER  2"},
        {7, "                           SORTING -- PASS NUMBER  4"},
        {21, "                          SORTING -- PASS NUMBER  11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        HistoryProgram t;
        t.useHistoryFile(fallingDates(c.lines), c.lines);
        EXPECT_TRUE(sortStockFileShowingPasses(t.program));
        EXPECT_EQ(screenRows(t.screen, 14, 14), c.row14);
    }
}

// A file of sortScreenShownBytes or more has its sort screen shown before it is written (a
// slow disk may take long over it); a shorter one waits for the main menu's read.
TEST(SortStockFileShowingPasses, ALongFileHasItsSortScreenShownBeforeTheWrite) {
    struct Case {
        const char* name;
        std::size_t bytes;
        bool shown;
    };
    const std::size_t pairBytes = fileBytes({B, A}).size();
    const Case cases[] = {
        {"one pair short of the size", (sortScreenShownBytes / pairBytes) * pairBytes, false},
        {"the size", (sortScreenShownBytes / pairBytes + 1) * pairBytes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines;
        for (std::size_t n = 0; n < c.bytes / pairBytes; ++n) {
            lines.push_back(B);
            lines.push_back(A);
        }
        HistoryProgram t;
        t.useHistoryFile(lines, 2);
        const std::string before = t.dir.read("XYZ.STK");
        std::string row14;
        bool unwritten = false;
        t.keys.onShowNow([&] {
            row14 = screenRows(t.screen, 14, 14);
            unwritten = t.dir.read("XYZ.STK") == before;
        });
        EXPECT_TRUE(sortStockFileShowingPasses(t.program));
        EXPECT_EQ(t.keys.showsNow(), c.shown ? 1 : 0);
        if (c.shown) {
            EXPECT_NE(row14.find("SORTING -- PASS NUMBER"), std::string::npos) << row14;
            EXPECT_TRUE(unwritten);
            EXPECT_EQ(screenRows(t.screen, 25, 25).find("SORTING FILE - "), 16u);
        }
        EXPECT_NE(t.dir.read("XYZ.STK"), before);
    }
}

TEST(SortStockFileShowingPasses, AMissingFileAbandonsTheSortAfterTheBanner) {
    HistoryProgram t;
    t.program.file.name = testing::historyNamed("XYZ");
    const Expected<std::string, FileRefusal> sorted = sortStockFileShowingPasses(t.program);
    ASSERT_FALSE(sorted);
    EXPECT_EQ(sorted.error().reason, FileRefusal::Missing);
    EXPECT_EQ(screenRows(t.screen, 2, 2), "                          XYZ ZORBELIX TREND ANALYSIS");
}

TEST(FinishFileChange, ReloadsTheSortedFileUnderTheSortBanner) {
    HistoryProgram t;
    t.useHistoryFile({B, A, A}, 2);
    finishFileChange(t.program);
    EXPECT_EQ(t.dir.read("XYZ.STK"), fileBytes({A, A, B}));
    EXPECT_EQ(t.program.table.recordCount, 3);
    EXPECT_EQ(screenRows(t.screen, 12, 12), "                            INITIALIZING XYZ");
    EXPECT_EQ(screenRows(t.screen, 25, 25),
              "                SORTING FILE - NUMBER OF ENTRIES IN MEMORY =  2");
}

TEST(FileOperations, EndWithTheSortAndTheReloadWhenTheyMayHaveChangedTheFile) {
    struct Case {
        const char* name;
        Operation operation;
        std::vector<std::string> before;
        int records;  // recordCount from the last load
        std::string keys;
        std::vector<std::string> after;
        const char* row25;  // the reload's status line, leading blanks trimmed
    };
    const Case cases[] = {
        {"append",
         appendData,
         {B},
         1,
         formKeys({"01/05/26", "100", "12.5", "11", "12", ".5"}) + "N\r",
         {A, B},
         "SORTING FILE - NUMBER OF ENTRIES IN MEMORY =  2"},
        {"modify, cancelled: sorted all the same",
         modifyData,
         {B, A},
         1,
         "0\r",
         {A, B},
         "SORTING FILE - NUMBER OF ENTRIES IN MEMORY =  1"},
        {"insert",
         insertData,
         {A},
         1,
         "1\r" + formKeys({"01/06/26", "200", "13", "12", "12.75", ".75"}),
         {A, B},
         "SORTING FILE - NUMBER OF ENTRIES IN MEMORY =  1"},
        {"delete",
         deleteData,
         {B},
         1,
         "1\r",
         {},
         "SORTING FILE - NUMBER OF ENTRIES IN MEMORY =  1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HistoryProgram t;
        t.useHistoryFile(c.before, c.records);
        StockTable loaded = t.program.table;
        t.keys.type(c.keys);
        c.operation(t.program);
        EXPECT_EQ(t.dir.read("XYZ.STK"), fileBytes(c.after));
        EXPECT_EQ(t.program.table.recordCount, static_cast<int>(c.after.size()));
        // The table read while the disk took the file is the one a load of it gives.
        loadStockTable(t.dir.read("XYZ.STK"), loaded);
        EXPECT_EQ(t.program.table, loaded);
        std::string row25 = screenRows(t.screen, 25, 25);
        row25.erase(0, row25.find_first_not_of(' '));
        EXPECT_EQ(row25, c.row25);
        EXPECT_TRUE(t.keys.empty());
    }
}

// Another program rewrites the history file while the modify form waits: the change is
// refused with a message, the other program's file stays, and the table is loaded from it.
TEST(FileOperations, AChangeToAFileChangedMeanwhileIsRefusedWithAMessage) {
    HistoryProgram t;
    t.useHistoryFile({A, B}, 2);
    bool changed = false;
    std::string shown;
    t.keys.onRead([&] {
        if (!changed && t.screen.cursorRow() == 10 && t.screen.cursorColumn() == 47) {
            changed = true;
            t.dir.write("XYZ.STK", fileBytes({A, B, B}));
        }
        if (t.row(12).find("FILE CHANGED") != std::string::npos)
            shown = screenRows(t.screen, 12, 14);
    });
    t.keys.type("1\r" + formKeys({"", "150", "", "", "", ""}) + "x");
    modifyData(t.program);
    EXPECT_EQ(shown, R"(                   FILE CHANGED BY ANOTHER PROGRAM (XYZ.STK)

             YOUR CHANGE WAS NOT SAVED - PRESS ANY KEY TO CONTINUE)");
    EXPECT_EQ(t.dir.read("XYZ.STK"), fileBytes({A, B, B}));
    EXPECT_EQ(t.program.table.recordCount, 3);
    EXPECT_EQ(screenRows(t.screen, 12, 12), "                            INITIALIZING XYZ");
    EXPECT_TRUE(t.keys.empty());
}

// F5 in the main menu: the file selection's questions wait with the table empty and the
// name blank. A file key pressed at the file-name question must not send typed records
// anywhere: whether the key is held off or reaches its operation, nothing is written and
// the chosen file loads as it is.
TEST(NoFileInUse, FileKeysPressedDuringTheFileSelectionWriteNothing) {
    const std::pair<int, Operation> fileKeys[] = {
        {1, appendData}, {2, modifyData}, {3, printData}, {7, insertData}, {9, deleteData},
    };
    for (const auto& [key, operation] : fileKeys) {
        SCOPED_TRACE("F" + std::to_string(key));
        HistoryProgram m;
        m.useHistoryFile({A, B}, 2);
        Operation op = operation;
        m.keyboard.setLiveKeys({key, 5});
        m.keys.pressFunction(key);
        m.keys.type("XYZ\r");
        try {
            selectStockFile(m.program);
        } catch (const FunctionKeyPressed& pressed) {
            // What the menu loop would do with a key that got through (F5's entry is left
            // out: it would only ask again).
            if (pressed.key == key) {
                const Keyboard::RunningKey running(m.keyboard, key);
                op(m.program);
            }
        } catch (const ScriptExhausted&) {
        }
        EXPECT_EQ(m.dir.read("XYZ.STK"), fileBytes({A, B}));
        EXPECT_FALSE(m.dir.exists("LPT1.TXT"));
        EXPECT_FALSE(m.dir.exists("STK.TMP"));
        for (const auto& entry : std::filesystem::directory_iterator(m.dir.path())) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "XYZ.STK" || name == "ZORBELIX.INF") << name;
        }
    }
}

}  // namespace
}  // namespace zorbelix::testing
