#pragma once
// Copying lines of the history file into "STK.TMP" unchanged, as modify, insert and delete
// do on the way to their change.

#include "platform/disk.h"

namespace zorbelix {

// Copies lines until `count` have been copied or the input is at its end; returns how
// many were copied.
int copyLines(InputFile& from, OutputFile& to, int count);

// Copies every remaining line.
void copyRemainingLines(InputFile& from, OutputFile& to);

}  // namespace zorbelix
