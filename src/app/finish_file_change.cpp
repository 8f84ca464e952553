#include "app/finish_file_change.h"

#include <string>

#include "app/file_selection.h"
#include "app/program.h"
#include "maintenance/change_refused.h"
#include "platform/centring.h"
#include "platform/number_text.h"
#include "storage/file_lock.h"
#include "storage/record_line.h"
#include "storage/stock_table.h"

namespace zorbelix {

namespace {

constexpr int passRow = 14;
// A file longer than the table holds: its replacement may take long enough on a slow disk
// for the user to wonder, so the sort screen is shown before it.
constexpr std::size_t longFileBytes = slotCount * (recordLineWidth + 2);

}  // namespace

std::optional<std::string> sortStockFileShowingPasses(Program& program,
                                                      std::optional<HistoryChange> pending) {
    Machine& machine = program.machine;
    Screen& screen = machine.screen;
    program.activityText = "SORTING FILE - ";
    showTitleBanner(screen, program.bannerState());
    try {
        if (!pending) pending.emplace(machine.disk, *program.file.name);
        // Each pass overwrites the message of the one before, and the passes follow each
        // other with nothing shown in between: only the last one is written on the screen,
        // before the file is (a long file's screen may be shown then) or after.
        int passes = 0;
        const auto showPass = [&screen, &passes] {
            if (passes == 0) return;
            const std::string message = "SORTING -- PASS NUMBER " + integerText(passes);
            screen.moveCursor(passRow, centredColumn(message.size()));
            screen.putCharacters(message);
            screen.endLine();
            passes = 0;
        };
        const auto showNow = [&machine, &pending, &showPass] {
            showPass();
            if (pending->content().size() > longFileBytes) machine.keyboard.showScreen();
        };
        std::string bytes = pending->commit([&passes](int pass) { passes = pass; }, showNow);
        showPass();
        return bytes;
    } catch (const FileInUse& inUse) {
        pending.reset();
        refuseFileInUse(machine, inUse.name);
    } catch (const HistoryChangedOnDisk&) {
        pending.reset();
        refuseChangedFile(machine, program.file.name->fileName());
    }
    return std::nullopt;
}

void finishFileChange(Program& program, std::optional<HistoryChange> pending) {
    if (const std::optional<std::string> bytes =
            sortStockFileShowingPasses(program, std::move(pending)))
        reloadStockFileFrom(program, *bytes);
    else
        reloadStockFile(program);
}

}  // namespace zorbelix
