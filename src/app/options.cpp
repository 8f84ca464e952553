#include "app/options.h"

namespace zorbelix {

const char* const usageText =
    "Usage: zorbelix [--capture DIR]\n"
    "\n"
    "Keeps the trading history of one stock per file and draws its trend charts.\n"
    "Runs full-screen in the terminal, in the current directory (the current drive;\n"
    "subdirectories A to D are drives A: to D:).\n"
    "\n"
    "Options:\n"
    "  --capture DIR  also write every finished chart as DIR/chart-NNNN.png and\n"
    "                 DIR/chart-NNNN.txt (its text layer)\n"
    "  --help         show this text and end\n"
    "  --version      show the version and end\n";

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
        options.action = Options::Action::Usage;
        options.problem =
            argument == "--capture" ? "--capture needs a directory" : "unknown option: " + argument;
        return options;
    }
    return options;
}

}  // namespace zorbelix
