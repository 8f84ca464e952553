#include "app/startup.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/contribution_notice.h"
#include "app/main_menu.h"
#include "app/options.h"
#include "app/program.h"
#include "platform/program_control.h"
#include "platform/program_failure.h"
#include "platform/terminal.h"
#include "storage/file_selection.h"

namespace zorbelix {

namespace {

constexpr const char* versionText = "zorbelix 1.2";

bool handOverFilePresent(Program& program) {
    try {
        program.machine.disk.openForInput(handOverFileName);
        return true;
    } catch (const ProgramFailure&) {
        return false;  // missing or unreadable: a fresh start
    }
}

// A restart discards every binding: the operations bound before belong to the old state.
void forgetFunctionKeys(Keyboard& keyboard) {
    keyboard.disableAllFunctionKeys();
    for (int key = 1; key <= 10; ++key) keyboard.bindFunctionKey(key, nullptr);
}

}  // namespace

void startProgram(Program& program) {
    forgetFunctionKeys(program.machine.keyboard);
    program.file = CurrentFile{};
    program.table.recordCount = 0;
    program.activityText.clear();
    if (!handOverFilePresent(program)) showContributionNotice(program);
    program.file.firstSelection = true;
    selectStockFile(program);
    runMainMenu(program);
}

int runZorbelix(int argc, char** argv) {
    const Options options = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    switch (options.action) {
        case Options::Action::Help:
            std::fputs(usageText, stdout);
            return 0;
        case Options::Action::Version:
            std::puts(versionText);
            return 0;
        case Options::Action::Usage:
            std::fprintf(stderr, "zorbelix: %s\n\n%s", options.problem.c_str(), usageText);
            return 2;
        case Options::Action::Run:
            break;
    }

    const std::filesystem::path workingDirectory = std::filesystem::current_path();
    Screen screen;
    Disk disk(workingDirectory);
    Printer printer(workingDirectory / "LPT1.TXT");
    SystemClock clock;
    std::optional<ChartCapture> capture;
    if (options.captureDirectory) capture.emplace(*options.captureDirectory);

    std::string
        farewell;  // the failure that ended the program, printed after the terminal is restored
    int status = 0;
    {
        Terminal terminal(screen);
        Keyboard keyboard(terminal);
        ExecProgramRunner runner(workingDirectory, [&terminal] { terminal.restore(); });
        Machine machine{
            screen, keyboard, disk, printer, clock, runner, capture ? &*capture : nullptr};
        for (bool again = true; again;) {
            again = false;
            auto program = std::make_unique<Program>(machine);
            try {
                startProgram(*program);
            } catch (const RestartProgram&) {
                again = true;
            } catch (const EndProgram& end) {
                status = end.exitStatus;
            } catch (const TerminalClosed& closed) {
                status = closed.signal == 0 ? 0 : 128 + closed.signal;
            } catch (const ProgramFailure& failure) {
                farewell = failure.what();
                if (!failure.place().empty()) farewell += " (" + failure.place() + ")";
                status = 1;
            } catch (const std::bad_alloc&) {
                farewell = std::string(failureMessage(static_cast<int>(Failure::OutOfMemory)));
                status = 1;
            } catch (const std::exception& e) {
                farewell = std::string("Unprintable error (") + e.what() + ")";
                status = 1;
            }
        }
        try {
            printer.flush();
        } catch (const ProgramFailure& failure) {
            if (farewell.empty()) farewell = failure.what();
            status = 1;
        }
    }  // the terminal is restored here, before any message is printed
    if (!farewell.empty()) std::fprintf(stderr, "%s\n", farewell.c_str());
    return status;
}

}  // namespace zorbelix
