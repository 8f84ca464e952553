/*
 * A LineIndex owns a private anonymous mapping holding a copy of a file's bytes, together with the
 * offset of each line start found by lineStarts. line() then cuts any line out as a view into that
 * copy, without searching. The constructor copies a string given in memory, and ofFile reads a
 * file into the mapping.
 */
#include "companions/line_index.h"

#include <fcntl.h>
#include <sys/mman.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "host/file_descriptor.h"
#include "host/read_some.h"
#include "platform/disk.h"
#include "platform/program_failure.h"
#include "platform/text_file.h"

namespace zorbelix {

void LineIndex::Release::operator()(char* bytes) const { ::munmap(bytes, size); }

LineIndex::Bytes LineIndex::allocate(std::size_t size) {
    constexpr std::size_t largePage = 2 * 1024 * 1024;
    // The length is rounded up to whole 2 MiB pages and is never zero. 0 bytes map one page, and 3
    // MB map two pages (4 MiB). Release keeps this rounded length for munmap.
    const std::size_t mapped =
        std::max<std::size_t>(1, (size + largePage - 1) / largePage) * largePage;
    void* memory =
        ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
    ::madvise(memory, mapped, MADV_HUGEPAGE);  // a hint: without large pages it works the same
#endif
    return Bytes(static_cast<char*>(memory), Release{mapped});
}

LineIndex::LineIndex(std::string_view bytes) : bytes_(allocate(bytes.size())), size_(bytes.size()) {
    if (size_ != 0) std::memcpy(bytes_.get(), bytes.data(), size_);
    starts_ = lineStarts({bytes_.get(), size_});
}

Expected<LineIndex, FileRefusal> LineIndex::ofFile(const std::filesystem::path& path,
                                                   std::string name, FileOperations& operations) {
    // Closed however the read ends.
    Expected<ReadableFile, FileRefusal> file = openReadableFile(path, std::move(name), operations);
    if (!file) return unexpected(file.error());
    const int fd = file->file.get();
    const struct ::stat& info = file->info;

    LineIndex index;
    const auto expected = static_cast<std::size_t>(info.st_size);
    index.bytes_ = allocate(expected);
    // The read stops at the size the file had when it was opened, so bytes appended meanwhile are
    // not read. A short read at end of file keeps only what was read.
    while (index.size_ < expected) {
        const ssize_t count =
            readSome(operations, fd, index.bytes_.get() + index.size_, expected - index.size_);
        if (count < 0) failWithErrno(errno, path.native());
        if (count == 0) break;  // it shrank meanwhile
        index.size_ += static_cast<std::size_t>(count);
    }
    index.starts_ = lineStarts({index.bytes_.get(), index.size_});
    return index;
}

std::string_view LineIndex::line(long number) const {
    if (number < 1 || number > lineCount()) return {};
    const std::size_t start = starts_[static_cast<std::size_t>(number - 1)];
    // A line runs to the next line's start, and the last line runs to the end of the bytes.
    // lineLength then drops the line end.
    const std::size_t limit =
        number < lineCount() ? starts_[static_cast<std::size_t>(number)] : size_;
    // A byte 26 after the last line stops it as any line end does.
    return {bytes_.get() + start, lineLength(bytes_.get() + start, limit - start)};
}

}  // namespace zorbelix
