/*
 * Tests readPriceCsv, which turns the bytes of a downloaded price CSV into fixed-width history
 * lines in the layout formatRecordLine writes. Each line keeps the CSV line it came from and
 * whether its change must be worked out from closes. Input the reader cannot take is refused with
 * a BadInput, whose BadLine badLineText renders as "file:line: reason". In Skip mode bad rows are
 * set aside instead, while faults of the whole file still throw. The decimal mark and the order of
 * slash dates are decided once per file and recorded in the notes. The same bytes fed to a
 * CsvReader in pieces must give the same outcome as when read whole.
 */
#include "exchange/price_csv.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "exchange/csv_table.h"
#include "storage/record_line.h"

namespace zorbelix {
namespace {

using namespace std::string_literals;

// A history line from its six texts.
std::string L(const char* date, const char* volume, const char* high, const char* low,
              const char* close, const char* change) {
    // formatRecordLine takes the texts in this order; in the expectations below an unknown value
    // appears as "________".
    return formatRecordLine({date, volume, high, low, close, change});
}

struct Expected {
    long csvLine;
    std::string text;
    bool changeFromCloses;
};

TEST(PriceCsv, ReadsTheLayoutsPeopleDownload) {
    struct Case {
        const char* name;
        std::string csv;
        std::vector<Expected> lines;
        // Passed as the order the --dates option gives; nullopt lets the file's own dates decide.
        std::optional<SlashDates> dates = std::nullopt;
    };
    // Volumes are stored in hundreds, rounded half away from zero: 1234567 is 12345.67, so 12346,
    // and 1234549 gives 12345; 50 gives 1 and 149 gives 1. Multipliers and groups apply first, so
    // 62.38M is 62380000, or 623800; "1,166,267" gives 11663; 58.4K gives 584; and in a
    // decimal-comma file 765.682 is 765682, so 7657. Other values keep their most significant
    // digits in 8 characters with no leading zero: 0.000123456 becomes .0001235 and -0.123456789
    // becomes -.123457.
    const Case cases[] = {
        {"comma, ISO dates, open and adjusted close dropped, volume in hundreds",
         "Date,Open,High,Low,Close,Adj Close,Volume\n"
         "2024-01-02,10,10.5,9.75,10.25,10.1,1234567\n"
         "2024-01-03,10.25,10.625,10,10.5,10.35,1234549\n",
         {{2, "01/02/24 12346     10.5      9.75      10.25     ________      ", true},
          {3, "01/03/24 12345     10.625    10        10.5      ________      ", true}}},
        {"semicolon, decimal comma, DD.MM.YYYY, CRLF, byte-order mark",
         "\xEF\xBB\xBF"
         "Date;Close;High;Low;Volume\r\n05.01.2024;12,25;12,5;11,875;1000\r\n",
         {{2, L("01/05/24", "10", "12.5", "11.875", "12.25", "________"), true}}},
        {"tab, YYYYMMDD, lower case, Last, a half hundred rounds away from zero",
         "date\tlast\tvolume\n20240105\t12.25\t50\n20240108\t12.5\t149\n",
         {{2, L("01/05/24", "1", "________", "________", "12.25", "________"), true},
          {3, L("01/08/24", "1", "________", "________", "12.5", "________"), true}}},
        {"quoted cells, any order, Price and Change, MM/DD/YYYY, unknown values",
         "\"Price\",\"Date\",\"Change\",\"High\",\"Low\"\n"
         "\"12.25\",\"01/05/2024\",\"-0.25\",null,NaN\n"
         "\"12.5\",\"1/8/2024\",\"\",\"12.75\",\"\"\n",
         {{2, L("01/05/24", "________", "________", "________", "12.25", "-.25"), false},
          {3, L("01/08/24", "________", "12.75", "________", "12.5", "________"), false}},
         SlashDates::MonthFirst},
        {"MM/DD/YY across 2000, CR line ends, a quoted decimal comma in a semicolon file",
         "Date;Close\r12/31/99;\"1,5\"\r01/03/00;2\r",
         {{2, L("12/31/99", "________", "________", "________", "1.5", "________"), true},
          {3, L("01/03/00", "________", "________", "________", "2", "________"), true}}},
        {"long values keep their most significant digits",
         "Date,High,Low,Close,Volume\n2024-01-05,1234.56789,0.000123456,-0.123456789,12.5\n",
         {{2, L("01/05/24", "0", "1234.568", ".0001235", "-.123457", "________"), true}}},
        {"blank lines, empty rows and an empty cell past the header are no faults",
         "\n\nDate,Close,Note\n\n2024-01-05,1,,\n,,\n  \n2024-01-08,2,\"a, b\"\n",
         {{5, L("01/05/24", "________", "________", "________", "1", "________"), true},
          {8, L("01/08/24", "________", "________", "________", "2", "________"), true}}},
        {"Close/Last, and Change % (a percentage) is no Change column",
         "Date,Close/Last,Change %\n2024-01-05,7,1.5%\n",
         {{2, L("01/05/24", "________", "________", "________", "7", "________"), true}}},
        {"a header and no rows", "Date,Close\n", {}},
        {"semicolon, decimal commas: the dots of the volume group thousands",
         "Datum;Schlusskurs;Volumen\n05.01.2024;12,5;765.682\n08.01.2024;12,75;1.234.567\n",
         {{2, L("01/05/24", "7657", "________", "________", "12.5", "________"), true},
          {3, L("01/08/24", "12346", "________", "________", "12.75", "________"), true}}},
        {"comma, quoted groups of thousands, dollar signs, M and K volumes, newest first",
         "Date,Close/Last,Volume,Open,High,Low\n"
         "01/16/2024,$181.18,62.38M,$181.99,$182.76,$180.17\n"
         "01/12/2024,\"$1,181.91\",\"1,166,267\",$182.15,$183.09,$180.88\n"
         "01/11/2024,$184.25,58.4K,$184.22,$185.88,$183.43\n",
         {{2, L("01/16/24", "623800", "182.76", "180.17", "181.18", "________"), true},
          {3, L("01/12/24", "11663", "183.09", "180.88", "1181.91", "________"), true},
          {4, L("01/11/24", "584", "185.88", "183.43", "184.25", "________"), true}}},
        {"comma, every cell quoted, decimal commas and Vol. with K (a German export)",
         "\"Datum\",\"Zuletzt\",\"Er\xC3\xB6"
         "ffn.\",\"Hoch\",\"Tief\",\"Vol.\",\"+/- %\"\n"
         "\"05.01.2024\",\"12,50\",\"12,30\",\"12,80\",\"12,10\",\"1,23K\",\"1,23%\"\n",
         {{2, L("01/05/24", "12", "12.8", "12.1", "12.5", "________"), true}}},
        {"day first: 13/01 shows it, so 05/01 is 5 January",
         "Date,Price\n05/01/2024,1\n13/01/2024,2\n",
         {{2, L("01/05/24", "________", "________", "________", "1", "________"), true},
          {3, L("01/13/24", "________", "________", "________", "2", "________"), true}}},
        {"month first: 01/13 shows it",
         "Date,Price\n05/01/2024,1\n01/13/2024,2\n",
         {{2, L("05/01/24", "________", "________", "________", "1", "________"), true},
          {3, L("01/13/24", "________", "________", "________", "2", "________"), true}}},
        {"dates that read the same both ways need no order",
         "Date,Price\n01/01/2024,1\n",
         {{2, L("01/01/24", "________", "________", "________", "1", "________"), true}}},
        {"--dates dmy decides a file that cannot",
         "Date,Price\n05/01/2024,1\n",
         {{2, L("01/05/24", "________", "________", "________", "1", "________"), true}},
         SlashDates::DayFirst},
        {"timestamp (an API export), French names, euro after the number",
         "timestamp;Cl\xC3\xB4ture;Plus haut;Plus bas;Volume\n"
         "2024-01-05;12,50 \xE2\x82\xAC;13 \xE2\x82\xAC;12 \xE2\x82\xAC;1 234 567\n",
         {{2, L("01/05/24", "12346", "13", "12", "12.5", "________"), true}}},
        {"-, n/a: unknown values",
         "Date,Close,High,Volume\n2024-01-05,1,-,n/a\n",
         {{2, L("01/05/24", "________", "________", "________", "1", "________"), true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Refuse mode makes any bad row throw here, so every case must read without a fault.
        const PriceCsv read = readPriceCsv(c.csv, {BadRows::Refuse, c.dates});
        // ASSERT stops this case before the indexed loop could read past read.lines.
        ASSERT_EQ(read.lines.size(), c.lines.size());
        // In the case with blank lines, the ",," row and the line of spaces are not counted, so
        // rowsRead is 2.
        EXPECT_EQ(read.rowsRead, static_cast<long>(c.lines.size()));
        EXPECT_TRUE(read.skipped.empty());
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(read.lines[i].csvLine, c.lines[i].csvLine);
            EXPECT_EQ(read.lines[i].text, c.lines[i].text);
            // Every line is 63 characters, whatever its values and however many of them are
            // unknown.
            EXPECT_EQ(read.lines[i].text.size(), 63u);
            EXPECT_EQ(read.lines[i].changeFromCloses, c.lines[i].changeFromCloses);
        }
    }
}

// Each message is the file name, the line that holds the fault and a reason; a header fault names
// the header's own line, which is 2 when a blank line comes first.
TEST(PriceCsv, BadInputNamesTheFileTheLineAndTheReason) {
    struct Case {
        std::string csv;
        const char* message;
    };
    const Case cases[] = {
        {"", "prices.csv:1: the file is empty"},
        {"\r\n \n\t\n", "prices.csv:1: the file is empty"},
        {"Date,Close\n2024-01-05,1\0\n"s, "prices.csv:2: not a text file (byte 0x00)"},
        {"\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s, "prices.csv:2: not a text file (byte 0x1A)"},
        {"hello world\n",
         "prices.csv:1: no date column in the header (Date, Timestamp, Datum, Fecha...)"},
        {"Open,High\n1,2\n",
         "prices.csv:1: no date column in the header (Date, Timestamp, Datum, Fecha...)"},
        {"\nDate,Open\n",
         "prices.csv:2: no close column in the header (Close, Last, Price, Schlusskurs, "
         "Cl\xC3\xB4ture, Cierre...)"},
        {"Date,Close,price\n", "prices.csv:1: two close columns: \"Close\" and \"price\""},
        {"Datum,Date,Close\n", "prices.csv:1: two date columns: \"Datum\" and \"Date\""},
        {"Date,Close,Vol.,Volume\n", "prices.csv:1: two volume columns: \"Vol.\" and \"Volume\""},
        {"Date,Close\n2024-01-05,abc\n", "prices.csv:2: close \"abc\" is not a number"},
        {"Date,Close\n2024-01-05,1.5%\n", "prices.csv:2: close \"1.5%\" is not a number"},
        {"Date,Close,Change\n2024-01-05,1,1.5%\n", "prices.csv:2: change \"1.5%\" is not a number"},
        {"Date,Close\n2024-01-05,2M\n", "prices.csv:2: close \"2M\" is not a number"},
        {"Date,Close\n2024-01-05,1,5\n", "prices.csv:2: 3 cells where the header has 2"},
        {"Date,Close\n2024-01-05,\"1,23,45\"\n", "prices.csv:2: close \"1,23,45\" is not a number"},
        // Decimal marks: decided once per file, never guessed.
        {"Date;Close;Volume\n2024-01-05;12;765.682\n",
         "prices.csv:2: volume \"765.682\" reads as 765.682 with a decimal point or 765682 with a "
         "decimal comma, and no number of the file tells which"},
        {"Date;Close\n2024-01-05;12,5\n2024-01-08;12.5\n",
         "prices.csv:3: close \"12.5\" has a decimal point, but line 2 has a decimal comma "
         "(\"12,5\"): one file, one decimal mark"},
        {"Date,Close\n2024-01-05,\"1,234,567\"\n2024-01-08,\"12,5\"\n",
         "prices.csv:3: close \"12,5\" has a decimal comma, but line 2 has a decimal point "
         "(\"1,234,567\"): one file, one decimal mark"},
        {"Date,Close,Low\n2024-01-05,\"1,5\",1.234.5\n",
         "prices.csv:2: low \"1.234.5\" is not a number"},
        {"Date,Close\n2024-01-05,$1\n2024-01-08,\xE2\x82\xAC"
         "2\n",
         "prices.csv:3: close \"\xE2\x82\xAC"
         "2\" is in \xE2\x82\xAC where line 2 is in $"},
        // Dates with slashes: the order decided once per file.
        {"Date,Close\n05/01/2024,1\n06/01/2024,2\n",
         "prices.csv:2: date \"05/01/2024\" reads as 2024-05-01 (month first) or 2024-01-05 "
         "(day first), and no date of the file tells which: say --dates mdy or --dates dmy"},
        {"Date,Close\n13/01/2024,1\n01/14/2024,2\n",
         "prices.csv:3: date \"01/14/2024\" is month first, but line 2 is day first "
         "(\"13/01/2024\"): say --dates dmy or --dates mdy"},
        {"Date,Close\n13/01/2024,1\n31/02/2024,2\n",
         "prices.csv:3: date \"31/02/2024\" is not a calendar date (read day first)"},
        {"Date,Close,High\n2024-01-05,1,1 2\n", "prices.csv:2: high \"1 2\" is not a number"},
        {"Date,Close\n2023-02-30,1\n", "prices.csv:2: date \"2023-02-30\" is not a calendar date"},
        {"Date,Close\n1968-12-31,1\n",
         "prices.csv:2: date \"1968-12-31\" is outside the years 1969-2068 that two-digit years "
         "can hold"},
        {"Date,Close\n2069-01-01,1\n",
         "prices.csv:2: date \"2069-01-01\" is outside the years 1969-2068 that two-digit years "
         "can hold"},
        {"Date,Close\nyesterday,1\n",
         "prices.csv:2: date \"yesterday\" is not YYYY-MM-DD, YYYYMMDD, YYYY/MM/DD, MM/DD/YYYY, "
         "DD/MM/YYYY, MM/DD/YY, DD/MM/YY or DD.MM.YYYY"},
        {"Date,Close\n,1\n", "prices.csv:2: no date"},
        {"Date,Close\nnull,1\n", "prices.csv:2: no date"},
        {"Date,Close\n2024-01-05\n", "prices.csv:2: 1 cells where the header has 2"},
        {"Date,Close\n2024-01-05,1,2\n", "prices.csv:2: 3 cells where the header has 2"},
        {"Date,Close\n2024-01-05,123456789\n",
         "prices.csv:2: close 123456789 does not fit 8 characters"},
        {"Date,Close,Change\n2024-01-05,1,-12345678\n",
         "prices.csv:2: change -12345678 does not fit 8 characters"},
        {"Date,Close,Volume\n2024-01-05,1,-500\n", "prices.csv:2: volume -500 is negative"},
        {"Date,Close,Volume\n2024-01-05,1,9999999950\n",
         "prices.csv:2: volume 9999999950 is more than 8 digits in hundreds"},
        {"Date,Close\r\n2024-01-05,1\r\n01/05/2024,2\r\n01/13/2024,3\r\n",
         "prices.csv:3: date 2024-01-05 is also on line 2"},
        {"Date,Close\n\"2024-01-05\"x,1\n", "prices.csv:2: text after a closing quote"},
        {"Date,Close\n2024-01-05,1\n2024-01-06,\"1\n2024-01-07,1\n",
         "prices.csv:3: a quote opened here is never closed"},
        {"Date,Note,Close\n2024-01-05,\"two\r\nlines\",1\n2024-01-06,x,abc\n",
         "prices.csv:4: close \"abc\" is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csv);
        try {
            // Refuse mode turns the first fault into a BadInput; returning normally fails the
            // case.
            readPriceCsv(c.csv, BadRows::Refuse);
            ADD_FAILURE() << "no BadInput";
        } catch (const BadInput& bad) {
            // badLineText puts the file name given here in front of the BadLine's line and reason.
            EXPECT_EQ(badLineText("prices.csv", bad.bad()), c.message);
        }
    }
}

TEST(PriceCsv, SkippingBadRowsKeepsTheGoodOnesAndListsTheRest) {
    const std::string csv =
        "Date,Close\n"
        "2024-01-02,1\n"
        "2024-02-30,2\n"
        "2024-01-03,x\n"
        "2024-01-04,4\n"
        "2024-01-02,5\n";
    const PriceCsv read = readPriceCsv(csv, BadRows::Skip);
    // rowsRead counts the skipped rows as well: 2 kept plus 3 skipped.
    EXPECT_EQ(read.rowsRead, 5);
    ASSERT_EQ(read.lines.size(), 2u);
    EXPECT_EQ(read.lines[0].csvLine, 2);
    EXPECT_EQ(read.lines[1].csvLine, 5);
    const std::vector<BadLine> skipped = {
        {3, "date \"2024-02-30\" is not a calendar date"},
        {4, "close \"x\" is not a number"},
        {6, "date 2024-01-02 is also on line 2"},
    };
    EXPECT_EQ(read.skipped, skipped);
    EXPECT_EQ(read.rowsSkipped, 3);
    // A file that is not CSV is refused whatever the mode.
    EXPECT_THROW(readPriceCsv("", BadRows::Skip), BadInput);
    // Faults of the whole file, here a header without a date column, throw even in Skip mode.
    EXPECT_THROW(readPriceCsv("Open\n1\n", BadRows::Skip), BadInput);
}

TEST(PriceCsv, ListsTheFirstTwentySkippedRowsAndCountsTheRest) {
    std::string csv = "Date,Close\n2024-01-02,1\n";
    for (int i = 0; i < 1000; ++i) csv += "2024-01-02,x\n";
    const PriceCsv read = readPriceCsv(csv, BadRows::Skip);
    EXPECT_EQ(read.rowsRead, 1001);
    EXPECT_EQ(read.lines.size(), 1u);
    EXPECT_EQ(read.rowsSkipped, 1000);
    ASSERT_EQ(read.skipped.size(), skippedListed);
    EXPECT_EQ(read.skipped.front(), (BadLine{3, "close \"x\" is not a number"}));
    EXPECT_EQ(read.skipped.back().line, 22);
}

// Without --skip-bad nothing past the first bad row is looked at: what follows it, however
// broken, is not what the message names.
TEST(PriceCsv, TheFirstBadRowStopsTheReading) {
    struct Case {
        std::string csv;
        const char* message;
    };
    // A control byte past the first 4 KiB, which are looked at before the header is read.
    std::string brokenEnd = "Date,Close\n1\n";
    while (brokenEnd.size() < 5000) brokenEnd += "2024-01-05,1\n";
    brokenEnd += "\x01\x02";
    // Each case has a first fault followed by a worse one: control bytes, an unclosed quote, a
    // decimal point after a comma decided the mark, and a month-first date after day first. Only
    // the first fault is named.
    const Case cases[] = {
        {brokenEnd, "2: 1 cells where the header has 2"},
        {"Date,Close\n2024-01-05\n2024-01-06,\"1\n", "2: 1 cells where the header has 2"},
        {"Date;Close\n2024-01-05;12,5\n2024-01-06;x\n2024-01-07;12.5\n",
         "3: close \"x\" is not a number"},
        {"Date,Close\n13/01/2024,1\n14/01/2024,x\n01/15/2024,1\n",
         "3: close \"x\" is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csv);
        try {
            readPriceCsv(c.csv, BadRows::Refuse);
            ADD_FAILURE() << "no BadInput";
        } catch (const BadInput& bad) {
            // Only the line and the reason are compared, without the file name that badLineText
            // would add.
            EXPECT_EQ(std::to_string(bad.bad().line) + ": " + bad.bad().reason, c.message);
        }
    }
    // With --skip-bad the whole file is read: its decisions and its bytes.
    EXPECT_THROW(readPriceCsv(cases[0].csv, BadRows::Skip), BadInput);
    EXPECT_THROW(readPriceCsv(cases[2].csv, BadRows::Skip), BadInput);
}

// Notes list each column in order with what it was read as or why it was left out, then each
// missing column and what follows from it, then any decision on the decimal mark or the date
// order, with the line and cell that showed it.
TEST(PriceCsv, SaysWhichColumnWasReadAsWhat) {
    struct Case {
        std::string csv;
        std::vector<std::string> notes;
    };
    const Case cases[] = {
        {"Date,Open,High,Low,Close,Adj Close,Volume\n",
         {"column 1 \"Date\": the date",
          "column 2 \"Open\": left out (the open has no place in a history line)",
          "column 3 \"High\": the high", "column 4 \"Low\": the low",
          "column 5 \"Close\": the close",
          "column 6 \"Adj Close\": left out (the adjusted close has no place in a history line)",
          "column 7 \"Volume\": the volume, in shares",
          "no change column: each change is the close minus the close before it"}},
        {"Datum;Schlusskurs;Ver\xC3\xA4nd. %;Notiz\n01.02.2024;1,5;;\n",
         {"column 1 \"Datum\": the date", "column 2 \"Schlusskurs\": the close",
          "column 3 \"Ver\xC3\xA4nd. %\": left out (a change in percent is not the change in "
          "price)",
          "column 4 \"Notiz\": left out (not a name this program knows)",
          "no high column: highs left unknown", "no low column: lows left unknown",
          "no volume column: volumes left unknown",
          "no change column: each change is the close minus the close before it",
          "numbers: a decimal comma, as line 2 shows (\"1,5\")"}},
        {"Date,Close,Change\n13/01/2024,1,1\n",
         {"column 1 \"Date\": the date", "column 2 \"Close\": the close",
          "column 3 \"Change\": the change", "no high column: highs left unknown",
          "no low column: lows left unknown", "no volume column: volumes left unknown",
          "dates: day first, as line 2 shows (\"13/01/2024\")"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csv);
        EXPECT_EQ(readPriceCsv(c.csv, BadRows::Skip).notes, c.notes);
    }
    // A refusal carries what was understood before it.
    try {
        readPriceCsv("Date,Close\n2024-01-05,x\n", BadRows::Refuse);
        ADD_FAILURE() << "no BadInput";
    } catch (const BadInput& bad) {
        EXPECT_EQ(bad.notes().front(), "column 1 \"Date\": the date");
    }
}

// What a file says, read from bytes given a piece at a time (0: all at once): its lines,
// or its refusal.
std::string outcome(const std::string& csv, std::size_t piece) {
    // Skip mode is used, so the outcome text holds kept lines and listed bad rows alike; a refusal
    // gives its message instead, and either result can be compared.
    try {
        PriceCsv read;
        if (piece == 0) {
            read = readPriceCsv(csv, BadRows::Skip);
        } else {
            std::string buffer;
            buffer.reserve(csv.size());
            std::size_t given = 0;
            // The callback appends up to piece bytes at a time, fewer at the end because append
            // clamps the count, and returns false once nothing is left, which ends the input.
            CsvReader reader(buffer, [&](std::string& bytes) {
                if (given >= csv.size()) return false;
                bytes.append(csv, given, piece);
                // given may pass csv.size() after the last piece; the check above catches that on
                // the next call.
                given += piece;
                return true;
            });
            read = readPriceCsv(reader, {BadRows::Skip, std::nullopt});
        }
        std::string text;
        for (const ImportedLine& line : read.lines) text += line.text + "\n";
        for (const BadLine& bad : read.skipped) text += badLineText("p", bad) + "\n";
        return text;
    } catch (const BadInput& bad) {
        return badLineText("p", bad.bad());
    }
}

// A file read as it arrives gives what it gives read whole, wherever the pieces end: in a
// quoted cell, between CR and LF, in a byte-order mark, before a final byte 26.
TEST(PriceCsv, AFileReadInPiecesReadsAsAWhole) {
    // Each file puts a boundary where some piece size will split it: the three-byte byte-order
    // mark, a CRLF and doubled quotes inside a quoted cell, one or two 0x1A bytes at the end, CR
    // and CRLF mixed, a date order decided on a later line, a quote never closed, blank lines
    // before the header with a control byte after the rows, and no bytes at all.
    const std::string files[] = {
        "\xEF\xBB\xBF"
        "Date;Close;Note\r\n05.01.2024;12,5;\"a\r\nb \"\"c\"\"\"\r\n"
        "06.01.2024;x;\r\n\x1a",
        "Date,Close\n2024-01-05,1\n2024-01-06,2\x1a",
        "Date,Close\n2024-01-05,1\x1a\x1a",
        "Date,Close\n2024-01-05,\"1\x1a",
        "Date,Close\r2024-01-05,1\r\r\n2024-01-06,\"2\"\r",
        "Date,Close\n05/01/2024,1\n13/01/2024,2\n",
        "Date,Close\n2024-01-05,\"1\n",
        "\n\n  \nDate\tClose\n2024-01-05\t1\n\x01",
        "",
    };
    for (const std::string& csv : files) {
        SCOPED_TRACE(csv);
        const std::string whole = outcome(csv, 0);
        // Pieces of 1, 2 and 3 bytes split every mark and line end; 4096 takes each of these files
        // in one piece.
        for (std::size_t piece : {1, 2, 3, 7, 4096}) EXPECT_EQ(outcome(csv, piece), whole) << piece;
    }
}

}  // namespace
}  // namespace zorbelix
