#pragma once
// A file read a piece at a time, as its reader needs it: an import's CSV file
// (exchange/csv_table.h), refused on its line 2, is read no further than its first piece,
// and a file is never held twice.
//
//   FileInPieces file("prices.csv", operations);
//   if (file.missing()) ...;
//   CsvReader reader(file.bytes(), [&file](std::string& bytes) { return file.readMore(bytes); });

#include <cstddef>
#include <filesystem>
#include <string>

#include "host/file_descriptor.h"
#include "host/file_operations.h"

namespace zorbelix {

class FileInPieces {
  public:
    // Opens the file without waiting (a FIFO is refused, not waited on). A file that is
    // not regular or larger than the readers take fails as checkReadableFile says; other
    // failures are ProgramFailure naming the path. A missing file is missing().
    FileInPieces(const std::filesystem::path& path, FileOperations& operations);

    bool missing() const { return !file_.isOpen(); }

    // What has been read so far; its capacity holds the whole file, so that its bytes
    // never move.
    std::string& bytes() { return bytes_; }

    // Appends the next piece to `bytes` (this file's bytes()); false at the end: the size
    // the file had when it was opened (bytes written to it later are not read).
    bool readMore(std::string& bytes);

  private:
    static constexpr std::size_t pieceBytes = 256 * 1024;

    FileOperations& operations_;
    std::string place_;
    FileDescriptor file_;
    std::size_t size_ = 0;
    std::string bytes_;
};

}  // namespace zorbelix
