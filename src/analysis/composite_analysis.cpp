/*
 * Builds the composite chart's input as windows onto the table's newest periodsToPlot slots, draws
 * it, and overlays a moving average of the high-low midpoints on the returned price scale.
 * runCompositeAnalysis checks the period count first, then draws and waits in dismissChart.
 */
#include "analysis/composite_analysis.h"

#include <span>
#include <string>

#include "analysis/chart_kinds.h"
#include "analysis/dismiss_chart.h"
#include "analysis/moving_average.h"
#include "analysis/too_few_periods.h"
#include "chart/series_chart.h"

namespace zorbelix {

CompositeChartInput compositeChartInput(const StockTable& table, std::string_view fileName,
                                        const AnalysisSettings& settings) {
    const auto periods = static_cast<std::size_t>(settings.periodsToPlot);
    // The newest records sit at the end of each column: with 10 periods the windows start at
    // slotCount - 10 and run to the last slot, oldest first.
    const std::size_t firstSlot = slotCount - periods;
    const ChartKindRow& texts = chartKindRow(ChartKind::Composite);
    // One lambda serves every column, so the prices and the date parts share the same window.
    const auto window = [&](const auto& column) {
        return std::span(column).subspan(firstSlot, periods);
    };
    return {
        window(table.high),
        window(table.low),
        window(table.last),
        window(table.volume),
        {window(table.month), window(table.day), window(table.year)},
        std::string(fileName) + std::string(texts.title),
        std::string(texts.caption),
        settings.scaleStyle,
    };
}

std::vector<float> midpointAverageLine(const CompositeChartInput& input, int movingAverageLength) {
    std::vector<float> midpoints(input.periods());
    // For example, a high of 12 and a low of 10 give a midpoint of 11.
    for (std::size_t k = 0; k < midpoints.size(); ++k) {
        midpoints[k] = (input.high[k] + input.low[k]) * 0.5f;
    }
    return movingAverageLine(midpoints, movingAverageLength);
}

CompositeScale drawCompositeAnalysis(Screen& screen, const CompositeChartInput& input,
                                     int movingAverageLength) {
    const CompositeScale scale = drawCompositeChart(screen, input);
    // With length 1 the line would equal the midpoints themselves, so nothing is added.
    if (movingAverageLength >= 2) {
        plotSeriesLine(screen, compositeLayout(), scale.price,
                       midpointAverageLine(input, movingAverageLength));
    }
    return scale;
}

void runCompositeAnalysis(Machine& machine, const OpenHistory& history,
                          const AnalysisSettings& settings) {
    if (!canPlotPeriods(history.table, settings)) {
        showTooFewRecords(machine, history);
        return;
    }
    drawCompositeAnalysis(machine.screen,
                          compositeChartInput(history.table, history.file.shownName(), settings),
                          settings.movingAverageLength);
    dismissChart(machine);
}

}  // namespace zorbelix
