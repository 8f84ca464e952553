#pragma once
// The table holds at most 1301 records (slots 0 to lastSlot), so append and insert add
// none to a file that already has that many.

#include "platform/machine.h"
#include "storage/stock_table.h"

namespace zorbelix {

// When recordCount has reached the table's capacity: writes on the banner's screen
// "THE FILE HOLDS 1301 RECORDS, AS MANY AS THE PROGRAM CAN LOAD" centred on row 12 and
// "NO RECORD CAN BE ADDED - PRESS ANY KEY TO CONTINUE" centred on row 14, waits for a key
// and returns true. Otherwise returns false at once.
bool refuseWhenFull(Machine& machine, const StockTable& table);

}  // namespace zorbelix
