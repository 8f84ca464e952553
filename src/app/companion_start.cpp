/*
 * Recognises the binary as a companion by the name it was started under, and runs it. The history
 * file handed over by the main program becomes the current file. The companion runs on a machine
 * built from the working directory's screen, disk, printer and clock. Leaving it starts the main
 * program in its place, so control comes back to a status only after a signal or a ProgramFailure.
 */
#include "app/companion_start.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/commands/import_command.h"
#include "app/file_selection.h"
#include "app/hand_over_file.h"
#include "app/program.h"
#include "companions/import_screen.h"
#include "companions/record_browser.h"
#include "platform/ascii_case.h"
#include "platform/machine.h"
#include "platform/program_control.h"
#include "platform/program_failure.h"
#include "terminal/terminal.h"

namespace zorbelix {

std::optional<CompanionProgram> companionNamed(std::string_view argument0) {
    const std::string name = std::filesystem::path(argument0).filename().string();
    // Only the file-name part is compared, ignoring case; the record browser is tried first.
    for (const CompanionProgram& companion : {recordBrowserProgram, importScreenProgram})
        if (sameIgnoringCase(name, companion.name)) return companion;
    return std::nullopt;
}

int runCompanion(const CompanionProgram& companion, std::string_view argument0,
                 const std::vector<std::string>& arguments) {
    const std::filesystem::path workingDirectory = std::filesystem::current_path();
    Screen screen;
    Disk disk(workingDirectory);
    Printer printer(workingDirectory / printerFileName);
    SystemClock clock;

    // The history file in use, as the main program handed it over.
    CurrentFile file;
    if (const std::optional<HandOver> handOver = readHandOverFile(disk)) {
        Expected<HistoryName, NameRefusal> name =
            HistoryName::make(handOver->drive, handOver->historyName);
        // A hand-over whose drive or name the rule refuses leaves no file in use, and the
        // companion starts without one.
        if (name) file.name = std::move(*name);
    }

    int status = 0;
    {
        // The inner block ends the terminal, keyboard and runner before the status is returned.
        Terminal terminal(screen, GraphicsSetting::Braille);
        Keyboard keyboard(terminal);
        ExecProgramRunner runner(
            workingDirectory, [&terminal] { terminal.restore(); },
            runningProgramDirectory(argument0), arguments);
        Machine machine{screen, keyboard, disk, printer, clock, runner, nullptr};
        try {
            // Any companion that is not the record browser runs as the import screen.
            if (companion.name == recordBrowserProgram.name)
                runRecordBrowser(machine, file);
            else
                runImportScreen(machine, file, importIntoHistory);
            screen.clearScreen();
            runner.runProgram(mainProgramName);
            status = 1;  // not reached: runProgram replaces this program or throws
        } catch (const TerminalClosed& closed) {
            // A signal number N gives 128 + N, so 15 gives 143; 0 gives 0.
            status = closed.signal == 0 ? 0 : 128 + closed.signal;
        } catch (const ProgramFailure& failure) {
            status = 1;
            std::string message = failure.what();
            if (!failure.place().empty()) message += " (" + failure.place() + ")";
            terminal.restore();
            std::fprintf(stderr, "zorbelix: %s: %s\n", std::string(companion.name).c_str(),
                         message.c_str());
        }
    }
    return status;
}

}  // namespace zorbelix
