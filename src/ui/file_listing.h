#pragma once
// The listing of history files under the file-name question.

#include <string_view>

#include "platform/disk.h"
#include "platform/screen.h"

namespace zorbelix {

// Writes the names matching `pattern` (as Disk::matchingNames shows them, 12 columns each)
// from the print position, each followed by one blank while another 13 columns still fit
// on the row, else by the end of the line; ends the line after the last name unless
// already at column 1; none matching writes nothing. False, nothing written, when the
// drive cannot be listed (its directory is missing or cannot be read).
bool listFiles(Screen& screen, const Disk& disk, std::string_view pattern);

}  // namespace zorbelix
