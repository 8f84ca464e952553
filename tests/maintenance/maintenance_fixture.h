#pragma once
// Shared set-up for the maintenance tests: a machine with a history file in use, record
// lines built by the layout rule, and the main menu's function keys bound the way the menu
// binds them.

#include <optional>
#include <string>

#include "maintenance/follow_up.h"
#include "platform/machine.h"
#include "storage/open_history.h"
#include "support/history_lines.h"
#include "support/test_history.h"

namespace zorbelix::testing {

// An operation on the history file, as maintenance offers them.
using Operation = FileChange (*)(Machine&, const OpenHistory&);

// The test machine with XYZ as the history file in use on the current drive.
struct MaintenanceProgram : TestHistory {
    // Writes `bytes` as XYZ.STK and sets recordCount to `records` (as the last load
    // would have).
    void useHistoryFile(const std::string& bytes, int records);
    std::string historyBytes() const { return dir.read("XYZ.STK"); }
    bool temporaryFileExists() const { return dir.exists("STK.TMP"); }

    // Runs `operation` on the file in use and then, when it asks for it, sorts the file and
    // loads it again as the main menu does after a change (without the screens). Returns
    // why it was refused, if it was (the history missing, in use, changed on the disk).
    std::optional<FileRefusal> runAndFinish(Operation operation);

    // F1 to F10 live as the main menu makes them: a press
    // unwinds the running operation as FunctionKeyPressed.
    void makeAllKeysLive();
};

}  // namespace zorbelix::testing
