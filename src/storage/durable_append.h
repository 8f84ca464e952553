#pragma once
// Adding bytes to the end of a file, all or nothing: once appendDurably returns they are
// on the disk (synced); when it fails the file is exactly as it was.
//
//   appendDurably(disk.resolve("XYZ.STK"), line + "\r\n", disk.fileOperations());
//
// A disk that fills part-way, or a file-size limit (RLIMIT_FSIZE, with SIGXFSZ ignored so
// that the write fails with EFBIG), leaves some of the bytes written: the file is then
// cut back to its old length, and that is synced, before the failure is reported - a
// torn last line would load as a record at the next start. Only the sync of the cut may
// itself fail; the failure reported is still the first one.
//
// Failures are ProgramFailure(failureFromErrno(errno), path): a full disk is DiskFull, a
// missing file FileNotFound (the file is never created here). All calls go through
// FileOperations.

#include <filesystem>
#include <string_view>

#include "host/file_operations.h"

namespace zorbelix {

void appendDurably(const std::filesystem::path& path, std::string_view bytes,
                   FileOperations& operations = realFileOperations());

}  // namespace zorbelix
