#pragma once
// Ways the program as a whole ends or starts over, and the base every such control transfer
// shares. They are thrown, so that every open file closes and every half-written temporary is
// discarded on the way out, and caught by the loop or dispatcher they are meant for (main()'s
// start-up loop for the ones below). One that escapes its catcher reaches the last-resort
// handler at the top, which restores the terminal and names it by `what()`.

namespace zorbelix {

// Not a failure: a deliberate jump to an outer loop. Deliberately not a std::exception, so
// that a `catch (const std::exception&)` meant for failures never swallows one.
//   try { ... } catch (const ControlTransfer& transfer) { std::puts(transfer.what()); }
struct ControlTransfer {
    virtual ~ControlTransfer() = default;
    // A short description of what happened, for the last-resort handler.
    virtual const char* what() const noexcept = 0;
};

// The program ends normally with `exitStatus`. F10 ends with the screen cleared; an empty
// file name at the file-name question ends with the screen left as it is.
struct EndProgram : ControlTransfer {
    explicit EndProgram(int status = 0) : exitStatus(status) {}
    const char* what() const noexcept override { return "the program ended"; }
    int exitStatus;
};

// F6 or F8 could not start their companion program: begin again at start-up, with all
// program state discarded.
struct RestartProgram : ControlTransfer {
    const char* what() const noexcept override { return "the program was to start over"; }
};

// The terminal went away (hang-up, closed window) or a signal asked the program to end
// (SIGTERM, SIGINT, SIGHUP): end cleanly, nothing more to show. The program then exits with
// 128 + the signal's number, the usual status of a program ended by a signal, or 0 when
// the terminal simply closed.
struct TerminalClosed : ControlTransfer {
    explicit TerminalClosed(int signalNumber = 0) : signal(signalNumber) {}
    const char* what() const noexcept override { return "the terminal closed"; }
    int signal;
};

}  // namespace zorbelix
