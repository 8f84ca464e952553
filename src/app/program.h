#pragma once
// The session state of the running program and the machine it runs on, used by the top
// layer only: the lower layers are handed the parts they work on (the machine, the open
// history, the settings, what the banner shows). Tests build one on a scripted keyboard and
// a temporary directory, no terminal needed.

#include <string>
#include <string_view>

#include "analysis/analysis_settings.h"
#include "app/file_choice.h"
#include "platform/machine.h"
#include "storage/current_file.h"
#include "storage/open_history.h"
#include "storage/stock_table.h"
#include "ui/title_banner.h"

namespace zorbelix {

// The hand-over file that remembers the data drive between runs and companion programs.
inline constexpr std::string_view handOverFileName = "ZORBELIX.INF";
// The printer: every printed byte is appended to it (platform/printer.h).
inline constexpr std::string_view printerFileName = "LPT1.TXT";

struct Program {
    explicit Program(Machine& m) : machine(m) {}

    Machine& machine;
    StockTable table;
    CurrentFile file;
    FileChoice choice;
    AnalysisSettings settings;
    // The status-line prefix of the title banner, set by each operation before it.
    std::string activityText;

    OpenHistory history() { return {file, table}; }
    // What the title banner shows now.
    BannerState bannerState() const { return {file.shownName(), activityText, table.recordCount}; }
};

}  // namespace zorbelix
