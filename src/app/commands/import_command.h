#pragma once
// zorbelix import FILE.csv NAME [--drive X] [--replace] [--skip-bad]: prices from a CSV
// file into the history file NAME.STK (exchange/import_file.h does the work).
//
//   runImportCommand({"prices.csv", "XYZ"}, disk, stdout, stderr)
//   stdout: "250 rows read, 248 lines added, 2 lines replaced, 1410 lines in the file;
//            the program shows the newest 1301"

#include <cstdio>
#include <string>

#include "platform/disk.h"

namespace zorbelix {

struct ImportArguments {
    std::string csvFile;
    std::string name;
    std::string drive;
    bool replace = false;
    bool skipBad = false;
};

// Imports and prints the summary line on `out`; with skipBad every skipped line goes to
// `err` first ("skipped FILE:LINE: reason"). Returns 0. Bad input throws ImportError,
// a bad name or drive UsageError, a file-system failure ProgramFailure; the history
// file is then as it was.
int runImportCommand(const ImportArguments& arguments, Disk& disk, std::FILE* out, std::FILE* err);

}  // namespace zorbelix
