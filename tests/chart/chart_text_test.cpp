/*
 * Tests chart text placement: the first row of a caption written down column 80, the clipping of
 * writeChartText at column 80, and the fixed values of the series and composite ChartLayouts.
 */
#include "chart/chart_text.h"

#include <gtest/gtest.h>

#include <string>

#include "chart/chart_layout.h"
#include "platform/screen.h"
#include "support/screen_dump.h"

namespace zorbelix {
namespace {

using testing::screenRows;

// The first row is 12 minus half the caption length, rounded down, and never below 1. "CLOSING
// PRICE" has 13 letters, so 12 - 6 = 6. The 43-letter caption would give -9 and is held at 1.
TEST(CaptionFirstRow, CentredOnRowTwelve) {
    const struct Case {
        const char* caption;
        int firstRow;
    } cases[] = {
        {"CLOSING PRICE", 6},
        {"ON BALANCE VOLUME", 4},
        {"HIGH PRICE", 7},
        {"HI-LO AVG PRICE", 5},
        {"VOLUME", 9},
        {"CHANGE", 9},
        {"PRICE", 10},
        {"", 12},
        {"A CAPTION FAR TOO LONG FOR TWENTY-FIVE ROWS", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(captionFirstRow(std::string_view(c.caption).size()), c.firstRow);
    }
}

TEST(WriteChartText, IsCutAtColumnEightyInsteadOfRunningOntoTheNextRow) {
    Screen screen;
    screen.graphicsMode();
    // Starting at column 75, only columns 75 to 80 remain, so six letters fit.
    writeChartText(screen, 1, 75, "ABCDEFGHIJ");
    // Row 2 must stay blank, which shows that nothing wrapped onto it.
    EXPECT_EQ(screenRows(screen, 1, 2), std::string(74, ' ') + "ABCDEF\n");
}

TEST(ChartLayout, TheTwoFixedLayoutsAndTheirDerivedValues) {
    const ChartLayout series = seriesLayout();
    // The series plot bottom is plotTop 12 plus height 159. The composite plot is 12 + 144 = 156,
    // with a 30-point volume panel below it down to 186.
    EXPECT_EQ(series.plotBottom(), 171);
    EXPECT_EQ(series.plotHeight(), 159);
    EXPECT_EQ(series.plotWidth(), 480);
    EXPECT_EQ(series.dateLabelRow, 23);
    EXPECT_EQ(series.firstDateLabelColumn, 5);
    EXPECT_EQ(series.lowestValueLabelRow, 22);

    const ChartLayout composite = compositeLayout();
    EXPECT_EQ(composite.plotBottom(), 156);
    EXPECT_EQ(composite.plotHeight(), 144);
    EXPECT_EQ(composite.plotWidth(), 480);
    EXPECT_EQ(composite.plotBottom() + composite.volumePanelHeight, 186);
    EXPECT_EQ(composite.dateLabelRow, 25);
    EXPECT_EQ(composite.firstDateLabelColumn, 6);
    EXPECT_EQ(composite.lowestValueLabelRow, 20);
    EXPECT_EQ(composite.volumeLabelRow, 21);
}

}  // namespace
}  // namespace zorbelix
