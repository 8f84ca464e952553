#pragma once
// Command-line options. The program itself takes none; these are conveniences of ours.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis_settings.h"
#include "terminal/graphics_choice.h"

namespace zorbelix {

struct Options {
    // Command: the first argument names a command (app/command_line.h runs it).
    enum class Action { Run, Help, Version, Usage, Command };
    Action action = Action::Run;
    std::optional<std::filesystem::path> captureDirectory;  // --capture DIR
    std::optional<std::string> printer;                     // --printer COMMAND
    std::optional<GraphicsSetting> graphics;                // --graphics WAY
    ScaleStyle scale = ScaleStyle::Classic;                 // --scale classic|fit
    std::string problem;                                    // what was wrong, when action is Usage
};

// The program's options in `arguments` (those after the program's name), read by the one
// parser of the whole command line (app/command_line.h).
//
//   parseOptions({"--graphics", "kitty"}) -> Run, graphics Kitty
//   parseOptions({"--colour"})            -> Usage, "unknown option: --colour"
Options parseOptions(const std::vector<std::string>& arguments);

// The environment variable that sets the print command when --printer is not given.
inline constexpr const char* printerVariable = "ZORBELIX_PRINTER";

// The words of the print command (see platform/command_words.h): those of --printer
// when given, else those of `environmentValue` (ZORBELIX_PRINTER; null when unset).
// Empty: F3 prints to LPT1.TXT only, so --printer "" sets aside the environment. A
// setting that cannot be split makes the action Usage, with the problem.
//
//   choosePrintCommand(options, "lp -d 'Office Laser'") -> {"lp", "-d", "Office Laser"}
std::vector<std::string> choosePrintCommand(Options& options, const char* environmentValue);

}  // namespace zorbelix
