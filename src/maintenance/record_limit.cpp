/*
 * Refuses to add a record when the table is full: once recordCount reaches slotCount it shows two
 * centred lines on rows 12 and 14, waits for any key and returns true.
 */
#include "maintenance/record_limit.h"

#include "platform/centring.h"

namespace zorbelix {

bool refuseWhenFull(Machine& machine, const StockTable& table) {
    if (table.recordCount < slotCount) return false;
    writeCentred(machine.screen, 12,
                 "THE FILE HOLDS 1301 RECORDS, AS MANY AS THE PROGRAM CAN LOAD");
    writeCentred(machine.screen, 14, "NO RECORD CAN BE ADDED - PRESS ANY KEY TO CONTINUE");
    machine.keyboard.waitKey();
    return true;
}

}  // namespace zorbelix
