#pragma once
// The settings every chart reads: the two of the analysis menu, reset on each entry to it,
// and the value scale chosen at start (--scale), kept.

#include <cstdint>
#include <optional>
#include <string_view>

#include "chart/fitted_scale.h"
#include "storage/stock_table.h"

namespace zorbelix {

// The moving average can span at most half of the table's slots: 650 periods.
inline constexpr float longestMovingAverage = static_cast<float>(lastSlot) * 0.5f;

// "classic" or "fit" (exactly), as --scale names the value scale; anything else nullopt,
// for the option parsers to refuse.
inline std::optional<ScaleStyle> scaleStyleNamed(std::string_view name) {
    if (name == "classic") return ScaleStyle::Classic;
    if (name == "fit") return ScaleStyle::Fit;
    return std::nullopt;
}

struct AnalysisSettings {
    std::int16_t periodsToPlot = 0;               // how many of the newest records a chart covers
    std::int16_t movingAverageLength = 1;         // 1: no moving-average line; at most 650
    ScaleStyle scaleStyle = ScaleStyle::Classic;  // --scale fit: chart/fitted_scale.h
};

}  // namespace zorbelix
