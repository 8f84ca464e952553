#pragma once
// The record-number question that modify, insert and delete share.

#include <optional>
#include <string_view>

#include "platform/machine.h"
#include "storage/stock_table.h"

namespace zorbelix {

// Asks `prompt` at row 12, `column` (no question mark; the number is typed right after the
// prompt) until the answer is 0 (nullopt: cancel; Enter alone counts as 0) or a record
// number from 1 to the number of lines of the file: recordCount + linesNotHeld, so that a
// number names the same line as in the printed listing even when the file holds more lines
// than the table. Any other number writes "SELECT A RECORD NUMBER LESS THAN " with the
// bound (that line count + 1) at column 57 on row 14 and "AND GREATER THAN 0" on row 15,
// both from column 18, and asks again at the same place, the earlier answer wiped.
//   recordCount 5, linesNotHeld 0: "7" -> the message with the bound 6, asked again; "5" -> 5
//   recordCount 1301, linesNotHeld 200: "1501" -> 1501
std::optional<int> askRecordNumber(Machine& machine, const StockTable& table,
                                   std::string_view prompt, int column);

}  // namespace zorbelix
