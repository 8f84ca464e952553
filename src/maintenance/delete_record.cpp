#include "maintenance/delete_record.h"

#include "app/program.h"
#include "ui/title_banner.h"
#include "maintenance/finish_file_change.h"
#include "maintenance/history_copy.h"
#include "maintenance/history_file_in_use.h"
#include "maintenance/record_number.h"

namespace zorbelix {

// No confirmation: the record goes as soon as its number is accepted.
void deleteRecord(Program& program) {
    if (!historyFileInUse(program)) return;
    program.activityText = "DELETING DATA FROM FILE-";
    showTitleBanner(program);
    if (const std::optional<int> number =
            askRecordNumber(program, "INPUT THE RECORD NUMBER TO DELETE ", 18)) {
        showTitleBanner(program);
        changeHistoryThroughCopy(program, *number, [](InputFile& history, OutputFile&) {
            if (!history.atEnd()) history.readLine();  // record N is left out
        });
    }
    finishFileChange(program);
}

}  // namespace zorbelix
