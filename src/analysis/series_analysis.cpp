#include "analysis/series_analysis.h"

#include <algorithm>
#include <span>

#include "analysis/dismiss_chart.h"
#include "analysis/moving_average.h"
#include "analysis/too_few_periods.h"
#include "app/program.h"
#include "chart/series_chart.h"
#include "platform/number_text.h"

namespace zorbelix {

SeriesTexts seriesTexts(SeriesKind kind) {
    switch (kind) {
        case SeriesKind::Last:
            return {" TREND OF LAST(CLOSING) PRICE", "CLOSING PRICE"};
        case SeriesKind::OnBalanceVolume:
            return {" TREND OF ON BALANCE VOLUME", "ON BALANCE VOLUME"};
        case SeriesKind::High:
            return {" TREND OF HIGH PRICE", "HIGH PRICE"};
        case SeriesKind::HighLowAverage:
            return {" TREND OF HIGH-LOW AVERAGE PRICE", "HI-LO AVG PRICE"};
        case SeriesKind::Volume:
            return {" TREND OF VOLUME", "VOLUME"};
        case SeriesKind::Change:
            return {" TREND OF CHANGE", "CHANGE"};
    }
    return {};
}

std::string movingAverageText(int movingAverageLength) {
    if (movingAverageLength == 1) return " ";
    return " " + integerText(movingAverageLength) + " PERIOD MOVING AVERAGE";
}

void fillSeriesValues(const StockTable& table, SeriesKind kind, SeriesValues& values) {
    switch (kind) {
        case SeriesKind::Last:
            values = table.last;
            return;
        case SeriesKind::High:
            values = table.high;
            return;
        case SeriesKind::Volume:
            values = table.volume;
            return;
        case SeriesKind::Change:
            values = table.change;
            return;
        case SeriesKind::HighLowAverage:
            for (int j = 0; j <= lastSlot; ++j) values[j] = (table.low[j] + table.high[j]) * 0.5f;
            return;
        case SeriesKind::OnBalanceVolume:
            values[0] = table.volume[0] / 100.0f;
            for (int j = 1; j <= lastSlot; ++j) {
                if (table.change[j] < 0) {
                    values[j] = values[j - 1] - table.volume[j] / 100.0f;
                } else if (table.change[j] > 0) {
                    values[j] = values[j - 1] + table.volume[j] / 100.0f;
                } else {
                    values[j] = values[j - 1];
                }
            }
            return;
    }
}

void runSeriesAnalysis(Program& program, SeriesKind kind) {
    if (!canPlotPeriods(program)) {
        showTooFewRecords(program);
        return;
    }
    const std::string averageText = movingAverageText(program.settings.movingAverageLength);
    const SeriesTexts texts = seriesTexts(kind);
    ChartInputs& chart = program.chart;
    chart.chartTitle = program.file.currentFileName + std::string(texts.headline) + averageText;
    chart.chartSubtitle = averageText;
    chart.axisCaption = std::string(texts.caption);
    SeriesValues values;
    fillSeriesValues(program.table, kind, values);
    plotSeriesWindow(program, values);
}

void plotSeriesWindow(Program& program, const SeriesValues& values) {
    if (!canPlotPeriods(program)) {
        showTooFewRecords(program);
        return;
    }
    drawSeriesWindow(program, values);
    dismissChart(program);
}

void drawSeriesWindow(Program& program, const SeriesValues& values) {
    ChartInputs& chart = program.chart;
    const int periods = program.settings.periodsToPlot;
    const int firstSlot = lastSlot - periods + 1;
    const std::span<const float> window(values.data() + firstSlot, periods);
    std::copy(window.begin(), window.end(), chart.plotValues.begin());
    chart.plotLastIndex = static_cast<std::int16_t>(periods - 1);
    drawSeriesChart(program);
    const int length = program.settings.movingAverageLength;
    if (length >= 2) {
        fillMovingAverage(window.front(), window, length,
                          std::span<float>(chart.plotValues.data(), periods));
        plotSeriesLine(program);
    }
}

}  // namespace zorbelix
