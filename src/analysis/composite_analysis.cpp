#include "analysis/composite_analysis.h"

#include <array>
#include <cmath>
#include <span>

#include "analysis/dismiss_chart.h"
#include "analysis/moving_average.h"
#include "analysis/too_few_periods.h"
#include "app/program.h"
#include "chart/chart_layout.h"
#include "chart/chart_scale.h"
#include "chart/chart_text.h"
#include "chart/date_labels.h"
#include "chart/series_chart.h"
#include "platform/number_text.h"

namespace zorbelix {

namespace {

void drawFrame(Screen& screen, const ChartLayout& layout) {
    const int left = layout.plotLeft, right = layout.plotRight, top = layout.plotTop;
    const int bottom = layout.plotBottom() + layout.volumePanelHeight;
    screen.drawLine(left, top, right, top);
    screen.drawLine(right, top, right, bottom);
    screen.drawLine(right, bottom, left, bottom);
    screen.drawLine(left, bottom, left, top);
}

// As on the series chart, without the bottom ticks; the grid stays in the price panel.
void drawVerticalGrid(Screen& screen, const ChartLayout& layout) {
    const float gridSpacing = static_cast<float>(layout.plotWidth()) * 0.25f;
    const int top = layout.plotTop, bottom = layout.plotBottom();
    for (int k = 1; k <= 4; ++k) {
        const int x = roundIntoRange(
            static_cast<float>(layout.plotLeft) + static_cast<float>(k - 1) * gridSpacing,
            layout.plotLeft, layout.plotRight);
        screen.drawLine(x, top + 4, x, top);
        for (int y = top + 4; y <= bottom - 4; y += 5) screen.plotPoint(x, y);
    }
}

// Nine levels 16 points apart from the bottom of the price panel; the tenth is the top
// edge.
void drawHorizontalGrid(Screen& screen, const ChartLayout& layout) {
    const float rowSpacing = static_cast<float>(layout.plotHeight()) / 9.0f;
    const int left = layout.plotLeft, right = layout.plotRight;
    for (int k = 1; k <= 9; ++k) {
        const int y = roundIntoRange(
            static_cast<float>(layout.plotBottom()) - static_cast<float>(k - 1) * rowSpacing,
            layout.plotTop, layout.plotBottom());
        screen.drawLine(left + 4, y, left, y);
        screen.drawLine(right - 4, y, right, y);
        for (int x = left + 4; x <= right; x += 7) screen.plotPoint(x, y);
    }
}

void drawPriceLabels(Screen& screen, const ChartLayout& layout, ChartScale scale) {
    const float labelStep = (scale.axisMax - scale.axisMin) / 9.0f;
    for (int k = 1; k <= 10; ++k) {
        const float value = static_cast<float>(k - 1) * labelStep + scale.axisMin;
        writeChartText(screen, layout.lowestValueLabelRow - 2 * (k - 1), layout.valueLabelColumn,
                       maskText("####.##", value));
    }
}

// The volume labels show the bounds without their fraction (a real, so that volumes
// beyond 32767 hundreds are written as they are).
void drawVolumeLabels(Screen& screen, const ChartLayout& layout, VolumeScale scale) {
    const int row = layout.volumeLabelRow;
    writeChartText(screen, row + 1, 1, "VOLUME");
    writeChartText(screen, row, 1, numberItemText(std::floor(scale.volumeMax)));
    writeChartText(screen, row + 2, 1, numberItemText(std::floor(scale.volumeMin)));
}

}  // namespace

CompositePeriodMarks compositePeriodMarks(const ChartLayout& layout, ChartScale scale,
                                          float volumeMax, const StockRecord& record, int k,
                                          float xStep) {
    CompositePeriodMarks marks;
    marks.yLast = valueToY(layout, scale, record.last);
    marks.x = periodToX(layout, k, xStep);
    marks.yHigh = valueToY(layout, scale, record.high);
    marks.yLow = valueToY(layout, scale, record.low);
    marks.volumeHeight = volumeBarHeight(layout, record.volume, volumeMax);
    return marks;
}

void drawCompositeChart(Program& program) {
    setCompositeLayout(program);
    Screen& screen = program.machine.screen;
    ChartInputs& chart = program.chart;
    const ChartLayout& layout = chart.layout;
    const StockTable& table = program.table;
    screen.graphicsMode();
    screen.clearScreen();

    drawFrame(screen, layout);
    drawVerticalGrid(screen, layout);
    drawDateLabels(program);

    const int periods = program.settings.periodsToPlot;
    if (periods < 1 || periods > slotCount) return;
    const int firstSlot = lastSlot + 1 - periods;
    ChartScale priceRange{table.low[firstSlot], table.high[firstSlot]};
    float largestVolume = table.volume[firstSlot];
    float smallestVolume = largestVolume;
    for (int i = firstSlot; i <= lastSlot; ++i) {
        for (const float price : {table.high[i], table.low[i], table.last[i]}) {
            if (price > priceRange.axisMax) priceRange.axisMax = price;
            if (price < priceRange.axisMin) priceRange.axisMin = price;
        }
        if (table.volume[i] > largestVolume) largestVolume = table.volume[i];
        if (table.volume[i] < smallestVolume) smallestVolume = table.volume[i];
    }
    const ChartScale scale = compositePriceScale(priceRange);
    const VolumeScale volumes = compositeVolumeScale(smallestVolume, largestVolume);
    chart.axisMin = scale.axisMin;
    chart.axisMax = scale.axisMax;
    chart.volumeMax = volumes.volumeMax;
    chart.volumeMin = volumes.volumeMin;

    drawHorizontalGrid(screen, layout);
    drawPriceLabels(screen, layout, scale);
    writeChartText(screen, layout.titleRow, centredTextColumn(chart.chartTitle.size()),
                   chart.chartTitle);
    drawAxisCaption(program);
    drawVolumeLabels(screen, layout, volumes);

    const float xStep = periodStep(layout, periods - 1);
    const int frameBottom = layout.plotBottom() + layout.volumePanelHeight;
    int penX = layout.plotLeft;
    int penY = layout.plotBottom();
    for (int k = 0; k < periods; ++k) {
        const CompositePeriodMarks marks = compositePeriodMarks(
            layout, scale, volumes.volumeMax, table.record(firstSlot + k), k, xStep);
        screen.drawLine(penX, penY, marks.x, penY);
        screen.drawLine(marks.x, marks.yHigh, marks.x, marks.yLow);
        screen.drawLine(marks.x, frameBottom, marks.x, frameBottom - marks.volumeHeight);
        penX = marks.x;
        penY = marks.yLast;
    }
}

void runCompositeAnalysis(Program& program) {
    if (!canPlotPeriods(program)) {
        showTooFewRecords(program);
        return;
    }
    ChartInputs& chart = program.chart;
    chart.chartTitle = program.file.currentFileName + " COMPOSITE ANALYSIS";
    chart.axisCaption = "PRICE";
    drawCompositeAnalysis(program);
    dismissChart(program);
}

void drawCompositeAnalysis(Program& program) {
    drawCompositeChart(program);
    const int length = program.settings.movingAverageLength;
    if (length < 2) return;
    ChartInputs& chart = program.chart;
    const StockTable& table = program.table;
    const int periods = program.settings.periodsToPlot;
    const int firstSlot = lastSlot + 1 - periods;
    std::array<float, slotCount> midpoints{};
    for (int k = 0; k < periods; ++k) {
        const int i = firstSlot + k;
        midpoints[k] = (table.high[i] + table.low[i]) * 0.5f;
    }
    const std::span<const float> window(midpoints.data(), periods);
    fillMovingAverage(window.front(), window, length,
                      std::span<float>(chart.plotValues.data(), periods));
    chart.plotLastIndex = static_cast<std::int16_t>(periods - 1);
    plotSeriesLine(program);
}

}  // namespace zorbelix
