/*
 * Tests exportHistoryCsv, which turns history bytes of CRLF-ended record lines into CSV text under
 * a Date,High,Low,Close,Volume,Change header. Lines and cells it cannot read are reported in a
 * notes list. The round-trip tests read the export with readPriceCsv and merge it into an empty
 * history with mergeHistory, and they expect the original bytes back.
 */
#include "exchange/history_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/history_merge.h"
#include "exchange/price_csv.h"
#include "storage/record_line.h"

namespace zorbelix {
namespace {

// Ends every line, the last one included, with CRLF.
std::string bytesOf(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

TEST(HistoryExport, WritesIsoDatesSharesAndEmptyUnknowns) {
    const std::string history = bytesOf({
        std::string(63, ' '),
        formatRecordLine({"12/31/99", "1235", "12.5", "11.875", "12.25", "________"}),
        formatRecordLine({"01/03/00", "0", "-.5", ".25", "0", "-12.25"}),
        formatRecordLine({"__/__/__", "1", "1", "1", "1", "1"}),
        formatRecordLine({"12/12/26", "12.5", "________", "abc", "1E+02", ""}),
        formatRecordLine({"02/30/24", "1", "1", "1", "1", "1"}),
    });
    const HistoryCsv csv = exportHistoryCsv(history);
    EXPECT_EQ(csv.text,
              "Date,High,Low,Close,Volume,Change\n"
              "1999-12-31,12.5,11.875,12.25,123500,\n"
              "2000-01-03,-0.5,0.25,0,0,-12.25\n"
              "2026-12-12,,,100,1250,\n");
    // The 63-space first line gives no row and no note. Notes count history lines from 1. A line
    // without a calendar date is left out whole, while an unreadable number only empties its cell.
    const std::vector<BadLine> notes = {
        {4, "no calendar date in \"__/__/__\"; line left out"},
        {5, "low \"abc\" is not a number; cell left empty"},
        {6, "no calendar date in \"02/30/24\"; line left out"},
    };
    EXPECT_EQ(csv.notes, notes);
    // An empty history still gives the header.
    EXPECT_EQ(exportHistoryCsv("").text, "Date,High,Low,Close,Volume,Change\n");
}

// Importing an export into an empty history gives back the same bytes, for histories as
// the program and the import write them.
TEST(HistoryExport, ImportOfAnExportGivesBackTheSameLines) {
    // The second case only comes back in the same order if the merge reads 68 as a year after
    // 2026, since the merge sorts by date.
    struct Case {
        const char* name;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"typed on the entry form, untouched fields left as underscores",
         {formatRecordLine({"01/05/84", "1200", "12.5", "12", "12.25", "________"}),
          formatRecordLine({"01/06/84", "________", "________", "________", "12.5", ".25"}),
          formatRecordLine({"01/09/84", "0", "0", "0", "0", "0"})}},
        {"across 2000, negative and small prices, long volumes",
         {formatRecordLine({"12/31/99", "99999999", "1234.568", ".0001235", "-.123457", "-.5"}),
          formatRecordLine({"01/03/00", "1", "12345678", "-1234567", "100", "-1234567"}),
          formatRecordLine({"12/12/26", "12", "________", "________", "________", "________"}),
          formatRecordLine({"12/31/68", "5", "1", "1", "1", "1"})}},
        {"one line", {formatRecordLine({"02/29/24", "7", "1.5", "1.25", "1.375", "________"})}},
        {"no lines", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string history = bytesOf(c.lines);
        const HistoryCsv csv = exportHistoryCsv(history);
        EXPECT_TRUE(csv.notes.empty());
        // Refuse rather than Skip, so no exported row can be quietly left out of the round trip.
        const PriceCsv read = readPriceCsv(csv.text, BadRows::Refuse);
        EXPECT_EQ(mergeHistory("", read.lines, BadRows::Refuse).content, history);
    }
}

// A history written by the import, with changes worked out from the closes, comes back
// the same through an export too.
TEST(HistoryExport, AnImportedHistoryComesBackTheSame) {
    // The CSV is semicolon-separated, with decimal commas and DD.MM.YYYY dates, and its closes
    // carry more digits than an 8-character field holds. The round trip therefore starts from the
    // history the import stored, not from the CSV.
    const std::string csv =
        "Date;Open;High;Low;Close;Volume\n"
        "29.12.1999;1;1,5;0,875;1,25;123456\n"
        "03.01.2000;1;1,75;1,125;1,5;50\n"
        "04.01.2000;1;2,123456789;1;1,123456789;\n";
    const std::string history =
        mergeHistory("", readPriceCsv(csv, BadRows::Refuse).lines, BadRows::Refuse).content;
    const HistoryCsv exported = exportHistoryCsv(history);
    EXPECT_TRUE(exported.notes.empty());
    EXPECT_EQ(mergeHistory("", readPriceCsv(exported.text, BadRows::Refuse).lines, BadRows::Refuse)
                  .content,
              history);
}

}  // namespace
}  // namespace zorbelix
