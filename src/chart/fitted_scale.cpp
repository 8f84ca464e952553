#include "chart/fitted_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zorbelix {

namespace {

// Values are compared with the grid's multiples at this share of a step, so that a value
// a rounding error above a multiple does not take the next step.
constexpr double slack = 1e-6;

// The round steps of one decade, as multiples of its power of ten.
constexpr double roundSteps[] = {1, 2, 5};

int decimalsOf(double step) {
    const int exponent = static_cast<int>(std::floor(std::log10(step) + slack));
    return std::max(0, -exponent);
}

std::string withDecimals(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string label = text;
    // "-0", "-0.00": zero has no sign.
    if (label.starts_with('-') && label.find_first_not_of("-0.") == std::string::npos)
        label.erase(0, 1);
    return label;
}

}  // namespace

FittedScale fittedScale(ChartScale range, int intervals) {
    double low = range.axisMin;
    double high = range.axisMax;
    const bool usable = std::isfinite(low) && std::isfinite(high) && intervals > 0 &&
                        std::fabs(low) < 1e30 && std::fabs(high) < 1e30;
    if (!usable) {  // held within the largest bounds, as the classic scale holds them
        const ChartScale held = widenScale(range);
        const double step = std::max(
            (static_cast<double>(held.axisMax) - held.axisMin) / std::max(intervals, 1), 1.0);
        return {{held.axisMin, static_cast<float>(held.axisMin + step * std::max(intervals, 1))},
                step,
                0};
    }
    if (high < low) std::swap(low, high);
    if (high == low) {
        const double half = (low == 0 ? 1.0 : std::fabs(low) * 0.1) / 2;
        low -= half;
        high += half;
    }
    const double least = (high - low) / intervals;
    double decade = std::pow(10.0, std::floor(std::log10(least)));
    for (;;) {
        for (const double multiple : roundSteps) {
            const double step = multiple * decade;
            if (step < least * (1 - slack)) continue;
            const double first = std::floor(low / step + slack) * step;
            if (first + intervals * step >= high - step * slack) {
                FittedScale fitted;
                fitted.step = step;
                fitted.decimals = decimalsOf(step);
                fitted.scale = {static_cast<float>(first),
                                static_cast<float>(first + intervals * step)};
                return fitted;
            }
        }
        decade *= 10;
    }
}

std::string fittedLabel(double value, double step, int width) {
    std::string label = withDecimals(value, decimalsOf(step));
    constexpr struct {
        double size;
        char suffix;
    } units[] = {{1e3, 'K'}, {1e6, 'M'}, {1e9, 'G'}};
    for (const auto& unit : units) {
        if (static_cast<int>(label.size()) <= width) break;
        label = withDecimals(value / unit.size, decimalsOf(step / unit.size)) + unit.suffix;
    }
    if (static_cast<int>(label.size()) < width) label.insert(0, width - label.size(), ' ');
    return label;
}

}  // namespace zorbelix
