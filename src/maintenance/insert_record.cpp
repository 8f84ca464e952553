#include "maintenance/insert_record.h"

#include "app/program.h"
#include "app/title_banner.h"
#include "maintenance/finish_file_change.h"
#include "maintenance/history_file_in_use.h"
#include "maintenance/line_copy.h"
#include "maintenance/record_entry_form.h"
#include "maintenance/record_limit.h"
#include "maintenance/record_number.h"
#include "storage/file_rewrite.h"
#include "storage/record_line.h"
#include "storage/stock_file.h"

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
    const std::optional<int> number =
        askRecordNumber(program, "INPUT THE RECORD NUMBER INSERT AFTER ", 17);
    if (!number) {
        finishFileChange(program);
        return;
    }
    showTitleBanner(program);
    {
        InputFile history = openHistoryFile(program);
        // Until the rewrite, a function key or a failure that abandons the insert takes
        // "STK.TMP" with it; the history file is not written before.
        TemporaryFileGuard temporary(program);
        OutputFile copy = program.machine.disk.openForOutput(temporaryFileName);
        copyLines(history, copy, *number);
        const FieldTexts entry = enterRecord(program, insertDefaults);
        copy.writeLine(formatRecordLine(entry.date, entry.volume, entry.high, entry.low, entry.last,
                                        entry.change));
        copyRemainingLines(history, copy);
        history.close();
        copy.close();
        rewriteStockFile(program);
    }
    finishFileChange(program);
}

}  // namespace zorbelix
