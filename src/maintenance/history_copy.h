#pragma once
// How modify, insert and delete change the history file: the whole of it is read once, the
// change is made in memory and handed back to be sorted and written once.

#include <functional>
#include <optional>

#include "maintenance/follow_up.h"
#include "platform/machine.h"
#include "storage/line_stream.h"
#include "storage/open_history.h"

namespace zorbelix {

// The history file locked and read, and "STK.TMP" claimed, ahead of a change, while the
// user still answers its question (delete's record number): then the answer only has the
// change to make. Nothing when either is not free at once or anything else stands in the
// way: changeHistory meets it after the answer and says so there, as it would without.
std::optional<HistoryChange> takeHistoryAhead(Machine& machine, const OpenHistory& history);

// Locks and reads the history file (HistoryChange) and claims "STK.TMP" (unless `taken`
// holds them already, from takeHistoryAhead); keeps the lines
// before record `recordNumber` (from 1), lets `change` deal with record N onwards as it
// needs (reading, skipping or keeping lines, writing its own; a form may wait there), keeps
// the remaining lines and returns the new content pending:
// {SortAndReload, the change}. Until the caller commits it the history file is untouched;
// a change abandoned on the way (a function key, a failure) releases the file and takes
// "STK.TMP" with it. A history file missing here returns {HistoryMissing}. When another
// copy of the program holds the file or "STK.TMP", says so (refuseFileInUse) and returns
// {Nothing}.
FileChange changeHistory(Machine& machine, const OpenHistory& history, int recordNumber,
                         const std::function<void(LineSource& lines, LineSink& copy)>& change,
                         std::optional<HistoryChange> taken = std::nullopt);

// Copies lines until `count` have been copied or the input is at its end; returns how
// many were copied.
int copyLines(LineSource& from, LineSink& to, int count);

}  // namespace zorbelix
