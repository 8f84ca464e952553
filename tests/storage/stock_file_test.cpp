/*
 * Tests for loading, opening and creating history files. Each test names a file XYZ in a
 * TestHistory, writes bytes into its temporary directory, then calls loadStockFile,
 * openHistoryFile or createStockFile and checks the StockTable slots, the refusal returned or the
 * failure thrown. In files from numberedFile, each record's volume is its line number, so tests
 * can see which slot a line lands in. FaultyFileOperations injects open errors, or stops at a
 * given file operation, for the refusal and interrupted-creation tests. Most tests also check that
 * loading leaves the file's bytes unchanged.
 */
#include "storage/stock_file.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "faulty_file_operations.h"
#include "platform/program_failure.h"
#include "storage/history_change.h"
#include "support/test_history.h"

namespace zorbelix {
namespace {

using testing::FaultyFileOperations;
using testing::ProgramStopped;
using testing::TestHistory;

// A line dated 01/01/90 whose volume is `k` and whose last price is k / 4, so that each
// record tells which line of the file it came from.
std::string numberedLine(long k) {
    // The date takes columns 1 to 8 and the number starts at column 10. Resizing to 39 puts the
    // last price at column 40, and the final resize pads the line to 63 characters. For k = 5 the
    // price text is "1.250000", the first 8 characters of to_string(1.25).
    std::string line = "01/01/90 " + std::to_string(k);
    line.resize(39, ' ');
    line += std::to_string(k / 4.0).substr(0, 8);
    line.resize(63, ' ');
    return line;
}

// File line k holds volume k, and each line ends with CR LF.
std::string numberedFile(long lines) {
    std::string bytes;
    for (long k = 1; k <= lines; ++k) bytes += numberedLine(k) + "\r\n";
    return bytes;
}

class StockFileTest : public ::testing::Test {
  protected:
    // Every fixture test works on XYZ.STK unless it names another file.
    StockFileTest() { t.useFile("XYZ"); }

    // Puts values into every slot, so that a load must clear them.
    void fillTableWithJunk() {
        // The junk record has 9 in its three date fields and 7 in every value. Together with
        // recordCount 77, this lets a test show that a load cleared the table, or that a refusal
        // left it alone.
        for (int slot = 0; slot < slotCount; ++slot) t.table.store(slot, {9, 9, 9, 7, 7, 7, 7, 7});
        t.table.recordCount = 77;
    }
    const StockTable& table() const { return t.table; }
    // Only the five values are checked, not the dates, for every slot under record 1.
    void expectValuesZeroBelow(int firstRecordSlot) const {
        for (int slot = 0; slot < firstRecordSlot; ++slot) {
            SCOPED_TRACE("slot " + std::to_string(slot));
            ASSERT_EQ(table().volume[slot], 0.0f);
            ASSERT_EQ(table().high[slot], 0.0f);
            ASSERT_EQ(table().low[slot], 0.0f);
            ASSERT_EQ(table().last[slot], 0.0f);
            ASSERT_EQ(table().change[slot], 0.0f);
        }
    }

