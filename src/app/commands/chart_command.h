#pragma once
// zorbelix chart NAME --kind KIND [--ma N] [--periods N] [--drive X] -o FILE.png
// [--square-pixels] [--text]: one chart of the analysis menu, drawn as the program draws
// it (analysis builds the chart from the history and the settings) and written as the
// picture --capture writes (picture/chart_capture.h), or as the terminal shows it.
//
//   ChartArguments arguments; arguments.name = "XYZ"; arguments.outputFile = "x.png";
//   runChartCommand(arguments, disk, stdout);  // the closing-price chart of XYZ.STK

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "analysis/analysis_settings.h"
#include "analysis/chart_kinds.h"
#include "app/commands/chart_periods.h"
#include "platform/disk.h"
#include "platform/expected.h"
#include "platform/screen.h"
#include "storage/file_refusal.h"

namespace zorbelix {

struct ChartArguments {
    std::string name;
    std::string drive;
    ChartKind kind = ChartKind::Close;       // --kind, by the kinds' commandName
    std::optional<int> movingAverage;        // --ma; none: 1 (no moving-average line)
    std::optional<int> periods;              // --periods; none: every record held
    std::string outputFile;                  // -o; "-": the PNG on `out`
    bool squarePixels = false;               // 640 x 480 instead of 640 x 200
    bool text = false;                       // the terminal's 25 lines on `out` instead
    ScaleStyle scale = ScaleStyle::Classic;  // --scale
    // --every, --from, --to: the whole file's lines between the dates, as weeks or months.
    PeriodChoice span;
    bool wholeFile() const { return span.every != PeriodLength::Day || span.from || span.to; }
};

// The chart of the history file, drawn into `screen` as the analysis menu draws it with
// those settings. The limits are the menu's, with its messages: UsageError
// "MAXIMUN NUMBER OF PERIODS IS 650" (--ma outside 1-650), "MINIMUM NUMBER OF PERIODS IS
// 2" (--periods below 2); ChartRefused "MAXIMUN NUMBER OF PERIODS IS N" (more periods
// than the N records held), "A CHART NEEDS AT LEAST 2 RECORDS IN MEMORY". Refused when
// the history file is missing or no history (readHistoryFile), nothing drawn.
Expected<void, FileRefusal> drawCommandChart(const ChartArguments& arguments, const Disk& disk,
                                             Screen& screen);

// drawCommandChart, then the picture into outputFile (as writeCommandOutput writes it):
// SVG for a name ending in .svg (app/commands/chart_svg.h), PNG for .png, any other ending
// refused with UsageError; "-" is the PNG on `out`. Or
// with `text` the 25 lines of 80 cells the terminal shows (text where the chart wrote text,
// elsewhere the braille character of the cell's points or a blank), UTF-8, each ended by LF.
// Returns 0; refused as drawCommandChart is, nothing written.
Expected<int, FileRefusal> runChartCommand(const ChartArguments& arguments, const Disk& disk,
                                           std::FILE* out);

// The terminal's view of a graphics screen, as runChartCommand --text writes it.
std::string terminalView(const Screen& screen);

// The history cannot give the chart asked for (exit status 1).
class ChartRefused : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace zorbelix
