#pragma once
// The commands of the one binary: zorbelix import | export | chart ... (app/commands/).
// Each has --help; none starts the terminal, so they work in a pipe, over ssh and from
// cron. Without a command the program runs interactively (app/options.h).
//
//   zorbelix import prices.csv XYZ --drive b   -> 0, the summary line on stdout
//   zorbelix export XYZ --bogus               -> 2, one line on stderr:
//       "zorbelix export: The following argument was not expected: --bogus"

#include <optional>
#include <string>
#include <vector>

namespace zorbelix {

// Whether the first argument names a command.
bool isCommandName(const std::string& argument);

// Runs the command `arguments` (arguments[0] its name) in the current directory; returns
// the exit status: 0 done, 1 the command failed (one line on stderr naming what and why),
// 2 the command line cannot be taken (one line on stderr).
int runCommand(const std::vector<std::string>& arguments);

}  // namespace zorbelix
