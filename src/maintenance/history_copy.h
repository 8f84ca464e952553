#pragma once
// How modify, insert and delete change the history file: through a copy in "STK.TMP".

#include <functional>

#include "platform/disk.h"
#include "storage/current_file.h"

namespace zorbelix {

// Copies the history file into "STK.TMP" through the lines before record `recordNumber`
// (from 1), lets `change` deal with record N onwards as it needs (reading, skipping or
// copying lines, writing its own), copies the remaining lines unchanged, and then
// replaces the history file by "STK.TMP" (rewriteStockFile). Until that replacement the
// history file is untouched; a change abandoned on the way (a function key, a failure)
// takes "STK.TMP" with it. A history file missing here throws HistoryFileMissing.
void changeHistoryThroughCopy(
    Disk& disk, const CurrentFile& file, int recordNumber,
    const std::function<void(InputFile& history, OutputFile& copy)>& change);

// Copies lines until `count` have been copied or the input is at its end; returns how
// many were copied.
int copyLines(InputFile& from, OutputFile& to, int count);

}  // namespace zorbelix
