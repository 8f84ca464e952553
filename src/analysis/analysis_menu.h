#pragma once
// The trend analysis menu (main-menu F4).

#include "app/program.h"

namespace zorbelix {

// Resets the settings (periodsToPlot = recordCount, movingAverageLength = 1) and runs the
// analysis menu until its F10, then returns (the caller draws the main menu).
void enterAnalysisMenu(Program& program);

}  // namespace zorbelix
