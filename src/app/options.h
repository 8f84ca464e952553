#pragma once
// Command-line options. The program itself takes none; these are conveniences of ours.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "terminal/graphics_choice.h"

namespace zorbelix {

struct Options {
    enum class Action { Run, Help, Version, Usage };
    Action action = Action::Run;
    std::optional<std::filesystem::path> captureDirectory;  // --capture DIR
    std::optional<std::string> printer;                     // --printer COMMAND
    std::optional<GraphicsSetting> graphics;                // --graphics WAY
    std::string problem;                                    // what was wrong, when action is Usage
};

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

extern const char* const usageText;

}  // namespace zorbelix
