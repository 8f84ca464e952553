#include "app/options.h"

#include <stdexcept>

#include "platform/command_words.h"

namespace zorbelix {

const char* const usageText =
    "Usage: zorbelix [--capture DIR] [--printer COMMAND] [--graphics WAY]\n"
    "       zorbelix import|export|chart ... (see below)\n"
    "\n"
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
    "  --help         show this text and end\n"
    "  --version      show the version and end\n"
    "\n"
    "Commands (each with --help; they do not start the terminal):\n"
    "  zorbelix import FILE.csv NAME [--drive X] [--replace] [--skip-bad]\n"
    "  zorbelix export NAME [--drive X] [-o FILE]\n"
    "  zorbelix chart NAME --kind KIND [--ma N] [--periods N] [--drive X] -o FILE.png\n";

Options parseOptions(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            options.action = Options::Action::Help;
            return options;
        }
        if (argument == "--version") {
            options.action = Options::Action::Version;
            return options;
        }
        if (argument == "--capture" && i + 1 < arguments.size()) {
            options.captureDirectory = arguments[++i];
            continue;
        }
        if (argument.starts_with("--capture=") && argument.size() > 10) {
            options.captureDirectory = argument.substr(10);
            continue;
        }
        if (argument == "--printer" && i + 1 < arguments.size()) {
            options.printer = arguments[++i];
            continue;
        }
        if (argument.starts_with("--printer=")) {
            options.printer = argument.substr(10);
            continue;
        }
        if (argument == "--graphics" || argument.starts_with("--graphics=")) {
            std::string way;
            if (argument != "--graphics") {
                way = argument.substr(11);
            } else if (i + 1 < arguments.size()) {
                way = arguments[++i];
            }
            options.graphics = parseGraphicsSetting(way);
            if (options.graphics) continue;
            options.action = Options::Action::Usage;
            options.problem = "--graphics needs auto, sixel, kitty, braille or ascii";
            return options;
        }
        options.action = Options::Action::Usage;
        if (argument == "--capture")
            options.problem = "--capture needs a directory";
        else if (argument == "--printer")
            options.problem = "--printer needs a command";
        else
            options.problem = "unknown option: " + argument;
        return options;
    }
    return options;
}

std::vector<std::string> choosePrintCommand(Options& options, const char* environmentValue) {
    const bool fromOption = options.printer.has_value();
    if (!fromOption && environmentValue == nullptr) return {};
    try {
        return splitCommandWords(fromOption ? *options.printer : environmentValue);
    } catch (const std::invalid_argument& problem) {
        options.action = Options::Action::Usage;
        options.problem =
            std::string(fromOption ? "--printer" : printerVariable) + ": " + problem.what();
        return {};
    }
}

}  // namespace zorbelix
