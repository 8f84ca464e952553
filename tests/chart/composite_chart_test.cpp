/*
 * Tests drawCompositeChart. The fixture splits each period's high, low, last and volume into
 * parallel vectors and dates every period 1 JAN 84. It then draws the chart on a Screen and keeps
 * the CompositeScale the draw returns. marks() recomputes each period's x, the y of its high, low
 * and last, and its volume-bar height from that scale with compositePeriodMarks. Tests compare
 * scales, marks, text rows and set bitmap points with hand-worked values.
 */
#include "chart/composite_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "support/screen_dump.h"

namespace zorbelix {
namespace {

using testing::bitmapCrop;
using testing::screenRows;

// bitmapCrop shows set points as '#', so this is a fully set run of count points.
std::string setPoints(int count) { return std::string(static_cast<std::size_t>(count), '#'); }

// The y of every point set in column x between y0 and y1.
std::vector<int> pointsInColumn(const Screen& screen, int x, int y0, int y1) {
    // The range y0..y1 is inclusive.
    std::vector<int> ys;
    for (int y = y0; y <= y1; ++y) {
        if (screen.point(x, y)) ys.push_back(y);
    }
    return ys;
}

std::vector<int> range(int from, int to) {
    std::vector<int> ys;
    // Inclusive at both ends, so range(84, 121) holds 38 values.
    for (int y = from; y <= to; ++y) ys.push_back(y);
    return ys;
}

// The four columns of a chart's periods and their dates (all 1 JAN 84), and the chart
// drawn from them.
class CompositeChart : public ::testing::Test {
  protected:
    void chart(const std::vector<CompositePeriod>& periods) {
        high.clear();
        low.clear();
        last.clear();
        volume.clear();
        for (const CompositePeriod& p : periods) {
            high.push_back(p.high);
            low.push_back(p.low);
            last.push_back(p.last);
            volume.push_back(p.volume);
        }
        // Every period gets month 1, day 1 and year 84.
        months.assign(periods.size(), 1);
        days.assign(periods.size(), 1);
        years.assign(periods.size(), 84);
        input = {high,   low, last, volume, {months, days, years}, "B:XYZ COMPOSITE ANALYSIS",
                 "PRICE"};
        scale = drawCompositeChart(screen, input);
    }
    // Takes the 7 characters from column 70 of the row, where the price labels are right-aligned.
    std::string priceLabel(int row) const { return screen.rowText(row).substr(69, 7); }

    // The marks of each period, from the scale the chart returned.
    std::vector<CompositePeriodMarks> marks() const {
        const ChartLayout layout = compositeLayout();
        const int n = static_cast<int>(input.periods());
        // n periods span n - 1 intervals, so two periods sit at the two plot edges.
        const float xStep = periodStep(layout, n - 1);
        std::vector<CompositePeriodMarks> all;
        for (int k = 0; k < n; ++k) {
            // The volume bar is scaled against scale.volumes.volumeMax, not the largest raw
            // volume.
            all.push_back(compositePeriodMarks(layout, scale.price, scale.volumes.volumeMax,
                                               input.period(static_cast<std::size_t>(k)), k,
                                               xStep));
        }
        return all;
    }

