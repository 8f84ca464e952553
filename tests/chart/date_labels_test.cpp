/*
 * Tests for the date labels under a chart: which periods of the window they name, the column each
 * starts at, the text of one label, and the drawing of all five onto the screen. The drawing tests
 * fill three parallel columns of months, days and years, then read the Screen's text rows through
 * screenRows.
 */
#include "chart/date_labels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/chart_layout.h"
#include "platform/screen.h"
#include "support/screen_dump.h"

namespace zorbelix {
namespace {

using testing::screenRows;

// Each case lists the five offsets named for a window of that many periods. In every case shown
// the first is 0 and the last is periods - 1, and a single period names offset 0 five times.
TEST(DateLabelOffsets, OldestQuartersAndNewestOfTheWindow) {
    const struct Case {
        int periods;
        std::array<int, 5> offsets;
    } cases[] = {
        {2, {0, 0, 0, 1, 1}},
        {4, {0, 0, 1, 2, 3}},
        {37, {0, 8, 18, 27, 36}},
        {1300, {0, 324, 649, 974, 1299}},
        {1301, {0, 324, 650, 975, 1300}},
        {1, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.periods);
        EXPECT_EQ(dateLabelOffsets(c.periods), c.offsets);
    }
}

// In both layouts the expected columns step by 15, the composite ones starting one column to the
// right of the series ones.
TEST(DateLabelColumn, FifteenPointOneColumnsApart) {
    const ChartLayout series = seriesLayout();
    const ChartLayout composite = compositeLayout();
    const int seriesColumns[] = {5, 20, 35, 50, 65};
    const int compositeColumns[] = {6, 21, 36, 51, 66};
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(dateLabelColumn(series, k), seriesColumns[k - 1]);
        EXPECT_EQ(dateLabelColumn(composite, k), compositeColumns[k - 1]);
    }
}

TEST(DateLabelText, DayMonthNameYear) {
    const struct Case {
        int month, day, year;
        const char* text;
    } cases[] = {
        {1, 15, 84, "15 JAN 84"},  {1, 3, 84, " 3 JAN 84"},    {12, 31, 99, "31 DEC 99"},
        {6, 5, 5, " 5 JUN 05"},    {0, 15, 84, "1584"},     // month 0: the empty month name
        {1, 13, 0, "13 JAN 00"},   {9, 1, 9, " 1 SEP 09"},  // 2000-2009: two digits
        {13, 15, 84, "15 ??? 84"},                          // not a month: same width, says so
        {-1, 15, 84, "15 ??? 84"}, {32767, 1, 1, " 1 ??? 01"}, {1, 123, 84, "%123 JAN 84"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(dateLabelText(c.month, c.day, c.year), c.text);
    }
}

class DrawDateLabels : public ::testing::Test {
  protected:
    // `periods` periods, the one at offset k of the window dated (k + 1) March 85.
    void fillWindow(int periods) {
        // Every month is 3 and every year 85, with days 1 to periods, so the label for offset k
        // reads k + 1 MAR 85; the screen is put in graphics mode before any drawing.
        months.assign(static_cast<std::size_t>(periods), 3);
        years.assign(static_cast<std::size_t>(periods), 85);
        days.clear();
        for (int k = 0; k < periods; ++k) days.push_back(static_cast<std::int16_t>(k + 1));
        screen.graphicsMode();
    }
    void draw(const ChartLayout& layout) { drawDateLabels(screen, layout, {months, days, years}); }

    std::vector<std::int16_t> months, days, years;
    Screen screen;
};

TEST_F(DrawDateLabels, SeriesLayoutRowTwentyThree) {
    fillWindow(37);
    draw(seriesLayout());
    EXPECT_EQ(screenRows(screen, 23, 23),
              "     1 MAR 85       9 MAR 85      19 MAR 85      28 MAR 85      37 MAR 85");
    // Only row 23 gets labels; screenRows joins rows with a line feed, so two empty rows give
    // "\n".
    EXPECT_EQ(screenRows(screen, 22, 22), "");
    EXPECT_EQ(screenRows(screen, 24, 25), "\n");
}

// Two periods give offsets 0, 0, 0, 1, 1, hence three labels for day 1 and two for day 2.
TEST_F(DrawDateLabels, CompositeLayoutRowTwentyFiveOneColumnFurtherRight) {
    fillWindow(2);
    draw(compositeLayout());
    EXPECT_EQ(screenRows(screen, 25, 25),
              "      1 MAR 85       1 MAR 85       1 MAR 85       2 MAR 85       2 MAR 85");
}

TEST_F(DrawDateLabels, OverwideLabelsStayOnTheirRow) {
    fillWindow(2);
    months.back() = 1;
    days.back() = 12345;
    years.back() = -12345;
    // The fourth label starts at column 50 and its tail is written over by the fifth, which starts
    // at column 65 and is cut at column 80; row 24 stays empty.
    draw(seriesLayout());
    EXPECT_EQ(screenRows(screen, 23, 24),
              "     1 MAR 85       1 MAR 85       1 MAR 85      %12345 JAN %-12%12345 JAN %-123\n");
}

TEST_F(DrawDateLabels, NoWindowNoLabels) {
    const struct Case {
        const char* name;
        std::size_t months, days, years;
    } cases[] = {
        {"no period", 0, 0, 0}, {"no days", 2, 0, 2},  // periods are counted by the shortest column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case refills a two-period window before shortening the columns, so only the lengths
        // differ between cases.
        fillWindow(2);
        months.resize(c.months);
        days.resize(c.days);
        years.resize(c.years);
        draw(seriesLayout());
        EXPECT_EQ(screenRows(screen, 23, 23), "");
    }
}

}  // namespace
}  // namespace zorbelix
