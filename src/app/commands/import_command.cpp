#include "app/commands/import_command.h"

#include "app/commands/history_name.h"
#include "exchange/import_file.h"

namespace zorbelix {

int runImportCommand(const ImportArguments& arguments, Disk& disk, std::FILE* out, std::FILE* err) {
    const CurrentFile file = commandHistory(arguments.name, arguments.drive);
    const ImportSummary summary =
        importCsvFile(arguments.csvFile, disk.resolve(file.historyFileName()),
                      {arguments.replace, arguments.skipBad ? BadRows::Skip : BadRows::Refuse},
                      disk.fileOperations());
    for (const std::string& skipped : summary.skipped)
        std::fprintf(err, "skipped %s\n", skipped.c_str());
    std::fprintf(out, "%s\n", importSummaryText(summary).c_str());
    return 0;
}

}  // namespace zorbelix
