/*
 * Derives one value per table slot for the chosen series kind, cuts the newest periodsToPlot of
 * them and their dates into a chart input, and draws that chart with an optional moving-average
 * line on the same scale. The calls run in a fixed order: fillSeriesValues, then seriesChartInput,
 * then drawSeriesWindow. The chart input holds spans into the values array and the table, so both
 * must stay alive until drawing ends. runSeriesAnalysis checks the period count before any of
 * this, because the slicing assumes periodsToPlot fits the table.
 */
#include "analysis/series_analysis.h"

#include <span>

#include "analysis/dismiss_chart.h"
#include "analysis/moving_average.h"
#include "analysis/too_few_periods.h"
#include "platform/number_text.h"

namespace zorbelix {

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
            // Each slot stands alone, so slots with no record give (0 + 0) x 0.5 = 0.
            for (int j = 0; j <= lastSlot; ++j) values[j] = (table.low[j] + table.high[j]) * 0.5f;
            return;
        case SeriesKind::OnBalanceVolume:
            // The sum starts from slot 0's volume whatever its change, because change[0] is never
            // read. For example, volumes {200, 300, 100} with changes {any, +1, -2} give {2, 5,
            // 4}.
            values[0] = table.volume[0] / 100.0f;
            for (int j = 1; j <= lastSlot; ++j) {
                if (table.change[j] < 0) {
                    values[j] = values[j - 1] - table.volume[j] / 100.0f;
                } else if (table.change[j] > 0) {
                    values[j] = values[j - 1] + table.volume[j] / 100.0f;
                } else {
                    // A change of exactly 0 carries the previous sum forward, so each slot after 0
                    // always has a value.
                    values[j] = values[j - 1];
                }
            }
            return;
    }
}

SeriesChartInput seriesChartInput(const StockTable& table, std::string_view fileName,
                                  const AnalysisSettings& settings, SeriesKind kind,
                                  const SeriesValues& values) {
    const auto periods = static_cast<std::size_t>(settings.periodsToPlot);
    // Counts back from the end of the table. With periods = 3 the spans cover slots slotCount-3 to
    // slotCount-1. canPlotPeriods keeps periods within slotCount, so this subtraction does not
    // wrap.
    const std::size_t firstSlot = slotCount - periods;
    const std::string averageText = movingAverageText(settings.movingAverageLength);
    // The title and caption are copied into strings below, so the input does not point into the
    // row.
    const ChartKindRow& texts = seriesKindRow(kind);
    // Values, months, days and years are cut from the same firstSlot with the same length, so
    // point k and date k always belong to the same record.
    return {
        PlotValues(values).subspan(firstSlot, periods),
        {std::span(table.month).subspan(firstSlot, periods),
         std::span(table.day).subspan(firstSlot, periods),
         std::span(table.year).subspan(firstSlot, periods)},
        std::string(fileName) + std::string(texts.title) + averageText,
        averageText,
        std::string(texts.caption),
        settings.scaleStyle,
    };
}

ChartScale drawSeriesWindow(Screen& screen, const SeriesChartInput& input,
                            int movingAverageLength) {
    // The moving average is drawn after the series and on the scale it returns, so both lines
    // share one value axis.
    const ChartScale scale = drawSeriesChart(screen, input);
    if (movingAverageLength >= 2) {
        // The average is taken over input.values, only the plotted window, and primed with its
        // oldest value. Slots older than the window do not feed the first means.
        plotSeriesLine(screen, seriesLayout(), scale,
                       movingAverageLine(input.values, movingAverageLength));
    }
    return scale;
}

ChartScale drawSeriesAnalysis(Screen& screen, const StockTable& table, std::string_view fileName,
                              const AnalysisSettings& settings, SeriesKind kind) {
    // This local array lives until drawSeriesWindow returns, which the spans in the chart input
    // need.
    SeriesValues values;
    fillSeriesValues(table, kind, values);
    return drawSeriesWindow(screen, seriesChartInput(table, fileName, settings, kind, values),
                            settings.movingAverageLength);
}

void runSeriesAnalysis(Machine& machine, const OpenHistory& history,
                       const AnalysisSettings& settings, SeriesKind kind) {
    // Checked first because seriesChartInput slices the table by periodsToPlot and expects it in
    // range.
    if (!canPlotPeriods(history.table, settings)) {
        showTooFewRecords(machine, history);
        return;
    }
    drawSeriesAnalysis(machine.screen, history.table, history.file.shownName(), settings, kind);
    dismissChart(machine);
}

}  // namespace zorbelix
