/*
 * Runs the trend analysis menu. enterAnalysisMenu resets the caller's settings and hands a session
 * of machine, history and settings to runMenu, using a menu table built at compile time. F1-F7 run
 * the series or composite chart of their table row with the current settings. F8 and F9 ask again
 * at one fixed place until an answer passes their range checks, and only then store it in the
 * shared settings. F10 clears the screen and throws LeaveMenu.
 */
#include "analysis/analysis_menu.h"

#include <algorithm>
#include <string>

#include "analysis/analysis_banner.h"
#include "analysis/chart_kinds.h"
#include "analysis/composite_analysis.h"
#include "analysis/series_analysis.h"
#include "analysis/too_few_periods.h"
#include "platform/print_items.h"
#include "ui/line_entry.h"
#include "ui/menu.h"
#include "ui/title_banner.h"

namespace zorbelix {

namespace {

// Both prompts ask at row 12 and both refusals go to row 14 from the same column, so each retry
// writes over the earlier text instead of scrolling.
constexpr int promptRow = 12;
constexpr int messageRow = 14;
constexpr int promptColumn = 19;

// Returns the number typed at the fixed prompt place; every retry of F8 and F9 comes through here.
std::int16_t askAtPromptRow(Machine& machine, std::string_view prompt) {
    Screen& screen = machine.screen;
    screen.moveCursor(promptRow, promptColumn);
    return promptInteger(screen, machine.keyboard, prompt, ClearField);
}

void showRefusal(Screen& screen, std::initializer_list<PrintItem> message) {
    screen.moveCursor(messageRow, promptColumn);
    printItems(screen, message);
}

// What the menu's entries work on.
struct AnalysisSession {
    // Held by reference, so F8 and F9 change the caller's settings, which the charts then read.
    Machine& machine;
    OpenHistory history;
    AnalysisSettings& settings;
};

// F1-F7: the chart of the key's row in the table of kinds.
void drawChart(AnalysisSession& session, int key) {
    // Draws each row with this key; a row without a series is the composite chart.
    for (const ChartKindRow& row : chartKinds()) {
        if (row.menuKey != key) continue;
        if (row.series) {
            runSeriesAnalysis(session.machine, session.history, session.settings, *row.series);
        } else {
            runCompositeAnalysis(session.machine, session.history, session.settings);
        }
    }
}

void setMovingAverage(AnalysisSession& session, int) {
    askMovingAverageLength(session.machine, session.history, session.settings);
}

void setPeriods(AnalysisSession& session, int) {
    askPeriodsToPlot(session.machine, session.history, session.settings);
}

void leave(AnalysisSession& session, int) { leaveAnalysisMenu(session.machine.screen); }

void drawBehindAnalysisMenu(AnalysisSession& session) {
    showAnalysisBanner(session.machine.screen, session.history, "");
}

// The chart rows fill the first entries with their own keys and labels, then keys 8, 9 and 10
// follow; only the exit entry works without a history file.
constexpr Menu<AnalysisSession> analysisMenu = [] {
    constexpr NeedsHistoryFile file = NeedsHistoryFile::Yes;
    Menu<AnalysisSession> menu{"ANALYSIS MENU", drawBehindAnalysisMenu, OtherKeys::Redraw, {}};
    std::size_t entry = 0;
    for (const ChartKindRow& row : chartKinds())
        menu.entries[entry++] = {row.menuKey, row.label, drawChart, file};
    menu.entries[entry++] = {8, "SET MOVING AVERAGE", setMovingAverage, file};
    menu.entries[entry++] = {9, "SET NUM. OF PERIODS", setPeriods, file};
    menu.entries[entry++] = {10, "EXIT TO MAIN MENU", leave, NeedsHistoryFile::No};
    return menu;
}();

}  // namespace

void enterAnalysisMenu(Machine& machine, const OpenHistory& history, AnalysisSettings& settings) {
    // Each entry starts over: the charts cover every record and draw no moving-average line.
    settings.periodsToPlot = history.table.recordCount;
    settings.movingAverageLength = 1;
    AnalysisSession session{machine, history, settings};
    runMenu(machine, analysisMenu, session);
}

void askMovingAverageLength(Machine& machine, const OpenHistory& history,
                            AnalysisSettings& settings) {
    showAnalysisBanner(machine.screen, history, "SETTING MOVING AVERAGE - ");
    for (;;) {
        const std::int16_t answer =
            askAtPromptRow(machine, "INPUT NUMBER OF PERIODS FOR MOVING AVERAGE:");
        // Accepts 1 through 650; for example, 0 or 651 writes the refusal and the loop asks again.
        if (answer >= 1 && answer <= longestMovingAverage) {
            settings.movingAverageLength = answer;
            return;
        }
        showRefusal(machine.screen,
                    {std::string("MAXIMUN NUMBER OF PERIODS IS "), longestMovingAverage});
    }
}

void askPeriodsToPlot(Machine& machine, const OpenHistory& history, AnalysisSettings& settings) {
    const std::int16_t recordCount = history.table.recordCount;
    // With fewer records than the minimum, no answer could pass both checks below, so the loop
    // would never end.
    if (recordCount < fewestPeriodsToPlot) {
        showTooFewRecords(machine, history);
        return;
    }
    showAnalysisBanner(machine.screen, history, "SETING NUMBER OF PERIODS FOR ANALYSIS - ");
    // The longer of the two refusals, so that the minimum message covers what a maximum
    // message left on the row.
    const std::size_t refusalWidth = std::string_view("MAXIMUN NUMBER OF PERIODS IS ").size() +
                                     numberItemText(recordCount).size();
    for (;;) {
        const std::int16_t answer =
            askAtPromptRow(machine, "INPUT NUMBER OF PERIODS BACK TO PLOT:");
        // The upper bound is checked first: with 40 records, 41 gets the maximum message and 1
        // gets the minimum one.
        if (answer > recordCount) {
            showRefusal(machine.screen,
                        {std::string("MAXIMUN NUMBER OF PERIODS IS "), recordCount});
        } else if (answer < fewestPeriodsToPlot) {
            std::string message = "MINIMUM NUMBER OF PERIODS IS " +
                                  numberItemText(static_cast<std::int16_t>(fewestPeriodsToPlot));
            message.resize(std::max(message.size(), refusalWidth), ' ');
            showRefusal(machine.screen, {message});
        } else {
            settings.periodsToPlot = answer;
            return;
        }
    }
}

void leaveAnalysisMenu(Screen& screen) {
    // The screen is cleared before the throw, so the main menu is drawn on an empty screen once
    // LeaveMenu ends this menu.
    screen.clearScreen();
    throw LeaveMenu{};
}

}  // namespace zorbelix
