/*
 * Checks the date sort of a history file at three levels: a single exchange sweep over lines, the
 * whole-file sort that reports each pass and writes the result back, and sortByDate and
 * sortPassCount, which are held to a reference that repeats sortSweep two sweeps per pass. Inputs
 * are built with CRLF line ends and read back through BytesLineSource, so results compare as lines
 * or as exact bytes. A separate test opens a HistoryChange, lets the file change on disk, and
 * checks that each kind of write is then refused.
 */
#include "storage/date_sort.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/program_failure.h"
#include "storage/history_change.h"
#include "support/screen_dump.h"
#include "support/test_history.h"

namespace zorbelix {
namespace {

using testing::TestHistory;

// Joins the lines with CRLF, runs one sweep into a string sink and splits the output back into
// lines; the sweep's result goes out through `exchanged`.
std::vector<std::string> sweep(const std::vector<std::string>& lines, bool* exchanged) {
    std::string in;
    for (const auto& line : lines) in += line + "\r\n";
    std::string out;
    BytesLineSource source(in);
    StringLineSink sink(out);
    *exchanged = sortSweep(source, sink);
    std::vector<std::string> result;
    BytesLineSource back(out);
    while (!back.atEnd()) result.emplace_back(back.readLine());
    return result;
}

// Every line, the last included, ends in CRLF, the form the sort writes back, so expected files
// compare byte for byte.
std::string fileOf(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines) bytes += line + "\r\n";
    return bytes;
}

// "MM/DD/YY" and a tag in the volume field, so that equal dates can be told apart.
std::string dated(const char* date, const char* tag = "") { return std::string(date) + " " + tag; }

// A sweep exchanges neighbours only when the first key is strictly larger, so the largest key
// rides to the end while a small key moves back one place at most: 02,03,04,01 becomes
// 02,03,01,04.
TEST(SortSweep, CarriesTheLargestKeyToTheEndExchangingNeighbours) {
    struct Case {
        const char* name;
        std::vector<std::string> in;
        std::vector<std::string> out;
        bool exchanged;
    };
    const Case cases[] = {
        {"empty input", {}, {}, false},
        {"one line", {"03/01/90"}, {"03/01/90"}, false},
        {"two in order", {"01/01/90", "02/01/90"}, {"01/01/90", "02/01/90"}, false},
        {"two out of order", {"02/01/90", "01/01/90"}, {"01/01/90", "02/01/90"}, true},
        {"three falling",
         {"03/01/90", "02/01/90", "01/01/90"},
         {"02/01/90", "01/01/90", "03/01/90"},
         true},
        {"equal keys are never exchanged",
         {dated("01/01/90", "a"), dated("01/01/90", "b")},
         {dated("01/01/90", "a"), dated("01/01/90", "b")},
         false},
        {"the largest moves from the front to the end in one sweep",
         {"09/01/90", "01/01/90", "02/01/90", "03/01/90"},
         {"01/01/90", "02/01/90", "03/01/90", "09/01/90"},
         true},
        {"the smallest moves only one place towards the front",
         {"02/01/90", "03/01/90", "04/01/90", "01/01/90"},
         {"02/01/90", "03/01/90", "01/01/90", "04/01/90"},
         true},
        {"lines are cut to 63 characters, shorter ones stay short",
         {std::string(70, '1'), "1"},
         {"1", std::string(63, '1')},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool exchanged = false;
        EXPECT_EQ(sweep(c.in, &exchanged), c.out);
        EXPECT_EQ(exchanged, c.exchanged);
    }
}

// Each test sorts XYZ.STK through its TestHistory; sort() records the pass numbers reported
// through the callback.
class SortStockFileTest : public ::testing::Test {
  protected:
    SortStockFileTest() { t.useFile("XYZ"); }

    // Sorts, keeping the pass numbers reported; the refusal, if any.
    std::optional<FileRefusal> sort() {
        // Cleared because loops call sort() several times on one fixture.
        passes.clear();
        const Expected<std::string, FileRefusal> sorted =
            sortStockFile(t.disk, t.name(), [this](int pass) { passes.push_back(pass); });
        if (sorted) return std::nullopt;
        return sorted.error();
    }

    std::vector<std::string> sortedLines() {
        std::vector<std::string> lines;
        // Read through BytesLineSource, so line-end bytes drop out here; other tests compare them
        // directly.
        const std::string bytes = t.dir.read("XYZ.STK");
        BytesLineSource source(bytes);
        while (!source.atEnd()) lines.emplace_back(source.readLine());
        return lines;
    }

    TestHistory t;
    std::vector<int> passes;
};

// Lines dated 12/01/90, 12/02/90, ... falling: day n first.
std::vector<std::string> fallingDates(int n) {
    std::vector<std::string> lines;
    for (int day = n; day >= 1; --day) {
        // Every month has 28 days and months run past 12 (1301 days reach month 47), yet the key
        // still rises with the day, since a month step adds 100 and the day stays within 1 to 28.
        const int month = 1 + (day - 1) / 28;
        const int dayOfMonth = 1 + (day - 1) % 28;
        auto twoDigits = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
        lines.push_back(twoDigits(month) + "/" + twoDigits(dayOfMonth) + "/90");
    }
    return lines;
}

// The last of n falling lines has n − 1 later dates before it and each pass carries it back two
// places, so the count is (n − 1) / 2 + 1 in integer halves: 7 lines give 4 passes and 1301 give
// 651; an empty file still counts one pass.
TEST_F(SortStockFileTest, PassCountsFollowTheSweeps) {
    struct Case {
        const char* name;
        int lines;  // in strictly falling date order
        int passes;
    };
    const Case cases[] = {
        {"empty file", 0, 1},    {"one line", 1, 1},          {"two falling", 2, 1},
        {"three falling", 3, 2}, {"four falling", 4, 2},      {"five falling", 5, 3},
        {"seven falling", 7, 4}, {"1301 falling", 1301, 651},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = fallingDates(c.lines);
        t.dir.write("XYZ.STK", fileOf(lines));
        sort();
        std::vector<int> expected(c.passes);
        std::iota(expected.begin(), expected.end(), 1);
        EXPECT_EQ(passes, expected) << "each pass reported once, in order";
        std::reverse(lines.begin(), lines.end());
        EXPECT_EQ(sortedLines(), lines);
    }
}

TEST_F(SortStockFileTest, DrawsNothingAndLeavesNoTemporaryFile) {
    t.dir.write("XYZ.STK", fileOf({"02/01/90", "01/01/90"}));
    t.dir.write("STK.TMP", "left over\r\n");
    // Every row is captured, so any drawing during the sort shows up as a difference.
    const std::string screenBefore = testing::screenRows(t.screen, 1, Screen::rows);
    sort();
    EXPECT_EQ(testing::screenRows(t.screen, 1, Screen::rows), screenBefore);
    EXPECT_FALSE(t.dir.exists("STK.TMP"));
    // Besides the file, only its backup: the content the sort replaced.
    for (const auto& entry : std::filesystem::directory_iterator(t.dir.path()))
        EXPECT_TRUE(entry.path().filename() == "XYZ.STK" || entry.path().filename() == "XYZ.BAK")
            << entry.path().filename();
    EXPECT_EQ(t.dir.read("XYZ.BAK"), fileOf({"02/01/90", "01/01/90"}));
}

TEST_F(SortStockFileTest, OrdersByFourDigitYearAndKeepsEqualDatesInTheirOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> in;
        std::vector<std::string> out;
    };
    // Years 69–99 read as 1969–1999 and 00–68 as 2000–2068, so 01/01/69 sorts first and 12/31/68
    // (2068) after 12/12/26; a long line keeps 55 x's after its 8 date characters.
    const Case cases[] = {
        {"00-68 are 2000-2068: a history crossing 2000 stays in order",
         {"01/01/00", "12/31/99"},
         {"12/31/99", "01/01/00"}},
        {"a record typed today into a history of the 1990s goes last",
         {"12/12/26", "01/02/95", "12/31/68", "01/01/69"},
         {"01/01/69", "01/02/95", "12/12/26", "12/31/68"}},
        {"equal dates keep their order wherever they stand",
         {dated("02/01/90", "b1"), dated("01/01/90", "a1"), dated("02/01/90", "b2"),
          dated("01/01/90", "a2"), dated("02/01/90", "b3")},
         {dated("01/01/90", "a1"), dated("01/01/90", "a2"), dated("02/01/90", "b1"),
          dated("02/01/90", "b2"), dated("02/01/90", "b3")}},
        {"the placeholder and underscores have key 0, sort first and keep their order",
         {"03/03/90", std::string(63, ' '), "__/__/__ x", "01/01/90"},
         {std::string(63, ' '), "__/__/__ x", "01/01/90", "03/03/90"}},
        {"a sorted file is left as it is",
         {"01/01/90", "01/02/90", "02/01/90"},
         {"01/01/90", "01/02/90", "02/01/90"}},
        {"long lines are cut to 63, short ones are not padded",
         {"02/01/90" + std::string(70, 'x'), "01/01/90"},
         {"01/01/90", "02/01/90" + std::string(55, 'x')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.dir.write("XYZ.STK", fileOf(c.in));
        sort();
        EXPECT_EQ(sortedLines(), c.out);
        EXPECT_EQ(t.dir.read("XYZ.STK"), fileOf(c.out));
    }
}

TEST_F(SortStockFileTest, WritesEveryLineWithCrLfAndNeverAddsOrDropsOne) {
    // LF alone, a blank line, CR alone and an unended last line all count as line ends; the blank
    // line has key 0 and moves to the front.
    t.dir.write("XYZ.STK", "02/01/90\n\n01/01/90\r03/01/90");
    sort();
    EXPECT_EQ(t.dir.read("XYZ.STK"), "\r\n01/01/90\r\n02/01/90\r\n03/01/90\r\n");
}

TEST_F(SortStockFileTest, KeepsTheFilePermissions) {
    t.dir.write("XYZ.STK", fileOf({"02/01/90", "01/01/90"}));
    const auto path = t.dir.path() / "XYZ.STK";
    ::chmod(path.c_str(), 0640);
    sort();
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // Masking with 07777 leaves only the permission bits of st_mode.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(SortStockFileTest, DoesNotWriteAFileThatIsAlreadyInOrder) {
    t.dir.write("XYZ.STK", fileOf({"01/01/90", "02/01/90"}));
    const auto path = t.dir.path() / "XYZ.STK";
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    sort();
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // An unchanged inode shows the file was not replaced by a newly created one.
    EXPECT_EQ(before.st_ino, after.st_ino);
}

TEST_F(SortStockFileTest, AMissingHistoryFileAbandonsTheSort) {
    const std::optional<FileRefusal> refused = sort();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->reason, FileRefusal::Missing);
    EXPECT_TRUE(passes.empty());
}

TEST_F(SortStockFileTest, SortsTheFileOnTheDataDrive) {
    // The "b:" prefix resolves to the directory B inside the test directory, as the paths written
    // and read here show.
    t.useFile("b:XYZ");
    t.dir.write("B/XYZ.STK", fileOf({"02/01/90", "01/01/90"}));
    sort();
    EXPECT_EQ(t.dir.read("B/XYZ.STK"), fileOf({"01/01/90", "02/01/90"}));
}

// Another program writes the file between the change's read and its write: the change is
// refused and writes nothing, whether it appends in place, appends with a sort or sorts.
TEST(HistoryChangeRefusal, AFileChangedSinceItWasReadIsNotWritten) {
    const std::string ours = fileOf({"02/01/90", "03/01/90"});
    const std::string theirs = ours + fileOf({"04/01/90"});
    // 05/01/90 is later than every line of ours and 01/01/90 earlier than all, so one append keeps
    // the order and the other breaks it; the third case replaces the content.
    const struct Case {
        const char* name;
        std::function<Expected<void, FileRefusal>(HistoryChange&)> write;
    } cases[] = {
        {"an append in place", [](HistoryChange& c) { return c.appendLine("05/01/90"); }},
        {"an append that sorts", [](HistoryChange& c) { return c.appendLine("01/01/90"); }},
        {"a sort",
         [](HistoryChange& c) -> Expected<void, FileRefusal> {
             c.setContent(fileOf({"03/01/90", "01/01/90"}));
             if (auto written = c.commit({}); !written) return unexpected(written.error());
             return {};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHistory t;
        t.useFile("XYZ");
        t.dir.write("XYZ.STK", ours);
        // Opened while the file still holds ours, before the other write at the next line, so
        // every write below starts from content that is now stale.
        Expected<HistoryChange, FileRefusal> change = HistoryChange::open(t.disk, t.name());
        ASSERT_TRUE(change);
        t.dir.write("XYZ.STK", theirs);
        const Expected<void, FileRefusal> written = c.write(*change);
        ASSERT_FALSE(written);
        EXPECT_EQ(written.error().reason, FileRefusal::ChangedOnDisk);
        EXPECT_EQ(written.error().file, "XYZ.STK");
        EXPECT_EQ(t.dir.read("XYZ.STK"), theirs);
    }
}

}  // namespace
}  // namespace zorbelix

namespace zorbelix {
namespace {

// The classic sort, pass by pass: two sweeps a pass until the second sweep of a pass
// exchanges nothing. The reference the computed order and pass count are held to.
DateSorted sortBySweeps(std::string_view bytes) {
    LineSlots scratch;
    LineSlots sorted;
    BytesLineSource original(bytes);
    bool exchanged = true;
    int passes = 0;
    // The first pass sweeps the original bytes, later ones the previous pass's result; only the
    // second sweep's flag ends the loop, so a sorted or empty file still counts one pass.
    while (exchanged) {
        scratch.clear();
        if (passes == 0) {
            sortSweep(original, scratch);
        } else {
            LineSlots::Reader input(sorted);
            sortSweep(input, scratch);
        }
        sorted.clear();
        LineSlots::Reader input(scratch);
        exchanged = sortSweep(input, sorted);
        ++passes;
    }
    return {sorted.bytes(), passes};
}

// Random files of the shapes that matter: ties, falling runs, a stray line far from its
// place, keys of 0 (blank and "__/__/__" dates), long lines and lone LF line ends.
TEST(SortByDate, GivesTheOrderAndThePassCountOfTheSweeps) {
    // A fixed seed gives the same 400 files on every run, so a failing file number can be rerun.
    std::mt19937 random(20260611);
    // Key 0 gives a blank or underscore date; any other gives month key % 12 + 1, day 1 to 9 and
    // year 10 to 99, mixing years on both sides of 69. One line in ten gains 70 characters for the
    // sort to cut, one in seven ends with LF alone.
    const auto line = [&random](int key) {
        std::string text = key == 0
                               ? (random() % 2 ? "        " : "__/__/__")
                               : (key % 12 + 1 < 10 ? "0" : "") + std::to_string(key % 12 + 1) +
                                     "/0" + std::to_string(key / 12 % 9 + 1) + "/" +
                                     std::to_string(10 + key / 108 % 90);
        text += " " + std::to_string(random() % 1000);
        if (random() % 10 == 0) text += std::string(70, 'x');
        return text + (random() % 7 == 0 ? "\n" : "\r\n");
    };
    for (int file = 0; file < 400; ++file) {
        const int lines = static_cast<int>(random() % 120);
        const int shape = file % 4;
        std::string bytes;
        for (int i = 0; i < lines; ++i) {
            int key = 0;
            if (shape == 0) key = static_cast<int>(random() % 6);              // many ties
            if (shape == 1) key = lines - i + static_cast<int>(random() % 3);  // falling runs
            if (shape == 2) key = i == lines - 1 ? 1 : 10 + i;                 // a stray last line
            if (shape == 3) key = static_cast<int>(random() % 2000);
            bytes += line(key);
        }
        SCOPED_TRACE("file " + std::to_string(file) + ", shape " + std::to_string(shape));
        const DateSorted expected = sortBySweeps(bytes);
        // The bytes and the pass count must both equal the reference, not just the order of lines.
        const DateSorted computed = sortByDate(bytes);
        EXPECT_EQ(computed.passes, expected.passes);
        EXPECT_EQ(computed.bytes, expected.bytes);
    }
}

TEST(SortPassCount, IsTheLargestCountOfEarlierLaterDatesHalvedPlusOne) {
    struct Case {
        std::vector<double> keys;
        int passes;
    };
    // In {2, 3, 4, 5, 6, 1} the 1 has five later keys before it, 5 / 2 = 2, plus one gives 3; in
    // {2, 2, 2, 1} it has three, giving 2, and the 2s count none against each other.
    const Case cases[] = {
        {{}, 1},
        {{1, 2, 3}, 1},
        {{2, 1}, 1},
        {{3, 2, 1}, 2},
        {{5, 4, 3, 2, 1}, 3},
        {{2, 2, 2, 1}, 2},  // equal dates never pass each other
        {{1, 1, 1}, 1},
        {{2, 3, 4, 5, 6, 1}, 3},  // one stray line: 5 later dates before it
    };
    for (const Case& c : cases) EXPECT_EQ(sortPassCount(c.keys), c.passes);
}

}  // namespace
}  // namespace zorbelix
