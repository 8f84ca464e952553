#include "chart/series_chart.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "app/program.h"
#include "chart/chart_grid.h"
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

    drawFrame(screen, layout, layout.plotBottom());
    drawVerticalGrid(screen, layout, true);
    drawDateLabels(program);

    const ChartScale scale = seriesChartScale(
        std::span<const float>(chart.plotValues.data(), clampedLastIndex(chart) + 1));
    chart.axisMin = scale.axisMin;
    chart.axisMax = scale.axisMax;

    drawHorizontalGrid(screen, layout, 10);
    drawValueLabels(screen, layout, scale, 10, "#####.##");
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
