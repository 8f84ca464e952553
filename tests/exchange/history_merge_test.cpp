/*
 * Tests mergeHistory, which merges rows read by readPriceCsv into the bytes of a history file. It
 * returns the new content, the counts of lines added, replaced and in the file, and the rows
 * skipped. A row replaces the line of its date or is added, and lines are put in date order with
 * two-digit years read across 2000. A missing change is the close minus the close of the line
 * before. Under BadRows::Refuse a bad row throws BadInput; under BadRows::Skip it is left out and
 * listed.
 */
#include "exchange/history_merge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/record_line.h"

namespace zorbelix {
namespace {

// Volume is 10 and high and low are unknown, so cases differ only in date, close and change.
std::string L(const char* date, const char* close, const char* change) {
    return formatRecordLine({date, "10", "________", "________", close, change});
}

std::string bytesOf(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

// Refuse, so a bad row in a case's CSV is not quietly dropped before the merge.
std::vector<ImportedLine> imported(const std::string& csv) {
    return readPriceCsv(csv, BadRows::Refuse).lines;
}

// In the second case, replacing 01/03/24 with 10.5 gives change 10.5 - 10 = .5. 01/04/24 keeps its
// stored change 1, and the added 01/05/24 gets 12.5 - 12 = .5.
TEST(HistoryMerge, ReplacesDatesKeepsTheRestAndOrdersByTheYearRule) {
    struct Case {
        const char* name;
        std::string history;
        std::string csv;
        std::vector<std::string> result;
        long added, replaced;
    };
    // In the undated case, 01/03/24 gets change 3, which is 8 minus the close 5 of the undated
    // line before it. An empty close becomes underscores and leaves the next change unknown. In
    // the line-end case, a lone \r and a lone \n each end a line, and text after \x1a is dropped.
    const Case cases[] = {
        {"into an empty history: the change is the close minus the close before",
         "",
         "Date,Close,Volume\n2024-01-02,10,1000\n2024-01-03,10.5,1000\n2024-01-04,10.25,1000\n",
         {L("01/02/24", "10", "________"), L("01/03/24", "10.5", ".5"),
          L("01/04/24", "10.25", "-.25")},
         3,
         0},
        {"a date the history has is replaced; its change comes from the line before",
         bytesOf(
             {L("01/02/24", "10", "________"), L("01/03/24", "11", "1"), L("01/04/24", "12", "1")}),
         "Date,Close,Volume\n2024-01-05,12.5,1000\n2024-01-03,10.5,1000\n",
         {L("01/02/24", "10", "________"), L("01/03/24", "10.5", ".5"), L("01/04/24", "12", "1"),
          L("01/05/24", "12.5", ".5")},
         1,
         1},
        {"a Change column is taken as it is",
         bytesOf({L("01/02/24", "10", "________")}),
         "Date,Close,Volume,Change\n2024-01-03,11,1000,0.75\n2024-01-04,12,1000,\n",
         {L("01/02/24", "10", "________"), L("01/03/24", "11", ".75"),
          L("01/04/24", "12", "________")},
         2,
         0},
        {"a history left in two-digit order is put in date order across 2000",
         bytesOf({L("01/01/00", "2", "1"), L("12/12/26", "4", "1"), L("12/31/99", "1", "0")}),
         "Date,Close,Volume\n2000-01-03,3,1000\n",
         {L("12/31/99", "1", "0"), L("01/01/00", "2", "1"), L("01/03/00", "3", "1"),
          L("12/12/26", "4", "1")},
         1,
         0},
        {"the placeholder of a new file gives way to the first lines",
         std::string(63, ' ') + "\r\n",
         "Date,Close,Volume\n2024-01-02,10,1000\n",
         {L("01/02/24", "10", "________")},
         1,
         0},
        {"undated lines stay first; the line of a replaced date goes; unknown closes",
         bytesOf({L("__/__/__", "5", "________"), L("01/03/24", "7", "________")}),
         "Date,Close,Volume\n2024-01-03,8,1000\n2024-01-04,9,1000\n2024-01-05,,1000\n"
         "2024-01-06,9,1000\n",
         {L("__/__/__", "5", "________"), L("01/03/24", "8", "3"), L("01/04/24", "9", "1"),
          L("01/05/24", "________", "________"), L("01/06/24", "9", "________")},
         3,
         1},
        {"line ends as the program reads them; long lines are cut to 63 characters",
         L("01/02/24", "10", "________") + "extra\r" + L("01/03/24", "11", "1") + "\n" +
             L("01/04/24", "12", "1") + "\x1a" + "junk",
         "Date,Close,Volume\n2024-01-05,12,1000\n",
         {L("01/02/24", "10", "________"), L("01/03/24", "11", "1"), L("01/04/24", "12", "1"),
          L("01/05/24", "12", "0")},
         1,
         0},
    };
    // linesInFile must equal the number of result lines, and every case must merge without
    // skipping a row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MergedHistory merged = mergeHistory(c.history, imported(c.csv), BadRows::Refuse);
        EXPECT_EQ(merged.content, bytesOf(c.result));
        EXPECT_EQ(merged.linesAdded, c.added);
        EXPECT_EQ(merged.linesReplaced, c.replaced);
        EXPECT_EQ(merged.linesInFile, static_cast<long>(c.result.size()));
        EXPECT_TRUE(merged.skipped.empty());
    }
}

// With no rows, the 63-space placeholder line is kept as it is and counts as one line.
TEST(HistoryMerge, NothingImportedKeepsThePlaceholder) {
    const std::string placeholder = std::string(63, ' ') + "\r\n";
    const MergedHistory merged = mergeHistory(placeholder, {}, BadRows::Refuse);
    EXPECT_EQ(merged.content, placeholder);
    EXPECT_EQ(merged.linesInFile, 1);
}

TEST(HistoryMerge, AChangeThatDoesNotFitMakesItsRowBad) {
    const std::string history = bytesOf({L("01/02/24", "99999999", "________")});
    const std::string csv = "Date,Close,Volume\n2024-01-03,0,1000\n2024-01-04,99999998,1000\n";
    try {
        mergeHistory(history, imported(csv), BadRows::Refuse);
        ADD_FAILURE() << "no BadInput";
    } catch (const BadInput& bad) {
        EXPECT_EQ(bad.bad(), (BadLine{2,
                                      "the change from the close before, -99999999, does not "
                                      "fit 8 characters"}));
    }
    // Skipped, the next row's change is worked out from the close before it in the result.
    const MergedHistory merged = mergeHistory(history, imported(csv), BadRows::Skip);
    // Here the change is 99999998 - 99999999 = -1, taken from the kept 01/02/24 line.
    EXPECT_EQ(merged.content,
              bytesOf({L("01/02/24", "99999999", "________"), L("01/04/24", "99999998", "-1")}));
    EXPECT_EQ(merged.linesAdded, 1);
    ASSERT_EQ(merged.skipped.size(), 1u);
    EXPECT_EQ(merged.skipped[0].line, 2);
}

// A history may hold two lines of one date (the sort keeps equal dates in their order):
// a row of that date cannot tell which it replaces, and both lines stay.
TEST(HistoryMerge, ADateHeldTwiceIsNeverDroppedWhole) {
    const std::string history = bytesOf(
        {L("01/02/24", "10", "________"), L("01/03/24", "11", "1"), L("01/03/24", "12", "1")});
    const std::string csv =
        "Date,Close,Change,Volume\n2024-01-03,13,2,1000\n2024-01-04,14,1,1000\n";
    try {
        mergeHistory(history, imported(csv), BadRows::Refuse);
        ADD_FAILURE() << "no BadInput";
    } catch (const BadInput& bad) {
        EXPECT_EQ(bad.bad(), (BadLine{2,
                                      "the history has 2 lines dated 01/03/24; which one this row "
                                      "replaces cannot be told"}));
    }
    const MergedHistory merged = mergeHistory(history, imported(csv), BadRows::Skip);
    EXPECT_EQ(merged.content, history + bytesOf({L("01/04/24", "14", "1")}));
    EXPECT_EQ(merged.linesAdded, 1);
    EXPECT_EQ(merged.linesReplaced, 0);
    EXPECT_EQ(merged.linesInFile, 4);
    ASSERT_EQ(merged.skipped.size(), 1u);
    EXPECT_EQ(merged.skipped[0].line, 2);
}

}  // namespace
}  // namespace zorbelix
