/*
 * Tests of the fitted scale: fittedScale widens a value range to an axis with round ends for a
 * given number of intervals and returns the step between grid lines, and fittedLabel writes a
 * value in a fixed width using that step. The last test draws the series chart with
 * ScaleStyle::Fit and reads its labels off the screen.
 */
#include "chart/fitted_scale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/series_chart.h"
#include "platform/screen.h"

namespace zorbelix {
namespace {

// Value ranges against the axis and labels chosen: 10 intervals (the series chart), labels
// in 8 columns; 9 intervals and 7 columns for the composite's prices.
TEST(FittedScaleTest, ARoundStepAndLabelsThatFit) {
    struct Case {
        const char* name;
        float low, high;
        int intervals;
        int width;
        float axisMin, axisMax;
        std::string lowest, highest;  // the labels at the bottom and the top
    };
    const Case cases[] = {
        {"a penny stock", 0.0120f, 0.0131f, 10, 8, 0.0120f, 0.0140f, "  0.0120", "  0.0140"},
        {"0 to 1", 0.0f, 1.0f, 10, 8, 0.0f, 1.0f, "     0.0", "     1.0"},
        {"closes of 11 to 14", 11.0f, 14.0f, 10, 8, 11.0f, 16.0f, "    11.0", "    16.0"},
        {"prices about 65,000", 64100.0f, 66480.0f, 10, 8, 64000.0f, 69000.0f, "   64000",
         "   69000"},
        {"negative changes", -3.2f, 2.7f, 10, 8, -4.0f, 6.0f, "      -4", "       6"},
        {"small negative changes", -0.35f, 0.12f, 10, 8, -0.35f, 0.15f, "   -0.35", "    0.15"},
        {"one value", 100.0f, 100.0f, 10, 8, 95.0f, 105.0f, "      95", "     105"},
        {"all zero", 0.0f, 0.0f, 10, 8, -0.5f, 0.5f, "    -0.5", "     0.5"},
        {"composite prices 10 to 13", 10.0f, 13.0f, 9, 7, 10.0f, 14.5f, "   10.0", "   14.5"},
        {"volumes too wide for their columns", 0.0f, 93'000'000.0f, 9, 7, 0.0f, 180'000'000.0f,
         "      0", "180000K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FittedScale fitted = fittedScale({c.low, c.high}, c.intervals);
        EXPECT_FLOAT_EQ(fitted.scale.axisMin, c.axisMin);
        EXPECT_FLOAT_EQ(fitted.scale.axisMax, c.axisMax);
        // Whatever rounding is chosen, the axis must still cover the data at both ends.
        EXPECT_LE(fitted.scale.axisMin, c.low);
        EXPECT_GE(fitted.scale.axisMax, c.high);
        EXPECT_EQ(fittedLabel(fitted.scale.axisMin, fitted.step, c.width), c.lowest);
        EXPECT_EQ(fittedLabel(fitted.scale.axisMax, fitted.step, c.width), c.highest);
    }
}

TEST(FittedScaleTest, LabelsInThousandsWhenTooWide) {
    // Too wide for four columns, 65000 becomes 65K and 2,500,000 becomes 2.5M; a tiny negative
    // value that rounds to zero at step 0.01 loses its sign.
    EXPECT_EQ(fittedLabel(65000, 1000, 4), " 65K");
    EXPECT_EQ(fittedLabel(2'500'000, 500'000, 4), "2.5M");
    EXPECT_EQ(fittedLabel(-0.0001, 0.01, 6), "  0.00") << "zero has no sign";
}

// The series chart with the fitted scale: its labels on the rows of the grid's lines.
TEST(FittedScaleTest, TheSeriesChartWritesTheFittedLabels) {
    const std::vector<float> closes = {11.0f, 12.5f, 14.0f, 13.0f};
    const std::vector<std::int16_t> months(4, 1), days = {2, 3, 4, 5}, years(4, 0);
    SeriesChartInput input{closes, {months, days, years}, "XYZ", " ", "CLOSE"};
    input.scaleStyle = ScaleStyle::Fit;
    Screen screen;
    const ChartScale scale = drawSeriesChart(screen, input);
    // Closes of 11 to 14 fit to 11..16, as in the table above; over ten intervals the step is 0.5,
    // so row 20, one grid line above the bottom row 22, reads 11.5.
    EXPECT_EQ(scale, (ChartScale{11.0f, 16.0f}));
    EXPECT_EQ(screen.rowText(22).substr(69, 8), "    11.0");
    EXPECT_EQ(screen.rowText(20).substr(69, 8), "    11.5");
    EXPECT_EQ(screen.rowText(2).substr(69, 8), "    16.0");
    // The date labels still sit on row 23: month 1, day 2, year 0 reads " 2 JAN 00".
    EXPECT_EQ(screen.rowText(23).substr(4, 9), " 2 JAN 00");
}

}  // namespace
}  // namespace zorbelix
