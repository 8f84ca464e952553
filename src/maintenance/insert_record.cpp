/*
 * Inserts a typed record after a numbered line. The banner is shown, the number is asked for, and
 * the banner is drawn again. changeHistory then copies the lines up to and including that record
 * before the line from the form is written.
 */
#include "maintenance/insert_record.h"

#include "maintenance/history_copy.h"
#include "maintenance/history_file_in_use.h"
#include "maintenance/operation_banner.h"
#include "maintenance/record_entry_form.h"
#include "maintenance/record_number.h"
#include "storage/field_texts.h"
#include "storage/record_line.h"

namespace zorbelix {

namespace {

// Nine characters: the form cuts the date default to "__/__/__".
const std::string untyped(untypedValueText);
const FieldTexts insertDefaults = {"__/__/__ ", untyped, untyped, untyped, untyped, untyped};

}  // namespace

FileChange insertRecord(Machine& machine, const OpenHistory& history) {
    if (!historyFileInUse(history.file)) return {};
    constexpr std::string_view activity = "INSERTING DATA IN FILE-";
    showOperationBanner(machine.screen, history, activity);
    if (const std::optional<int> number =
            askRecordNumber(machine, history.table, "INPUT THE RECORD NUMBER INSERT AFTER ", 17)) {
        showOperationBanner(machine.screen, history, activity);
        return changeHistory(
            machine, history, *number, [&machine](LineSource& lines, LineSink& copy) {
                copyLines(lines, copy, 1);  // the new record goes after N
                // When the file has fewer lines than the number, copyLines stops at the end, and
                // the new record goes last.
                copy.writeLine(formatRecordLine(enterRecord(machine, insertDefaults)));
            });
    }
    // A cancelled number still asks for the sort and reload, with no pending change, so the file
    // is sorted as it is.
    return {FollowUp::SortAndReload, std::nullopt};
}

}  // namespace zorbelix
