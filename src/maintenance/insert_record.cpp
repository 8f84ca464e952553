#include "maintenance/insert_record.h"

#include "app/program.h"
#include "ui/title_banner.h"
#include "maintenance/finish_file_change.h"
#include "maintenance/history_copy.h"
#include "maintenance/history_file_in_use.h"
#include "maintenance/record_entry_form.h"
#include "maintenance/record_limit.h"
#include "maintenance/record_number.h"
#include "storage/record_line.h"

namespace zorbelix {

namespace {

// Nine characters: the form cuts the date default to "__/__/__".
const FieldTexts insertDefaults = {"__/__/__ ", "________", "________",
                                   "________",  "________", "________"};

}  // namespace

void insertRecord(Program& program) {
    if (!historyFileInUse(program)) return;
    program.activityText = "INSERTING DATA IN FILE-";
    showTitleBanner(program);
    if (refuseWhenFull(program)) return;
    if (const std::optional<int> number =
            askRecordNumber(program, "INPUT THE RECORD NUMBER INSERT AFTER ", 17)) {
        showTitleBanner(program);
        changeHistoryThroughCopy(
            program, *number, [&program](InputFile& history, OutputFile& copy) {
                copyLines(history, copy, 1);  // the new record goes after record N
                const FieldTexts entry = enterRecord(program, insertDefaults);
                copy.writeLine(formatRecordLine(entry.date, entry.volume, entry.high, entry.low,
                                                entry.last, entry.change));
            });
    }
    finishFileChange(program);
}

}  // namespace zorbelix
