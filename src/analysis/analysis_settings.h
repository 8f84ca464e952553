#pragma once
// The two settings every chart reads; reset on each entry to the analysis menu.

#include <cstdint>

namespace zorbelix {

struct AnalysisSettings {
    std::int16_t periodsToPlot = 0;        // how many of the newest records a chart covers
    std::int16_t movingAverageLength = 1;  // 1: no moving-average line; at most 650
};

}  // namespace zorbelix
