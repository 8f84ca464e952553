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
    Program& program, int recordNumber,
    const std::function<void(InputFile& history, OutputFile& copy)>& change) {
    InputFile history = openHistoryFile(program);
    TemporaryFileGuard temporary(program);
    OutputFile copy = program.machine.disk.openForOutput(temporaryFileName);
    copyLines(history, copy, recordNumber - 1);
    change(history, copy);
    while (!history.atEnd()) copy.writeLine(history.readLine());
    history.close();
    copy.close();
    rewriteStockFile(program);
}

}  // namespace zorbelix
