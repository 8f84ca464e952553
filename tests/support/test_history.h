#pragma once
// The test machine with a history file in use: what storage and maintenance work on,
// without the program's session state.
//
//   TestHistory t;
//   t.useFile("XYZ");
//   t.dir.write("XYZ.STK", "...");
//   loadStockFile(t.disk, t.name(), t.table);

#include <string>

#include "storage/current_file.h"
#include "storage/open_history.h"
#include "storage/stock_table.h"
#include "support/history_named.h"
#include "support/test_machine.h"

namespace zorbelix::testing {

struct TestHistory : TestMachine {
    CurrentFile file;
    StockTable table;

    OpenHistory history() { return {file, table}; }
    // Names `name` (e.g. "XYZ" or "b:XYZ") the file in use, as a settled selection would.
    void useFile(const std::string& name) { file.name = historyNamed(name); }
    // The file in use (useFile first).
    const HistoryName& name() const { return *file.name; }
};

}  // namespace zorbelix::testing
