#pragma once
// What is wrong with a line of an input file, and the one-line message that names the
// file and the line: "prices.csv:7: date "2023-02-30" is not a calendar date".

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorbelix {

struct BadLine {
    long line = 0;  // from 1
    std::string reason;

    bool operator==(const BadLine&) const = default;
};

// Input that cannot be taken: a bad line, or a file that is not a CSV of prices at all
// (then `line` is where that shows: line 1 of an empty file, the line of a binary byte).
// `notes` says what was understood of the file before (the columns read), for the user.
class BadInput : public std::runtime_error {
  public:
    explicit BadInput(BadLine bad, std::vector<std::string> notes = {})
        : std::runtime_error(bad.reason), bad_(std::move(bad)), notes_(std::move(notes)) {}
    const BadLine& bad() const { return bad_; }
    const std::vector<std::string>& notes() const { return notes_; }

  private:
    BadLine bad_;
    std::vector<std::string> notes_;
};

// A value, or the reason a row cannot give it. Row checks return it instead of throwing,
// so that a file of a million bad rows costs no million exceptions.
//   Checked<int> n = 5;  Checked<int> bad = Checked<int>::refused("close \"x\" is not a number");
template <typename T>
class Checked {
  public:
    Checked(T value) : value_(std::move(value)) {}
    static Checked refused(std::string reason) {
        Checked checked;
        checked.reason_ = std::move(reason);
        return checked;
    }
    bool ok() const { return value_.has_value(); }
    const T& value() const { return *value_; }
    T& value() { return *value_; }
    const std::string& reason() const { return reason_; }

  private:
    Checked() = default;
    std::optional<T> value_;
    std::string reason_;
};

// "FILE:LINE: reason".
inline std::string badLineText(std::string_view file, const BadLine& bad) {
    return std::string(file) + ":" + std::to_string(bad.line) + ": " + bad.reason;
}

// A cell's text in double quotes for a message; a long cell is cut after 40 characters
// ("...").
inline constexpr std::size_t longestQuotedCell = 40;
std::string quotedCell(std::string_view cell);

// What to do with a row that cannot be read: stop at it (nothing is written) or leave it
// out and list it.
enum class BadRows { Refuse, Skip };

}  // namespace zorbelix