    std::vector<float> high, low, last, volume;
    std::vector<std::int16_t> months, days, years;
    CompositeChartInput input;
    Screen screen;
    CompositeScale scale;
};

// (high, low, last, volume)
TEST_F(CompositeChart, ScalesMarksAndVolumeLabels) {
    const struct Case {
        const char* name;
        std::vector<CompositePeriod> periods;
        float axisMin, axisMax;
        // (x, yHigh, yLow, yLast, volume bar height) of each period
        std::vector<CompositePeriodMarks> marks;
        const char* volumeLabels;  // rows 21-23
    } cases[] = {
        {"two periods",
         {{12, 10, 11, 1000}, {13, 11, 12.5f, 2000}},
         5,
         20,
         {{70, 89, 108, 98, 15}, {550, 79, 98, 84, 30}},
         " 2000\nVOLUME\n 750"},
        {"three periods",
         {{50, 40, 45, 300}, {55, 42, 50, 600}, {60, 50, 58, 900}},
         30,
         80,
         {{70, 98, 127, 113, 10}, {310, 84, 121, 98, 20}, {550, 70, 98, 75, 30}},
         " 900\nVOLUME\n 225"},
        {"three equal periods",
         {{10, 10, 10, 500}, {10, 10, 10, 500}, {10, 10, 10, 500}},
         5,
         15,
         {{70, 84, 84, 84, 30}, {310, 84, 84, 84, 30}, {550, 84, 84, 84, 30}},
         " 500\nVOLUME\n 375"},
        {"all zero",
         {{0, 0, 0, 0}, {0, 0, 0, 0}},
         -5,
         5,
         {{70, 84, 84, 84, 0}, {550, 84, 84, 84, 0}},
         " 0\nVOLUME\n 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chart(c.periods);
        EXPECT_EQ(scale.price.axisMin, c.axisMin);
        EXPECT_EQ(scale.price.axisMax, c.axisMax);
        EXPECT_EQ(marks(), c.marks);
        EXPECT_EQ(screenRows(screen, 21, 23), c.volumeLabels);
    }
    // The last case: both volumes zero, so the bars rise to 0.1.
    EXPECT_EQ(scale.volumes.volumeMax, 0.1f);
}

TEST_F(CompositeChart, TwoPeriodsPriceLabelsAndTheClosingStep) {
    chart({{12, 10, 11, 1000}, {13, 11, 12.5f, 2000}});
    const char* labels[] = {"   5.00", "   6.67", "   8.33", "  10.00", "  11.67",
                            "  13.33", "  15.00", "  16.67", "  18.33", "  20.00"};
    // The ten labels step up from the lowest label row 20 by two rows each. Each adds 15 / 9 to
    // the value: on row 18 the label is 5 + 1.667, shown as 6.67.
    for (int k = 1; k <= 10; ++k) {
        const int row = 20 - 2 * (k - 1);
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(priceLabel(row), labels[k - 1]);
    }
    // The closing step of the first period carried across to the second.
    EXPECT_EQ(bitmapCrop(screen, 70, 98, 550, 98), setPoints(481));
}

TEST_F(CompositeChart, ThreePeriodsStepsBarsAndVolumeBars) {
    chart({{50, 40, 45, 300}, {55, 42, 50, 600}, {60, 50, 58, 900}});
    // Closing steps at y = 113 from x = 70 to 310 and at y = 98 from 310 to 550.
    EXPECT_EQ(bitmapCrop(screen, 70, 113, 310, 113), setPoints(241));
    EXPECT_EQ(bitmapCrop(screen, 310, 98, 550, 98), setPoints(241));
    EXPECT_FALSE(screen.point(311, 113));
    // The middle bar from 84 to 121 on the grid line x = 310 (dots at 16 + 5k), and its
    // volume bar of 20 points up from the bottom of the frame.
    std::vector<int> expected = {12, 13, 14, 15, 16};
    for (int y = 21; y <= 151; y += 5) expected.push_back(y);
    for (const int y : range(84, 121)) expected.push_back(y);
    for (const int y : range(166, 186)) expected.push_back(y);
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(pointsInColumn(screen, 310, 0, 199), expected);
}

TEST_F(CompositeChart, ThreeEqualPeriodsCloseOnOneLevel) {
    chart({{10, 10, 10, 500}, {10, 10, 10, 500}, {10, 10, 10, 500}});
    EXPECT_EQ(bitmapCrop(screen, 70, 84, 550, 84), setPoints(481));
}

TEST_F(CompositeChart, FrameGridTitleCaptionAndDateLabels) {
    chart({{12, 10, 11, 1000}, {13, 11, 12.5f, 2000}});
    EXPECT_EQ(screen.mode(), DisplayMode::Graphics);
    EXPECT_EQ(bitmapCrop(screen, 70, 186, 550, 186), setPoints(481));
    EXPECT_EQ(bitmapCrop(screen, 70, 12, 550, 12), setPoints(481));
    // Vertical grid at x = 190: top tick, dots 16..151, none in the volume panel.
    std::vector<int> expected = {12, 13, 14, 15, 16};
    for (int y = 21; y <= 151; y += 5) expected.push_back(y);
    expected.push_back(98);  // the closing step
    std::sort(expected.begin(), expected.end());
    // 186 is pushed after sorting because it is larger than every other y.
    expected.push_back(186);
    EXPECT_EQ(pointsInColumn(screen, 190, 0, 199), expected);
    // Price grid levels 16 points apart, ticks at both ends, dots every 7 points.
    for (const int y : {156, 140, 124, 108, 92, 76, 60, 44, 28}) {
        SCOPED_TRACE("y = " + std::to_string(y));
        EXPECT_EQ(bitmapCrop(screen, 70, y, 74, y), "#####");
        EXPECT_EQ(bitmapCrop(screen, 546, y, 550, y), "#####");
        for (int x = 74; x <= 550; x += 7) EXPECT_TRUE(screen.point(x, y)) << x;
    }
    EXPECT_EQ(screenRows(screen, 1, 1), std::string(27, ' ') + "B:XYZ COMPOSITE ANALYSIS");
    for (int row = 1; row <= 25; ++row) {
        // This matches captionFirstRow(5) = 10: "PRICE" fills column 80 from row 10 to row 14.
        const char expectedLetter = row >= 10 && row <= 14 ? "PRICE"[row - 10] : ' ';
        EXPECT_EQ(static_cast<char>(screen.cell(row, 80).glyph), expectedLetter) << row;
    }
    // Five date labels, 15 columns apart, on the composite date row 25. Row 24 stays empty.
    EXPECT_EQ(screenRows(screen, 25, 25),
              "      1 JAN 84       1 JAN 84       1 JAN 84       1 JAN 84       1 JAN 84");
    EXPECT_EQ(screenRows(screen, 24, 24), "");
}

TEST_F(CompositeChart, NegativeVolumesDrawNothingBelowTheFrame) {
    const struct Case {
        const char* name;
        std::vector<CompositePeriod> periods;
        const char* labels;
    } cases[] = {
        {"largest volume 0", {{12, 10, 11, -100}, {13, 11, 12, 0}}, " 0\nVOLUME\n-75"},
        {"all negative", {{12, 10, 11, -100}, {13, 11, 12, -300}}, "-100\nVOLUME\n-225"},
        {"one negative", {{12, 10, 11, -500}, {13, 11, 12, 1000}}, " 1000\nVOLUME\n-375"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_THROW(chart(c.periods));
        EXPECT_EQ(screenRows(screen, 21, 23), c.labels);
        // Screen rows below the frame at 186 must have no set point, even for negative volumes.
        EXPECT_EQ(bitmapCrop(screen, 0, 187, 639, 199).find('#'), std::string::npos);
        for (const CompositePeriodMarks& m : marks()) {
            EXPECT_GE(m.volumeHeight, 0);
            EXPECT_LE(m.volumeHeight, 30);
        }
    }
}

}  // namespace
}  // namespace zorbelix
