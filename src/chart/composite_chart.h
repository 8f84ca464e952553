#pragma once
// The composite chart: for each period a bar from its high to its low price, the closing
// prices as steps, and the volume as bars in a panel of 30 points under the prices.
//
// Composite layout: price panel (70, 12)-(550, 156), volume panel (70, 156)-(550, 186),
// one frame round both. Price labels through "####.##" on rows 20, 18, ..., 2 from column
// 70; "VOLUME" on row 22, the largest volume on row 21 and three quarters of the smallest
// on row 23, from column 1; date labels on row 25.
//
//   (12, 10, 11, 1000), (13, 11, 12.5, 2000) as (high, low, last, volume): scale 5..20;
//   bars (70, 89)-(70, 108) and (550, 79)-(550, 98); closing step (70, 98)-(550, 98);
//   volume bars (70, 186)-(70, 171) and (550, 186)-(550, 156); labels 2000 and 750.

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>

#include "chart/chart_layout.h"
#include "chart/chart_scale.h"
#include "chart/date_labels.h"
#include "chart/fitted_scale.h"

namespace zorbelix {

class Screen;

// What one period shows.
struct CompositePeriod {
    float high = 0;
    float low = 0;
    float last = 0;    // closing price
    float volume = 0;  // in hundreds
};

// The periods as columns, oldest first (the way the history table keeps them); periods
// are counted by the shortest price or volume column.
struct CompositeChartInput {
    std::span<const float> high;
    std::span<const float> low;
    std::span<const float> last;
    std::span<const float> volume;
    PeriodDates dates;
    std::string chartTitle;
    std::string axisCaption;
    ScaleStyle scaleStyle = ScaleStyle::Classic;  // of the price axis (chart/fitted_scale.h)

    std::size_t periods() const {
        return std::min({high.size(), low.size(), last.size(), volume.size()});
    }
    CompositePeriod period(std::size_t k) const { return {high[k], low[k], last[k], volume[k]}; }
};

// The scales a composite chart used: prices (a moving-average line is drawn on it) and
// volumes.
struct CompositeScale {
    ChartScale price;
    VolumeScale volumes;
};

// Where period k of the window is drawn: x = round(plotLeft + k x xStep); a bar from
// yHigh to yLow; the closing level yLast, carried across to the next period's x; a volume
// bar of volumeHeight points rising from the bottom of the frame (volumeBarHeight). The
// y values follow valueToY on the price scale.
struct CompositePeriodMarks {
    int x = 0;
    int yHigh = 0;
    int yLow = 0;
    int yLast = 0;
    int volumeHeight = 0;

    bool operator==(const CompositePeriodMarks&) const = default;
};

CompositePeriodMarks compositePeriodMarks(const ChartLayout& layout, ChartScale scale,
                                          float volumeMax, const CompositePeriod& period, int k,
                                          float xStep);

// Switches to the graphics screen, clears it and draws the whole chart in the composite
// layout (title and caption, no subtitle); returns its scales. With no period it draws
// only the frame and the vertical grid and returns zero scales.
CompositeScale drawCompositeChart(Screen& screen, const CompositeChartInput& input);

}  // namespace zorbelix
