#include "analysis/composite_analysis.h"

#include <span>
#include <string>

#include "analysis/dismiss_chart.h"
#include "analysis/moving_average.h"
#include "analysis/too_few_periods.h"
#include "chart/series_chart.h"

namespace zorbelix {

CompositeChartSpec compositeChartSpec(const StockTable& table, std::string_view fileName,
                                      const AnalysisSettings& settings) {
    const auto periods = static_cast<std::size_t>(settings.periodsToPlot);
    const std::size_t firstSlot = slotCount - periods;
    const auto window = [&](const auto& column) {
        return std::span(column).subspan(firstSlot, periods);
    };
    return {
        window(table.high),
        window(table.low),
        window(table.last),
        window(table.volume),
        {window(table.month), window(table.day), window(table.year)},
        std::string(fileName) + " COMPOSITE ANALYSIS",
        "PRICE",
    };
}

std::vector<float> midpointAverageLine(const CompositeChartSpec& spec, int movingAverageLength) {
    std::vector<float> midpoints(spec.periods());
    for (std::size_t k = 0; k < midpoints.size(); ++k) {
        midpoints[k] = (spec.high[k] + spec.low[k]) * 0.5f;
    }
    return movingAverageLine(midpoints, movingAverageLength);
}

CompositeScale drawCompositeAnalysis(Screen& screen, const CompositeChartSpec& spec,
                                     int movingAverageLength) {
    const CompositeScale scale = drawCompositeChart(screen, spec);
    if (movingAverageLength >= 2) {
        plotSeriesLine(screen, compositeLayout(), scale.price,
                       midpointAverageLine(spec, movingAverageLength));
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
                          compositeChartSpec(history.table, history.file.currentFileName, settings),
                          settings.movingAverageLength);
    dismissChart(machine);
}

}  // namespace zorbelix
