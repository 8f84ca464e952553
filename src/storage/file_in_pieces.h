#pragma once
// A file read a piece at a time, as its reader needs it: an import's CSV file
// (exchange/csv_table.h), refused on its line 2, is read no further than its first piece,
// and a file is never held twice.
//
//   Expected<FileInPieces, FileRefusal> file = FileInPieces::open("prices.csv", "prices.csv", ops);
//   if (!file) ...;  // file.error().reason: Missing, NotAHistory, TooLarge, Unreadable
//   CsvReader reader(file->bytes(), [&file](std::string& bytes) { return file->readMore(bytes); });

#include <cstddef>
#include <filesystem>
#include <string>

#include "host/file_descriptor.h"
#include "host/file_operations.h"
#include "platform/expected.h"
#include "storage/file_refusal.h"

namespace zorbelix {

class FileInPieces {
  public:
    // Opens the file without waiting, or says why not as openReadableFile does (Missing,
    // NotAHistory, TooLarge, Unreadable; the refusal naming it `name`); other failures
    // are ProgramFailure naming the path. Nothing is read yet.
    static Expected<FileInPieces, FileRefusal> open(const std::filesystem::path& path,
                                                    std::string name, FileOperations& operations);

    // What has been read so far; its capacity holds the whole file, so that its bytes
    // never move.
    std::string& bytes() { return bytes_; }

    // Appends the next piece to `bytes` (this file's bytes()); false at the end: the size
    // the file had when it was opened (bytes written to it later are not read).
    bool readMore(std::string& bytes);

  private:
    static constexpr std::size_t pieceBytes = 256 * 1024;

    FileInPieces(ReadableFile file, const std::filesystem::path& path, FileOperations& operations);

    FileOperations& operations_;
    std::string place_;
    FileDescriptor file_;
    std::size_t size_ = 0;
    std::string bytes_;
};

}  // namespace zorbelix
