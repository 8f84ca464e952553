/*
 * Tests of the import screen: csvFilesIn lists the CSV files of a directory, and runImportScreen
 * lets the user pick one, shows a refusal or a preview, asks Y/N and calls the importer it is
 * handed. Keys are queued on the test machine beforehand, and each key read runs a hook that
 * copies rows 7 to 25, so the tests check what was shown before each key.
 */
#include "companions/import_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/program_failure.h"
#include "support/history_lines.h"
#include "support/test_history.h"

namespace zorbelix {
namespace {

using testing::fileBytes;
using testing::recordLine;

// Two rows of CSV prices, the good file in both tests.
const std::string prices =
    "Date,High,Low,Close,Volume\n"
    "2024-01-04,12,11,11.5,100000\n"
    "2024-01-05,12.5,11.875,12.25,123450\n";

TEST(ImportScreen, ListsTheCsvFilesOfTheDrive) {
    testing::TestMachine t;
    for (const char* name : {"b.csv", "A.CSV", "C.Csv", "notes.txt", ".hidden.csv", "csv"})
        t.dir.write(name, "x");
    std::filesystem::create_directory(t.dir.path() / "D.CSV");
    // Only regular files ending in .csv in any case are listed, not the directory D.CSV, the
    // dotted file or the bare name csv, and in byte order, which puts uppercase names before
    // b.csv.
    EXPECT_EQ(csvFilesIn(t.dir.path()), (std::vector<std::string>{"A.CSV", "C.Csv", "b.csv"}));
}

TEST(ImportScreen, RefusesABadFileThenImportsAGoodOne) {
    testing::TestHistory t;
    t.useFile("XYZ");
    const std::string before = fileBytes({recordLine("01/03/24", "5", "10", "10", "10", "0")});
    t.dir.write("XYZ.STK", before);
    t.dir.write("BAD.CSV", "Date,Close\n2024-01-04,abc\n");
    t.dir.write("PRICES.CSV", prices);
    std::vector<std::string> screens;
    t.keys.onRead([&] {
        std::string text;
        for (int row = 7; row <= 25; ++row) text += t.screen.rowText(row) + "\n";
        screens.push_back(text);
    });
    // BAD.CSV first: its problem, a key; then PRICES.CSV, Y, and the key after the summary.
    t.keys.type("\rx");
    t.keys.press(KeyName::Down);
    t.keys.type("\rYx");
    // The program hands in the import of `zorbelix import`; here importCsvFile, which it
    // calls.
    int imports = 0;
    // The importer lambda captures nothing, so it counts its calls through a static pointer set to
    // the local counter just before the run.
    static int* importsMade = nullptr;
    importsMade = &imports;
    runImportScreen(t.machine, t.file,
                    [](Disk& disk, const std::filesystem::path& csv,
                       const std::filesystem::path& history, const ImportOptions& options) {
                        ++*importsMade;
                        return importCsvFile(csv, history, options, disk.fileOperations());
                    });
    EXPECT_EQ(imports, 1);
    EXPECT_TRUE(t.keys.empty());
    // One screen per key read: before Enter on BAD.CSV, before dismissing its problem, before
    // Down, before Enter on PRICES.CSV, before Y and before the last key.
    ASSERT_EQ(screens.size(), 6u);
    const auto shows = [&](int screen, const std::string& text) {
        EXPECT_NE(screens[static_cast<std::size_t>(screen)].find(text), std::string::npos)
            << "screen " << screen << " lacks " << text << ":\n"
            << screens[static_cast<std::size_t>(screen)];
    };
    shows(0, "> BAD.CSV");
    shows(1, "BAD.CSV:2:");
    shows(1, "NOTHING WAS IMPORTED");
    shows(3, "> PRICES.CSV");
    shows(4, "2 rows read, 2 lines added, 0 lines replaced, 3 lines in the file");
    shows(4, "THE HISTORY FILE AS IT WOULD BE WRITTEN:");
    shows(4, recordLine("01/03/24", "5", "10", "10", "10", "0").substr(0, 40));
    // Volume 123450 shows as 1235, and the change as .75, which is 12.25 less the 11.5 close of
    // 01/04/24.
    shows(4, recordLine("01/05/24", "1235", "12.5", "11.875", "12.25", ".75").substr(0, 50));
    shows(4, "IMPORT PRICES.CSV INTO XYZ.STK ? [Y/N]");
    shows(5, "2 rows read, 2 lines added, 0 lines replaced, 3 lines in the file");
    // The replaced history is kept as XYZ.BAK byte for byte.
    EXPECT_EQ(t.dir.read("XYZ.BAK"), before);
    EXPECT_EQ(t.dir.read("XYZ.STK"),
              fileBytes({recordLine("01/03/24", "5", "10", "10", "10", "0"),
                         recordLine("01/04/24", "1000", "12", "11", "11.5", "1.5"),
                         recordLine("01/05/24", "1235", "12.5", "11.875", "12.25", ".75")}));
}

// A write that fails part-way (a full disk) replaces nothing: the screen says so and the user
// goes back to the main program, the history as it was.
TEST(ImportScreen, AFailedWriteLeavesTheHistoryAndGoesBack) {
    testing::TestHistory t;
    t.useFile("XYZ");
    const std::string before = fileBytes({recordLine("01/03/24", "5", "10", "10", "10", "0")});
    t.dir.write("XYZ.STK", before);
    t.dir.write("PRICES.CSV", prices);
    std::string shown;
    t.keys.onRead([&] {
        // Cleared at each read, so only the last screen shown is checked.
        shown.clear();
        for (int row = 7; row <= 25; ++row) shown += t.screen.rowText(row) + "\n";
    });
    t.keys.type("\rYx");
    runImportScreen(t.machine, t.file,
                    [](Disk&, const std::filesystem::path&, const std::filesystem::path&,
                       const ImportOptions&) -> Expected<ImportSummary, ImportRefusal> {
                        // The importer fails as a full disk would, after the user has answered Y.
                        throw ProgramFailure(Failure::DiskFull, "XYZ.STK");
                    });
    EXPECT_TRUE(t.keys.empty());
    for (const char* text :
         {"Disk full (XYZ.STK)", "NOTHING WAS IMPORTED - THE HISTORY FILE IS AS IT WAS",
          "PRESS ANY KEY TO RETURN TO THE MAIN PROGRAM"})
        EXPECT_NE(shown.find(text), std::string::npos) << "lacks " << text << ":\n" << shown;
    EXPECT_EQ(t.dir.read("XYZ.STK"), before);
}

}  // namespace
}  // namespace zorbelix
