#pragma once
// What is wrong with a line of an input file, and the one-line message that names the
// file and the line: "prices.csv:7: date "2023-02-30" is not a calendar date".

#include <stdexcept>
#include <string>
#include <string_view>

namespace zorbelix {

struct BadLine {
    long line = 0;  // from 1
    std::string reason;

    bool operator==(const BadLine&) const = default;
};

// Input that cannot be taken: a bad line, or a file that is not a CSV of prices at all
// (then `line` is where that shows: line 1 of an empty file, the line of a binary byte).
class BadInput : public std::runtime_error {
  public:
    explicit BadInput(BadLine bad) : std::runtime_error(bad.reason), bad_(std::move(bad)) {}
    const BadLine& bad() const { return bad_; }

  private:
    BadLine bad_;
};

// "FILE:LINE: reason".
inline std::string badLineText(std::string_view file, const BadLine& bad) {
    return std::string(file) + ":" + std::to_string(bad.line) + ": " + bad.reason;
}

// What to do with a row that cannot be read: stop at it (nothing is written) or leave it
// out and list it.
enum class BadRows { Refuse, Skip };

}  // namespace zorbelix
