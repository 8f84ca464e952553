/*
 * Tests the single-series charts. fillSeriesValues writes one value per table slot, with 0 where
 * there is no record: last, high, volume and change are copied, the high-low average is computed,
 * and on-balance volume is a running sum of each volume in hundreds, signed by its record's
 * change. seriesChartInput takes the newest periodsToPlot values oldest first, with a title built
 * from the file name, the series and movingAverageText. runSeriesAnalysis draws the chart and
 * waits, or shows a message when there are fewer than two records. The fixture types the
 * dismissing space before each run, and its snapshots keep every chart drawn.
 */
#include "analysis/series_analysis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/analysis_fixture.h"
#include "analysis/moving_average.h"
#include "platform/centring.h"
#include "support/screen_dump.h"

namespace zorbelix {
namespace {

using testing::ChartSnapshots;
using testing::loadRecords;
using testing::prices;
using testing::screenRows;
using testing::TestAnalysis;

// Returns the slots from firstSlot through lastSlot. Three records fill slots 1298, 1299 and 1300.
std::vector<float> slotsFrom(const SeriesValues& values, int firstSlot) {
    return {values.begin() + firstSlot, values.end()};
}

TEST(SeriesValues, OnBalanceVolumeRunsFromEachRecordsOwnChange) {
    TestAnalysis t;
    // Volumes 100, 200, 300 with changes +1, -1, +1 give 1, -1, 2.
    loadRecords(t.table,
                {prices(0, 0, 50, 100, 1), prices(0, 0, 40, 200, -1), prices(0, 0, 30, 300, 1)});
    SeriesValues values;
    fillSeriesValues(t.table, SeriesKind::OnBalanceVolume, values);
    EXPECT_EQ(slotsFrom(values, 1298), (std::vector<float>{1, -1, 2}));
    // Slots before the first record hold 0.
    EXPECT_EQ(values[0], 0.0f);
    EXPECT_EQ(values[1297], 0.0f);
}

TEST(SeriesValues, OnBalanceVolumeKeepsTheSumOnAChangeOfZero) {
    TestAnalysis t;
    loadRecords(t.table, {prices(0, 0, 10, 100, 1), prices(0, 0, 99, 5000, 0)});
    SeriesValues values;
    fillSeriesValues(t.table, SeriesKind::OnBalanceVolume, values);
    // The second record's change is 0, so its volume of 5000 adds nothing and the sum stays at 1.
    EXPECT_EQ(slotsFrom(values, 1299), (std::vector<float>{1, 1}));
}

// In a full table the sum starts from slot 0's volume whatever its change. 300 gives 3, and slot
// 1's volume of 100 with change −1 takes it to 2. The zero volumes after that keep it at 2.
TEST(SeriesValues, OnBalanceVolumeOfAFullTableStartsWithSlotZerosVolume) {
    TestAnalysis t;
    std::vector<StockRecord> records(slotCount, prices(0, 0, 0, 0, 0));
    records[0] = prices(0, 0, 0, 300, -1);  // its change does not count
    records[1] = prices(0, 0, 0, 100, -1);
    loadRecords(t.table, records);
    SeriesValues values;
    fillSeriesValues(t.table, SeriesKind::OnBalanceVolume, values);
    // Only slot 0's change is ignored: the single record in the cases below has change −0.5 and
    // its volume of 2000 counts as −20.
    EXPECT_EQ(values[0], 3.0f);
    EXPECT_EQ(values[1], 2.0f);
    EXPECT_EQ(values[lastSlot], 2.0f);
}

TEST(SeriesValues, FieldsCopiedAndTheHighLowAverage) {
    TestAnalysis t;
    loadRecords(t.table, {{1, 1, 84, 2000, 15, 10, 12, -0.5f}});
    const struct Case {
        SeriesKind kind;
        float value;
    } cases[] = {
        {SeriesKind::Last, 12},
        {SeriesKind::High, 15},
        {SeriesKind::HighLowAverage, 12.5f},
        {SeriesKind::Volume, 2000},  // in hundreds, as stored
        {SeriesKind::Change, -0.5f},
        {SeriesKind::OnBalanceVolume, -20},  // change below 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        SeriesValues values;
        // Filling with −99 first shows that the slot with no record is written as 0, not left as
        // it was.
        values.fill(-99);
        fillSeriesValues(t.table, c.kind, values);
        EXPECT_EQ(values[lastSlot], c.value);
        EXPECT_EQ(values[lastSlot - 1], 0.0f);
    }
}

TEST(SeriesTexts, MovingAverageText) {
    // Length 1 gives a single blank; longer lengths give two blanks, the number and the words.
    EXPECT_EQ(movingAverageText(1), " ");
    EXPECT_EQ(movingAverageText(5), "  5 PERIOD MOVING AVERAGE");
    EXPECT_EQ(movingAverageText(650), "  650 PERIOD MOVING AVERAGE");
}

class SeriesAnalysis : public ::testing::Test {
  protected:
    // The file name B:XYZ starts every title below.
    SeriesAnalysis() { t.useFile("B:XYZ"); }
    void useSettings(int periods, int length) {
        t.settings.periodsToPlot = static_cast<std::int16_t>(periods);
        t.settings.movingAverageLength = static_cast<std::int16_t>(length);
    }
    // The space is typed first so that the chart's wait is answered.
    void run(SeriesKind kind) {
        t.keys.type(" ");
        runSeriesAnalysis(t.machine, t.history(), t.settings, kind);
    }
    // The input of the chart `kind` for the table and settings, over `values`.
    SeriesChartInput inputOf(SeriesKind kind) {
        // Fills `values` for the kind and builds the input over them with the file's shown name
        // and the current settings.
        fillSeriesValues(t.table, kind, values);
        return seriesChartInput(t.table, t.file.shownName(), t.settings, kind, values);
    }

