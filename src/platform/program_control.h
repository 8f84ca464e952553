#pragma once
// Ways the program as a whole ends or starts over. They are thrown, so that every open
// file closes and every half-written temporary is discarded on the way out, and caught
// only by main() (or by a test standing in for it).

namespace zorbelix {

// The program ends normally with `exitStatus`. F10 ends with the screen cleared; an empty
// file name at the file-name question ends with the screen left as it is.
struct EndProgram {
    int exitStatus = 0;
};

// F6 or F8 could not start their companion program: begin again at start-up, with all
// program state discarded.
struct RestartProgram {};

// The terminal went away (hang-up, closed window) or a signal asked the program to end
// (SIGTERM, SIGINT, SIGHUP): end cleanly, nothing more to show. The program then exits with
// 128 + the signal's number, the usual status of a program ended by a signal, or 0 when
// the terminal simply closed.
struct TerminalClosed {
    int signal = 0;
};

}  // namespace zorbelix
