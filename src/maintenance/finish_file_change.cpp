/*
 * Sorts the history file by date first, so that the reload reads it in date order.
 */
#include "maintenance/finish_file_change.h"

#include "storage/date_sort.h"
#include "storage/file_selection.h"

namespace zorbelix {

void finishFileChange(Program& program) {
    sortStockFile(program);
    reloadStockFile(program);
}

}  // namespace zorbelix
