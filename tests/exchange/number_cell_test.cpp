#include "exchange/number_cell.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zorbelix {
namespace {

// The value text of a cell read with each mark ("-" for no number), and what it shows.
struct Reading {
    const char* cell;
    Multipliers multipliers;
    const char* withPoint;
    const char* withComma;
    MarkShown shown;
};

std::string valueText(const std::optional<NumberCell>& cell, DecimalMark mark) {
    if (!cell) return "-";
    const std::optional<Decimal> value = readNumber(*cell, mark);
    return value ? plainText(*value) : "-";
}

TEST(NumberCell, ReadsWhatEachMarkAllows) {
    constexpr Multipliers no = Multipliers::Refused, kmb = Multipliers::Allowed;
    using enum MarkShown;
    const Reading cases[] = {
        {"12", no, "12", "12", None},
        {"12.5", no, "12.5", "-", Point},
        {"12,5", no, "-", "12.5", Comma},
        {"0,125", no, "-", "0.125", Comma},  // a group never starts with 0
        {".5", no, "0.5", "-", Point},
        {"765.682", no, "765.682", "765682", Either},
        {"1,234", no, "1234", "1.234", Either},
        {"1,234,567", no, "1234567", "-", Point},
        {"1.234.567", no, "-", "1234567", Comma},
        {"1.234.567,5", no, "-", "1234567.5", Comma},
        {"1,234,567.5", no, "1234567.5", "-", Point},
        {"1,23,456", no, "-", "-", Neither},    // groups of three only
        {"1234,567.5", no, "-", "-", Neither},  // grouping from the first digits or not at all
        {"1,234.567,8", no, "-", "-", Neither},
        {"1 234 567,5", no, "-", "1234567.5", Comma},
        {"1\xC2\xA0"
         "234",
         no, "1234", "1234", None},
        {"1'234.5", no, "1234.5", "-", Point},
        {"1 234,567.5", no, "-", "-", Neither},  // one grouping character throughout
        {"1 2", no, "-", "-", Neither},
        {"1e3", no, "1000", "1000", None},
        {"-0.25", no, "-0.25", "-", Point},
        // Currency signs and codes, before or after, the sign on either side of a sign.
        {"$229.43", no, "229.43", "-", Point},
        {"-$1.5", no, "-1.5", "-", Point},
        {"$-1.5", no, "-1.5", "-", Point},
        {"12,50 \xE2\x82\xAC", no, "-", "12.5", Comma},
        {"EUR 12,50", no, "-", "12.5", Comma},
        {"12.5USD", no, "12.5", "-", Point},
        {"US$ 7", no, "7", "7", None},
        {"\xE2\x88\x92"
         "3",
         no, "-3", "-3", None},
        {"$12 $", no, "-", "-", Neither},
        {"12 shares", no, "-", "-", Neither},
        {"12%", no, "-", "-", Neither},
        {"abc", no, "-", "-", Neither},
        {"", no, "-", "-", Neither},
        // Thousands, millions and billions after a volume only.
        {"33.16M", kmb, "33160000", "-", Point},
        {"1,2k", kmb, "-", "1200", Comma},
        {"2B", kmb, "2000000000", "2000000000", None},
        {"1.5K", no, "-", "-", Neither},
        {"1.5X", kmb, "-", "-", Neither},
    };
    for (const Reading& c : cases) {
        SCOPED_TRACE(c.cell);
        const std::optional<NumberCell> cell = splitNumberCell(c.cell, c.multipliers);
        EXPECT_EQ(valueText(cell, DecimalMark::Point), c.withPoint);
        EXPECT_EQ(valueText(cell, DecimalMark::Comma), c.withComma);
        EXPECT_EQ(cell ? markShown(cell->number) : MarkShown::Neither, c.shown);
    }
}

TEST(NumberCell, KeepsTheCurrencyAsWritten) {
    EXPECT_EQ(splitNumberCell("$229.43")->currency, "$");
    EXPECT_EQ(splitNumberCell("229,43 \xE2\x82\xAC")->currency, "\xE2\x82\xAC");
    EXPECT_EQ(splitNumberCell("1 US$")->currency, "US$");  // the longest sign that fits
    EXPECT_EQ(splitNumberCell("12")->currency, "");
}

}  // namespace
}  // namespace zorbelix
