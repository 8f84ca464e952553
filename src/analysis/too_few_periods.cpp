#include "analysis/too_few_periods.h"

#include "app/program.h"
#include "ui/title_banner.h"

namespace zorbelix {

bool canPlotPeriods(const Program& program) {
    const int periods = program.settings.periodsToPlot;
    return periods >= fewestPeriodsToPlot && periods <= program.table.recordCount &&
           periods <= slotCount;
}

void showTooFewRecords(Program& program) {
    program.activityText.clear();
    showTitleBanner(program);
    writeCentred(program, 12, "A CHART NEEDS AT LEAST 2 RECORDS IN MEMORY");
    writeCentred(program, 14, "PRESS ANY KEY TO RETURN TO THE ANALYSIS MENU");
    program.machine.keyboard.waitKey();
}

}  // namespace zorbelix
