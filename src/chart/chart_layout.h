#pragma once
// The two fixed chart layouts: fourteen numbers that every drawing step reads instead of
// fixed positions. Points (x, y) for the plot edges, text rows and columns (from 1) for
// labels.
//
//   series chart:    plot area (70, 12)-(550, 171); date labels on row 23 from column 5;
//                    value labels from row 22 up, column 70.
//   composite chart: price panel (70, 12)-(550, 156), volume panel down to y = 186; date
//                    labels on row 25 from column 6; price labels from row 20 up; volume
//                    labels on rows 21-23.

#include <cstdint>

namespace zorbelix {

struct ChartLayout {
    std::int16_t plotTop = 0;
    std::int16_t bottomMargin = 0;
    std::int16_t plotRight = 0;
    std::int16_t plotLeft = 0;
    std::int16_t baseY = 0;
    std::int16_t volumePanelHeight = 0;
    std::int16_t titleRow = 0;
    std::int16_t subtitleRow = 0;
    std::int16_t captionColumn = 0;
    std::int16_t dateLabelRow = 0;
    std::int16_t valueLabelColumn = 0;
    std::int16_t firstDateLabelColumn = 0;
    std::int16_t lowestValueLabelRow = 0;
    std::int16_t volumeLabelRow = 0;

    std::int16_t plotBottom() const { return static_cast<std::int16_t>(baseY - bottomMargin); }
    std::int16_t plotHeight() const { return static_cast<std::int16_t>(plotBottom() - plotTop); }
    std::int16_t plotWidth() const { return static_cast<std::int16_t>(plotRight - plotLeft); }
};

ChartLayout seriesLayout();  // volumeLabelRow 0: the series chart has no volume labels
ChartLayout compositeLayout();

}  // namespace zorbelix
