#include "app/finish_file_change.h"

#include <memory>
#include <string>

#include "app/file_selection.h"
#include "app/program.h"
#include "maintenance/change_refused.h"
#include "platform/centring.h"
#include "platform/number_text.h"
#include "storage/stock_file.h"

namespace zorbelix {

namespace {

constexpr int passRow = 14;

}  // namespace

Expected<std::string, FileRefusal> sortStockFileShowingPasses(
    Program& program, std::optional<HistoryChange> pending,
    const std::function<void(std::string_view written)>& whileSyncing) {
    Machine& machine = program.machine;
    Screen& screen = machine.screen;
    program.activityText = "SORTING FILE - ";
    showTitleBanner(screen, program.bannerState());
    Expected<std::string, FileRefusal> sorted = [&]() -> Expected<std::string, FileRefusal> {
        if (!pending) {
            Expected<HistoryChange, FileRefusal> opened =
                HistoryChange::open(machine.disk, *program.file.name);
            if (!opened) return unexpected(opened.error());
            pending.emplace(std::move(*opened));
        }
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
            if (pending->content().size() >= sortScreenShownBytes) machine.keyboard.showScreenNow();
        };
        Expected<std::string, FileRefusal> bytes =
            pending->commit([&passes](int pass) { passes = pass; }, showNow, whileSyncing);
        showPass();
        return bytes;
    }();
    pending.reset();  // the file is let go before any message
    if (!sorted && sorted.error().reason != FileRefusal::Missing)
        refuseChange(machine, sorted.error());
    return sorted;
}

void finishFileChange(Program& program, std::optional<HistoryChange> pending) {
    // Read into a copy of the table, which the change may still leave as it was.
    std::unique_ptr<StockTable> written;
    const Expected<std::string, FileRefusal> bytes = sortStockFileShowingPasses(
        program, std::move(pending), [&program, &written](std::string_view newBytes) {
            written = std::make_unique<StockTable>(program.table);
            loadStockTable(newBytes, *written);
        });
    if (bytes && written)
        reloadStockFileFrom(program, *written);
    else if (bytes)
        reloadStockFileFrom(program, *bytes);
    else if (bytes.error().reason == FileRefusal::Missing)
        runMissingFileDialogue(program);
    else
        reloadStockFile(program);
}

}  // namespace zorbelix
