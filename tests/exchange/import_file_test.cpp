/*
 * Tests importCsvFile and planImport on real files in a temporary directory. A CSV is merged into
 * a history file, or refused with a message and notes when it cannot be read or yields no usable
 * row; the history is then checked to be unchanged after refusals, a failed write, a lock held
 * elsewhere and a change on the disk. Subclasses of FileOperations pass calls to
 * realFileOperations but make every write fail, append to the history between the import's read
 * and its write, or count the bytes read from the CSV. Those counts show the CSV is read only as
 * far as its rows need. The NAME.BAK backup and importSummaryText are covered too.
 */
#include "exchange/import_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/disk.h"
#include "platform/program_failure.h"
#include "storage/record_line.h"
#include "support/temp_directory.h"

namespace zorbelix {
namespace {

using testing::TempDirectory;

// One CRLF-ended record line. Volume defaults to "10", and rows from a CSV without a Volume column
// are compared with volume "________". High and low are always unknown.
std::string L(const char* date, const char* close, const char* change, const char* volume = "10") {
    return formatRecordLine({date, volume, "________", "________", close, change}) + "\r\n";
}

// The history most tests start from: two dated lines, the first with no change.
const std::string oldHistory = L("01/02/24", "10", "________") + L("01/03/24", "11", "1");

// The real calls, except that every write fails with a full disk.
class FullDisk : public FileOperations {
  public:
    int open(const std::filesystem::path& p, int f, mode_t m) override {
        return real.open(p, f, m);
    }
    ssize_t read(int fd, void* b, std::size_t n) override { return real.read(fd, b, n); }
    // The write fails with errno ENOSPC. AFailedWriteLeavesTheOldHistory expects this to surface
    // as a ProgramFailure numbered Failure::DiskFull.
    ssize_t write(int, const void*, std::size_t) override {
        errno = ENOSPC;
        return -1;
    }
    int fsync(int fd) override { return real.fsync(fd); }
    int fchmod(int fd, mode_t m) override { return real.fchmod(fd, m); }
    int fstat(int fd, struct ::stat* i) override { return real.fstat(fd, i); }
    int close(int fd) override { return real.close(fd); }
    int stat(const std::filesystem::path& p, struct ::stat* i) override { return real.stat(p, i); }
    int access(const std::filesystem::path& p, int m) override { return real.access(p, m); }
    int rename(const std::filesystem::path& a, const std::filesystem::path& b) override {
        return real.rename(a, b);
    }
    int unlink(const std::filesystem::path& p) override { return real.unlink(p); }
    int flock(int fd, int operation) override { return real.flock(fd, operation); }
    int link(const std::filesystem::path& a, const std::filesystem::path& b) override {
        return real.link(a, b);
    }

