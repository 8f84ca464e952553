/*
 * Reads the whole command line with one CLI11 app, whose subcommands come from the `commands`
 * table. Each entry defines its options on its own subcommand, binding them into the Parser's one
 * CommandArguments, and names a run function. read() parses the arguments and picks one outcome:
 * help, version, a command, a usage problem, or the interactive run with its options. For a
 * command it leaves in the Parser which command was found, whether its help was asked for, and any
 * refusal. runCommand() depends on that state, so it may only follow a read() that returned
 * Command. It turns the text options into typed values, runs the command on a Disk rooted at the
 * current directory, and maps each kind of failure to exit status 1 or 2.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <new>
#include <string_view>

#include "analysis/chart_kinds.h"
#include "app/commands/chart_command.h"
#include "app/commands/command_messages.h"
#include "app/commands/export_command.h"
#include "app/commands/history_name.h"
#include "app/commands/import_command.h"
#include "exchange/import_file.h"
#include "platform/disk.h"
#include "platform/message_text.h"
#include "platform/program_failure.h"

namespace zorbelix {

namespace {

// Shared by chart --scale and the program's own --scale, so both refuse a bad style in the same
// words.
constexpr std::string_view scaleNeeds = "--scale needs classic or fit";

constexpr const char* driveHelp =
    "A, B, C or D: the history file is in that subdirectory\n"
    "(default: the current directory)";

// What the commands read into, one member each.
struct CommandArguments {
    ImportArguments import;
    ExportArguments exportArguments;
    ChartArguments chart;
    std::string kindName;
    std::string scaleName;  // chart --scale
    std::string everyName;  // chart --every
    std::string fromDate;   // chart --from
    std::string toDate;     // chart --to
};

// Looks the kind up by its command name. On a miss it throws a UsageError listing every command
// name in table order, comma-separated, which runCommand reports with status 2.
ChartKind chartKindOf(const std::string& name) {
    if (const ChartKindRow* row = chartKindNamed(name)) return row->kind;
    std::string names;
    for (const ChartKindRow& row : chartKinds())
        names += (names.empty() ? "" : ", ") + std::string(row.commandName);
    throw UsageError("--kind " + name + ": the kind is one of " + names);
}

// Puts each kind on its own line: two blanks, its command name padded with blanks to 12 columns,
// then its label. A 5-character name gets 7 blanks of padding.
std::string kindList() {
    std::string list;
    for (const ChartKindRow& row : chartKinds()) {
        list += "\n  " + std::string(row.commandName);
        list.append(12 - row.commandName.size(), ' ');
        list += std::string(row.label);
    }
    return list;
}

// The define functions bind options straight into members of `arguments`. CLI11 fills them during
// parse, so they are set before runCommand reads them.
void defineImport(CLI::App& app, CommandArguments& arguments) {
    ImportArguments& import = arguments.import;
    app.description(
        "Reads prices from a CSV file into the history file NAME.STK (made when missing):\n"
        "a row for a date already in the history replaces that line, every other line is\n"
        "kept, and the file is put in date order. Columns are found by the header: Date,\n"
        "High, Low, Close (or Last or Price), Volume and Change, in any order and case,\n"
        "also in German, French and Spanish (Datum, Schlusskurs, Cl\xC3\xB4ture, Cierre...);\n"
        "which column was read as what is said on stderr. Comma, semicolon or tab. The\n"
        "decimal mark (point or comma) is the one the numbers show; digits grouped by\n"
        "threes, a currency sign or code, K/M/B after a volume are read. Dates as\n"
        "YYYY-MM-DD, YYYYMMDD, YYYY/MM/DD, DD.MM.YYYY, or with slashes day or month first\n"
        "as the dates show (1969-2068). A number or date that could be read two ways is\n"
        "refused, never guessed.\n"
        "The open and the adjusted close have no place in a history line: they are not kept.\n"
        "Without a Change column the change is the close minus the previous close.\n"
        "A bad row stops the import with nothing written, unless --skip-bad; with no row\n"
        "to take nothing is written.");
    // A missing required positional is a ParseError, which read() keeps as the command's refusal
    // (status 2).
    app.add_option("FILE.csv", import.csvFile, "the CSV file of prices")->required();
    app.add_option("NAME", import.name, "the history file NAME.STK")->required();
    app.add_option("--drive", import.drive, driveHelp)->option_text("X");
    app.add_flag("--replace", import.replace, "start the history afresh from the CSV");
    app.add_flag("--skip-bad", import.skipBad,
                 "leave out rows that cannot be read, and list them (the first 20)");
    // Any value other than the two listed fails the check and becomes a parse error.
    app.add_option("--dates", import.dates,
                   "dmy: dates with slashes are day first (05/01/2024 is 5 January);\n"
                   "mdy: month first (1 May). Default: as the file's dates show")
        ->check(CLI::IsMember({"dmy", "mdy"}))
        ->option_text("dmy|mdy");
    app.add_flag("--dry-run", import.dryRun,
                 "read, check and merge, then show what would be written, and write\n"
                 "nothing");
}

// Adapts the import command to the table's shared run signature, with output on stdout and
// messages on stderr.
Expected<int, FileRefusal> runImport(CommandArguments& arguments, Disk& disk) {
    return runImportCommand(arguments.import, disk, stdout, stderr);
}

void defineExport(CLI::App& app, CommandArguments& arguments) {
    ExportArguments& exportArguments = arguments.exportArguments;
    app.description(
        "Writes the history file NAME.STK as CSV: Date,High,Low,Close,Volume,Change with\n"
        "dates as YYYY-MM-DD, the volume in shares, unknown values empty. zorbelix import\n"
        "of it gives back the same history lines.");
    app.add_option("NAME", exportArguments.name, "the history file NAME.STK")->required();
    app.add_option("--drive", exportArguments.drive, driveHelp)->option_text("X");
    app.add_option("-o,--output", exportArguments.outputFile, "write into FILE instead of stdout")
        ->option_text("FILE");
}

Expected<int, FileRefusal> runExport(CommandArguments& arguments, Disk& disk) {
    return runExportCommand(arguments.exportArguments, disk, stdout, stderr);
}

void defineChart(CLI::App& app, CommandArguments& arguments) {
    ChartArguments& chart = arguments.chart;
    // The list of kinds is built from the kind table each time the chart command is defined.
    app.description(
        "Draws one chart of the analysis menu from the history file NAME.STK, as the\n"
        "program draws it, into a PNG (640 x 200 points, white on black; the picture\n"
        "--capture writes). Like the menu: all records held and no moving average\n"
        "unless told.\nKINDs:" +
        kindList());
    app.add_option("NAME", chart.name, "the history file NAME.STK")->required();
    // The kind, scale, every, from and to options are taken as text and turned into values in
    // runChart. A bad value there throws a UsageError in the program's own words.
    app.add_option("--kind", arguments.kindName, "which chart (see above)")
        ->required()
        ->option_text("KIND");
    app.add_option("--ma", chart.movingAverage,
                   "moving-average length, 1-650 (1: no moving-average line)")
        ->option_text("N");
    app.add_option("--periods", chart.periods,
                   "the newest N records, at least 2 (default: every record held)")
        ->option_text("N");
    app.add_option("--drive", chart.drive, driveHelp)->option_text("X");
    app.add_option("-o,--output", chart.outputFile,
                   "the picture to write: FILE.png a PNG, FILE.svg SVG (lines and text)\n"
                   "(\"-\": the PNG on stdout)")
        ->option_text("FILE.png|FILE.svg");
    app.add_flag("--square-pixels", chart.squarePixels,
                 "a 640 x 480 picture, the shape the 4:3 screen showed: each row of\n"
                 "points 2 or 3 pixels tall (12 rows for 5)");
    app.add_option("--scale", arguments.scaleName,
                   "the value axis: classic (the default: multiples of 5) or fit\n"
                   "(fitted to the values, round steps)")
        ->option_text("STYLE");
    app.add_option("--every", arguments.everyName,
                   "one period a week or a month (the highest high, lowest low, last\n"
                   "close, summed volume), over the whole file")
        ->option_text("week|month");
    app.add_option("--from", arguments.fromDate, "the first date, over the whole file")
        ->option_text("YYYY-MM-DD");
    app.add_option("--to", arguments.toDate, "the last date, over the whole file")
        ->option_text("YYYY-MM-DD");
    app.add_flag("--text", chart.text,
                 "write the terminal's view to stdout instead: 25 lines of 80 cells,\n"
                 "the chart's text and braille characters for its points");
}

Expected<int, FileRefusal> runChart(CommandArguments& arguments, Disk& disk) {
    // The kind is converted first, so an unknown kind is refused before any other option is
    // checked.
    arguments.chart.kind = chartKindOf(arguments.kindName);
    // An empty name means --scale was not given, and chart.scale keeps its default.
    if (!arguments.scaleName.empty()) {
        const std::optional<ScaleStyle> style = scaleStyleNamed(arguments.scaleName);
        if (!style) throw UsageError(std::string(scaleNeeds));
        arguments.chart.scale = *style;
    }
    if (!arguments.everyName.empty()) {
        const std::optional<PeriodLength> every = periodLengthNamed(arguments.everyName);
        if (!every) throw UsageError("--every needs week or month");
        arguments.chart.span.every = *every;
    }
    // Converts a date option through periodDate, naming the option in the refusal. For example,
    // "--from 2024-13-01" gives the message "--from 2024-13-01: a date is YYYY-MM-DD, 1969 to
    // 2068".
    const auto date = [](const std::string& option, const std::string& text) {
        const std::optional<long> key = periodDate(text);
        if (!key) throw UsageError(option + " " + text + ": a date is YYYY-MM-DD, 1969 to 2068");
        return *key;
    };
    if (!arguments.fromDate.empty()) arguments.chart.span.from = date("--from", arguments.fromDate);
    if (!arguments.toDate.empty()) arguments.chart.span.to = date("--to", arguments.toDate);
    // Only stdout is passed here; the command's failures come back as a refusal or an exception,
    // which runCommand prints on stderr.
    return runChartCommand(arguments.chart, disk, stdout);
}

// One row per command. Its define and run functions share the CommandArguments the Parser owns.
struct Command {
    std::string_view name;
    std::string_view synopsis;  // what follows "zorbelix NAME" in the usage
    void (*define)(CLI::App&, CommandArguments&);
    // The exit status, or the history file refused (status 1).
    Expected<int, FileRefusal> (*run)(CommandArguments&, Disk&);
};

// The order matters: Parser builds commandApps in this order, and findCommand maps index i back to
// commands[i]. usageText lists the commands in the same order.
constexpr Command commands[] = {
    {"import", "FILE.csv NAME [--drive X] [--replace] [--skip-bad] [--dates dmy|mdy] [--dry-run]",
     defineImport, runImport},
    {"export", "NAME [--drive X] [-o FILE]", defineExport, runExport},
    {"chart",
     "NAME --kind KIND [--ma N] [--periods N] [--every week|month] [--from DATE] [--to DATE]\n"
     "               [--scale fit] [--drive X] -o FILE.png|FILE.svg",
     defineChart, runChart},
};

// The program's own options as usageText shows them. The CLI11 app registers these options without
// help text, so this string is the only place they are described.
constexpr const char* optionsText =
    "Keeps the trading history of one stock per file and draws its trend charts.\n"
    "Runs full-screen in the terminal, in the current directory (the current drive;\n"
    "subdirectories A to D are drives A: to D:).\n"
    "\n"
    "Options:\n"
    "  --capture DIR  also write every finished chart as DIR/chart-NNNN.png and\n"
    "                 DIR/chart-NNNN.txt (its text layer), numbered on from the\n"
    "                 highest already there\n"
    "  --printer COMMAND\n"
    "                 F3 prints each listing with COMMAND (for example \"lp -d Office\"),\n"
    "                 the listing on its standard input; no shell, quotes as in one.\n"
    "                 Default: $ZORBELIX_PRINTER; none: the file LPT1.TXT. A listing\n"
    "                 the command fails to print is added to LPT1.TXT\n"
    "  --graphics WAY how charts are shown: auto (ask the terminal), sixel, kitty,\n"
    "                 braille or ascii; overrides ZORBELIX_GRAPHICS\n"
    "  --scale STYLE  the charts' value axis: classic (the default: multiples of 5)\n"
    "                 or fit (fitted to the values, round steps)\n"
    "  --help         show this text and end\n"
    "  --version      show the version and end\n";

constexpr std::string_view graphicsNeeds = "--graphics needs auto, sixel, kitty, braille or ascii";

}  // namespace

// Joins the command names with "|", as in "import|export|chart", and gives each command its own
// "zorbelix NAME synopsis" line. The chart synopsis carries its own line break and indent.
std::string usageText() {
    std::string names;
    std::string lines;
    for (const Command& command : commands) {
        names += (names.empty() ? "" : "|") + std::string(command.name);
        lines +=
            "  zorbelix " + std::string(command.name) + " " + std::string(command.synopsis) + "\n";
    }
    return "Usage: zorbelix [--capture DIR] [--printer COMMAND] [--graphics WAY] [--scale STYLE]\n"
           "       zorbelix " +
           names + " ... (see below)\n\n" + optionsText +
           "\nCommands (each with --help; they do not start the terminal):\n" + lines;
}

// Owns the CLI11 app, the values of the program's options, and the state read() leaves for
// runCommand.
struct CommandLine::Parser {
    CLI::App app{"", "zorbelix"};
    std::string capture;
    std::string printer;
    std::string graphics;
    std::string scale;
    // The option pointers let read() ask count() whether an option was given at all, since an
    // empty string is also a value it can take.
    CLI::Option* captureOption = nullptr;
    CLI::Option* printerOption = nullptr;
    CLI::Option* graphicsOption = nullptr;
    CLI::Option* scaleOption = nullptr;
    CLI::Option* versionOption = nullptr;
    CommandArguments arguments;
    std::vector<CLI::App*> commandApps;  // in the order of `commands`

    // What read() found, for runCommand.
    const Command* command = nullptr;
    CLI::App* commandApp = nullptr;
    bool commandHelp = false;
    // Set when a command was found but its arguments cannot be taken. runCommand prints it instead
    // of running the command.
    std::string refusal;  // the command line of the command cannot be taken

    Parser() {
        app.set_help_flag("-h,--help");
        // With extras allowed, an unknown argument before any command lands in remaining() instead
        // of throwing, so read() can name it itself.
        app.allow_extras();  // an unknown option is said in our words (read())
        // TakeLast: when an option is repeated, its last value counts.
        captureOption = app.add_option("--capture", capture)
                            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
        printerOption = app.add_option("--printer", printer)
                            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
        graphicsOption = app.add_option("--graphics", graphics)
                             ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
        scaleOption =
            app.add_option("--scale", scale)->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
        versionOption = app.add_flag("--version");
        for (const Command& definition : commands) {
            CLI::App* sub = app.add_subcommand(std::string(definition.name));
            // A subcommand refuses unknown arguments, so they throw a ParseError, which read()
            // keeps as that command's refusal.
            sub->allow_extras(false);
            sub->set_help_flag("-h,--help", "show this text and end");
            // Each command binds its options into the same `arguments`, in fields of its own.
            definition.define(*sub, arguments);
            commandApps.push_back(sub);
        }
    }

    // The command named on the command line, if any.
    bool findCommand() {
        // The first command in table order that CLI11 marked as parsed is the one that runs.
        for (std::size_t i = 0; i < commandApps.size(); ++i) {
            if (commandApps[i]->parsed()) {
                command = &commands[i];
                commandApp = commandApps[i];
                return true;
            }
        }
        return false;
    }

    // The problem with a value of the program's options, in its words.
    std::string problemOf(const CLI::ParseError& error) const {
        // Recognises the option by the start of CLI11's message. A failing --graphics value, for
        // example, gets graphicsNeeds; other messages pass through unchanged.
        const std::string what = error.what();
        if (what.starts_with("--capture")) return "--capture needs a directory";
        if (what.starts_with("--printer")) return "--printer needs a command";
        if (what.starts_with("--graphics")) return std::string(graphicsNeeds);
        if (what.starts_with("--scale")) return std::string(scaleNeeds);
        return what;
    }
};

CommandLine::CommandLine() : parser_(std::make_unique<Parser>()) {}
CommandLine::~CommandLine() = default;

Options CommandLine::read(const std::vector<std::string>& arguments) {
    Parser& parser = *parser_;
    Options options;
    // Sets the Usage action and its problem, then returns a copy of the options, so each early
    // return is a single call.
    const auto usage = [&options](std::string problem) {
        options.action = Options::Action::Usage;
        options.problem = std::move(problem);
        return options;
    };
    // CLI11's order, last first. CLI11 2.1 takes "--printer=" for the option without its
    // value; it is an empty value, which sets ZORBELIX_PRINTER aside.
    std::vector<std::string> reversed;
    // For example, {"--printer="} becomes {"", "--printer"}, which CLI11 reads as --printer
    // followed by an empty value.
    for (auto argument = arguments.rbegin(); argument != arguments.rend(); ++argument) {
        if (*argument == "--printer=") {
            reversed.emplace_back();
            reversed.emplace_back("--printer");
        } else {
            reversed.push_back(*argument);
        }
    }
    std::optional<std::string> parseProblem;
    try {
        parser.app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // CLI11 throws this for -h or --help on the program or on a command. Program help is told
        // apart below by the main app's help count; the flag matters only once a command is found.
        parser.commandHelp = true;
    } catch (const CLI::ParseError& error) {
        parseProblem = error.what();
        // A parse error after a command is held back and becomes that command's refusal. Without a
        // command it is a usage problem at once.
        if (!parser.findCommand()) return usage(parser.problemOf(error));
    }
    // Help is checked before version, so "--help --version" shows the help.
    if (parser.app.get_help_ptr()->count() > 0) {
        options.action = Options::Action::Help;
        return options;
    }
    if (parser.versionOption->count() > 0) {
        options.action = Options::Action::Version;
        return options;
    }
    if (parser.findCommand()) {
        // A command comes first; the program's options do not go with it.
        if (arguments.front() != parser.command->name) {
            const bool afterOptions = arguments.front().starts_with('-');
            return usage("unknown option: " +
                         (afterOptions ? std::string(parser.command->name) : arguments.front()));
        }
        // A parse error takes precedence over leftover arguments. Leftovers get CLI11's own extras
        // wording, such as "The following argument was not expected: --bogus".
        if (parseProblem) {
            parser.refusal = *parseProblem;
        } else if (!parser.app.remaining().empty()) {
            parser.refusal = CLI::ExtrasError(parser.app.remaining()).what();
        }
        options.action = Options::Action::Command;
        return options;
    }
    // Without a command, any leftover is an unknown option, and the first one is named.
    if (!parser.app.remaining().empty())
        return usage("unknown option: " + parser.app.remaining().front());
    if (parser.captureOption->count() > 0) {
        // Given but empty, for example --capture "", is refused rather than taken as the current
        // directory.
        if (parser.capture.empty()) return usage("--capture needs a directory");
        options.captureDirectory = parser.capture;
    }
    // An empty printer is still stored, because a given empty value differs from a missing option.
    if (parser.printerOption->count() > 0) options.printer = parser.printer;
    if (parser.graphicsOption->count() > 0) {
        // parseGraphicsSetting gives no value for an unknown name, which becomes the usage
        // problem.
        options.graphics = parseGraphicsSetting(parser.graphics);
        if (!options.graphics) return usage(std::string(graphicsNeeds));
    }
    if (parser.scaleOption->count() > 0) {
        const std::optional<ScaleStyle> style = scaleStyleNamed(parser.scale);
        if (!style) return usage(std::string(scaleNeeds));
        options.scale = *style;
    }
    // No special case matched, so the action stays at the Options default and carries the options
    // read.
    return options;
}

int CommandLine::runCommand() {
    Parser& parser = *parser_;
    // Copied once for the messages below.
    const std::string name(parser.command->name);
    if (parser.commandHelp) {
        // The help is given the program's name, so the command's usage reads with it.
        std::fputs(parser.commandApp->help(parser.app.get_name()).c_str(), stdout);
        return 0;
    }
    // The refusal can quote argument text from the command line, so it is escaped before reaching
    // the terminal.
    if (!parser.refusal.empty()) {
        std::fprintf(stderr, "zorbelix %s: %s (see zorbelix %s --help)\n", name.c_str(),
                     escapedForTerminal(parser.refusal).c_str(), name.c_str());
        return 2;
    }
    try {
        // A failure to find the current directory throws a std::exception and ends in the last
        // handler, with status 1.
        Disk disk(std::filesystem::current_path());
        const Expected<int, FileRefusal> status = parser.command->run(parser.arguments, disk);
        // A value means the command finished and is its own exit status; an error means the
        // history file was refused.
        if (status) return *status;
        std::fprintf(stderr, "zorbelix %s: %s\n", name.c_str(),
                     refusalText(status.error(), disk).c_str());
        return 1;
    } catch (const UsageError& error) {
        std::fprintf(stderr, "zorbelix %s: %s\n", name.c_str(),
                     escapedForTerminal(error.what()).c_str());
        return 2;
    } catch (const ProgramFailure& failure) {
        std::fprintf(stderr, "zorbelix %s: %s\n", name.c_str(), failureText(failure).c_str());
        return 1;
    } catch (const std::bad_alloc&) {
        // Out of memory is reported with the program's fixed failure message and status 1.
        std::fprintf(stderr, "zorbelix %s: %s\n", name.c_str(),
                     std::string(failureMessage(static_cast<int>(Failure::OutOfMemory))).c_str());
        return 1;
    } catch (const std::exception& error) {  // ChartRefused
        std::fprintf(stderr, "zorbelix %s: %s\n", name.c_str(),
                     escapedForTerminal(error.what()).c_str());
        return 1;
    }
}

}  // namespace zorbelix
