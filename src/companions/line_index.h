#pragma once
// The lines of a whole history file by number, found once: where each line starts, so
// that any page of a file of a million lines is cut out at once, with nothing parsed.
// Lines end as the program reads them (platform/text_file.h: CR LF, a lone CR or LF, a
// byte 26 ends the file), so line k is record number k of modify, insert and delete.
//
//   LineIndex index(std::string("A\r\nB\nC"));
//   index.lineCount() -> 3;  index.line(2) -> "B" (numbers from 1)

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zorbelix {

class LineIndex {
  public:
    LineIndex() = default;
    explicit LineIndex(std::string bytes);

    long lineCount() const { return static_cast<long>(starts_.size()); }
    // Line `number` (1 to lineCount()) without its line end.
    std::string_view line(long number) const;

  private:
    std::string bytes_;
    std::size_t end_ = 0;  // the first byte 26, or the size
    // The offset of each line's first byte (a history file is at most 64 MiB).
    std::vector<std::uint32_t> starts_;
};

}  // namespace zorbelix
