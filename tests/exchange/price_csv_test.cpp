#include "exchange/price_csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/record_line.h"

namespace zorbelix {
namespace {

using namespace std::string_literals;

// A history line from its six texts.
std::string L(const char* date, const char* volume, const char* high, const char* low,
              const char* close, const char* change) {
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
    };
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
          {3, L("01/08/24", "________", "12.75", "________", "12.5", "________"), false}}},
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PriceCsv read = readPriceCsv(c.csv, BadRows::Refuse);
        ASSERT_EQ(read.lines.size(), c.lines.size());
        EXPECT_EQ(read.rowsRead, static_cast<long>(c.lines.size()));
        EXPECT_TRUE(read.skipped.empty());
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(read.lines[i].csvLine, c.lines[i].csvLine);
            EXPECT_EQ(read.lines[i].text, c.lines[i].text);
            EXPECT_EQ(read.lines[i].text.size(), 63u);
            EXPECT_EQ(read.lines[i].changeFromCloses, c.lines[i].changeFromCloses);
        }
    }
}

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
        {"hello world\n", "prices.csv:1: no Date column in the header"},
        {"Open,High\n1,2\n", "prices.csv:1: no Date column in the header"},
        {"\nDate,Open\n", "prices.csv:2: no Close, Last or Price column in the header"},
        {"Date,Close,price\n", "prices.csv:1: two Close columns: \"Close\" and \"price\""},
        {"Date,Close\n2024-01-05,abc\n", "prices.csv:2: close \"abc\" is not a number"},
        {"Date,Close\n2024-01-05,\"12,5\"\n", "prices.csv:2: close \"12,5\" is not a number"},
        {"Date;Close\n2024-01-05;1.234,5\n", "prices.csv:2: close \"1.234,5\" is not a number"},
        {"Date,Close,High\n2024-01-05,1,1 2\n", "prices.csv:2: high \"1 2\" is not a number"},
        {"Date,Close\n2023-02-30,1\n", "prices.csv:2: date \"2023-02-30\" is not a calendar date"},
        {"Date,Close\n1968-12-31,1\n",
         "prices.csv:2: date \"1968-12-31\" is outside the years 1969-2068 that two-digit years "
         "can hold"},
        {"Date,Close\n2069-01-01,1\n",
         "prices.csv:2: date \"2069-01-01\" is outside the years 1969-2068 that two-digit years "
         "can hold"},
        {"Date,Close\nyesterday,1\n",
         "prices.csv:2: date \"yesterday\" is not YYYY-MM-DD, YYYYMMDD, MM/DD/YYYY, MM/DD/YY or "
         "DD.MM.YYYY"},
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
        {"Date,Close\r\n2024-01-05,1\r\n01/05/2024,2\r\n",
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
            readPriceCsv(c.csv, BadRows::Refuse);
            ADD_FAILURE() << "no BadInput";
        } catch (const BadInput& bad) {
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
    // A file that is not CSV is refused whatever the mode.
    EXPECT_THROW(readPriceCsv("", BadRows::Skip), BadInput);
    EXPECT_THROW(readPriceCsv("Open\n1\n", BadRows::Skip), BadInput);
}

}  // namespace
}  // namespace zorbelix