  private:
    // It is private, so each subclass below declares its own real for the calls it forwards.
    FileOperations& real = realFileOperations();
};

// The message of a refused import, or "imported".
std::string refusalOf(const Expected<ImportSummary, ImportRefusal>& imported) {
    // Folds success and refusal into one string, so EXPECT_EQ can compare either outcome and show
    // the message when they differ.
    return imported ? "imported" : imported.error().message;
}

// Against the two-line history, 01/03/24 is replaced with 10.5, change .5 from 10. 01/04/24 is
// added with change 12 - 10.5 = 1.5, giving 1 added, 1 replaced and 3 lines.
TEST(ImportFile, MergesIntoTheHistoryFile) {
    TempDirectory dir;
    dir.write("p.csv", "Date,Close,Volume\n2024-01-03,10.5,1000\n2024-01-04,12,1000\n");
    dir.write("XYZ.STK", oldHistory);
    const Expected<ImportSummary, ImportRefusal> summary =
        importCsvFile(dir.path() / "p.csv", dir.path() / "XYZ.STK", {});
    ASSERT_TRUE(summary) << refusalOf(summary);
    EXPECT_EQ(dir.read("XYZ.STK"), L("01/02/24", "10", "________") + L("01/03/24", "10.5", ".5") +
                                       L("01/04/24", "12", "1.5"));
    EXPECT_EQ(importSummaryText(*summary),
              "2 rows read, 1 lines added, 1 lines replaced, 3 lines in the file");

    // Missing, the history file is made; with replace, the old lines are gone.
    EXPECT_EQ(refusalOf(importCsvFile(dir.path() / "p.csv", dir.path() / "NEW.STK", {})),
              "imported");
    // With replace the old lines go. The first imported line then has no line before it and its
    // change stays unknown, just as when importing into the missing NEW.STK.
    ImportOptions replacing;
    replacing.replace = true;
    EXPECT_EQ(refusalOf(importCsvFile(dir.path() / "p.csv", dir.path() / "XYZ.STK", replacing)),
              "imported");
    const std::string imported = L("01/03/24", "10.5", "________") + L("01/04/24", "12", "1.5");
    EXPECT_EQ(dir.read("NEW.STK"), imported);
    EXPECT_EQ(dir.read("XYZ.STK"), imported);
}

TEST(ImportFile, BadInputWritesNothing) {
    TempDirectory dir;
    dir.write("p.csv", "Date,Close\n2024-01-04,12\n2024-01-05,1x\n2024-01-06,13\n");
    dir.write("XYZ.STK", oldHistory);
    const std::string csv = (dir.path() / "p.csv").string();
    EXPECT_EQ(refusalOf(importCsvFile(csv, dir.path() / "XYZ.STK", {})),
              csv + ":3: close \"1x\" is not a number");
    EXPECT_EQ(dir.read("XYZ.STK"), oldHistory);
    EXPECT_FALSE(dir.exists("NEW.STK"));

    // Skipping, the good rows go in and the bad line is listed.
    ImportOptions skipping;
    // rowsRead counts all three rows while only two are added. With no Volume column the volume is
    // underscores. The change of 01/06/24 is 13 - 12, taken from the kept 01/04/24 line.
    skipping.badRows = BadRows::Skip;
    const Expected<ImportSummary, ImportRefusal> summary =
        importCsvFile(csv, dir.path() / "XYZ.STK", skipping);
    ASSERT_TRUE(summary) << refusalOf(summary);
    EXPECT_EQ(summary->skipped, std::vector<std::string>{csv + ":3: close \"1x\" is not a number"});
    EXPECT_EQ(summary->rowsRead, 3);
    EXPECT_EQ(summary->linesAdded, 2);
    EXPECT_EQ(dir.read("XYZ.STK"), oldHistory + L("01/04/24", "12", "1", "________") +
                                       L("01/06/24", "13", "1", "________"));
}

// What cannot be read whole is refused by name, as a value, for the plan and the import.
TEST(ImportFile, FilesThatCannotBeReadAreRefused) {
    struct Case {
        const char* name;
        const char* csv;
        const char* history;
        const char* message;  // after the directory
    };
    const Case cases[] = {
        {"no CSV file", "none.csv", "XYZ.STK", "none.csv: no such file"},
        {"a directory as the CSV", "dir.csv", "XYZ.STK", "dir.csv: not a regular file"},
        {"a CSV over 64 MiB", "big.csv", "XYZ.STK", "big.csv: too large (limit 64 MiB)"},
    };
    TempDirectory dir;
    dir.write("XYZ.STK", oldHistory);
    std::filesystem::create_directory(dir.path() / "dir.csv");
    dir.write("big.csv", "");
    // Resizing makes the file one byte over largestReadableFileBytes without writing 64 MiB of
    // content.
    std::filesystem::resize_file(dir.path() / "big.csv", largestReadableFileBytes + 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string expected = (dir.path() / c.message).string();
        // planImport and importCsvFile must give the same refusal for each case, and XYZ.STK must
        // be unchanged after both.
        const Expected<ImportPlan, ImportRefusal> plan =
            planImport(dir.path() / c.csv, dir.path() / c.history, {});
        ASSERT_FALSE(plan);
        EXPECT_EQ(plan.error().message, expected);
        EXPECT_EQ(refusalOf(importCsvFile(dir.path() / c.csv, dir.path() / c.history, {})),
                  expected);
        EXPECT_EQ(dir.read("XYZ.STK"), oldHistory);
    }
    // A history that is a directory: the plan says so.
    dir.write("p.csv", "Date,Close\n2024-01-04,12\n");
    std::filesystem::create_directory(dir.path() / "DIR.STK");
    // A history that is not a regular file is refused by the plan, with "nothing written" added to
    // the message.
    const Expected<ImportPlan, ImportRefusal> plan =
        planImport(dir.path() / "p.csv", dir.path() / "DIR.STK", {});
    ASSERT_FALSE(plan);
    EXPECT_EQ(plan.error().message, "DIR.STK: not a regular file; nothing written");
}

// A header alone, or rows that are all bad under Skip, leave nothing to merge. The refusal names
// the CSV, and the skipped rows come last in the notes, each prefixed with "skipped " and its path
// and line.
TEST(ImportFile, NoRowToTakeWritesNothing) {
    struct Case {
        const char* csv;
        bool skipBad;
        const char* message;
        std::vector<std::string> notesEnd;
    };
    const Case cases[] = {
        {"Date,Close\n", false, ": no rows after the header; nothing written", {}},
        {"Date,Close\n2024-01-05,x\n2024-02-30,1\n",
         true,
         ": none of the 2 rows could be read; nothing written",
         {":2: close \"x\" is not a number", ":3: date \"2024-02-30\" is not a calendar date"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csv);
        TempDirectory dir;
        dir.write("p.csv", c.csv);
        dir.write("XYZ.STK", oldHistory);
        const std::string csv = (dir.path() / "p.csv").string();
        ImportOptions options;
        options.badRows = c.skipBad ? BadRows::Skip : BadRows::Refuse;
        const Expected<ImportSummary, ImportRefusal> imported =
            importCsvFile(csv, dir.path() / "XYZ.STK", options);
        ASSERT_FALSE(imported);
        EXPECT_EQ(imported.error().message, csv + c.message);
        // The skipped rows are listed after the column report.
        const std::vector<std::string>& notes = imported.error().notes;
        ASSERT_GE(notes.size(), c.notesEnd.size());
        for (std::size_t i = 0; i < c.notesEnd.size(); ++i)
            EXPECT_EQ(notes[notes.size() - c.notesEnd.size() + i],
                      "skipped " + csv + c.notesEnd[i]);
        EXPECT_EQ(dir.read("XYZ.STK"), oldHistory);
        // No backup is made when nothing is written.
        EXPECT_FALSE(dir.exists("XYZ.BAK"));
    }
}

// The full disk arrives as a thrown ProgramFailure, not as a refusal value, and the history still
// holds its old bytes afterwards.
TEST(ImportFile, AFailedWriteLeavesTheOldHistory) {
    TempDirectory dir;
    dir.write("p.csv", "Date,Close\n2024-01-04,12\n");
    dir.write("XYZ.STK", oldHistory);
    FullDisk fullDisk;
    try {
        (void)importCsvFile(dir.path() / "p.csv", dir.path() / "XYZ.STK", {}, fullDisk);
        ADD_FAILURE() << "no ProgramFailure";
    } catch (const ProgramFailure& failure) {
        EXPECT_EQ(failure.number(), static_cast<int>(Failure::DiskFull));
    }
    EXPECT_EQ(dir.read("XYZ.STK"), oldHistory);
}

// Compared before and after a call, the inode shows whether the name now points to a different
// file even where the bytes are the same.
ino_t inodeOf(const std::filesystem::path& path) {
    struct ::stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_ino;
}

// An import whose result is the file as it is writes nothing: NAME.BAK stays the content
// before the last real change.
TEST(ImportFile, AnImportThatChangesNothingWritesNothing) {
    // The first import makes XYZ.BAK hold the old history. The second import's result equals the
    // file, so the file must keep its bytes and inode, and XYZ.BAK must keep the old history. In
    // the third case the row matches the stored 01/03/24 line because volume 1000 is the field 10,
    // as the export's multiplying by 100 shows.
    const struct Case {
        const char* name;
        std::string second;
        bool replace;
    } cases[] = {
        {"the same CSV again", "Date,Close,Volume\n2024-01-04,12,1000\n", false},
        {"the same CSV again, replacing", "Date,Close,Volume\n2024-01-04,12,1000\n", true},
        {"rows that are there already", "Date,Close,Change,Volume\n2024-01-03,11,1,1000\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory dir;
        dir.write("XYZ.STK", oldHistory);
        dir.write("first.csv", "Date,Close,Volume\n2024-01-04,12,1000\n");
        dir.write("second.csv", c.second);
        ImportOptions options;
        options.replace = c.replace;
        ASSERT_EQ(
            refusalOf(importCsvFile(dir.path() / "first.csv", dir.path() / "XYZ.STK", options)),
            "imported");
        ASSERT_EQ(dir.read("XYZ.BAK"), oldHistory);
        const std::string after = dir.read("XYZ.STK");
        const ino_t inode = inodeOf(dir.path() / "XYZ.STK");
        EXPECT_EQ(
            refusalOf(importCsvFile(dir.path() / "second.csv", dir.path() / "XYZ.STK", options)),
            "imported");
        EXPECT_EQ(dir.read("XYZ.STK"), after);
        EXPECT_EQ(inodeOf(dir.path() / "XYZ.STK"), inode) << "the file was written again";
        EXPECT_EQ(dir.read("XYZ.BAK"), oldHistory);
    }
}

// Another copy holding the history (the program at a form, another import): the import
// waits as the program does, then says so and writes nothing.
TEST(ImportFile, AHistoryInUseIsNotImportedInto) {
    TempDirectory dir;
    dir.write("XYZ.STK", oldHistory);
    dir.write("p.csv", "Date,Close\n2024-01-04,12\n");
    // An exclusive flock on a separate descriptor holds the history. The import must give up with
    // "in use", leaving the history unchanged and making no XYZ.BAK.
    const int holder = ::open((dir.path() / "XYZ.STK").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    EXPECT_EQ(refusalOf(importCsvFile(dir.path() / "p.csv", dir.path() / "XYZ.STK", {})),
              "XYZ.STK: in use by another copy of the program; nothing written");
    ::close(holder);
    EXPECT_EQ(dir.read("XYZ.STK"), oldHistory);
    EXPECT_FALSE(dir.exists("XYZ.BAK"));
}

// The real calls; the history gets a record from another program right after the import
// has read it (as the program appends a confirmed record).
class AppendAfterRead : public FullDisk {
  public:
    explicit AppendAfterRead(std::filesystem::path history) : history_(std::move(history)) {}
    ssize_t write(int fd, const void* b, std::size_t n) override { return real.write(fd, b, n); }
    int stat(const std::filesystem::path& p, struct ::stat* i) override {
        // The import's first look at the name is when it opens the file; the next is its
        // check before the write.
        if (p == history_ && ++looks_ == 2) {
            // Appending inside the second look falls between the import's read and its write. The
            // import's check before writing must find the file changed and refuse rather than
            // overwrite the appended line.
            std::ofstream(history_, std::ios::app | std::ios::binary) << appended;
        }
        return real.stat(p, i);
    }
    // A whole CRLF line dated 01/05/24, expected at the end of the history after the refusal.
    static inline const std::string appended = L("01/05/24", "13", "1");

  private:
    FileOperations& real = realFileOperations();
    std::filesystem::path history_;
    int looks_ = 0;
};

TEST(ImportFile, AHistoryChangedOnTheDiskMeanwhileIsNotOverwritten) {
    TempDirectory dir;
    dir.write("XYZ.STK", oldHistory);
    dir.write("p.csv", "Date,Close\n2024-01-04,12\n");
    AppendAfterRead ops(dir.path() / "XYZ.STK");
    EXPECT_EQ(refusalOf(importCsvFile(dir.path() / "p.csv", dir.path() / "XYZ.STK", {}, ops)),
              "XYZ.STK: changed on the disk meanwhile; nothing written");
    EXPECT_EQ(dir.read("XYZ.STK"), oldHistory + AppendAfterRead::appended);
}

// The real calls, counting the bytes read from one file.
class CountedReads : public FullDisk {
  public:
    explicit CountedReads(std::filesystem::path counted) : counted_(std::move(counted)) {}
    int open(const std::filesystem::path& p, int f, mode_t m) override {
        const int fd = real.open(p, f, m);
        // Only the descriptor from the latest open of counted_ is counted, so reads of the history
        // file add nothing.
        if (p == counted_) countedFd_ = fd;
        return fd;
    }
    ssize_t read(int fd, void* b, std::size_t n) override {
        const ssize_t count = real.read(fd, b, n);
        // End of file or an error returns 0 or -1 and adds nothing.
        if (fd == countedFd_ && count > 0) bytesRead += static_cast<std::size_t>(count);
        return count;
    }
    ssize_t write(int fd, const void* b, std::size_t n) override { return real.write(fd, b, n); }
    std::size_t bytesRead = 0;

  private:
    FileOperations& real = realFileOperations();
    std::filesystem::path counted_;
    int countedFd_ = -1;
};

// `rows` rows of "DATE,CLOSE,NOTE" for the days from 1 January 1970 (the ones whose day and
// month are both 12 or less when `slashes`, in the order month, day), each close `close`.
std::string csvRows(int rows, bool slashes, const char* close) {
    using namespace std::chrono;
    std::string text;
    // With slashes, days 13 to 31 are skipped without counting as rows, leaving 144 days a year.
    // 14000 rows then end on 03/08/2067, before the extra 13/12/2068 row. Without slashes, 20000
    // days end in 2024, before the extra 2068-12-31 row.
    for (sys_days day = 1970y / January / 1; rows > 0; day += days(1)) {
        const year_month_day date(day);
        const unsigned d = static_cast<unsigned>(date.day());
        const unsigned m = static_cast<unsigned>(date.month());
        if (slashes && d > 12) continue;
        char cell[16];
        if (slashes)
            std::snprintf(cell, sizeof cell, "%02u/%02u/%04d", m, d, static_cast<int>(date.year()));
        else
            std::snprintf(cell, sizeof cell, "%04d-%02u-%02u", static_cast<int>(date.year()), m, d);
        text += std::string(cell) + "," + close + ",a note that is left out of the history\n";
        --rows;
    }
    return text;
}

// The CSV is read as its rows need it: the first bad row stops the reading, while a row
// that only a later row can read (a decimal mark, the order of slash dates) is read as the
// whole file shows, as a file read whole would be.
TEST(ImportFile, TheCsvIsReadNoFurtherThanItsRowsNeed) {
    struct Case {
        const char* name;
        std::string csv;
        const char* outcome;  // the refusal after the CSV's name, or "imported"
        bool readWhole;
    };
    const std::string header = "Date,Close,Note\n";
    const Case cases[] = {
        {"bad on its line 2", header + "2024-01-02,x,\n" + csvRows(20000, false, "1"),
         ":2: close \"x\" is not a number", false},
        {"a decimal point the last row shows",
         header + csvRows(20000, false, "765.682") + "2068-12-31,12.5,\n", "imported", true},
        {"day first, as the last row shows", header + csvRows(14000, true, "1") + "13/12/2068,1,\n",
         "imported", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory dir;
        dir.write("p.csv", c.csv);
        // Over 512 KiB, so a read that stops early shows up in bytesRead.
        ASSERT_GT(c.csv.size(), 512u * 1024) << "the file fits in one piece";
        CountedReads reads(dir.path() / "p.csv");
        const Expected<ImportSummary, ImportRefusal> imported =
            importCsvFile(dir.path() / "p.csv", dir.path() / "XYZ.STK", {}, reads);
        const std::string expected = std::string(c.outcome) == "imported"
                                         ? "imported"
                                         : (dir.path() / "p.csv").string() + c.outcome;
        EXPECT_EQ(refusalOf(imported), expected);
        if (imported) {
            // Into a missing history, every row read becomes a new line.
            EXPECT_EQ(imported->linesAdded, imported->rowsRead);
        }
        if (c.readWhole)
            EXPECT_GE(reads.bytesRead, c.csv.size());
        else
            EXPECT_LT(reads.bytesRead, c.csv.size() / 2);
    }
}

// The braces give rows read, lines added, lines replaced and lines in the file, in the order the
// text prints them. At 1302 lines the text adds that the program shows only the newest 1301, and
// at 1301 it adds nothing.
TEST(ImportFile, TheSummarySaysHowManyLinesTheProgramShows) {
    EXPECT_EQ(importSummaryText({1301, 1301, 0, 1301, {}, 0, {}}),
              "1301 rows read, 1301 lines added, 0 lines replaced, 1301 lines in the file");
    EXPECT_EQ(importSummaryText({5, 4, 1, 1302, {}, 0, {}}),
              "5 rows read, 4 lines added, 1 lines replaced, 1302 lines in the file; the program "
              "shows the newest 1301");
}

}  // namespace
}  // namespace zorbelix
