#pragma once
// Whether the operations that work on a history file have one to work on.

#include "storage/current_file.h"

namespace zorbelix {

// False while no file is chosen: before the first file selection and while F5's
// questions wait (the table has been emptied then). Append, modify, print, insert and
// delete do nothing at such a moment, so that no typed record can go to a file named by
// blanks.
bool historyFileInUse(const CurrentFile& file);

}  // namespace zorbelix