    TestHistory t;
};

// Records fill the table from the top: with n records, record 1 sits in slot 1301 - n and record n
// in slot 1300. For 3 records this gives slots 1298, 1299 and 1300.
TEST_F(StockFileTest, RecordsAreRightAlignedInFileOrderWithZerosBelow) {
    struct Case {
        const char* name;
        long lines;
        int firstSlot;  // slot of record 1
    };
    const Case cases[] = {
        {"one record", 1, 1300},
        {"three records in slots 1298 to 1300", 3, 1298},
        {"1300 records", 1300, 1},
        {"exactly 1301 records fill slots 0 to 1300", 1301, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fillTableWithJunk();
        t.dir.write("XYZ.STK", numberedFile(c.lines));
        ASSERT_TRUE(loadStockFile(t.disk, t.name(), t.table));
        EXPECT_EQ(table().recordCount, c.lines);
        EXPECT_EQ(table().linesNotHeld, 0);
        for (long k = 1; k <= c.lines; ++k) {
            const int slot = c.firstSlot + static_cast<int>(k) - 1;
            ASSERT_EQ(table().slotOfRecord(static_cast<int>(k)), slot);
            // Each k / 4 is a multiple of 0.25, and its 8-character text reads back exactly for
            // these counts, so the float comparison is exact.
            ASSERT_EQ(table().record(slot),
                      (StockRecord{1, 1, 90, static_cast<float>(k), 0, 0, k / 4.0f, 0}))
                << "record " << k;
        }
        expectValuesZeroBelow(c.firstSlot);
    }
}

// The placeholder is a single line of 63 blanks, which loads as one record of zeros in lastSlot.
TEST_F(StockFileTest, TheNewFilePlaceholderLoadsAsOneRecordOfZeros) {
    fillTableWithJunk();
    createStockFile(t.disk, t.name());
    EXPECT_EQ(t.dir.read("XYZ.STK"), std::string(63, ' ') + "\r\n");
    ASSERT_TRUE(loadStockFile(t.disk, t.name(), t.table));
    EXPECT_EQ(table().recordCount, 1);
    EXPECT_EQ(table().record(lastSlot), StockRecord{});
    expectValuesZeroBelow(lastSlot);
}

TEST_F(StockFileTest, AFileOfMoreThan1301LinesKeepsItsNewest1301AndStaysAsItIs) {
    for (long lines : {1302L, 2602L, 5000L}) {
        SCOPED_TRACE(std::to_string(lines) + " lines");
        const std::string bytes = numberedFile(lines);
        t.dir.write("XYZ.STK", bytes);
        ASSERT_TRUE(loadStockFile(t.disk, t.name(), t.table));
        EXPECT_EQ(table().recordCount, 1301);
        EXPECT_EQ(table().linesNotHeld, lines - 1301);
        // Slot 0 holds file line lines - 1300, slot 1300 the last line.
        for (int slot = 0; slot <= lastSlot; ++slot)
            ASSERT_EQ(table().volume[slot], static_cast<float>(lines - 1300 + slot)) << slot;
        EXPECT_EQ(t.dir.read("XYZ.STK"), bytes);
    }
}

// CR, LF or CR LF each end a line. Byte 26 ends the file at once, even mid-line, so "01/03/90 6"
// stays the newest record. A field reads only its own 8 columns, so the run of nines gives
// 99999999 in high, low, last and change, while volume keeps its 5.
TEST_F(StockFileTest, MalformedFilesLoadWithoutFailing) {
    std::string binary;
    for (int byte = 0; byte < 256; ++byte) binary += static_cast<char>(byte);
    struct Case {
        const char* name;
        std::string bytes;
        int records;
        StockRecord newest;  // slot 1300, when records > 0
    };
    const Case cases[] = {
        {"empty file", "", 0, {}},
        {"no final line end", "01/02/90 5\r\n01/03/90 6", 2, {1, 3, 90, 6, 0, 0, 0, 0}},
        {"CR without LF ends a line", "01/02/90 5\r01/03/90 6\r", 2, {1, 3, 90, 6, 0, 0, 0, 0}},
        {"LF alone ends a line", "01/02/90 5\n01/03/90 6\n", 2, {1, 3, 90, 6, 0, 0, 0, 0}},
        {"byte 26 ends the file",
         "01/02/90 5\r\n01/03/90 6\r\n\x1a"
         "01/04/90 7\r\n",
         2,
         {1, 3, 90, 6, 0, 0, 0, 0}},
        {"byte 26 inside a line ends it and the file",
         "01/02/90 5\r\n01/03/90 6\x1a"
         "7\r\n",
         2,
         {1, 3, 90, 6, 0, 0, 0, 0}},
        {"a line of 100,000 characters",
         "01/02/90 5         " + std::string(100000, '9') + "\r\n",
         1,
         {1, 2, 90, 5, 99999999.0f, 99999999.0f, 99999999.0f, 99999999.0f}},
        {"short and empty lines", "01\r\n\r\n", 2, {}},
        {"binary bytes", binary, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fillTableWithJunk();
        t.dir.write("XYZ.STK", c.bytes);
        ASSERT_TRUE(loadStockFile(t.disk, t.name(), t.table));
        EXPECT_EQ(table().recordCount, c.records);
        // For the binary bytes only the count is checked. LF (byte 10) ends the first line, CR
        // (byte 13) the second, and byte 26 ends the third line and the file, giving 3 records.
        if (c.records > 0 && std::string_view(c.name) != "binary bytes") {
            EXPECT_EQ(table().record(lastSlot), c.newest);
        }
        // slotCount - records is the slot of record 1. For an empty file every slot must be zero.
        expectValuesZeroBelow(slotCount - c.records);
        EXPECT_EQ(t.dir.read("XYZ.STK"), c.bytes);
    }
}

// A missing file comes back as a Missing refusal, and the junk in the table stays.
TEST_F(StockFileTest, AMissingFileIsReportedAndLeavesTheTable) {
    fillTableWithJunk();
    const Expected<LoadNotes, FileRefusal> loaded = loadStockFile(t.disk, t.name(), t.table);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error().reason, FileRefusal::Missing);
    EXPECT_EQ(table().recordCount, 77);
    EXPECT_EQ(table().volume[0], 7.0f);
}

// What is there under the name but cannot be a history is refused, as what it is, and the
// table stays as it was.
TEST(LoadStockFile, WhatCannotBeAHistoryIsRefusedAndLeavesTheTable) {
    namespace fs = std::filesystem;
    // Each case makes something at the path of XYZ.STK. A non-zero openError makes the first file
    // operation fail with that errno, which is how an unreadable file is produced.
    const struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        int openError;  // the open fails with it
        FileRefusal::Reason reason;
    } cases[] = {
        {"a directory", [](const fs::path& p) { fs::create_directory(p); }, 0,
         FileRefusal::NotAHistory},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, 0,
         FileRefusal::NotAHistory},
        {"a file over 64 MiB",
         [](const fs::path& p) {
             { std::ofstream{p}; }
             // The file is one byte over largestReadableFileBytes, so it is refused as TooLarge.
             fs::resize_file(p, largestReadableFileBytes + 1);
         },
         0, FileRefusal::TooLarge},
        {"a file it may not read", [](const fs::path& p) { std::ofstream{p} << numberedFile(2); },
         EACCES, FileRefusal::Unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHistory h;
        h.useFile("XYZ");
        c.make(h.dir.path() / "XYZ.STK");
        FaultyFileOperations ops(h.dir.path());
        if (c.openError) ops.failAt(1, c.openError);
        // The Disk is built on the faulty operations so that the injected error reaches
        // loadStockFile.
        const Disk disk(h.dir.path(), ops);
        h.table.recordCount = 77;
        const Expected<LoadNotes, FileRefusal> loaded = loadStockFile(disk, h.name(), h.table);
        ASSERT_FALSE(loaded);
        EXPECT_EQ(loaded.error().reason, c.reason);
        EXPECT_EQ(loaded.error().file, "XYZ.STK");
        EXPECT_EQ(h.table.recordCount, 77);
    }
}

TEST_F(StockFileTest, OtherFailuresEndTheProgramWithTheirMessage) {
    // No folder B exists in the directory, so the load throws ProgramFailure with DiskNotReady
    // instead of returning a refusal.
    t.useFile("B:XYZ");  // a drive without its directory
    try {
        (void)loadStockFile(t.disk, t.name(), t.table);
        ADD_FAILURE() << "no failure";
    } catch (const ProgramFailure& failure) {
        EXPECT_EQ(failure.failure(), Failure::DiskNotReady);
    }
}

// A socket under a history's name opens with ENXIO: every reader refuses it as it refuses
// a directory or a FIFO, instead of failing with an I/O error.
TEST_F(StockFileTest, ASocketIsNotAHistoryFile) {
    const std::string socketPath = (t.dir.path() / "SOCK.STK").string();
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must hold the whole path and its terminator, so the length is checked before
    // strcpy.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    t.useFile("SOCK");
    // The load returns a NotAHistory refusal, while the two other readers below are expected to
    // throw BadFileMode.
    const Expected<LoadNotes, FileRefusal> loaded = loadStockFile(t.disk, t.name(), t.table);
    ASSERT_FALSE(loaded) << "the load";
    EXPECT_EQ(loaded.error().reason, FileRefusal::NotAHistory);
    const struct Case {
        const char* name;
        std::function<void()> read;
    } cases[] = {
        {"the line by line reading", [&] { (void)openHistoryFile(t.disk, t.name()); }},
        {"a change", [&] { (void)HistoryChange::open(t.disk, t.name()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.read();
            ADD_FAILURE() << "no failure";
        } catch (const ProgramFailure& failure) {
            EXPECT_EQ(failure.failure(), Failure::BadFileMode);
        }
    }
    ::close(listener);
}

// A new history is on the disk, file and name, when it has been made: a power cut right
// after leaves it whole; stopped at any step, it is whole or not there.
TEST_F(StockFileTest, ANewHistoryIsSyncedWithItsDirectory) {
    // The first run counts the file operations a full create takes, and checks that after a power
    // cut the placeholder is the only possible content. Each of those steps is then replayed with
    // stopAt, and every possible content must be either absent or the whole placeholder.
    const std::string placeholder = std::string(63, ' ') + "\r\n";
    int steps = 0;
    {
        TestHistory h;
        h.useFile("XYZ");
        FaultyFileOperations ops(h.dir.path());
        Disk disk(h.dir.path(), ops);
        createStockFile(disk, h.name());
        EXPECT_EQ(h.dir.read("XYZ.STK"), placeholder);
        EXPECT_EQ(ops.possibleContents("XYZ.STK"),
                  std::set<std::optional<std::string>>{placeholder});
        steps = ops.steps();
    }
    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE("stopped at step " + std::to_string(step));
        TestHistory h;
        h.useFile("XYZ");
        FaultyFileOperations ops(h.dir.path());
        ops.stopAt(step);
        Disk disk(h.dir.path(), ops);
        EXPECT_THROW(createStockFile(disk, h.name()), ProgramStopped);
        for (const auto& possible : ops.possibleContents("XYZ.STK"))
            EXPECT_TRUE(!possible || *possible == placeholder) << *possible;
    }
}

// A copy that made the file meanwhile keeps what it wrote.
TEST_F(StockFileTest, ANewHistoryNeverReplacesOneMadeMeanwhile) {
    // Creating over an existing file keeps its two records.
    t.dir.write("XYZ.STK", numberedFile(2));
    createStockFile(t.disk, t.name());
    EXPECT_EQ(t.dir.read("XYZ.STK"), numberedFile(2));
}

TEST_F(StockFileTest, LoadsFromTheDataDrive) {
    // A lower-case drive letter still reaches the upper-case folder B in the data directory.
    t.dir.write("B/XYZ.STK", numberedFile(2));
    t.useFile("b:XYZ");
    ASSERT_TRUE(loadStockFile(t.disk, t.name(), t.table));
    EXPECT_EQ(table().recordCount, 2);
}

TEST_F(StockFileTest, OpeningAMissingHistoryFileForReadingIsRefusedAsMissing) {
    // A missing file is a returned refusal, not a throw. Once the file exists, the same call opens
    // it, and readLine gives the line without its CR LF.
    const Expected<InputFile, FileRefusal> missing = openHistoryFile(t.disk, t.name());
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().reason, FileRefusal::Missing);
    EXPECT_EQ(missing.error().file, "XYZ.STK");
    t.dir.write("XYZ.STK", numberedFile(1));
    Expected<InputFile, FileRefusal> file = openHistoryFile(t.disk, t.name());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->readLine(), numberedLine(1));
}

}  // namespace
}  // namespace zorbelix
