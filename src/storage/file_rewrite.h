#pragma once
// Modify, insert and delete write the complete new content of the history file to
// "STK.TMP" in the current directory, then have it copied back over the history file.
//
//   TemporaryFileGuard guard(disk);                 // STK.TMP goes, whatever happens
//   { OutputFile tmp = disk.openForOutput(temporaryFileName); ...; tmp.close(); }
//   rewriteStockFile(disk, file);                   // history file := lines of STK.TMP
//   sortStockFile(disk, file, showPass);
//
// An operation abandoned by a function key, or ended by a failure, leaves no "STK.TMP"
// behind, and a leftover one (from a killed run) is never read as history: it is only
// ever read by the rewrite of the operation that has just filled it.

#include <string_view>

#include "platform/disk.h"
#include "storage/atomic_replace.h"
#include "storage/current_file.h"

namespace zorbelix {

inline constexpr std::string_view temporaryFileName = "STK.TMP";

// Replaces the history file `file` names on `disk` by exactly the lines of STK.TMP (each
// ended with CR LF), atomically (replaceFileAtomically), and then deletes STK.TMP. A
// missing STK.TMP is ProgramFailure(FileNotFound); any failure leaves the history file as
// it was.
void rewriteStockFile(Disk& disk, const CurrentFile& file,
                      FileOperations& operations = realFileOperations());

// Deletes "STK.TMP" (if it is there) when it goes out of scope. Create it before the
// operation opens STK.TMP for output.
class TemporaryFileGuard {
  public:
    explicit TemporaryFileGuard(Disk& disk);
    ~TemporaryFileGuard();
    TemporaryFileGuard(const TemporaryFileGuard&) = delete;
    TemporaryFileGuard& operator=(const TemporaryFileGuard&) = delete;

  private:
    Disk& disk_;
};

// Deletes "STK.TMP" from the current directory if it is there; failures are ignored.
void removeTemporaryFile(Disk& disk);

}  // namespace zorbelix
