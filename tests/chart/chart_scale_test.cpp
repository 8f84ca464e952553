/*
 * Tests the chart scale arithmetic. seriesChartScale widens the value range by a quarter of each
 * bound and rounds outwards to multiples of five; widenScale and roundScaleToFives are those two
 * steps on their own. compositePriceScale and compositeVolumeScale derive the composite chart's
 * ranges. valueToY, periodStep, periodToX, volumeBarHeight and roundIntoRange map values onto plot
 * points. The tables pin worked examples, the ±32760 bound beyond which rounding stops, and
 * non-finite input that must still give a finite, non-empty scale.
 */
#include "chart/chart_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "chart/chart_layout.h"

namespace zorbelix {
namespace {

// Used to check that non-finite values never leak into a scale or a point.
constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();

TEST(SeriesChartScale, WidensByAQuarterAndRoundsOutwardsToFives) {
    const struct Case {
        const char* name;
        std::vector<float> values;
        ChartScale scale;
    } cases[] = {
        {"ten periods at 100", std::vector<float>(10, 100.0f), {75, 130}},
        {"all zero: max raised by 5 then rounded", {0, 0, 0}, {-5, 10}},
        {"10 to 20", {10, 15, 20}, {5, 30}},
        {"-20 to -10: max -7.5 rounds to -5, raised to 5", {-20, -15, -10}, {-30, 5}},
        {"1 and 8", {1, 8}, {0, 15}},
        {"order does not matter", {8, 1}, {0, 15}},
        {"widened max 32760 is still rounded", {20000, 26208}, {15000, 32765}},
        {"widened max beyond 32760: neither bound rounded", {20000, 26209}, {15000, 32761.25f}},
        {"both beyond the range", {40000, 50000}, {30000, 62500}},
        {"min beyond the range: only max rounded, then raised to 5", {-50000, -40000}, {-62500, 5}},
    };
    // A widened max above 32760 leaves both bounds unrounded. A min below -32760 leaves only the
    // min unrounded. A max at or below zero after rounding ends up as 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(seriesChartScale(c.values), c.scale);
    }
}

TEST(SeriesChartScale, RoundingStepsOfTheWorkedExamples) {
    const struct Case {
        ChartScale widened;
        ChartScale rounded;
    } cases[] = {
        {{0, 10}, {-5, 15}},   // max: (10 + 2.5) / 5 = 2.5 -> 3; min: -0.5 -> -1
        {{15, 20}, {15, 25}},  // min: 12.5 / 5 = 2.5 -> 3 -> 15
        {{7.5f, 16.25f}, {5, 20}},
        {{-32760, 32760}, {-32765, 32765}},
        {{-32761, 100}, {-32761, 105}},
    };
    // Rounding is half away from zero after moving each bound 2.5 outwards. A bound that is
    // already a multiple of five can still grow, as 20 becomes 25.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.widened.axisMin) + " .. " +
                     std::to_string(c.widened.axisMax));
        EXPECT_EQ(roundScaleToFives(c.widened), c.rounded);
    }
}

// Each bound moves away from zero by a quarter of its own size. A negative max therefore rises
// towards zero (-10 becomes -7.5), and zero does not move.
TEST(SeriesChartScale, WideningMovesEachBoundOutByAQuarterOfItself) {
    const struct Case {
        ChartScale range;
        ChartScale widened;
    } cases[] = {
        {{100, 100}, {75, 125}},
        {{-20, -10}, {-25, -7.5f}},
        {{0, 0}, {0, 0}},
        {{-8, 8}, {-10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.range.axisMin) + " .. " + std::to_string(c.range.axisMax));
        EXPECT_EQ(widenScale(c.range), c.widened);
    }
}

