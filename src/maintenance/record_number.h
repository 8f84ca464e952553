#pragma once
// The record-number question that modify, insert and delete share.

#include <optional>
#include <string_view>

namespace zorbelix {

struct Program;

// Asks `prompt` at row 12, `column` (no question mark; the number is typed right after the
// prompt) until the answer is 0 (nullopt: cancel; Enter alone counts as 0) or a record
// number from 1 to recordCount. Any other number writes "SELECT A RECORD NUMBER LESS THAN "
// with the bound recordCount + 1 at column 57 on row 14 and "AND GREATER THAN 0" on row
// 15, both from column 18, and asks again at the same place.
std::optional<int> askRecordNumber(Program& program, std::string_view prompt, int column);

}  // namespace zorbelix
