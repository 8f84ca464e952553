/*
 * Turns value ranges into axis bounds and maps values, periods and volumes to screen points. Every
 * point is held inside its plot before it becomes a 16-bit coordinate. The scale builders chain
 * valueRange, widenScale and the five-rounding helpers. The mapping functions all end in
 * roundIntoRange.
 */
#include "chart/chart_scale.h"

#include <algorithm>
#include <cmath>

#include "platform/number_text.h"

namespace zorbelix {

namespace {

float holdBound(float bound) {
    // NaN is tested first because std::clamp compares false against NaN and would hand it back
    // unchanged; infinities clamp to +-1e38.
    if (std::isnan(bound)) return 0.0f;
    return std::clamp(bound, -largestAxisBound, largestAxisBound);
}

bool roundable(float bound) {
    // A NaN bound fails both comparisons, so it is never rounded.
    return bound >= -largestRoundedBound && bound <= largestRoundedBound;
}

// Whether q = round(numerator / 5) and 5 x q both fit a 16-bit integer.
bool fitsFiveTimesRounded(float numerator) {
    if (!std::isfinite(numerator)) return false;
    // Computed in double so that 5 x q cannot overflow while being tested: 32766 + 2.5 gives q =
    // round(6553.7) = 6554 and 5 x q = 32770, too large.
    const double fiveQ = 5.0 * roundHalfAway(numerator / 5.0f);
    return fiveQ >= -32768.0 && fiveQ <= 32767.0;
}

// 5 x round(numerator / 5) as 16-bit integers, back to a real.
float fiveTimesRounded(float numerator) {
    // Callers check the bound first (roundable or fitsFiveTimesRounded), since q and 5 x q are
    // computed as 16-bit integers.
    const std::int16_t q = roundToInteger(numerator / 5.0f);
    return static_cast<float>(static_cast<std::int16_t>(5 * q));
}

}  // namespace

ChartScale valueRange(std::span<const float> values) {
    // Seeding both bounds with the first entry makes a single value give equal bounds; front()
    // requires a non-empty span.
    ChartScale range{values.front(), values.front()};
    for (const float value : values) {
        if (value > range.axisMax) range.axisMax = value;
        if (value < range.axisMin) range.axisMin = value;
    }
    return range;
}

ChartScale widenScale(ChartScale scale) {
    float& axisMin = scale.axisMin;
    float& axisMax = scale.axisMax;
    // Widening never changes a sign, so at most one branch applies to each bound: 100 .. 100
    // becomes 75 .. 125, and -100 .. -100 becomes -125 .. -75.
    if (axisMin > 0) axisMin = axisMin - axisMin * 0.25f;
    if (axisMax > 0) axisMax = axisMax * 0.25f + axisMax;
    if (axisMin < 0) axisMin = axisMin * 0.25f + axisMin;
    if (axisMax < 0) axisMax = axisMax - axisMax * 0.25f;
    return {holdBound(axisMin), holdBound(axisMax)};
}

ChartScale roundScaleToFives(ChartScale scale) {
    if (!roundable(scale.axisMax)) return scale;
    scale.axisMax = fiveTimesRounded(scale.axisMax + 2.5f);
    if (roundable(scale.axisMin)) scale.axisMin = fiveTimesRounded(scale.axisMin - 2.5f);
    return scale;
}

ChartScale seriesChartScale(std::span<const float> values) {
    ChartScale scale = widenScale(valueRange(values));
    // Equal bounds survive widening only when both are zero or held at the same limit. 0 .. 0
    // becomes 0 .. 5 here and then rounds to -5 .. 10.
    if (scale.axisMin == scale.axisMax) scale.axisMax = scale.axisMin + 5.0f;
    scale = roundScaleToFives(scale);
    // An all-negative series can round to a maximum below 5: -100 widens to -75, which rounds to
    // -75 and is lifted to 5.
    if (scale.axisMax < 5.0f) scale.axisMax = 5.0f;
    return scale;
}

ChartScale compositePriceScale(ChartScale priceRange) {
    ChartScale scale = widenScale(priceRange);
    // With widened bounds of 0 .. 0 this leaves axisMin at 0; rounding then gives -5 .. 5.
    if (scale.axisMin == scale.axisMax) scale.axisMin = scale.axisMax - scale.axisMax * 0.1f;
    // The test runs on exactly the value that fiveTimesRounded then stores, so that bound is
    // either rounded in full or left as it is.
    if (fitsFiveTimesRounded(scale.axisMax + 2.5f)) {
        scale.axisMax = fiveTimesRounded(scale.axisMax + 2.5f);
    }
    if (fitsFiveTimesRounded(scale.axisMin - 2.5f)) {
        scale.axisMin = fiveTimesRounded(scale.axisMin - 2.5f);
    }
    if (scale.axisMax < 5.0f) scale.axisMax = 5.0f;
    return scale;
}

VolumeScale compositeVolumeScale(float smallestVolume, float largestVolume) {
    VolumeScale scale{largestVolume, smallestVolume};
    scale.volumeMin = scale.volumeMin - scale.volumeMin * 0.25f;
    if (scale.volumeMax == scale.volumeMin) {
        scale.volumeMin = scale.volumeMax - scale.volumeMax * 0.1f;
    }
    if (scale.volumeMin == 0 && scale.volumeMax == 0) scale.volumeMax = 0.1f;
    return scale;
}

std::int16_t roundIntoRange(float value, int lowest, int highest) {
    if (std::isnan(value)) return static_cast<std::int16_t>(lowest);
    // Rounding and clamping are done in double, so a value far beyond the int16 range is clamped
    // before the narrowing cast.
    const double rounded = roundHalfAway(value);
    return static_cast<std::int16_t>(
        std::clamp(rounded, static_cast<double>(lowest), static_cast<double>(highest)));
}

std::int16_t valueToY(const ChartLayout& layout, ChartScale scale, float value) {
    const float span = scale.axisMax - scale.axisMin;
    if (!(span != 0.0f)) return layout.plotBottom();
    // A value above axisMax gives y above plotTop and is held at plotTop; a NaN y goes to
    // `lowest`, here plotTop.
    const float y = static_cast<float>(layout.plotBottom()) -
                    (static_cast<float>(layout.plotHeight()) * (value - scale.axisMin)) / span;
    return roundIntoRange(y, layout.plotTop, layout.plotBottom());
}

float periodStep(const ChartLayout& layout, int intervals) {
    // intervals is 0 for a single period, so its step is 0.
    if (intervals < 1) return 0.0f;
    return static_cast<float>(layout.plotWidth()) / static_cast<float>(intervals);
}

std::int16_t periodToX(const ChartLayout& layout, int k, float xStep) {
    // With two periods xStep is 480, so k = 1 lands on 70 + 480 = 550, the right edge.
    const float x = static_cast<float>(layout.plotLeft) + static_cast<float>(k) * xStep;
    return roundIntoRange(x, layout.plotLeft, layout.plotRight);
}

std::int16_t volumeBarHeight(const ChartLayout& layout, float volume, float volumeMax) {
    // Written as a negated comparison, so a NaN volumeMax also returns 0: 1000 of 2000 in a
    // 30-point panel gives 15.
    if (!(volumeMax > 0.0f)) return 0;
    const float height = (volume * static_cast<float>(layout.volumePanelHeight)) / volumeMax;
    return roundIntoRange(height, 0, layout.volumePanelHeight);
}

}  // namespace zorbelix
