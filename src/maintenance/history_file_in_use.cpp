/*
 * A history file is in use exactly when a name is set.
 */
#include "maintenance/history_file_in_use.h"

namespace zorbelix {

bool historyFileInUse(const CurrentFile& file) { return file.name.has_value(); }

}  // namespace zorbelix
