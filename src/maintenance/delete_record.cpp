#include "maintenance/delete_record.h"

#include "maintenance/history_copy.h"
#include "maintenance/history_file_in_use.h"
#include "maintenance/operation_banner.h"
#include "maintenance/record_number.h"

namespace zorbelix {

// No confirmation: the record goes as soon as its number is accepted. The file is taken
// while the number is typed, so that its Enter has only the change to make.
FileChange deleteRecord(Machine& machine, const OpenHistory& history) {
    if (!historyFileInUse(history.file)) return {};
    constexpr std::string_view activity = "DELETING DATA FROM FILE-";
    showOperationBanner(machine.screen, history, activity);
    std::optional<HistoryChange> taken = takeHistoryAhead(machine, history);
    if (const std::optional<int> number =
            askRecordNumber(machine, history.table, "INPUT THE RECORD NUMBER TO DELETE ", 18)) {
        showOperationBanner(machine.screen, history, activity);
        return changeHistory(
            machine, history, *number,
            [](LineSource& lines, LineSink&) {
                if (!lines.atEnd()) lines.readLine();  // record N is left out
            },
            std::move(taken));
    }
    return {FollowUp::SortAndReload, std::move(taken)};
}

}  // namespace zorbelix
