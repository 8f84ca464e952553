#pragma once
// Handing one print job to the user's print command (for example "lp -d Office"), the
// way F3 prints when a printer command is set.
//
// The command is started directly, never through a shell: words[0] is looked up in PATH,
// the other words are its arguments. The job is its standard input; its standard output
// is thrown away (lp's "request id is ..." would scribble on the screen); the last line
// it writes on its standard error becomes the message when it fails.
//
//   const PrintJobResult result =
//       runPrintCommand({"lp", "-d", "Office"}, job, [&] { keyboard.pollKey(); });
//   if (!result.printed) show(result.problem);  // "lp: The printer or class does not exist."

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zorbelix {

struct PrintJobResult {
    bool printed = false;
    // When not printed: one line of printable ASCII saying why, for the screen.
    std::string problem;
};

// How long a print command may take before it counts as stuck (lp hands the job to the
// print service and returns within a second).
inline constexpr std::chrono::milliseconds printCommandTimeout = std::chrono::seconds{30};

// Runs `words` with `job` on its standard input, in a process group of its own, and waits
// for it. Printed when the command ended with status 0 and the whole job was read - by
// the command, or by a process it started and left reading (a spooler that forks and
// returns at once). Not printed (with the problem): it cannot be started ("lp: No such
// file or directory"), it ends with another status (its last line on standard error, else
// "lp: exit status 1"), a signal ends it, the job is left unread with nobody holding it
// ("lp: did not read the whole job"), the command is still running after `timeout` ("lp:
// no answer within 30 seconds"), or what it started is still reading then ("lp: may have
// been printed (still reading after 30 seconds)"). At the timeout the command's whole
// process group is stopped: SIGTERM, and SIGKILL a second later.
//
// While it waits, `whileWaiting` is called about every 50 ms (the program polls its
// keyboard there, so function keys and signals keep working). Whatever that throws
// stops the command and its process group as a timeout does and is then passed on. This process's
// SIGPIPE disposition is never needed: the job pipe keeps a reader open here.
PrintJobResult runPrintCommand(const std::vector<std::string>& words, std::string_view job,
                               const std::function<void()>& whileWaiting,
                               std::chrono::milliseconds timeout = printCommandTimeout);

}  // namespace zorbelix
