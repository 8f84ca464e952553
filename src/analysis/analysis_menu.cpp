#include "analysis/analysis_menu.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "analysis/analysis_banner.h"
#include "analysis/chart_kinds.h"
#include "analysis/composite_analysis.h"
#include "analysis/series_analysis.h"
#include "analysis/too_few_periods.h"
#include "platform/print_items.h"
#include "ui/line_entry.h"
#include "ui/menu_box.h"
#include "ui/menu_loop.h"
#include "ui/title_banner.h"

namespace zorbelix {

namespace {

constexpr int promptRow = 12;
constexpr int messageRow = 14;
constexpr int promptColumn = 19;

void bindAnalysisMenuKeys(Machine& machine, const OpenHistory& history,
                          AnalysisSettings& settings) {
    std::array<std::function<void()>, 10> operations;
    for (const ChartKindRow& row : chartKinds()) {
        std::function<void()>& operation = operations[row.menuKey - 1];
        if (row.series) {
            operation = [&machine, history, &settings, kind = *row.series] {
                runSeriesAnalysis(machine, history, settings, kind);
            };
        } else {
            operation = [&machine, history, &settings] {
                runCompositeAnalysis(machine, history, settings);
            };
        }
    }
    operations[7] = [&machine, history, &settings] {
        askMovingAverageLength(machine, history, settings);
    };
    operations[8] = [&machine, history, &settings] {
        askPeriodsToPlot(machine, history, settings);
    };
    operations[9] = [&machine] { leaveAnalysisMenu(machine.screen); };
    bindMenuKeys(machine.keyboard, operations);
}

std::array<std::string_view, 10> analysisMenuLabels() {
    std::array<std::string_view, 10> labels;
    for (const ChartKindRow& row : chartKinds()) labels[row.menuKey - 1] = row.label;
    labels[7] = "SET MOVING AVERAGE";
    labels[8] = "SET NUM. OF PERIODS";
    labels[9] = "EXIT TO MAIN MENU";
    return labels;
}

std::int16_t askAtPromptRow(Machine& machine, std::string_view prompt) {
    Screen& screen = machine.screen;
    screen.moveCursor(promptRow, promptColumn);
    return promptInteger(screen, machine.keyboard, prompt, ClearField);
}

void showRefusal(Screen& screen, std::initializer_list<PrintItem> message) {
    screen.moveCursor(messageRow, promptColumn);
    printItems(screen, message);
}

}  // namespace

void enterAnalysisMenu(Machine& machine, const OpenHistory& history, AnalysisSettings& settings) {
    settings.periodsToPlot = history.table.recordCount;
    settings.movingAverageLength = 1;
    runMenuLoop(
        machine, [&] { showAnalysisMenu(machine, history, settings); }, OtherKeys::Redraw);
}

void showAnalysisMenu(Machine& machine, const OpenHistory& history, AnalysisSettings& settings) {
    machine.keyboard.pollKey();
    showAnalysisBanner(machine.screen, history, "");
    drawMenuBox(machine.screen, "ANALYSIS MENU", analysisMenuLabels());
    bindAnalysisMenuKeys(machine, history, settings);
}

void askMovingAverageLength(Machine& machine, const OpenHistory& history,
                            AnalysisSettings& settings) {
    showAnalysisBanner(machine.screen, history, "SETTING MOVING AVERAGE - ");
    for (;;) {
        const std::int16_t answer =
            askAtPromptRow(machine, "INPUT NUMBER OF PERIODS FOR MOVING AVERAGE:");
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
    screen.clearScreen();
    throw LeaveMenu{};
}

}  // namespace zorbelix
