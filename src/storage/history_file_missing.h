#pragma once
// The control transfer of an operation that finds the history file missing.

#include "platform/program_control.h"

namespace zorbelix {

// An operation found the history file missing as it opened it for reading. The operation
// is abandoned; the main menu's dispatcher catches this and runs the missing-file
// dialogue (create the file, or choose another).
struct HistoryFileMissing : ControlTransfer {
    const char* what() const noexcept override { return "the history file is missing"; }
};

}  // namespace zorbelix
