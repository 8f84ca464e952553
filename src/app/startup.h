#pragma once
// The program's entry: options, the terminal, start-up, the main menu, and every way out.

#include <exception>
#include <string>

namespace zorbelix {

struct Program;

// Started under a companion's name (argv[0] "ZORBELXF" or "ZORBELXI", any case), runs that
// companion (app/companion_start.h). A first argument that names a command (import, export, chart)
// runs that command (app/command_line.h) and returns its status. Otherwise parses the options
// (--help,
// --version, --capture DIR, --printer COMMAND, else ZORBELIX_PRINTER, --graphics WAY, else
// ZORBELIX_GRAPHICS; anything else prints the usage and returns 2), sets up the real
// machine in the current directory and runs the program until it ends. Returns the exit
// status.
int runZorbelix(int argc, char** argv);

// Start-up on a given machine: constants and state, the hand-over probe with the
// contribution notice, the file selection (or the history file a companion program
// handed back, openHandedOverFile), then the main menu; returns only by throwing
// (EndProgram, RestartProgram, ProgramFailure, or a test's ScriptExhausted).
void startProgram(Program& program);

// How the program ends after `thrown` left start-up: the exit status and the line for
// stderr (empty when there is nothing to say). Every exception has an ending:
//   EndProgram{3}          -> {3, ""}
//   TerminalClosed{SIGTERM} -> {143, ""}
//   ProgramFailure(DiskFull, "XYZ.STK") -> {1, "Disk full (XYZ.STK)"}
//   a control transfer no loop caught, any other exception or object -> {1, "Unprintable
//   error (...what it was...)"}
// (RestartProgram is taken by the start-up loop before it comes to this.)
struct Ending {
    int status = 0;
    std::string message;
};
Ending endingOf(std::exception_ptr thrown);

// The last resort, for main(): whatever escaped runZorbelix (by then the terminal is
// restored) is said on stderr, and the status returned is never 0.
int reportEscaped(std::exception_ptr thrown);

}  // namespace zorbelix
