#pragma once
// What the operations on a history file work on: the file in use and the table its last
// load filled. Both are owned by the caller (the program's session state); this only
// names them together.
//
//   OpenHistory history{session.file, session.table};
//   appendRecords(machine, history);

#include "storage/current_file.h"
#include "storage/stock_table.h"

namespace zorbelix {

struct OpenHistory {
    CurrentFile& file;
    StockTable& table;
};

}  // namespace zorbelix
