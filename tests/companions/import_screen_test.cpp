#include "companions/import_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/history_lines.h"
#include "support/test_history.h"

namespace zorbelix {
namespace {

using testing::fileBytes;
using testing::recordLine;

const std::string prices =
    "Date,High,Low,Close,Volume\n"
    "2024-01-04,12,11,11.5,100000\n"
    "2024-01-05,12.5,11.875,12.25,123450\n";

TEST(ImportScreen, ThePreviewSaysWhatTheImportWouldDo) {
    struct Case {
        const char* name;
        std::string csv;
        std::string history;
        ImportPreview expected;
    };
    const std::string jan4 = recordLine("01/04/24", "1000", "12", "11", "11.5", "________");
    const std::string jan5 = recordLine("01/05/24", "1235", "12.5", "11.875", "12.25", ".75");
    const std::string jan3 = recordLine("01/03/24", "5", "10", "10", "10", "0");
    const Case cases[] = {
        {"into a new history", prices, "", {"", 2, 2, 0, 2, jan4, jan5}},
        {"over a line of the same date",
         prices,
         fileBytes({jan3, recordLine("01/04/24", "1", "1", "1", "1", "1")}),
         {"", 2, 1, 1, 3, recordLine("01/04/24", "1000", "12", "11", "11.5", "1.5"), jan5}},
        {"a bad row",
         "Date,Close\n2024-01-04,12\n2024-02-30,13\n",
         "",
         {"P.CSV:3: date \"2024-02-30\" is not a calendar date", 0, 0, 0, 0, "", ""}},
        {"not a CSV of prices",
         "hello\n",
         "",
         {"P.CSV:1: no Date column in the header", 0, 0, 0, 0, "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportPreview preview = previewImport("P.CSV", c.csv, c.history);
        EXPECT_EQ(preview.problem, c.expected.problem);
        EXPECT_EQ(preview.rowsRead, c.expected.rowsRead);
        EXPECT_EQ(preview.linesAdded, c.expected.linesAdded);
        EXPECT_EQ(preview.linesReplaced, c.expected.linesReplaced);
        EXPECT_EQ(preview.linesInFile, c.expected.linesInFile);
        EXPECT_EQ(preview.firstLine, c.expected.firstLine);
        EXPECT_EQ(preview.lastLine, c.expected.lastLine);
    }
}

TEST(ImportScreen, ListsTheCsvFilesOfTheDrive) {
    testing::TestMachine t;
    for (const char* name : {"b.csv", "A.CSV", "C.Csv", "notes.txt", ".hidden.csv", "csv"})
        t.dir.write(name, "x");
    std::filesystem::create_directory(t.dir.path() / "D.CSV");
    EXPECT_EQ(csvFilesIn(t.dir.path()), (std::vector<std::string>{"A.CSV", "C.Csv", "b.csv"}));
}

TEST(ImportScreen, RefusesABadFileThenImportsAGoodOne) {
    testing::TestHistory t;
    t.useFile("XYZ");
    t.file.stockName = "XYZ";
    const std::string before = fileBytes({recordLine("01/03/24", "5", "10", "10", "10", "0")});
    t.dir.write("XYZ.STK", before);
    t.dir.write("BAD.CSV", "Date,Close\n2024-01-04,abc\n");
    t.dir.write("PRICES.CSV", prices);
    std::vector<std::string> screens;
    t.keys.onRead([&] {
        std::string text;
        for (int row = 7; row <= 21; ++row) text += t.screen.rowText(row) + "\n";
        screens.push_back(text);
    });
    // BAD.CSV first: its problem, a key; then PRICES.CSV, Y, and the key after the summary.
    t.keys.type("\rx");
    t.keys.press(KeyName::Down);
    t.keys.type("\rYx");
    runImportScreen(t.machine, t.file);
    EXPECT_TRUE(t.keys.empty());
    ASSERT_EQ(screens.size(), 6u);
    EXPECT_NE(screens[1].find("BAD.CSV:2:"), std::string::npos) << screens[1];
    EXPECT_NE(screens[1].find("NOTHING WAS IMPORTED"), std::string::npos);
    EXPECT_NE(screens[4].find("ROWS READ: 2   LINES ADDED: 2   LINES REPLACED: 0"),
              std::string::npos)
        << screens[4];
    EXPECT_NE(screens[4].find("IMPORT PRICES.CSV INTO XYZ.STK ? [Y/N]"), std::string::npos);
    EXPECT_NE(screens[5].find("2 rows read, 2 lines added, 0 lines replaced, 3 lines in the file"),
              std::string::npos)
        << screens[5];
    EXPECT_EQ(t.dir.read("XYZ.BAK"), before);
    EXPECT_EQ(t.dir.read("XYZ.STK"),
              fileBytes({recordLine("01/03/24", "5", "10", "10", "10", "0"),
                         recordLine("01/04/24", "1000", "12", "11", "11.5", "1.5"),
                         recordLine("01/05/24", "1235", "12.5", "11.875", "12.25", ".75")}));
}

}  // namespace
}  // namespace zorbelix
