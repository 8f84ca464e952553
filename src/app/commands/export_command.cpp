/*
 * Exports a history file as CSV. runExportCommand resolves the history name, clears leftovers and
 * reads the whole file. A missing or non-history file is returned as a refusal before anything is
 * printed. The CSV is built, one escaped note per bad line goes to `err`, and only then is the CSV
 * written to `out` or through writeCommandOutput.
 */
#include "app/commands/export_command.h"

#include "app/commands/command_output.h"
#include "app/commands/history_name.h"
#include "app/commands/leftovers.h"
#include "exchange/history_export.h"
#include "platform/cp437.h"
#include "platform/message_text.h"
#include "platform/program_failure.h"
#include "storage/stock_file.h"

namespace zorbelix {

Expected<int, FileRefusal> runExportCommand(const ExportArguments& arguments, Disk& disk,
                                            std::FILE* out, std::FILE* err) {
    const HistoryName history = commandHistory(arguments.name, arguments.drive, disk);
    const std::string historyName = history.fileName();
    removeLeftovers(disk, history);
    const Expected<std::string, FileRefusal> bytes = readHistoryFile(disk, history);
    if (!bytes) return unexpected(bytes.error());
    // The CP437 file name is converted to UTF-8 only for the notes.
    const std::string shownName = cp437ToUtf8(historyName);  // for the messages
    const HistoryCsv csv = exportHistoryCsv(*bytes);
    for (const BadLine& note : csv.notes)
        std::fprintf(err, "%s\n", escapedForTerminal(badLineText(shownName, note)).c_str());
    // An empty -o and "-" both mean `out`.
    if (arguments.outputFile.empty() || arguments.outputFile == "-") {
        if (std::fwrite(csv.text.data(), 1, csv.text.size(), out) != csv.text.size() ||
            std::fflush(out) != 0)
            failWithErrno(errno, "stdout");
    } else {
        // The resolved history path lets writeCommandOutput refuse to write over the history or
        // its backup.
        writeCommandOutput(arguments.outputFile, csv.text, disk, disk.resolve(historyName));
    }
    return 0;
}

}  // namespace zorbelix
