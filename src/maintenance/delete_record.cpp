#include "maintenance/delete_record.h"

#include "app/program.h"
#include "app/title_banner.h"
#include "maintenance/finish_file_change.h"
#include "maintenance/history_file_in_use.h"
#include "maintenance/line_copy.h"
#include "maintenance/record_number.h"
#include "storage/file_rewrite.h"
#include "storage/stock_file.h"

namespace zorbelix {

void deleteRecord(Program& program) {
    if (!historyFileInUse(program)) return;
    program.activityText = "DELETING DATA FROM FILE-";
    showTitleBanner(program);
    const std::optional<int> number =
        askRecordNumber(program, "INPUT THE RECORD NUMBER TO DELETE ", 18);
    if (!number) {
        finishFileChange(program);
        return;
    }
    showTitleBanner(program);
    {
        InputFile history = openHistoryFile(program);
        TemporaryFileGuard temporary(program);
        OutputFile copy = program.machine.disk.openForOutput(temporaryFileName);
        copyLines(history, copy, *number - 1);
        if (!history.atEnd()) history.readLine();  // record N is left out
        copyRemainingLines(history, copy);
        history.close();
        copy.close();
        rewriteStockFile(program);
    }
    finishFileChange(program);
}

}  // namespace zorbelix