    TestAnalysis t;
    ChartSnapshots snapshots{t};
    SeriesValues values{};
};

TEST_F(SeriesAnalysis, TitlesSubtitlesAndCaptions) {
    loadRecords(t.table, {prices(1, 1, 1, 1), prices(2, 2, 2, 2)});
    const struct Case {
        SeriesKind kind;
        int length;
        const char* title;
        const char* subtitle;
        const char* caption;
    } cases[] = {
        {SeriesKind::Last, 5, "B:XYZ TREND OF LAST(CLOSING) PRICE  5 PERIOD MOVING AVERAGE",
         "  5 PERIOD MOVING AVERAGE", "CLOSING PRICE"},
        {SeriesKind::OnBalanceVolume, 1, "B:XYZ TREND OF ON BALANCE VOLUME ", " ",
         "ON BALANCE VOLUME"},
        {SeriesKind::High, 1, "B:XYZ TREND OF HIGH PRICE ", " ", "HIGH PRICE"},
        {SeriesKind::HighLowAverage, 1, "B:XYZ TREND OF HIGH-LOW AVERAGE PRICE ", " ",
         "HI-LO AVG PRICE"},
        {SeriesKind::Volume, 1, "B:XYZ TREND OF VOLUME ", " ", "VOLUME"},
        {SeriesKind::Change, 12, "B:XYZ TREND OF CHANGE  12 PERIOD MOVING AVERAGE",
         "  12 PERIOD MOVING AVERAGE", "CHANGE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Two periods each time; only the length changes the subtitle and title.
        useSettings(2, c.length);
        const SeriesChartInput input = inputOf(c.kind);
        EXPECT_EQ(input.chartTitle, c.title);
        EXPECT_EQ(input.chartSubtitle, c.subtitle);
        EXPECT_EQ(input.axisCaption, c.caption);
        // The chart key draws that title.
        run(c.kind);
        // Column numbers are 1-based and find is 0-based, hence the −1. The title must start where
        // centredColumn puts it.
        EXPECT_EQ(snapshots.last().rowText(1).find(c.title),
                  centredColumn(input.chartTitle.size()) - 1u);
    }
}

TEST_F(SeriesAnalysis, TheWindowIsTheNewestPeriodsOldestFirst) {
    // On-balance values 1, -1, 2; two periods chart -1 and 2, dated 2 and 3 March 85.
    loadRecords(
        t.table,
        {{3, 1, 85, 100, 0, 0, 0, 1}, {3, 2, 85, 200, 0, 0, 0, -1}, {3, 3, 85, 300, 0, 0, 0, 1}});
    useSettings(2, 1);
    const SeriesChartInput input = inputOf(SeriesKind::OnBalanceVolume);
    EXPECT_EQ(std::vector<float>(input.values.begin(), input.values.end()),
              (std::vector<float>{-1, 2}));
    ASSERT_EQ(input.dates.size(), 2u);
    EXPECT_EQ(input.dates.day[0], 2);
    EXPECT_EQ(input.dates.day[1], 3);
}

TEST_F(SeriesAnalysis, MovingAverageLineOnTheSeriesOwnScale) {
    loadRecords(t.table,
                {prices(0, 0, 3, 0), prices(0, 0, 6, 0), prices(0, 0, 9, 0), prices(0, 0, 12, 0)});
    // Scale 0..20 (3 widened to 2.25 rounds to 0, 12 widened to 15 rounds to 20); the
    // averages 3, 4, 6, 9 at x = 70, 230, 390, 550 and y = 147, 139, 123, 99.
    const struct Case {
        int length;
        bool averageDrawn;
    } cases[] = {{1, false}, {3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        useSettings(4, c.length);
        run(SeriesKind::Last);
        const Screen& chart = snapshots.last();
        // The average 4 at x 230 and 6 at x 390 sit at y 139 and 123. They are lit only with
        // length 3; length 1 draws no average line.
        EXPECT_EQ(chart.point(230, 139), c.averageDrawn);
        EXPECT_EQ(chart.point(390, 123), c.averageDrawn);
        // The series itself: 6 at (230, 123), 9 at (390, 99).
        EXPECT_TRUE(chart.point(230, 123));
        EXPECT_TRUE(chart.point(390, 99));

        Screen screen;
        // Drawing the same input onto a fresh screen returns the scale traced above for either
        // length.
        const ChartScale scale = drawSeriesWindow(screen, inputOf(SeriesKind::Last), c.length);
        EXPECT_EQ(scale.axisMin, 0.0f);
        EXPECT_EQ(scale.axisMax, 20.0f);
    }
    // The same worked example as the moving-average tests.
    const std::vector<float> values = {3, 6, 9, 12};
    EXPECT_EQ(movingAverageLine(values, 3), (std::vector<float>{3, 4, 6, 9}));
}

TEST_F(SeriesAnalysis, MovingAverageLongerThanTheWindow) {
    // Length 10 over 0, 10: the window primed with 0, so 0 and 10 / 10.
    const std::vector<float> values = {0, 10};
    EXPECT_EQ(movingAverageLine(values, 10), (std::vector<float>{0, 1}));
}

TEST_F(SeriesAnalysis, TheChartWaitsForAKeyThenThinking) {
    loadRecords(t.table, {prices(0, 0, 100, 0), prices(0, 0, 100, 0)});
    useSettings(2, 1);
    run(SeriesKind::Last);
    ASSERT_EQ(snapshots.charts().size(), 1u);
    EXPECT_EQ(screenRows(snapshots.last(), 1, 1),
              std::string(22, ' ') + "B:XYZ TREND OF LAST(CLOSING) PRICE");
    // After the key, the screen is back in text mode with THINKING on row 12, and the typed space
    // has been used.
    EXPECT_EQ(t.screen.mode(), DisplayMode::Text);
    EXPECT_EQ(screenRows(t.screen, 12, 12), std::string(29, ' ') + "THINKING -- THINKING");
    EXPECT_TRUE(t.keys.empty());
}

TEST_F(SeriesAnalysis, AFullTableChartsAllItsRecords) {
    std::vector<StockRecord> records;
    for (int k = 0; k < slotCount; ++k) {
        // Last prices cycle through 11 to 17 and changes through −1, 0 and 1, so the on-balance
        // sum rises and falls across all slots.
        records.push_back(prices(12, 10, 11 + static_cast<float>(k % 7), 100, k % 3 - 1.0f));
    }
    loadRecords(t.table, records);
    useSettings(slotCount, 650);
    // Every slot becomes one charted value when the periods equal slotCount.
    EXPECT_EQ(inputOf(SeriesKind::OnBalanceVolume).values.size(), std::size_t{slotCount});
    run(SeriesKind::OnBalanceVolume);
    // One chart, even with a full table and a 650-period average.
    EXPECT_EQ(snapshots.charts().size(), 1u);
    // The date labels name slot 0, the oldest record, and slot 1300.
    EXPECT_EQ(screenRows(snapshots.last(), 23, 23).substr(0, 13), "     1 JAN 84");
}

TEST_F(SeriesAnalysis, FewerThanTwoRecordsGiveAMessageInsteadOfAChart) {
    const struct Case {
        const char* name;
        std::vector<StockRecord> records;
    } cases[] = {
        {"an empty table", {}},
        {"a new file's placeholder record", {prices(0, 0, 0, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadRecords(t.table, c.records);
        // The periods are set to the record count, 0 or 1, as entering the menu would set them.
        useSettings(static_cast<int>(c.records.size()), 1);
        run(SeriesKind::Last);
        EXPECT_TRUE(snapshots.charts().empty());
        EXPECT_EQ(t.screen.mode(), DisplayMode::Text);
        // The message is on row 12 and the key prompt on row 14, on the text screen.
        EXPECT_EQ(screenRows(t.screen, 12, 14),
                  std::string(18, ' ') + "A CHART NEEDS AT LEAST 2 RECORDS IN MEMORY\n\n" +
                      std::string(17, ' ') + "PRESS ANY KEY TO RETURN TO THE ANALYSIS MENU");
    }
    // Each run's space was used to dismiss its message.
    EXPECT_TRUE(t.keys.empty());
}

}  // namespace
}  // namespace zorbelix
