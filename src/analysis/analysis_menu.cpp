#include "analysis/analysis_menu.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "analysis/composite_analysis.h"
#include "analysis/series_analysis.h"
#include "analysis/too_few_periods.h"
#include "ui/menu_box.h"
#include "ui/title_banner.h"
#include "platform/line_entry.h"
#include "ui/menu_loop.h"
#include "platform/print_items.h"

namespace zorbelix {

namespace {

constexpr int promptRow = 12;
constexpr int messageRow = 14;
constexpr int promptColumn = 19;

// The moving average can span at most half of the table's slots.
constexpr float longestMovingAverage = static_cast<float>(lastSlot) * 0.5f;

void bindAnalysisMenuKeys(Program& program) {
    const std::array<std::function<void()>, 10> operations = {
        [&program] { runSeriesAnalysis(program, SeriesKind::Last); },
        [&program] { runSeriesAnalysis(program, SeriesKind::OnBalanceVolume); },
        [&program] { runSeriesAnalysis(program, SeriesKind::High); },
        [&program] { runSeriesAnalysis(program, SeriesKind::HighLowAverage); },
        [&program] { runSeriesAnalysis(program, SeriesKind::Volume); },
        [&program] { runSeriesAnalysis(program, SeriesKind::Change); },
        [&program] { runCompositeAnalysis(program); },
        [&program] { askMovingAverageLength(program); },
        [&program] { askPeriodsToPlot(program); },
        [&program] { leaveAnalysisMenu(program); },
    };
    bindMenuKeys(program.machine.keyboard, operations);
}

std::int16_t askAtPromptRow(Program& program, std::string_view prompt) {
    Screen& screen = program.machine.screen;
    screen.moveCursor(promptRow, promptColumn);
    return promptInteger(screen, program.machine.keyboard, prompt);
}

void showRefusal(Program& program, std::initializer_list<PrintItem> message) {
    Screen& screen = program.machine.screen;
    screen.moveCursor(messageRow, promptColumn);
    printItems(screen, message);
}

}  // namespace

void enterAnalysisMenu(Program& program) {
    program.settings.periodsToPlot = program.table.recordCount;
    program.settings.movingAverageLength = 1;
    runMenuLoop(
        program.machine, [&program] { showAnalysisMenu(program); }, OtherKeys::Redraw);
}

void showAnalysisMenu(Program& program) {
    program.machine.keyboard.pollKey();
    program.activityText.clear();
    showTitleBanner(program);
    drawMenuBox(program.machine.screen, "ANALYSIS MENU",
                {"LAST ANALYSIS", "ON BALANCE VOLUME", "HIGH ANALYSIS", "AVG HIGH/LOW ANALYSIS",
                 "VOLUME ANALYSIS", "CHANGE ANALYSIS", "COMPOSITE ANALYSIS", "SET MOVING AVERAGE",
                 "SET NUM. OF PERIODS", "EXIT TO MAIN MENU"});
    bindAnalysisMenuKeys(program);
}

void askMovingAverageLength(Program& program) {
    program.activityText = "SETTING MOVING AVERAGE - ";
    showTitleBanner(program);
    for (;;) {
        const std::int16_t answer =
            askAtPromptRow(program, "INPUT NUMBER OF PERIODS FOR MOVING AVERAGE:");
        if (answer >= 1 && answer <= longestMovingAverage) {
            program.settings.movingAverageLength = answer;
            return;
        }
        showRefusal(program, {std::string("MAXIMUN NUMBER OF PERIODS IS "), longestMovingAverage});
    }
}

void askPeriodsToPlot(Program& program) {
    const std::int16_t recordCount = program.table.recordCount;
    if (recordCount < fewestPeriodsToPlot) {
        showTooFewRecords(program);
        return;
    }
    program.activityText = "SETING NUMBER OF PERIODS FOR ANALYSIS - ";
    showTitleBanner(program);
    // The longer of the two refusals, so that the minimum message covers what a maximum
    // message left on the row.
    const std::size_t refusalWidth = std::string_view("MAXIMUN NUMBER OF PERIODS IS ").size() +
                                     numberItemText(recordCount).size();
    for (;;) {
        const std::int16_t answer =
            askAtPromptRow(program, "INPUT NUMBER OF PERIODS BACK TO PLOT:");
        if (answer > recordCount) {
            showRefusal(program, {std::string("MAXIMUN NUMBER OF PERIODS IS "), recordCount});
        } else if (answer < fewestPeriodsToPlot) {
            std::string message = "MINIMUM NUMBER OF PERIODS IS " +
                                  numberItemText(static_cast<std::int16_t>(fewestPeriodsToPlot));
            message.resize(std::max(message.size(), refusalWidth), ' ');
            showRefusal(program, {message});
        } else {
            program.settings.periodsToPlot = answer;
            return;
        }
    }
}

void leaveAnalysisMenu(Program& program) {
    program.machine.screen.clearScreen();
    throw LeaveMenu{};
}

}  // namespace zorbelix
