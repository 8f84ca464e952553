#pragma once
// The two settings every chart reads; reset on each entry to the analysis menu.

#include <cstdint>

#include "storage/stock_table.h"

namespace zorbelix {

// The moving average can span at most half of the table's slots: 650 periods.
inline constexpr float longestMovingAverage = static_cast<float>(lastSlot) * 0.5f;

struct AnalysisSettings {
    std::int16_t periodsToPlot = 0;        // how many of the newest records a chart covers
    std::int16_t movingAverageLength = 1;  // 1: no moving-average line; at most 650
};

}  // namespace zorbelix
