#pragma once
// The lines of a whole history file by number, found once: where each line starts, so
// that any page of a file of a million lines is cut out at once, with nothing parsed.
// Lines end as the program reads them (platform/text_file.h: CR LF, a lone CR or LF, a
// byte 26 ends the file), so line k is record number k of modify, insert and delete.
//
//   LineIndex index(std::string("A\r\nB\nC"));
//   index.lineCount() -> 3;  index.line(2) -> "B" (numbers from 1)

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/file_operations.h"
#include "platform/expected.h"
#include "storage/file_refusal.h"

namespace zorbelix {

class LineIndex {
  public:
    LineIndex() = default;
    explicit LineIndex(std::string_view bytes);

    // The file at `path` read whole, through `operations`, or why not (openReadableFile:
    // Missing, NotAHistory, TooLarge, Unreadable, the refusal naming it `name`); other
    // failures are ProgramFailure. A file that grows meanwhile is read as it was.
    static Expected<LineIndex, FileRefusal> ofFile(const std::filesystem::path& path,
                                                   std::string name, FileOperations& operations);

    long lineCount() const { return static_cast<long>(starts_.size()); }
    // Line `number` (1 to lineCount()) without its line end.
    std::string_view line(long number) const;

  private:
    // Memory for `size` bytes that is not cleared first, in large pages where the system
    // gives them: the kernel then maps a file of 62 MB in a few dozen steps, not 15,000.
    struct Release {
        std::size_t size;
        void operator()(char* bytes) const;
    };
    using Bytes = std::unique_ptr<char[], Release>;
    static Bytes allocate(std::size_t size);

    Bytes bytes_{nullptr, Release{0}};
    std::size_t size_ = 0;
    std::vector<std::uint32_t> starts_;  // lineStarts (platform/text_file.h)
};

}  // namespace zorbelix
