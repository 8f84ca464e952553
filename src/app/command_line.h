#pragma once
// The whole command line, read by one CLI11 parser: the program's own options (app/options.h)
// and its commands as subcommands, zorbelix import | export | chart ... (app/commands/). Each
// command has --help; none starts the terminal, so they work in a pipe, over ssh and from
// cron. Without a command the program runs interactively.
//
//   CommandLine commandLine;
//   Options options = commandLine.read({"import", "prices.csv", "XYZ", "--drive", "b"});
//   // options.action == Command
//   commandLine.runCommand();  // -> 0, the summary line on stdout
//
//   zorbelix export XYZ --bogus  -> 2, one line on stderr:
//       "zorbelix export: The following argument was not expected: --bogus
//        (see zorbelix export --help)"
//   zorbelix --capture shots import ...  -> Usage, "unknown option: import" (a command comes
//       first, and the program's options do not go with it)

#include <memory>
#include <string>
#include <vector>

#include "app/options.h"

namespace zorbelix {

class CommandLine {
  public:
    CommandLine();
    ~CommandLine();
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    // Reads `arguments` (those after the program's name). The options when the program is
    // to run (action Run, Help, Version, or Usage with the problem); action Command when
    // the first argument names a command, whatever follows it (runCommand says the rest).
    Options read(const std::vector<std::string>& arguments);

    // After read() gave Command: prints the command's --help (0), or its refusal of the
    // command line (2, one line on stderr), or runs it in the current directory and
    // returns its status: 0 done, 1 the command failed (one line on stderr naming what and
    // why), 2 a value it cannot take (one line on stderr).
    int runCommand();

  private:
    struct Parser;
    std::unique_ptr<Parser> parser_;
};

// The usage, the program's options and a line for each command, as --help begins and as a
// refused command line ends.
std::string usageText();

}  // namespace zorbelix
