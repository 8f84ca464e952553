#include "maintenance/record_limit.h"

#include "app/program.h"
#include "ui/title_banner.h"

namespace zorbelix {

bool refuseWhenFull(Program& program) {
    if (program.table.recordCount < slotCount) return false;
    writeCentred(program, 12, "THE FILE HOLDS 1301 RECORDS, AS MANY AS THE PROGRAM CAN LOAD");
    writeCentred(program, 14, "NO RECORD CAN BE ADDED - PRESS ANY KEY TO CONTINUE");
    program.machine.keyboard.waitKey();
    return true;
}

}  // namespace zorbelix
