/*
 * Draws one analysis chart into a Screen and writes it out. drawCommandChart checks --ma and
 * --periods against the menu's limits and clears the history's leftovers. It then fills a
 * StockTable, either from the whole file grouped into periods or by loading it as the program
 * loads it. It checks the record count, builds AnalysisSettings and draws a composite or a series
 * analysis. runChartCommand checks the output name before drawing, so a bad -o fails before the
 * history is read. It then writes terminal text, a PNG on `out`, or PNG or SVG bytes through
 * writeCommandOutput. File refusals come back as unexpected values; broken limits throw UsageError
 * or ChartRefused.
 */
#include "app/commands/chart_command.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string_view>

#include "analysis/analysis_settings.h"
#include "analysis/composite_analysis.h"
#include "analysis/series_analysis.h"
#include "analysis/too_few_periods.h"
#include "app/commands/chart_svg.h"
#include "app/commands/command_output.h"
#include "app/commands/history_name.h"
#include "app/commands/leftovers.h"
#include "picture/chart_capture.h"
#include "platform/ascii_case.h"
#include "platform/cp437.h"
#include "platform/program_failure.h"
#include "storage/atomic_replace.h"
#include "storage/stock_file.h"
#include "terminal/screen_painter.h"

namespace zorbelix {

namespace {

// Shared by the --ma limit and the refusal of more periods than records, so both say the menu's
// words.
std::string maximumPeriodsText(int periods) {
    return "MAXIMUN NUMBER OF PERIODS IS " + std::to_string(periods);
}

// The picture as the bytes of a PNG file.
std::string pngBytes(const Screen& screen, PictureShape shape) {
    char* buffer = nullptr;
    std::size_t size = 0;
    // open_memstream grows `buffer` as PNG bytes are written; buffer and size only hold the final
    // bytes once the stream is closed.
    std::FILE* stream = ::open_memstream(&buffer, &size);
    // A memory stream that cannot be made is reported as out of memory.
    if (!stream) throw std::bad_alloc();
    try {
        writeScreenPng(screen, stream, shape);
    } catch (...) {
        // On any failure the stream is closed and its buffer freed before rethrowing, so nothing
        // is left allocated.
        std::fclose(stream);
        std::free(buffer);
        throw;
    }
    // Closing first settles `buffer` and `size`; copying before this could miss bytes still in the
    // stream.
    std::fclose(stream);
    std::string bytes(buffer, size);
    std::free(buffer);
    return bytes;
}

}  // namespace

Expected<void, FileRefusal> drawCommandChart(const ChartArguments& arguments, const Disk& disk,
                                             Screen& screen) {
    const int longestAverage = static_cast<int>(longestMovingAverage);
    // With no --ma the length is 1, which draws no moving-average line; --ma 0 is refused with the
    // menu's message.
    const int movingAverage = arguments.movingAverage.value_or(1);
    if (movingAverage < 1 || movingAverage > longestAverage)
        throw UsageError("--ma " + std::to_string(movingAverage) + ": " +
                         maximumPeriodsText(longestAverage));
    // Only the lower bound can be checked here; the upper bound needs the record count, known only
    // after loading.
    if (arguments.periods && *arguments.periods < fewestPeriodsToPlot)
        throw UsageError("--periods " + std::to_string(*arguments.periods) +
                         ": MINIMUM NUMBER OF PERIODS IS " + std::to_string(fewestPeriodsToPlot));

    const HistoryName history = commandHistory(arguments.name, arguments.drive, disk);
    // Leftovers are cleared before the history is read, on both the whole-file and the load path.
    removeLeftovers(disk, history);
    const auto table = std::make_unique<StockTable>();
    // True for --every week or month or any --from or --to: the whole file is grouped by
    // historyPeriods and only the newest periods are stored.
    if (arguments.wholeFile()) {
        const Expected<std::string, FileRefusal> bytes = readHistoryFile(disk, history);
        if (!bytes) return unexpected(bytes.error());
        storePeriods(historyPeriods(*bytes, arguments.span), *table);
    } else if (const Expected<LoadNotes, FileRefusal> loaded = loadStockFile(disk, history, *table);
               !loaded) {
        return unexpected(loaded.error());
    }
    // Checked after either path; a --from and --to range that matches one line leaves one record
    // and is refused.
    if (table->recordCount < fewestPeriodsToPlot)
        throw ChartRefused("A CHART NEEDS AT LEAST 2 RECORDS IN MEMORY");
    // With 40 records held, --periods 50 is refused as "MAXIMUN NUMBER OF PERIODS IS 40".
    if (arguments.periods && *arguments.periods > table->recordCount)
        throw ChartRefused("--periods " + std::to_string(*arguments.periods) + ": " +
                           maximumPeriodsText(table->recordCount));

    // What entering the analysis menu and answering its two questions leave.
    AnalysisSettings settings;
    // No --periods plots every record held; both casts fit because each value was bounded above.
    settings.periodsToPlot =
        static_cast<std::int16_t>(arguments.periods.value_or(table->recordCount));
    settings.movingAverageLength = static_cast<std::int16_t>(movingAverage);
    settings.scaleStyle = arguments.scale;
    const ChartKindRow& kind = chartKindRow(arguments.kind);
    // A kind whose row has no series gets the composite chart; every other kind gets the series
    // analysis of its series.
    if (!kind.series) {
        drawCompositeAnalysis(screen, compositeChartInput(*table, history.shown(), settings),
                              settings.movingAverageLength);
    } else {
        drawSeriesAnalysis(screen, *table, history.shown(), settings, *kind.series);
    }
    return {};
}

std::string terminalView(const Screen& screen) {
    std::string view;
    // Reserves three bytes per cell plus one newline per row; longer characters still fit, the
    // string just grows.
    view.reserve(Screen::rows * (Screen::columns * 3 + 1));
    for (int row = 1; row <= Screen::rows; ++row) {
        for (int column = 1; column <= Screen::columns; ++column) {
            const char32_t shown = paintedCell(screen, row, column).unicode;
            // A cell with nothing painted (code 0) is shown as a space, so every row has the full
            // column count.
            appendUtf8(view, shown == 0 ? U' ' : shown);
        }
        view += '\n';
    }
    return view;
}

namespace {

enum class PictureFormat { Png, Svg };

// The format the name of the output file asks for. A regular file (or a name not yet
// taken) must end in .png or .svg; a device, a FIFO or anything else that is not a
// regular file gets the PNG, and writeCommandOutput decides whether it may be written.
PictureFormat outputFormat(const std::string& file) {
    // "-" is the PNG on `out`, whatever the name.
    if (file == "-") return PictureFormat::Png;
    const std::string_view ending =
        file.size() >= 4 ? std::string_view(file).substr(file.size() - 4) : "";
    // Matched without regard to case, so "X.PNG" gives a PNG.
    if (sameIgnoringCase(ending, ".png")) return PictureFormat::Png;
    if (sameIgnoringCase(ending, ".svg")) return PictureFormat::Svg;
    std::error_code error;
    // symlink_status counts a dangling link as existing; status on it fails, so it is not regular
    // and gets the PNG, and writeCommandOutput then refuses it as a link to nothing.
    const auto linkStatus = std::filesystem::symlink_status(file, error);
    const bool exists = std::filesystem::exists(linkStatus);
    const bool regular = std::filesystem::is_regular_file(std::filesystem::status(file, error));
    if (exists && !regular) return PictureFormat::Png;
    // A regular file or an unused name with another ending, such as "chart.jpg", is refused before
    // anything is drawn.
    throw UsageError("-o " + file + ": the picture is written as FILE.png or FILE.svg");
}

}  // namespace

Expected<int, FileRefusal> runChartCommand(const ChartArguments& arguments, const Disk& disk,
                                           std::FILE* out) {
    if (!arguments.text && arguments.outputFile.empty())
        throw UsageError("-o FILE.png is needed (or --text)");
    // With --text the format is never used.
    const PictureFormat format =
        arguments.text ? PictureFormat::Png : outputFormat(arguments.outputFile);
    Screen screen;
    if (const Expected<void, FileRefusal> drawn = drawCommandChart(arguments, disk, screen); !drawn)
        return unexpected(drawn.error());
    // The shape only affects PNG output; the SVG and the text view ignore it.
    const PictureShape shape =
        arguments.squarePixels ? PictureShape::SquarePixels : PictureShape::Points;
    if (arguments.text) {
        const std::string view = terminalView(screen);
        // A short write or a failed flush ends the command with the errno, naming stdout.
        if (std::fwrite(view.data(), 1, view.size(), out) != view.size() || std::fflush(out) != 0)
            failWithErrno(errno, "stdout");
    } else if (arguments.outputFile == "-") {
        writeScreenPng(screen, out, shape);
        if (std::fflush(out) != 0) failWithErrno(errno, "stdout");
    } else {
        const std::string bytes =
            format == PictureFormat::Svg ? chartSvg(screen) : pngBytes(screen, shape);
        // The history path is resolved again so writeCommandOutput can refuse to write over the
        // history or its backup.
        writeCommandOutput(
            arguments.outputFile, bytes, disk,
            disk.resolve(commandHistory(arguments.name, arguments.drive, disk).fileName()));
    }
    return 0;
}

}  // namespace zorbelix
