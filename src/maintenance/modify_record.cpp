#include "maintenance/modify_record.h"

#include "maintenance/history_copy.h"
#include "maintenance/history_file_in_use.h"
#include "maintenance/operation_banner.h"
#include "maintenance/record_entry_form.h"
#include "maintenance/record_number.h"
#include "storage/record_line.h"

namespace zorbelix {

FileChange modifyRecord(Machine& machine, const OpenHistory& history) {
    if (!historyFileInUse(history.file)) return {};
    constexpr std::string_view activity = "MODIFYING DATA-";
    showOperationBanner(machine.screen, history, activity);
    if (const std::optional<int> number =
            askRecordNumber(machine, history.table, "INPUT THE RECORD NUMBER TO MODIFY ", 18)) {
        showOperationBanner(machine.screen, history, activity);
        return changeHistory(
            machine, history, *number, [&machine](LineSource& lines, LineSink& copy) {
                // A file shorter than the count it was loaded with has no line N: the record is
                // then typed over empty defaults and goes at the end.
                const std::string line =
                    lines.atEnd() ? std::string() : std::string(lines.readLine());
                copy.writeLine(formatRecordLine(enterRecord(machine, recordLinePieces(line))));
            });
    }
    return {FollowUp::SortAndReload, std::nullopt};
}

}  // namespace zorbelix
