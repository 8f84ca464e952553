#include "maintenance/modify_record.h"

#include "app/program.h"
#include "ui/title_banner.h"
#include "maintenance/finish_file_change.h"
#include "maintenance/history_copy.h"
#include "maintenance/history_file_in_use.h"
#include "maintenance/record_entry_form.h"
#include "maintenance/record_number.h"
#include "storage/record_line.h"

namespace zorbelix {

namespace {

FieldTexts piecesAsDefaults(const std::string& line) {
    const std::array<std::string, 6> pieces = recordLinePieces(line);
    return {pieces[0], pieces[1], pieces[2], pieces[3], pieces[4], pieces[5]};
}

}  // namespace

void modifyRecord(Program& program) {
    if (!historyFileInUse(program)) return;
    program.activityText = "MODIFYING DATA-";
    showTitleBanner(program);
    if (const std::optional<int> number =
            askRecordNumber(program, "INPUT THE RECORD NUMBER TO MODIFY ", 18)) {
        showTitleBanner(program);
        changeHistoryThroughCopy(
            program, *number, [&program](InputFile& history, OutputFile& copy) {
                // A file shorter than the count it was loaded with has no line N: the record is
                // then typed over empty defaults and goes at the end.
                const std::string line = history.atEnd() ? std::string() : history.readLine();
                const FieldTexts entry = enterRecord(program, piecesAsDefaults(line));
                copy.writeLine(formatRecordLine(entry.date, entry.volume, entry.high, entry.low,
                                                entry.last, entry.change));
            });
    }
    finishFileChange(program);
}

}  // namespace zorbelix
