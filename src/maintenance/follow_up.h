#pragma once
// What the caller does once an operation on the history file has returned.

#include <optional>

#include "storage/history_change.h"

namespace zorbelix {

enum class FollowUp {
    Nothing,         // the file was not touched (no file in use, a full table, no record written)
    SortAndReload,   // the file may have changed: sort it by date, then load it again
    HistoryMissing,  // the history file is gone: the caller runs the missing-file dialogue
};

// The follow-up, and the change the operation has begun and not yet written: the history
// file still locked, its new content set. The caller sorts it and writes it once
// (HistoryChange::commit); without one, the caller sorts the file as it is.
struct FileChange {
    FollowUp followUp = FollowUp::Nothing;
    std::optional<HistoryChange> pending;
};

}  // namespace zorbelix
