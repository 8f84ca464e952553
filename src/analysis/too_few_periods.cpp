/*
 * Decides whether the periods setting can be charted. When it cannot, shows a message screen with
 * the banner and waits for a key.
 */
#include "analysis/too_few_periods.h"

#include "analysis/analysis_banner.h"
#include "platform/centring.h"

namespace zorbelix {

bool canPlotPeriods(const StockTable& table, const AnalysisSettings& settings) {
    const int periods = settings.periodsToPlot;
    // All three bounds must hold. For example, 5 periods with 3 records is refused, and so is 1
    // period with any table.
    return periods >= fewestPeriodsToPlot && periods <= table.recordCount && periods <= slotCount;
}

void showTooFewRecords(Machine& machine, const OpenHistory& history) {
    Screen& screen = machine.screen;
    // The banner's third text is empty here.
    showAnalysisBanner(screen, history, "");
    writeCentred(screen, 12, "A CHART NEEDS AT LEAST 2 RECORDS IN MEMORY");
    writeCentred(screen, 14, "PRESS ANY KEY TO RETURN TO THE ANALYSIS MENU");
    machine.keyboard.waitKey();
}

}  // namespace zorbelix
