/*
 * Turns parsed import arguments into a history file path and import options, then either previews
 * the import (dry run) or runs it through importCsvFile. A bad name or drive throws from
 * commandHistory before anything is read. A refusal prints its notes and message on the error
 * stream and gives status 1.
 */
#include "app/commands/import_command.h"

#include "app/commands/history_name.h"
#include "app/commands/leftovers.h"
#include "exchange/import_file.h"
#include "exchange/import_preview.h"
#include "platform/message_text.h"

namespace zorbelix {

namespace {

// Each line escaped: cells, file names and history lines come from outside.
void printLines(const std::vector<std::string>& lines, std::FILE* file) {
    for (const std::string& line : lines)
        std::fprintf(file, "%s\n", escapedForTerminal(line).c_str());
}

}  // namespace

Expected<ImportSummary, ImportRefusal> importIntoHistory(Disk& disk,
                                                         const std::filesystem::path& csv,
                                                         const std::filesystem::path& history,
                                                         const ImportOptions& options) {
    return importCsvFile(csv, history, options, disk.fileOperations());
}

int runImportCommand(const ImportArguments& arguments, Disk& disk, std::FILE* out, std::FILE* err) {
    const HistoryName name = commandHistory(arguments.name, arguments.drive, disk);
    ImportOptions options{arguments.replace, arguments.skipBad ? BadRows::Skip : BadRows::Refuse,
                          std::nullopt};
    // Any other text, the empty one included, leaves dates unset, so the file's own dates decide;
    // "dmy" and "mdy" are compared exactly, so "DMY" is not taken.
    if (arguments.dates == "dmy") options.dates = SlashDates::DayFirst;
    if (arguments.dates == "mdy") options.dates = SlashDates::MonthFirst;
    const std::filesystem::path history = disk.resolve(name.fileName());
    const auto refused = [err](const ImportRefusal& refusal) {
        printLines(refusal.notes, err);
        std::fprintf(err, "zorbelix import: %s\n", escapedForTerminal(refusal.message).c_str());
        return 1;
    };
    // A dry run plans with the same path and options but writes nothing and removes no leftovers.
    if (arguments.dryRun) {
        const Expected<ImportPlan, ImportRefusal> plan =
            planImport(arguments.csvFile, history, options, disk.fileOperations());
        if (!plan) return refused(plan.error());
        printLines(previewText(importPreview(*plan)), out);
        return 0;
    }
    // Stale replacement temporaries beside the history are removed only on a real import, just
    // before it reads and writes.
    removeLeftovers(disk, name);
    const Expected<ImportSummary, ImportRefusal> summary =
        importIntoHistory(disk, arguments.csvFile, history, options);
    if (!summary) return refused(summary.error());
    printLines(importNotesText(*summary), err);
    std::fprintf(out, "%s\n", importSummaryText(*summary).c_str());
    return 0;
}

}  // namespace zorbelix
