#include "analysis/composite_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "analysis/analysis_fixture.h"
#include "chart/chart_layout.h"
#include "support/screen_dump.h"

namespace zorbelix {
namespace {

using testing::bitmapCrop;
using testing::loadRecords;
using testing::prices;
using testing::screenRows;
using testing::TestProgram;

std::string setPoints(int count) { return std::string(static_cast<std::size_t>(count), '#'); }

// The y of every point set in column x between y0 and y1.
std::vector<int> pointsInColumn(const Screen& screen, int x, int y0, int y1) {
    std::vector<int> ys;
    for (int y = y0; y <= y1; ++y) {
        if (screen.point(x, y)) ys.push_back(y);
    }
    return ys;
}

std::vector<int> range(int from, int to) {
    std::vector<int> ys;
    for (int y = from; y <= to; ++y) ys.push_back(y);
    return ys;
}

class CompositeChart : public ::testing::Test {
  protected:
    void chart(const std::vector<StockRecord>& records, int length = 1) {
        loadRecords(t.program, records);
        t.program.settings.periodsToPlot = static_cast<std::int16_t>(records.size());
        t.program.settings.movingAverageLength = static_cast<std::int16_t>(length);
        t.program.file.currentFileName = "B:XYZ";
        t.program.chart.chartTitle = "B:XYZ COMPOSITE ANALYSIS";
        t.program.chart.axisCaption = "PRICE";
        drawCompositeAnalysis(t.program);
    }
    std::string priceLabel(int row) const { return t.screen.rowText(row).substr(69, 7); }

    // The marks of each period, from the scale the chart left behind.
    std::vector<CompositePeriodMarks> marks() const {
        const ChartInputs& c = t.program.chart;
        const int n = t.program.settings.periodsToPlot;
        const float xStep = periodStep(c.layout, n - 1);
        std::vector<CompositePeriodMarks> all;
        for (int k = 0; k < n; ++k) {
            all.push_back(compositePeriodMarks(c.layout, {c.axisMin, c.axisMax}, c.volumeMax,
                                               t.program.table.record(lastSlot - n + 1 + k), k,
                                               xStep));
        }
        return all;
    }

