#include "chart/series_chart.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "app/program.h"
#include "chart/chart_layout.h"
#include "chart/chart_scale.h"
#include "chart/chart_text.h"
#include "chart/date_labels.h"
#include "platform/number_text.h"

namespace zorbelix {

namespace {

constexpr int maximumPlotIndex =
    static_cast<int>(std::tuple_size_v<decltype(ChartInputs::plotValues)>) - 1;

int clampedLastIndex(const ChartInputs& chart) {
    return std::clamp<int>(chart.plotLastIndex, 0, maximumPlotIndex);
}

void drawFrame(Screen& screen, const ChartLayout& layout) {
    const int left = layout.plotLeft, right = layout.plotRight;
    const int top = layout.plotTop, bottom = layout.plotBottom();
    screen.drawLine(left, top, right, top);
    screen.drawLine(right, top, right, bottom);
    screen.drawLine(right, bottom, left, bottom);
    screen.drawLine(left, bottom, left, top);
}

// Four dotted lines across the plot area, the first on its left edge, with ticks at both
// ends.
void drawVerticalGrid(Screen& screen, const ChartLayout& layout) {
    const float gridSpacing = static_cast<float>(layout.plotWidth()) * 0.25f;
    const int top = layout.plotTop, bottom = layout.plotBottom();
    for (int k = 1; k <= 4; ++k) {
        const int x = roundIntoRange(
            static_cast<float>(layout.plotLeft) + static_cast<float>(k - 1) * gridSpacing,
            layout.plotLeft, layout.plotRight);
        screen.drawLine(x, bottom - 4, x, bottom);
        screen.drawLine(x, top + 4, x, top);
        for (int y = top + 4; y <= bottom - 4; y += 5) screen.plotPoint(x, y);
    }
}

// Ten dotted lines, the first on the bottom edge, with ticks at both ends.
void drawHorizontalGrid(Screen& screen, const ChartLayout& layout) {
    const float rowSpacing = static_cast<float>(layout.plotHeight()) / 10.0f;
    const int left = layout.plotLeft, right = layout.plotRight;
    for (int k = 1; k <= 10; ++k) {
        const int y = roundIntoRange(
            static_cast<float>(layout.plotBottom()) - static_cast<float>(k - 1) * rowSpacing,
            layout.plotTop, layout.plotBottom());
        screen.drawLine(left + 4, y, left, y);
        screen.drawLine(right - 4, y, right, y);
        for (int x = left + 4; x <= right; x += 7) screen.plotPoint(x, y);
    }
}

// Eleven labels through "#####.##", from axisMin on the lowest row to axisMax two rows
// per step up.
void drawValueLabels(Screen& screen, const ChartLayout& layout, ChartScale scale) {
    const float labelStep = (scale.axisMax - scale.axisMin) / 10.0f;
    for (int k = 1; k <= 11; ++k) {
        const float value = static_cast<float>(k - 1) * labelStep + scale.axisMin;
        writeChartText(screen, layout.lowestValueLabelRow - 2 * (k - 1), layout.valueLabelColumn,
                       maskText("#####.##", value));
    }
}

void drawCentred(Screen& screen, int row, const std::string& text) {
    writeChartText(screen, row, centredTextColumn(text.size()), text);
}

}  // namespace

void drawAxisCaption(Program& program) {
    Screen& screen = program.machine.screen;
    const ChartLayout& layout = program.chart.layout;
    const std::string& caption = program.chart.axisCaption;
    const int firstRow = captionFirstRow(caption.size());
    for (std::size_t j = 0; j < caption.size() && firstRow + static_cast<int>(j) <= Screen::rows;
         ++j) {
        writeChartText(screen, firstRow + static_cast<int>(j), layout.captionColumn,
                       std::string_view(caption).substr(j, 1));
    }
}

void drawSeriesChart(Program& program) {
    setSeriesLayout(program);
    Screen& screen = program.machine.screen;
    ChartInputs& chart = program.chart;
    const ChartLayout& layout = chart.layout;
    screen.graphicsMode();
    screen.clearScreen();

    drawFrame(screen, layout);
    drawVerticalGrid(screen, layout);
    drawDateLabels(program);

    const ChartScale scale = seriesChartScale(
        std::span<const float>(chart.plotValues.data(), clampedLastIndex(chart) + 1));
    chart.axisMin = scale.axisMin;
    chart.axisMax = scale.axisMax;

    drawHorizontalGrid(screen, layout);
    drawValueLabels(screen, layout, scale);
    drawCentred(screen, layout.titleRow, chart.chartTitle);
    drawCentred(screen, layout.subtitleRow, chart.chartSubtitle);
    drawAxisCaption(program);
    plotSeriesLine(program);
}

void plotSeriesLine(Program& program) {
    Screen& screen = program.machine.screen;
    const ChartInputs& chart = program.chart;
    const ChartLayout& layout = chart.layout;
    const ChartScale scale{chart.axisMin, chart.axisMax};
    const int lastIndex = clampedLastIndex(chart);
    const float xStep = periodStep(layout, lastIndex);
    int penX = layout.plotLeft;
    int penY = layout.plotBottom();
    for (int k = 0; k <= lastIndex; ++k) {
        const int y = valueToY(layout, scale, chart.plotValues[k]);
        const int x = periodToX(layout, k, xStep);
        screen.drawLine(penX, penY, x, y);
        penX = x;
        penY = y;
    }
}

}  // namespace zorbelix
