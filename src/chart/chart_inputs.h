#pragma once
// What the chart renderer reads and leaves behind: its input values and texts, the
// current layout and the scale. One object for the whole program.

#include <array>
#include <cstdint>
#include <string>

namespace zorbelix {

// Fourteen numbers that every drawing step reads instead of fixed positions. Points
// (x, y) for the plot edges, text rows and columns (from 1) for labels.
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

struct ChartInputs {
    std::array<float, 1401> plotValues{};  // entries 0..plotLastIndex, oldest first
    std::int16_t plotLastIndex = 0;
    std::string chartTitle;
    std::string chartSubtitle;
    std::string axisCaption;
    ChartLayout layout;
    // The scale the last chart computed; a second line is drawn on it.
    float axisMin = 0;
    float axisMax = 0;
    // The composite chart's volume scale: bars rise from zero to volumeMax; volumeMin is
    // only written as the lower volume label.
    float volumeMax = 0;
    float volumeMin = 0;
};

}  // namespace zorbelix
