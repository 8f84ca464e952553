#pragma once
// Value-to-point arithmetic of the charts, apart from any drawing so that every rule can
// be checked on its own. Everything is single precision, evaluated in the order written
// here (a different order rounds differently and moves points); "round" takes a half
// away from zero (91.5 -> 92, -0.5 -> -1).
//
//   ten values of 100:  seriesChartScale -> 75 .. 130;  valueToY(series, {75, 130}, 100) -> 99
//   all values zero:    seriesChartScale -> -5 .. 10;   valueToY(..., 0) -> 118
//   composite prices 10 .. 13:  compositePriceScale({10, 13}) -> 5 .. 20

#include <cstdint>
#include <span>

#include "chart/chart_layout.h"

namespace zorbelix {

struct ChartScale {
    float axisMin = 0;  // drawn at plotBottom
    float axisMax = 0;  // drawn at plotTop

    bool operator==(const ChartScale&) const = default;
};

// A widened bound is held within +-largestAxisBound (an infinite one too, a NaN becomes
// 0), so that axisMax - axisMin and the label step stay finite. Ordinary prices and
// volumes never come near it.
inline constexpr float largestAxisBound = 1e38f;

// Bounds are only rounded to multiples of 5 within this range: beyond it 5 x q would not
// fit a 16-bit integer.
inline constexpr float largestRoundedBound = 32760.0f;

// The smallest and largest of `values` (not empty); the first entry starts both.
ChartScale valueRange(std::span<const float> values);

// Each bound moves outwards by a quarter of its own size, in this order: a positive
// minimum loses a quarter, a positive maximum gains one, a negative minimum gains one
// (downwards), a negative maximum loses one; zero stays zero. Then held as above.
ChartScale widenScale(ChartScale scale);

// The maximum, if within +-32760, becomes 5 x round((max + 2.5) / 5); then the minimum,
// if the maximum was rounded and the minimum is within +-32760 too, becomes
// 5 x round((min - 2.5) / 5). A widened maximum of 10 becomes 15, a minimum of 0 -5, a
// minimum of 15 stays 15.
ChartScale roundScaleToFives(ChartScale scale);

// The series chart's scale: range, widening, equal bounds get axisMax = axisMin + 5,
// rounding to fives, and a maximum below 5 raised to 5.
ChartScale seriesChartScale(std::span<const float> values);

// The composite chart's price scale from the range of the window's high, low and last
// prices: widening, equal bounds get axisMin = axisMax - axisMax x 0.1, rounding to fives
// of both bounds without the series chart's range test (a widened maximum of 32761.25
// still becomes 32765), and a maximum below 5 raised to 5. A bound whose 5 x q would not
// fit a 16-bit integer (beyond about +-32765) is left unrounded instead of overflowing;
// the other bound is still rounded, outwards, so the scale keeps every price inside.
ChartScale compositePriceScale(ChartScale priceRange);

struct VolumeScale {
    float volumeMax = 0;  // the bars rise from 0 to this
    float volumeMin = 0;  // only written as the lower label
};

// From the smallest and largest volume of the window: volumeMin loses a quarter of
// itself; equal bounds get volumeMin = volumeMax - volumeMax x 0.1; both zero gives
// volumeMax = 0.1. 1000 .. 2000 gives 750 .. 2000; all 500 gives 375 .. 500.
VolumeScale compositeVolumeScale(float smallestVolume, float largestVolume);

// round(value) held within lowest .. highest; NaN gives lowest. Used for every point, so
// that extreme values land on the edge instead of overflowing a 16-bit coordinate.
std::int16_t roundIntoRange(float value, int lowest, int highest);

// y = round(plotBottom - (plotHeight x (value - axisMin)) / (axisMax - axisMin)), held
// within plotTop .. plotBottom (a value inside the scale is never moved by that); a
// scale without span puts every value at plotBottom.
std::int16_t valueToY(const ChartLayout& layout, ChartScale scale, float value);

// The horizontal step between periods: plotWidth / intervals (480 / (n - 1)); 0 when
// there is no interval, so that a single period stands at plotLeft.
float periodStep(const ChartLayout& layout, int intervals);

// x = round(plotLeft + k x xStep), held within plotLeft .. plotRight.
std::int16_t periodToX(const ChartLayout& layout, int k, float xStep);

// The height in points of a volume bar: round((volume x volumePanelHeight) / volumeMax),
// held within 0 .. volumePanelHeight. A negative volume, or a window with no positive
// volume (volumeMax not above 0), gives 0: a single point on the bottom of the frame,
// never a bar below it or a division by zero.
std::int16_t volumeBarHeight(const ChartLayout& layout, float volume, float volumeMax);

}  // namespace zorbelix
