#pragma once
// zorbelix export NAME [--drive X] [-o FILE]: the history file NAME.STK as CSV
// (exchange/history_export.h), on stdout or into FILE.
//
//   runExportCommand({"XYZ"}, disk, stdout, stderr)
//   stdout: "Date,High,Low,Close,Volume,Change\n2024-01-05,12.5,11.875,12.25,123500,\n"

#include <cstdio>
#include <string>

#include "platform/disk.h"
#include "platform/expected.h"
#include "storage/file_refusal.h"

namespace zorbelix {

struct ExportArguments {
    std::string name;
    std::string drive;
    std::string outputFile;  // empty or "-": `out`
};

// Writes the CSV (into outputFile as writeCommandOutput writes it: a regular file by an
// atomic replacement, so a failed export leaves what was there); each history line the CSV cannot
// show as it is gets a note on `err`
// ("XYZ.STK:3: no calendar date in "__/__/__"; line left out"). Returns 0; refused when
// the history file is missing or no history (readHistoryFile). A bad name throws
// UsageError, a file-system failure ProgramFailure.
Expected<int, FileRefusal> runExportCommand(const ExportArguments& arguments, Disk& disk,
                                            std::FILE* out, std::FILE* err);

}  // namespace zorbelix
