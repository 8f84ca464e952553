/*
 * Keeps the descriptor and the size that openReadableFile found, and appends pieces of at most 256
 * KiB to one string reserved for that whole size. readMore must be given bytes() itself. Reading
 * ends at the opening size, or earlier if the file was shortened meanwhile.
 */
#include "storage/file_in_pieces.h"

#include <algorithm>
#include <cerrno>

#include "host/read_some.h"
#include "platform/program_failure.h"

namespace zorbelix {

Expected<FileInPieces, FileRefusal> FileInPieces::open(const std::filesystem::path& path,
                                                       std::string name,
                                                       FileOperations& operations) {
    Expected<ReadableFile, FileRefusal> file = openReadableFile(path, std::move(name), operations);
    if (!file) return unexpected(file.error());
    return FileInPieces(std::move(*file), path, operations);
}

FileInPieces::FileInPieces(ReadableFile file, const std::filesystem::path& path,
                           FileOperations& operations)
    : operations_(operations),
      place_(path.native()),
      file_(std::move(file.file)),
      size_(static_cast<std::size_t>(file.info.st_size)) {
    // Later resizes up to size_ stay within this capacity, so earlier bytes never move. Views into
    // them therefore stay valid.
    bytes_.reserve(size_);
}

bool FileInPieces::readMore(std::string& bytes) {
    // Example: a 600 KiB file gives 256, 256 and 88 KiB, then false.
    if (!file_.isOpen() || bytes.size() >= size_) return false;
    const std::size_t done = bytes.size();
    const std::size_t want = std::min(pieceBytes, size_ - done);
    // Within the capacity reserved: the bytes already read stay where they are.
    bytes.resize(done + want);
    const ssize_t count = readSome(operations_, file_.get(), bytes.data() + done, want);
    if (count < 0) {
        const int error = errno;
        // The unread tail is dropped before failing, so bytes still holds only what was read.
        bytes.resize(done);
        failWithErrno(error, place_);
    }
    bytes.resize(done + static_cast<std::size_t>(count));
    // Shrinking size_ makes every later call return false at once.
    if (count == 0) size_ = done;  // the file was cut short meanwhile
    return count > 0;
}

}  // namespace zorbelix