// Only finiteness and a positive span are required here, not particular bounds.
TEST(SeriesChartScale, ExtremeValuesKeepAFiniteSpan) {
    const struct Case {
        const char* name;
        std::vector<float> values;
    } cases[] = {
        {"near the largest real", {3e38f, -3e38f}}, {"infinite high", {infinity, 0}},
        {"infinite low", {-infinity, 1}},           {"all infinite", {infinity, infinity}},
        {"not a number first", {notANumber, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChartScale scale = seriesChartScale(c.values);
        EXPECT_TRUE(std::isfinite(scale.axisMin));
        EXPECT_TRUE(std::isfinite(scale.axisMax));
        EXPECT_TRUE(std::isfinite(scale.axisMax - scale.axisMin));
        EXPECT_GT(scale.axisMax, scale.axisMin);
    }
}

// The tables are consistent with the min times 0.75 and the max times 1.25, then rounding to
// fives. For 10..13 that gives 7.5..16.25, which becomes 5..20. For 40..60 it gives 30..75, and 75
// rounds up to 80. Unlike the series scale, a widened max of 32761.25 is still rounded. A widened
// max of 32770 would round to 32775, so it is left as is.
TEST(CompositePriceScale, WorkedExamples) {
    const struct Case {
        const char* name;
        ChartScale range;
        ChartScale scale;
    } cases[] = {
        {"two periods, prices 10 to 13", {10, 13}, {5, 20}},
        {"three periods, prices 40 to 60", {40, 60}, {30, 80}},
        {"equal prices of 10", {10, 10}, {5, 15}},
        {"all zero: min = max - max x 0.1 stays 0", {0, 0}, {-5, 5}},
        {"negative prices", {-20, -10}, {-30, 5}},
        {"widened max 32760 still rounded", {26208, 26208}, {19655, 32765}},
        {"no range test: widened max 32761.25 rounds to 32765", {26209, 26209}, {19655, 32765}},
        {"no range test: widened min -32763.75 rounds to -32765", {-26211, 10}, {-32765, 15}},
        {"widened max 32770 would overflow: unrounded, min still rounded",
         {26216, 26216},
         {19660, 32770}},
        {"beyond 32760: scaled without rounding instead of overflowing",
         {40000, 40000},
         {30000, 50000}},
        {"far beyond", {1e9f, 2e9f}, {7.5e8f, 2.5e9f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(compositePriceScale(c.range), c.scale);
    }
}

// The smallest volume is multiplied by 0.75, so a negative smallest moves towards zero (-100 gives
// -75) and can end above the largest. The largest is kept, except that all-zero volumes get 0.1.
TEST(CompositeVolumeScale, MinimumLosesAQuarterAndZeroVolumesGetATenth) {
    const struct Case {
        const char* name;
        float smallest, largest;
        float volumeMin, volumeMax;
    } cases[] = {
        {"1000 and 2000", 1000, 2000, 750, 2000},
        {"300 to 900", 300, 900, 225, 900},
        {"all 500", 500, 500, 375, 500},
        {"all zero", 0, 0, 0, 0.1f},
        {"negative smallest: still loses a quarter of itself", -100, 0, -75, 0},
        {"all negative", -100, -100, -75, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VolumeScale scale = compositeVolumeScale(c.smallest, c.largest);
        EXPECT_EQ(scale.volumeMin, c.volumeMin);
        EXPECT_EQ(scale.volumeMax, c.volumeMax);
    }
}

// The tables are consistent with y = plotBottom - (value - axisMin) / span * plotHeight, then
// rounding. For example, the series plot has bottom 171 and height 159, so 100 on 75..130 gives
// 171 - 25/55 * 159 = 98.73, which becomes 99. The composite plot has bottom 156 and height 144,
// so 11 on 5..20 gives 98.4, which becomes 98.
TEST(ValueToY, MinimumAtTheBottomMaximumAtTheTopRoundedHalfAway) {
    const ChartLayout series = seriesLayout();
    const ChartLayout composite = compositeLayout();
    const struct Case {
        const char* name;
        const ChartLayout& layout;
        ChartScale scale;
        float value;
        int y;
    } cases[] = {
        {"100 on 75..130: 98.73", series, {75, 130}, 100, 99},
        {"0 on -5..10: 118 exactly", series, {-5, 10}, 0, 118},
        {"axisMin at plotBottom", series, {75, 130}, 75, 171},
        {"axisMax at plotTop", series, {75, 130}, 130, 12},
        {"3 on 0..20: 147.15", series, {0, 20}, 3, 147},
        {"12 on 0..20: 75.6", series, {0, 20}, 12, 76},
        {"composite last 11 on 5..20: 98.4", composite, {5, 20}, 11, 98},
        {"composite high 12: 88.8", composite, {5, 20}, 12, 89},
        {"composite low 10: 108", composite, {5, 20}, 10, 108},
        {"composite high 13: 79.2", composite, {5, 20}, 13, 79},
        {"composite 45 on 30..80: 112.8", composite, {30, 80}, 45, 113},
        {"composite 10 on 5..15: 84", composite, {5, 15}, 10, 84},
        {"far above the scale: held at the top", series, {75, 130}, 1e30f, 12},
        {"far below the scale: held at the bottom", series, {75, 130}, -1e30f, 171},
        {"infinite: held at the top", series, {75, 130}, infinity, 12},
        {"no span: the bottom", series, {5, 5}, 5, 171},
    };
    // Out-of-range and infinite values are held within 12..171. A scale with no span puts every
    // value at the bottom.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(valueToY(c.layout, c.scale, c.value), c.y);
    }
}

// The step is plotWidth divided by the number of intervals, and x = 70 + k * step, rounded. With
// four periods the step is 480 / 3 = 160, giving 70, 230, 390 and 550. With 1300 periods the step
// is 480 / 1299.
TEST(PeriodToX, OldestAtPlotLeftNewestAtPlotRight) {
    const ChartLayout layout = seriesLayout();
    const struct Case {
        int periods;
        int k;
        int x;
    } cases[] = {
        {2, 0, 70},    {2, 1, 550},       {4, 0, 70},  {4, 1, 230},
        {4, 2, 390},   {4, 3, 550},       {3, 1, 310}, {1300, 1, 70},  // 70.3695
        {1300, 2, 71}, {1300, 1299, 550},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("n = " + std::to_string(c.periods) + ", k = " + std::to_string(c.k));
        EXPECT_EQ(periodToX(layout, c.k, periodStep(layout, c.periods - 1)), c.x);
    }
}

// Zero or negative intervals give a step of 0, so every period sits at x = 70.
TEST(PeriodToX, NoIntervalGivesNoStep) {
    const ChartLayout layout = seriesLayout();
    EXPECT_EQ(periodStep(layout, 0), 0.0f);
    EXPECT_EQ(periodStep(layout, -3), 0.0f);
    EXPECT_EQ(periodToX(layout, 0, periodStep(layout, 0)), 70);
}

// The bar is volume / volumeMax times the 30-point volume panel, rounded. For example, 600 of 900
// gives 20. A negative result, or a volumeMax of zero or less, gives 0.
TEST(VolumeBarHeight, ThirtyPointsForTheLargestNothingBelowTheFrame) {
    const ChartLayout layout = compositeLayout();
    const struct Case {
        const char* name;
        float volume, volumeMax;
        int height;
    } cases[] = {
        {"half the largest", 1000, 2000, 15},
        {"the largest", 2000, 2000, 30},
        {"a third", 300, 900, 10},
        {"two thirds", 600, 900, 20},
        {"zero volume", 0, 2000, 0},
        {"all zero: volumeMax 0.1", 0, 0.1f, 0},
        {"negative volume: no bar below the frame", -500, 2000, 0},
        {"no positive volume: volumeMax 0, no division", 100, 0, 0},
        {"no positive volume: volumeMax negative", -300, -100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(volumeBarHeight(layout, c.volume, c.volumeMax), c.height);
    }
}

// Infinity is held at the highest value and NaN falls to the lowest.
TEST(RoundIntoRange, HalvesAwayFromZeroHeldWithinTheRange) {
    const struct Case {
        float value;
        int lowest, highest;
        int result;
    } cases[] = {
        {91.5f, -100, 100, 92},   {27.5f, -100, 100, 28},    {-0.5f, -100, 100, -1},
        {-2.5f, -100, 100, -3},   {1e9f, 0, 199, 199},       {-1e9f, 0, 199, 0},
        {infinity, 12, 171, 171}, {notANumber, 12, 171, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(roundIntoRange(c.value, c.lowest, c.highest), c.result);
    }
}

}  // namespace
}  // namespace zorbelix
