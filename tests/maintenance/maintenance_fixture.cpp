#include "maintenance/maintenance_fixture.h"

#include "storage/date_sort.h"
#include "storage/history_file_missing.h"
#include "storage/stock_file.h"

namespace zorbelix::testing {

void MaintenanceProgram::useHistoryFile(const std::string& bytes, int records) {
    useFile("XYZ");
    dir.write("XYZ.STK", bytes);
    table.recordCount = static_cast<std::int16_t>(records);
}

void MaintenanceProgram::runAndFinish(Operation operation) {
    FileChange change = operation(machine, history());
    if (change.followUp != FollowUp::SortAndReload) return;
    if (!change.pending) change.pending.emplace(disk, name());
    loadStockTable(change.pending->commit({}), table);
}

void MaintenanceProgram::makeAllKeysLive() { keyboard.setLiveKeys(FunctionKeys::all()); }

}  // namespace zorbelix::testing
