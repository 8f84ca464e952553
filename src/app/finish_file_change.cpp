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
        // Each pass overwrites the message of the one before.
        const auto showPass = [&screen](int pass) {
            const std::string message = "SORTING -- PASS NUMBER " + integerText(pass);
            screen.moveCursor(passRow, centredColumn(message.size()));
            screen.putCharacters(message);
            screen.endLine();
        };
        const auto showNow = [&machine, &pending] {
            if (pending->content().size() > longFileBytes) machine.keyboard.showScreen();
        };
        return pending->commit(showPass, showNow);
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
