#pragma once
// The closing step of every change to the history file.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "storage/history_change.h"

namespace zorbelix {

struct Program;

// From this size on, the sort screen is shown before the file is written. A fast disk
// writes and syncs 2 MiB in a few milliseconds, well under the 40 ms a frame of the terminal
// stands, so a change of an ordinary history (tens to hundreds of KB) pays nothing for a
// screen nobody would see; a slow disk (a USB stick, a network share at tens of MB/s) takes
// a frame or more for such a file, up to seconds for the largest (64 MiB), and the user
// sees the sort screen while waiting.
inline constexpr std::size_t sortScreenShownBytes = std::size_t{2} << 20;

// Sorts the history file by date on its own screen: the banner with activityText
// "SORTING FILE - ", then after each pass "SORTING -- PASS NUMBER n" centred on row 14,
// each pass writing over the one before. `pending` is the change an operation has begun
// (its new content set); without one the file is locked and read here. The sorted content
// is written once (HistoryChange::commit); before that write, the sort screen of a file of
// sortScreenShownBytes or more is shown on the terminal at once (Keyboard::showScreenNow),
// so that a user waiting on a slow disk sees what goes on. Only the last pass is written on
// the screen: none in between is ever shown.
// Returns the bytes the file then holds; refused when another copy holds the file, or
// another program changed it while the form waited (said on the screen, nothing
// written), or the history file is missing (after the banner, nothing said).
//   five lines in falling date order: row 14 ends as "SORTING -- PASS NUMBER  3" (column 28)
// `whileSyncing` is HistoryChange::commit's: given the new bytes while the disk takes them.
Expected<std::string, FileRefusal> sortStockFileShowingPasses(
    Program& program, std::optional<HistoryChange> pending = std::nullopt,
    const std::function<void(std::string_view written)>& whileSyncing = {});

// sortStockFileShowingPasses, then the table is loaded again ("INITIALIZING " and the name,
// under the sort's banner) from the bytes the sort wrote, without reading the file again -
// read while the disk takes them (from the file when the change was refused; the
// missing-file dialogue when it is gone).
// Returns; the caller's menu loop draws the main menu. Runs after a cancelled modify,
// insert or delete too.
void finishFileChange(Program& program, std::optional<HistoryChange> pending = std::nullopt);

}  // namespace zorbelix
