#include "maintenance/history_copy.h"

#include "storage/file_rewrite.h"
#include "storage/stock_file.h"

namespace zorbelix {

int copyLines(InputFile& from, OutputFile& to, int count) {
    int copied = 0;
    while (copied < count && !from.atEnd()) {
        to.writeLine(from.readLine());
        ++copied;
    }
    return copied;
}

void changeHistoryThroughCopy(
    Disk& disk, const CurrentFile& file, int recordNumber,
    const std::function<void(InputFile& history, OutputFile& copy)>& change) {
    InputFile history = openHistoryFile(disk, file);
    TemporaryFileGuard temporary(disk);
    OutputFile copy = disk.openForOutput(temporaryFileName);
    copyLines(history, copy, recordNumber - 1);
    change(history, copy);
    while (!history.atEnd()) copy.writeLine(history.readLine());
    history.close();
    copy.close();
    rewriteStockFile(disk, file);
}

}  // namespace zorbelix
