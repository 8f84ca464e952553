#pragma once
// What the caller does once an operation on the history file has returned.

namespace zorbelix {

enum class FollowUp {
    Nothing,        // the file was not touched (no file in use, a full table, no record written)
    SortAndReload,  // the file may have changed: sort it by date, then load it again
};

}  // namespace zorbelix
