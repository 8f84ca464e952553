#pragma once
// The program-wide state and the machine it runs on. Every operation takes a Program&;
// tests build one on a scripted keyboard and a temporary directory, no terminal needed.

#include <array>
#include <string>
#include <string_view>

#include "analysis/analysis_settings.h"
#include "chart/chart_inputs.h"
#include "platform/machine.h"
#include "storage/current_file.h"
#include "storage/stock_table.h"

namespace zorbelix {

// Month abbreviations of the chart date labels; index 0 is the empty text.
inline constexpr std::array<std::string_view, 13> monthNames = {
    "",      " JAN ", " FEB ", " MAR ", " APR ", " MAY ", " JUN ",
    " JUL ", " AUG ", " SEP ", " OCT ", " NOV ", " DEC "};

// The hand-over file that remembers the data drive between runs and companion programs.
inline constexpr std::string_view handOverFileName = "ZORBELIX.INF";

struct Program {
    explicit Program(Machine& m) : machine(m) {}

    Machine& machine;
    StockTable table;
    CurrentFile file;
    AnalysisSettings settings;
    ChartInputs chart;
    // The status-line prefix of the title banner, set by each operation before it.
    std::string activityText;
};

}  // namespace zorbelix
