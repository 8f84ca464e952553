/*
 * Tests the composite chart. Its input holds the newest periodsToPlot records oldest first, with
 * their dates. A moving average of the high-low midpoints is drawn on the price scale. Extreme or
 * infinite prices are scaled without drawing outside the plot area. runCompositeAnalysis draws,
 * waits for a key and leaves THINKING on the text screen, or shows a message when there are fewer
 * than two records. The fixture's chart() keeps both the input and the scale that drawing
 * returned, so a test can check either.
 */
#include "analysis/composite_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "analysis/analysis_fixture.h"
#include "support/screen_dump.h"

namespace zorbelix {
namespace {

using testing::ChartSnapshots;
using testing::loadRecords;
using testing::prices;
using testing::screenRows;
using testing::TestAnalysis;

class CompositeAnalysis : public ::testing::Test {
  protected:
    // The file in use gives the name that starts every chart title.
    CompositeAnalysis() { t.useFile("B:XYZ"); }
    void chart(const std::vector<StockRecord>& records, int length = 1) {
        loadRecords(t.table, records);
        // The periods equal the record count, so the whole table is charted.
        t.settings.periodsToPlot = static_cast<std::int16_t>(records.size());
        t.settings.movingAverageLength = static_cast<std::int16_t>(length);
        input = compositeChartInput(t.table, "B:XYZ", t.settings);
        scale = drawCompositeAnalysis(t.screen, input, length);
    }

    TestAnalysis t;
    CompositeChartInput input;
    CompositeScale scale;
};

TEST_F(CompositeAnalysis, TheInputIsTheNewestPeriodsOldestFirst) {
    // Record fields in order are month, day, year, volume, high, low, last and change.
    loadRecords(t.table, {{1, 2, 84, 100, 12, 10, 11, 0},
                          {1, 3, 84, 200, 13, 11, 12, 0},
                          {2, 4, 85, 300, 14, 12, 13, 0}});
    // Two periods take the middle and newest records: period 0 is the 13-high record dated day 3,
    // and period 1 is the newest, month 2 of year 85.
    t.settings = {2, 1};
    input = compositeChartInput(t.table, "B:XYZ", t.settings);
    EXPECT_EQ(input.chartTitle, "B:XYZ COMPOSITE ANALYSIS");
    EXPECT_EQ(input.axisCaption, "PRICE");
    ASSERT_EQ(input.periods(), 2u);
    ASSERT_EQ(input.dates.size(), 2u);
    EXPECT_EQ(input.period(0).high, 13.0f);
    EXPECT_EQ(input.period(1).low, 12.0f);
    EXPECT_EQ(input.period(1).last, 13.0f);
    EXPECT_EQ(input.period(1).volume, 300.0f);
    EXPECT_EQ(input.dates.day[0], 3);
    EXPECT_EQ(input.dates.month[1], 2);
    EXPECT_EQ(input.dates.year[1], 85);
}

TEST_F(CompositeAnalysis, MovingAverageOfTheMidpointsOnThePriceScale) {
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
        // Length 1 draws no average line, so both points on the line stay unlit.
        EXPECT_EQ(t.screen.point(130, 112), c.drawn);
        EXPECT_EQ(t.screen.point(490, 102), c.drawn);
    }
    // The line is computed without drawing. Its last value, (45 + 48.5 + 55) / 3 = 49.5, averages
    // all three midpoints.
    const std::vector<float> line = midpointAverageLine(input, 3);
    ASSERT_EQ(line.size(), 3u);
    EXPECT_EQ(line[0], 45.0f);
    EXPECT_EQ(line[2], (45.0f + 48.5f + 55.0f) / 3.0f);
}

TEST_F(CompositeAnalysis, PricesBeyondTheRoundingRangeAreScaledUnrounded) {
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
        // Drawing must not throw for a flat 40000 or −40000, for highs and lows of ±1e30, or for
        // an infinite high.
        ASSERT_NO_THROW(chart(c.records, 2));
        EXPECT_TRUE(std::isfinite(scale.price.axisMax - scale.price.axisMin));
        EXPECT_GT(scale.price.axisMax, scale.price.axisMin);
        // Every pixel outside x 70 to 550 and y 12 to 186 must stay unlit, so no case draws beyond
        // the plot area.
        for (int y = 0; y < Screen::height; ++y) {
            for (int x = 0; x < Screen::width; ++x) {
                if (x >= 70 && x <= 550 && y >= 12 && y <= 186) continue;
                ASSERT_FALSE(t.screen.point(x, y)) << x << ", " << y;
            }
        }
    }
    // A flat 40000 at length 1 gets an axis 10000 below and 10000 above the price.
    chart({prices(40000, 40000, 40000, 1), prices(40000, 40000, 40000, 1)});
    EXPECT_EQ(scale.price.axisMin, 30000.0f);
    EXPECT_EQ(scale.price.axisMax, 50000.0f);
}

TEST_F(CompositeAnalysis, F7DrawsTheChartOfTheHistoryThenWaits) {
    ChartSnapshots snapshots(t);
    loadRecords(t.table,
                {prices(50, 40, 45, 300), prices(55, 42, 50, 600), prices(60, 50, 58, 900)});
    // Three periods with length 3 give the same chart and midpoint average traced in the midpoint
    // case.
    t.settings = {3, 3};
    t.keys.type(" ");
    runCompositeAnalysis(t.machine, t.history(), t.settings);
    ASSERT_EQ(snapshots.charts().size(), 1u);
    // The history's window with its moving average (see the midpoint case above).
    EXPECT_EQ(screenRows(snapshots.last(), 1, 1),
              std::string(27, ' ') + "B:XYZ COMPOSITE ANALYSIS");
    EXPECT_TRUE(snapshots.last().point(130, 112));
    EXPECT_TRUE(snapshots.last().point(490, 102));
    // After the key, the screen is back in text mode with THINKING centred on row 12, and the one
    // space has been used.
    EXPECT_EQ(t.screen.mode(), DisplayMode::Text);
    EXPECT_EQ(screenRows(t.screen, 12, 12), std::string(29, ' ') + "THINKING -- THINKING");
    EXPECT_TRUE(t.keys.empty());
}

TEST_F(CompositeAnalysis, FewerThanTwoRecordsGiveAMessageInsteadOfAChart) {
    ChartSnapshots snapshots(t);
    loadRecords(t.table, {prices(1, 1, 1, 1)});
    t.settings = {1, 1};
    t.keys.type(" ");
    runCompositeAnalysis(t.machine, t.history(), t.settings);
    // No graphics screen was ever read from, so no chart was drawn; the space dismissed the
    // message.
    EXPECT_TRUE(snapshots.charts().empty());
    EXPECT_EQ(screenRows(t.screen, 12, 12),
              std::string(18, ' ') + "A CHART NEEDS AT LEAST 2 RECORDS IN MEMORY");
    EXPECT_TRUE(t.keys.empty());
}

}  // namespace
}  // namespace zorbelix
