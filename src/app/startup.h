#pragma once
// The program's entry: options, the terminal, start-up, the main menu, and every way out.

namespace zorbelix {

struct Program;

// Parses the options (--help, --version, --capture DIR; anything else prints the usage
// and returns 2), sets up the real machine in the current directory and runs the program
// until it ends. Returns the exit status.
int runZorbelix(int argc, char** argv);

// Start-up on a given machine: constants and state, the hand-over probe with the
// contribution notice, the file selection, then the main menu; returns only by throwing
// (EndProgram, RestartProgram, ProgramFailure, or a test's ScriptExhausted).
void startProgram(Program& program);

}  // namespace zorbelix
