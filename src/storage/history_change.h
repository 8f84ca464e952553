#pragma once
// One change of the history file in use, from the moment its content is read to the one
// atomic replacement that installs the new content: the file is locked against other
// copies of the program all that time, read once, and written at most once.
//
//   Expected<HistoryChange, FileRefusal> change = HistoryChange::open(disk, name);
//   if (!change) return say(change.error());      // missing, or in use: nothing done
//   change->setContent(edit(change->bytes()));     // a form may wait meanwhile
//   auto now = change->commit(showPass);           // sorted, replaced once; load from *now
//
// The refusals the program expects (missing, in use, changed on disk) are values
// (storage/file_refusal.h); failures are ProgramFailure.
//
// Every file-system call goes through the disk's FileOperations. A history file that is a
// symbolic link is changed where it points, as editors do.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/disk.h"
#include "platform/expected.h"
#include "storage/date_sort.h"
#include "storage/file_lock.h"
#include "storage/file_refusal.h"
#include "storage/history_name.h"

namespace zorbelix {

class HistoryChange {
  public:
    // Opens and locks the history file `name`, and reads it. Waits up to `patience` for
    // another copy that holds it, then refuses: InUse. A missing file is refused as
    // Missing; other failures are ProgramFailure.
    static Expected<HistoryChange, FileRefusal> open(
        Disk& disk, const HistoryName& name, std::chrono::milliseconds patience = lockPatience);
    // The same for the history file at `path` (a command's import), named by its file name.
    static Expected<HistoryChange, FileRefusal> open(Disk& disk, std::filesystem::path path);
    ~HistoryChange();  // releases the lock and, when claimed, removes "STK.TMP"
    HistoryChange(HistoryChange&&) noexcept;
    HistoryChange& operator=(HistoryChange&&) noexcept;

    // What the file holds: as read, or as this change last wrote it.
    const std::string& bytes() const;
    // The lines to be sorted and written: setContent's, or bytes().
    const std::string& content() const;

    // Creates "STK.TMP" for this change (TemporaryFileClaim), empty: it marks the change
    // in progress and goes when the change does. Refused (InUse "STK.TMP") when another
    // copy holds it all of `patience`.
    Expected<void, FileRefusal> claimTemporaryFile(
        std::chrono::milliseconds patience = lockPatience);
    // The lines the file is to hold, before the date sort; without it, the change sorts
    // bytes() as they are.
    void setContent(std::string content);

    // Adds `line` at the end of the file, on the disk (synced) before it returns. When the
    // line's date is not before any other and the file ends cleanly with a line end, it is
    // appended in place; otherwise the whole content is sorted and replaced atomically
    // (once). The content to sort (setContent) grows by the line either way. Refused,
    // nothing written, when the file is no longer what this change read (ChangedOnDisk).
    // Ends the change: the file is let go.
    Expected<void, FileRefusal> appendLine(std::string_view line);

    // Sorts the content by date (sortByDate), reports passes 1 to its pass count, and,
    // when the sorted bytes differ from what the file holds, replaces the file with them
    // once (replaceFileAtomically). `beforeWrite`, when given, runs just before the
    // replacement; `whileSyncing`, when given, gets the new bytes while the disk takes
    // them (replaceFileAtomically's whileSyncing), and is not called when nothing is
    // written. Returns the bytes the file then holds. Refused (ChangedOnDisk, nothing
    // written) when the file is no longer what this change read; failures ProgramFailure,
    // the file unchanged. Ends the change: "STK.TMP" goes, the file is let go.
    Expected<std::string, FileRefusal> commit(
        const SortPassReport& passDone, const std::function<void()>& beforeWrite = {},
        const std::function<void(std::string_view written)>& whileSyncing = {});

  private:
    struct State;
    explicit HistoryChange(std::unique_ptr<State> state);
    // `state`'s file opened, locked and read, or why not.
    static Expected<HistoryChange, FileRefusal> opened(std::unique_ptr<State> state,
                                                       std::chrono::milliseconds patience);
    std::unique_ptr<State> state_;
};

// Sorts the history file `name` on `disk` by date, reporting each pass as it ends (an
// empty report is allowed): passes 1 to sortPassCount. An empty or already sorted file
// reports pass 1 only; five lines in falling date order take 3 passes, seven take 4.
//   sortStockFile(disk, name, [&](int pass) { showPass(pass); });
//
// The file is locked against other copies of the program and read once (HistoryChange),
// and replaced once with replaceFileAtomically, so it holds its old or its new content at
// every instant; when the sorted content equals the file's bytes nothing is written.
// Returns the bytes the file then holds. Refused when the file is missing or another copy
// holds it; failures are ProgramFailure, the file unchanged.
Expected<std::string, FileRefusal> sortStockFile(Disk& disk, const HistoryName& name,
                                                 const SortPassReport& passDone);

}  // namespace zorbelix
