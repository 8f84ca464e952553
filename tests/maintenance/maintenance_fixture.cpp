/*
 * Runs maintenance operations the way the main menu would, without the screens. useHistoryFile
 * plants XYZ.STK and the record count, runAndFinish runs an operation and finishes any
 * sort-and-reload it asks for, and makeAllKeysLive binds F1 to F10.
 */
#include "maintenance/maintenance_fixture.h"

#include "storage/date_sort.h"
#include "storage/stock_file.h"

namespace zorbelix::testing {

void MaintenanceProgram::useHistoryFile(const std::string& bytes, int records) {
    useFile("XYZ");
    dir.write("XYZ.STK", bytes);
    // The count is narrowed to 16 bits, as the table stores it.
    table.recordCount = static_cast<std::int16_t>(records);
}

std::optional<FileRefusal> MaintenanceProgram::runAndFinish(Operation operation) {
    FileChange change = operation(machine, history());
    if (change.followUp == FollowUp::HistoryMissing)
        return FileRefusal{FileRefusal::Missing, name().fileName()};
    if (change.followUp != FollowUp::SortAndReload) return std::nullopt;
    // With no pending change from the operation, one is opened on the file in use so it can still
    // be committed and reloaded.
    if (!change.pending) {
        Expected<HistoryChange, FileRefusal> opened = HistoryChange::open(disk, name());
        if (!opened) return opened.error();
        change.pending.emplace(std::move(*opened));
    }
    const Expected<std::string, FileRefusal> bytes = change.pending->commit({});
    if (!bytes) return bytes.error();
    // The committed bytes reload the table.
    loadStockTable(*bytes, table);
    return std::nullopt;
}

void MaintenanceProgram::makeAllKeysLive() { keyboard.setLiveKeys(FunctionKeys::all()); }

}  // namespace zorbelix::testing