    TestProgram t;
};

TEST_F(CompositeChart, TwoPeriods) {
    chart({prices(12, 10, 11, 1000), prices(13, 11, 12.5f, 2000)});
    EXPECT_EQ(t.program.chart.axisMin, 5.0f);
    EXPECT_EQ(t.program.chart.axisMax, 20.0f);
    const char* labels[] = {"   5.00", "   6.67", "   8.33", "  10.00", "  11.67",
                            "  13.33", "  15.00", "  16.67", "  18.33", "  20.00"};
    for (int k = 1; k <= 10; ++k) {
        const int row = 20 - 2 * (k - 1);
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(priceLabel(row), labels[k - 1]);
    }
    // (x, yHigh, yLow, yLast, volume bar height)
    EXPECT_EQ(marks(),
              (std::vector<CompositePeriodMarks>{{70, 89, 108, 98, 15}, {550, 79, 98, 84, 30}}));
    // The closing step of the first period carried across to the second.
    EXPECT_EQ(bitmapCrop(t.screen, 70, 98, 550, 98), setPoints(481));
    EXPECT_EQ(screenRows(t.screen, 21, 23), " 2000\nVOLUME\n 750");
}

TEST_F(CompositeChart, ThreePeriods) {
    chart({prices(50, 40, 45, 300), prices(55, 42, 50, 600), prices(60, 50, 58, 900)});
    EXPECT_EQ(t.program.chart.axisMin, 30.0f);
    EXPECT_EQ(t.program.chart.axisMax, 80.0f);
    EXPECT_EQ(marks(), (std::vector<CompositePeriodMarks>{
                           {70, 98, 127, 113, 10}, {310, 84, 121, 98, 20}, {550, 70, 98, 75, 30}}));
    // Closing steps at y = 113 from x = 70 to 310 and at y = 98 from 310 to 550.
    EXPECT_EQ(bitmapCrop(t.screen, 70, 113, 310, 113), setPoints(241));
    EXPECT_EQ(bitmapCrop(t.screen, 310, 98, 550, 98), setPoints(241));
    EXPECT_FALSE(t.screen.point(311, 113));
    // The middle bar from 84 to 121 on the grid line x = 310 (dots at 16 + 5k), and its
    // volume bar of 20 points up from the bottom of the frame.
    std::vector<int> expected = {12, 13, 14, 15, 16};
    for (int y = 21; y <= 151; y += 5) expected.push_back(y);
    for (const int y : range(84, 121)) expected.push_back(y);
    for (const int y : range(166, 186)) expected.push_back(y);
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(pointsInColumn(t.screen, 310, 0, 199), expected);
    EXPECT_EQ(screenRows(t.screen, 21, 23), " 900\nVOLUME\n 225");
}

TEST_F(CompositeChart, ThreeEqualPeriods) {
    chart({prices(10, 10, 10, 500), prices(10, 10, 10, 500), prices(10, 10, 10, 500)});
    EXPECT_EQ(t.program.chart.axisMin, 5.0f);
    EXPECT_EQ(t.program.chart.axisMax, 15.0f);
    EXPECT_EQ(marks(), (std::vector<CompositePeriodMarks>{
                           {70, 84, 84, 84, 30}, {310, 84, 84, 84, 30}, {550, 84, 84, 84, 30}}));
    EXPECT_EQ(bitmapCrop(t.screen, 70, 84, 550, 84), setPoints(481));
    EXPECT_EQ(screenRows(t.screen, 21, 23), " 500\nVOLUME\n 375");
}

TEST_F(CompositeChart, AllZero) {
    chart({prices(0, 0, 0, 0), prices(0, 0, 0, 0)});
    EXPECT_EQ(t.program.chart.axisMin, -5.0f);
    EXPECT_EQ(t.program.chart.axisMax, 5.0f);
    EXPECT_EQ(t.program.chart.volumeMax, 0.1f);
    EXPECT_EQ(marks(),
              (std::vector<CompositePeriodMarks>{{70, 84, 84, 84, 0}, {550, 84, 84, 84, 0}}));
    EXPECT_EQ(screenRows(t.screen, 21, 23), " 0\nVOLUME\n 0");
}

TEST_F(CompositeChart, FrameGridTitleCaptionAndDateLabels) {
    chart({prices(12, 10, 11, 1000), prices(13, 11, 12.5f, 2000)});
    EXPECT_EQ(bitmapCrop(t.screen, 70, 186, 550, 186), setPoints(481));
    EXPECT_EQ(bitmapCrop(t.screen, 70, 12, 550, 12), setPoints(481));
    // Vertical grid at x = 190: top tick, dots 16..151, none in the volume panel.
    std::vector<int> expected = {12, 13, 14, 15, 16};
    for (int y = 21; y <= 151; y += 5) expected.push_back(y);
    expected.push_back(98);  // the closing step
    std::sort(expected.begin(), expected.end());
    expected.push_back(186);
    EXPECT_EQ(pointsInColumn(t.screen, 190, 0, 199), expected);
    // Price grid levels 16 points apart, ticks at both ends, dots every 7 points.
    for (const int y : {156, 140, 124, 108, 92, 76, 60, 44, 28}) {
        SCOPED_TRACE("y = " + std::to_string(y));
        EXPECT_EQ(bitmapCrop(t.screen, 70, y, 74, y), "#####");
        EXPECT_EQ(bitmapCrop(t.screen, 546, y, 550, y), "#####");
        for (int x = 74; x <= 550; x += 7) EXPECT_TRUE(t.screen.point(x, y)) << x;
    }
    EXPECT_EQ(screenRows(t.screen, 1, 1), std::string(27, ' ') + "B:XYZ COMPOSITE ANALYSIS");
    for (int row = 1; row <= 25; ++row) {
        const char expectedLetter = row >= 10 && row <= 14 ? "PRICE"[row - 10] : ' ';
        EXPECT_EQ(static_cast<char>(t.screen.cell(row, 80).glyph), expectedLetter) << row;
    }
    EXPECT_EQ(screenRows(t.screen, 25, 25),
              "      1 JAN 84       1 JAN 84       1 JAN 84       1 JAN 84       1 JAN 84");
    EXPECT_EQ(screenRows(t.screen, 24, 24), "");
}

TEST_F(CompositeChart, MovingAverageOfTheMidpointsOnThePriceScale) {
    // Midpoints 45, 48.5, 55; length 3: 45, 46.17, 49.5 at y = 113, 109, 100 on 30..80.
    // Between (70, 113) and (310, 109) the line passes (130, 112), between (310, 109) and
    // (550, 100) it passes (490, 102).
    const struct Case {
        int length;
        bool drawn;
    } cases[] = {{1, false}, {3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        chart({prices(50, 40, 45, 300), prices(55, 42, 50, 600), prices(60, 50, 58, 900)},
              c.length);
        EXPECT_EQ(t.screen.point(130, 112), c.drawn);
        EXPECT_EQ(t.screen.point(490, 102), c.drawn);
    }
    EXPECT_EQ(t.program.chart.plotLastIndex, 2);
    EXPECT_EQ(t.program.chart.plotValues[0], 45.0f);
    EXPECT_EQ(t.program.chart.plotValues[2], (45.0f + 48.5f + 55.0f) / 3.0f);
}

TEST_F(CompositeChart, NegativeVolumesDrawNothingBelowTheFrame) {
    const struct Case {
        const char* name;
        std::vector<StockRecord> records;
        const char* labels;
    } cases[] = {
        {"largest volume 0", {prices(12, 10, 11, -100), prices(13, 11, 12, 0)}, " 0\nVOLUME\n-75"},
        {"all negative",
         {prices(12, 10, 11, -100), prices(13, 11, 12, -300)},
         "-100\nVOLUME\n-225"},
        {"one negative",
         {prices(12, 10, 11, -500), prices(13, 11, 12, 1000)},
         " 1000\nVOLUME\n-375"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_THROW(chart(c.records));
        EXPECT_EQ(screenRows(t.screen, 21, 23), c.labels);
        EXPECT_EQ(bitmapCrop(t.screen, 0, 187, 639, 199).find('#'), std::string::npos);
        for (const CompositePeriodMarks& m : marks()) {
            EXPECT_GE(m.volumeHeight, 0);
            EXPECT_LE(m.volumeHeight, 30);
        }
    }
}

TEST_F(CompositeChart, PricesBeyondTheRoundingRangeAreScaledUnrounded) {
    const struct Case {
        const char* name;
        std::vector<StockRecord> records;
    } cases[] = {
        {"40000", {prices(40000, 40000, 40000, 1), prices(40000, 40000, 40000, 1)}},
        {"-40000", {prices(-40000, -40000, -40000, 1), prices(-40000, -40000, -40000, 1)}},
        {"1e30", {prices(1e30f, 1, 5, 1), prices(2, -1e30f, 5, 1)}},
        {"infinite", {prices(std::numeric_limits<float>::infinity(), 1, 5, 1), prices(2, 1, 5, 1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_THROW(chart(c.records, 2));
        EXPECT_TRUE(std::isfinite(t.program.chart.axisMax - t.program.chart.axisMin));
        EXPECT_GT(t.program.chart.axisMax, t.program.chart.axisMin);
        for (int y = 0; y < Screen::height; ++y) {
            for (int x = 0; x < Screen::width; ++x) {
                if (x >= 70 && x <= 550 && y >= 12 && y <= 186) continue;
                ASSERT_FALSE(t.screen.point(x, y)) << x << ", " << y;
            }
        }
    }
    chart({prices(40000, 40000, 40000, 1), prices(40000, 40000, 40000, 1)});
    EXPECT_EQ(t.program.chart.axisMin, 30000.0f);
    EXPECT_EQ(t.program.chart.axisMax, 50000.0f);
}

}  // namespace
}  // namespace zorbelix
