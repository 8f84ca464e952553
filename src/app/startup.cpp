/*
 * Runs the program from argv to an exit status. A companion name or a command returns early;
 * otherwise the options are read, the real machine is built, and startProgram runs in a loop that
 * builds a fresh Program each time RestartProgram is thrown. Any other exception leaving start-up
 * becomes an Ending through endingOf, the printer is flushed after the loop, and the message
 * reaches stderr only once the terminal's scope has closed. reportEscaped is main's fallback for
 * whatever escapes runZorbelix itself.
 */
#include "app/startup.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/command_line.h"
#include "app/companion_start.h"
#include "app/contribution_notice.h"
#include "app/file_selection.h"
#include "app/hand_over_file.h"
#include "app/help_text.h"
#include "app/main_menu.h"
#include "app/options.h"
#include "app/program.h"
#include "picture/chart_capture.h"
#include "platform/program_control.h"
#include "platform/program_failure.h"
#include "platform/version.h"
#include "terminal/end_signals.h"
#include "terminal/terminal.h"

namespace zorbelix {

namespace {

bool handOverFilePresent(Program& program) {
    try {
        // Only whether the file opens matters; the returned file is dropped at once.
        program.machine.disk.openForInput(handOverFileName);
        return true;
    } catch (const ProgramFailure&) {
        return false;  // missing or unreadable: a fresh start
    }
}

// An ending nothing in the program expected; `what` says what it was.
std::string unprintable(std::string_view what) {
    return "Unprintable error (" + std::string(what) + ")";
}

}  // namespace

void startProgram(Program& program) {
    // No function key answers before the main menu makes its keys live.
    program.machine.keyboard.withdrawKeys(FunctionKeys::all());
    // Clears the session state, so startProgram begins the same way on any Program it is given.
    program.file = CurrentFile{};
    program.choice = FileChoice{};
    program.table.recordCount = 0;
    program.activityText.clear();
    // The notice appears only when no hand-over file exists; the file is then read again, and a
    // missing or unreadable one, or one with no history name, leads to the file selection.
    if (!handOverFilePresent(program))
        showContributionNotice(program.machine.screen, program.machine.keyboard);
    // Back from a companion program: the history file it was handed, at the main menu.
    const std::optional<HandOver> handOver = readHandOverFile(program.machine.disk);
    if (handOver && !handOver->historyName.empty())
        openHandedOverFile(program, *handOver);
    else
        selectStockFile(program);
    runMainMenu(program);
}

Ending endingOf(std::exception_ptr thrown) {
    try {
        std::rethrow_exception(thrown);
    } catch (const EndProgram& end) {
        return {end.exitStatus, ""};
    } catch (const TerminalClosed& closed) {
        // An ending by a signal gives 128 plus its number, so SIGTERM (15) gives 143; signal 0
        // gives status 0.
        return {closed.signal == 0 ? 0 : 128 + closed.signal, ""};
    } catch (const ProgramFailure& failure) {
        std::string message = failure.what();
        if (!failure.place().empty()) message += " (" + failure.place() + ")";
        return {1, message};
    } catch (const std::bad_alloc&) {
        return {1, std::string(failureMessage(static_cast<int>(Failure::OutOfMemory)))};
    } catch (const std::exception& e) {
        return {1, unprintable(e.what())};
    } catch (const ControlTransfer& transfer) {
        return {1, unprintable(transfer.what())};
    } catch (...) {
        return {1, unprintable("an exception of unknown type")};
    }
}

int reportEscaped(std::exception_ptr thrown) {
    const Ending ending = endingOf(thrown);
    if (!ending.message.empty()) std::fprintf(stderr, "zorbelix: %s\n", ending.message.c_str());
    // A status of 0 would read as success, so it becomes 1: an EndProgram{0} escaping to here
    // still returns 1.
    return ending.status == 0 ? 1 : ending.status;
}

int runZorbelix(int argc, char** argv) {
    // argv[0] decides first: a companion's name runs only that companion, with the remaining
    // arguments.
    if (const std::optional<CompanionProgram> companion = companionNamed(argv[0]))
        return runCompanion(*companion, argv[0], std::vector<std::string>(argv + 1, argv + argc));
    CommandLine commandLine;
    Options options = commandLine.read(std::vector<std::string>(argv + 1, argv + argc));
    if (options.action == Options::Action::Command) return commandLine.runCommand();
    std::vector<std::string> printCommand;
    // The print command is chosen only for Run; a split failure switches the action to Usage,
    // which the switch below then reports with status 2.
    if (options.action == Options::Action::Run)
        printCommand = choosePrintCommand(options, std::getenv(printerVariable));
    switch (options.action) {
        case Options::Action::Help:
            std::fputs(helpText().c_str(), stdout);
            return 0;
        case Options::Action::Version:
            std::printf("zorbelix %.*s\n", static_cast<int>(programVersion.size()),
                        programVersion.data());
            return 0;
        case Options::Action::Usage:
            std::fprintf(stderr, "zorbelix: %s\n\n%s", options.problem.c_str(),
                         usageText().c_str());
            return 2;
        case Options::Action::Run:
        case Options::Action::Command:  // taken above
            break;
    }

    const std::filesystem::path workingDirectory = std::filesystem::current_path();
    Screen screen;
    Disk disk(workingDirectory);
    Printer printer(workingDirectory / printerFileName);
    printer.setPrintCommand(std::move(printCommand));
    SystemClock clock;
    std::optional<ChartCapture> capture;
    if (options.captureDirectory) capture.emplace(*options.captureDirectory);

    // The failure that ended the program, printed after the terminal is restored.
    std::string farewell;
    int status = 0;
    {
        // An unset ZORBELIX_GRAPHICS is passed as an empty string, beside the --graphics option,
        // to requestedGraphics.
        const char* graphics = std::getenv("ZORBELIX_GRAPHICS");
        Terminal terminal(screen, requestedGraphics(options.graphics, graphics ? graphics : ""));
        Keyboard keyboard(terminal);
        // A companion is handed the options, and hands them back to the program after it.
        ExecProgramRunner runner(
            workingDirectory, [&terminal] { terminal.restore(); }, runningProgramDirectory(argv[0]),
            std::vector<std::string>(argv + 1, argv + argc));
        Machine machine{
            screen, keyboard, disk, printer, clock, runner, capture ? &*capture : nullptr};
        // Each pass builds a new Program on the same machine, so a RestartProgram drops all
        // session state while the terminal and keyboard stay; any other ending records its message
        // and status and stops the loop.
        for (bool again = true; again;) {
            again = false;
            auto program = std::make_unique<Program>(machine);
            program->settings.scaleStyle = options.scale;
            try {
                startProgram(*program);
            } catch (const RestartProgram&) {
                again = true;
            } catch (...) {
                const Ending ending = endingOf(std::current_exception());
                farewell = ending.message;
                status = ending.status;
            }
        }
        // A printer failure here keeps an earlier farewell message but sets status 1 in any case.
        try {
            printer.flush();
            // A printer that refuses what is left ends the program as the failure it is.
            if (const std::optional<PrinterRefusal> refused = printer.takeRefusal())
                throw ProgramFailure(*refused == PrinterRefusal::NotAFile ? Failure::BadFileMode
                                                                          : Failure::DeviceTimeout,
                                     std::string(printerFileName));
        } catch (const ProgramFailure& failure) {
            if (farewell.empty()) farewell = failure.what();
            status = 1;
        }
    }  // the terminal is restored here, before any message is printed
    if (!farewell.empty()) std::fprintf(stderr, "%s\n", farewell.c_str());
    // Ctrl+\ still leaves its core dump, now that the terminal is back.
    if (status > 128) endAsCoreSignal(status - 128);
    return status;
}

}  // namespace zorbelix
