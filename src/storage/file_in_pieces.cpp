#include "storage/file_in_pieces.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "host/read_some.h"
#include "platform/disk.h"
#include "platform/program_failure.h"

namespace zorbelix {

FileInPieces::FileInPieces(const std::filesystem::path& path, FileOperations& operations)
    : operations_(operations),
      place_(path.native()),
      file_(operations.open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0), operations) {
    if (!file_.isOpen()) {
        if (errno == ENOENT) return;
        failWithErrno(errno, place_);
    }
    struct ::stat info {};
    if (operations_.fstat(file_.get(), &info) != 0) failWithErrno(errno, place_);
    checkReadableFile(info, place_);
    size_ = static_cast<std::size_t>(info.st_size);
    bytes_.reserve(size_);
}

bool FileInPieces::readMore(std::string& bytes) {
    if (!file_.isOpen() || bytes.size() >= size_) return false;
    const std::size_t done = bytes.size();
    const std::size_t want = std::min(pieceBytes, size_ - done);
    // Within the capacity reserved: the bytes already read stay where they are.
    bytes.resize(done + want);
    const ssize_t count = readSome(operations_, file_.get(), bytes.data() + done, want);
    if (count < 0) {
        const int error = errno;
        bytes.resize(done);
        failWithErrno(error, place_);
    }
    bytes.resize(done + static_cast<std::size_t>(count));
    if (count == 0) size_ = done;  // the file was cut short meanwhile
    return count > 0;
}

}  // namespace zorbelix
