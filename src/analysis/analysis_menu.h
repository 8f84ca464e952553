#pragma once
// The trend analysis menu (main-menu F4): six series charts, the composite chart, the
// two settings and the way back.
//
// Rows 1-5 and 25 the title banner; rows 7-19 the box from column 12 (the "ANALYSIS MENU"
// tab on rows 7-8 over columns 33-47); row 20, column 36 the time of day. F1-F6 series
// charts, F7 composite chart, F8 moving-average length, F9 number of periods, F10 back to
// the main menu. A key that is not a live function key draws the whole menu again. The
// menu is a table (ui/menu.h) whose chart entries come from analysis/chart_kinds.h.
//
// The menu reads the history (the file in use and its table) and keeps its two settings
// in `settings`, which the caller owns:
//
//   enterAnalysisMenu(machine, {file, table}, settings);

#include "analysis/analysis_settings.h"
#include "platform/machine.h"
#include "storage/open_history.h"

namespace zorbelix {

// Resets the settings (periodsToPlot = recordCount, movingAverageLength = 1) and runs the
// analysis menu until its F10, then returns (the caller draws the main menu).
void enterAnalysisMenu(Machine& machine, const OpenHistory& history, AnalysisSettings& settings);

// F8: "SETTING MOVING AVERAGE - " on the status line; asks at row 12, column 19 with
// "INPUT NUMBER OF PERIODS FOR MOVING AVERAGE:? " until the answer lies within 1..650;
// a refused answer writes "MAXIMUN NUMBER OF PERIODS IS  650 " at row 14, column 19 and
// asks again over the same place (the screen is not cleared).
void askMovingAverageLength(Machine& machine, const OpenHistory& history,
                            AnalysisSettings& settings);

// F9: "SETING NUMBER OF PERIODS FOR ANALYSIS - " on the status line; asks at row 12,
// column 19 with "INPUT NUMBER OF PERIODS BACK TO PLOT:? ". An answer above recordCount
// writes "MAXIMUN NUMBER OF PERIODS IS " and recordCount as a number item at row 14,
// column 19; an answer below 2 (no chart can be drawn from it) writes
// "MINIMUM NUMBER OF PERIODS IS  2 " there; both ask again. With fewer than 2 records in
// memory no answer could be accepted, so it shows showTooFewRecords instead of asking.
void askPeriodsToPlot(Machine& machine, const OpenHistory& history, AnalysisSettings& settings);

// F10: clears the screen and leaves the menu (files close as their owners go).
void leaveAnalysisMenu(Screen& screen);

}  // namespace zorbelix
