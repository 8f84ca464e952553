#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>

#include "app/commands/chart_command.h"
#include "app/commands/export_command.h"
#include "app/commands/history_name.h"
#include "app/commands/import_command.h"
#include "exchange/import_file.h"
#include "platform/ascii_case.h"
#include "platform/disk.h"
#include "platform/program_failure.h"

namespace zorbelix {

namespace {

constexpr const char* driveHelp =
    "A, B, C or D: the history file is in that subdirectory\n"
    "(default: the current directory)";

ChartKind chartKindNamed(const std::string& name) {
    std::string names;
    for (const ChartKindName& kind : chartKindNames()) {
        if (sameIgnoringCase(name, kind.name)) return kind.kind;
        names += (names.empty() ? "" : ", ") + std::string(kind.name);
    }
    throw UsageError("--kind " + name + ": the kind is one of " + names);
}

std::string kindList() {
    std::string list;
    for (const ChartKindName& kind : chartKindNames()) {
        list += "\n  " + std::string(kind.name);
        list.append(12 - kind.name.size(), ' ');
        list += std::string(kind.menuEntry);
    }
    return list;
}

}  // namespace

bool isCommandName(const std::string& argument) {
    return argument == "import" || argument == "export" || argument == "chart";
}

int runCommand(const std::vector<std::string>& arguments) {
    const std::string command = arguments.at(0);
    CLI::App app("", "zorbelix " + command);
    app.set_help_flag("-h,--help", "show this text and end");

    ImportArguments import;
    ExportArguments exportArguments;
    ChartArguments chart;
    std::string kindName;

    if (command == "import") {
        app.description(
            "Reads prices from a CSV file into the history file NAME.STK (made when missing):\n"
            "a row for a date already in the history replaces that line, every other line is\n"
            "kept, and the file is put in date order. Columns are found by the header: Date,\n"
            "High, Low, Close (or Last or Price), Volume and Change, in any order and case;\n"
            "comma, semicolon or tab; a decimal comma where the delimiter is not a comma.\n"
            "Dates as YYYY-MM-DD, YYYYMMDD, MM/DD/YYYY, MM/DD/YY or DD.MM.YYYY (1969-2068).\n"
            "The open and the adjusted close have no place in a history line: they are not kept.\n"
            "Without a Change column the change is the close minus the previous close.\n"
            "A bad row stops the import with nothing written, unless --skip-bad.");
        app.add_option("FILE.csv", import.csvFile, "the CSV file of prices")->required();
        app.add_option("NAME", import.name, "the history file NAME.STK")->required();
        app.add_option("--drive", import.drive, driveHelp)->option_text("X");
        app.add_flag("--replace", import.replace, "start the history afresh from the CSV");
        app.add_flag("--skip-bad", import.skipBad,
                     "leave out rows that cannot be read, and list them");
    } else if (command == "export") {
        app.description(
            "Writes the history file NAME.STK as CSV: Date,High,Low,Close,Volume,Change with\n"
            "dates as YYYY-MM-DD, the volume in shares, unknown values empty. zorbelix import\n"
            "of it gives back the same history lines.");
        app.add_option("NAME", exportArguments.name, "the history file NAME.STK")->required();
        app.add_option("--drive", exportArguments.drive, driveHelp)->option_text("X");
        app.add_option("-o,--output", exportArguments.outputFile,
                       "write into FILE instead of stdout")
            ->option_text("FILE");
    } else {
        app.description(
            "Draws one chart of the analysis menu from the history file NAME.STK, as the\n"
            "program draws it, into a PNG (640 x 200 points, white on black; the picture\n"
            "--capture writes). Like the menu: all records held and no moving average\n"
            "unless told.\nKINDs:" +
            kindList());
        app.add_option("NAME", chart.name, "the history file NAME.STK")->required();
        app.add_option("--kind", kindName, "which chart (see above)")
            ->required()
            ->option_text("KIND");
        app.add_option("--ma", chart.movingAverage,
                       "moving-average length, 1-650 (1: no moving-average line)")
            ->option_text("N");
        app.add_option("--periods", chart.periods,
                       "the newest N records, at least 2 (default: every record held)")
            ->option_text("N");
        app.add_option("--drive", chart.drive, driveHelp)->option_text("X");
        app.add_option("-o,--output", chart.outputFile, "the PNG to write (\"-\": stdout)")
            ->option_text("FILE.png");
        app.add_flag("--square-pixels", chart.squarePixels,
                     "a 640 x 480 picture, the shape the 4:3 screen showed: each row of\n"
                     "points 2 or 3 pixels tall (12 rows for 5)");
        app.add_flag("--text", chart.text,
                     "write the terminal's view to stdout instead: 25 lines of 80 cells,\n"
                     "the chart's text and braille characters for its points");
    }

    std::vector<std::string> rest(arguments.rbegin(),
                                  arguments.rend() - 1);  // CLI11 wants them reversed
    try {
        app.parse(rest);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);
        return 0;
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "zorbelix %s: %s (see zorbelix %s --help)\n", command.c_str(),
                     error.what(), command.c_str());
        return 2;
    }

    try {
        Disk disk(std::filesystem::current_path());
        if (command == "import") return runImportCommand(import, disk, stdout, stderr);
        if (command == "export") return runExportCommand(exportArguments, disk, stdout, stderr);
        chart.kind = chartKindNamed(kindName);
        return runChartCommand(chart, disk, stdout);
    } catch (const UsageError& error) {
        std::fprintf(stderr, "zorbelix %s: %s\n", command.c_str(), error.what());
        return 2;
    } catch (const ProgramFailure& failure) {
        std::string message = failure.what();
        if (!failure.place().empty()) message += " (" + failure.place() + ")";
        std::fprintf(stderr, "zorbelix %s: %s\n", command.c_str(), message.c_str());
        return 1;
    } catch (const std::exception& error) {  // ImportError, HistoryMissing, ChartRefused
        std::fprintf(stderr, "zorbelix %s: %s\n", command.c_str(), error.what());
        return 1;
    }
}

}  // namespace zorbelix
