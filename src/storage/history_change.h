#pragma once
// One change of the history file in use, from the moment its content is read to the one
// atomic replacement that installs the new content: the file is locked against other
// copies of the program all that time, read once, and written at most once.
//
//   HistoryChange change(disk, name);           // locked and read
//   std::string content = edit(change.bytes());  // a form may wait meanwhile
//   change.setContent(std::move(content));
//   std::string now = change.commit(showPass);  // sorted, replaced once; load from `now`
//
// Every file-system call goes through the disk's FileOperations. A history file that is a
// symbolic link is changed where it points, as editors do.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/disk.h"
#include "platform/program_control.h"
#include "storage/date_sort.h"
#include "storage/history_name.h"

namespace zorbelix {

// The history file was changed on the disk by someone else (another program, an editor)
// after the change read it: the change is not written.
struct HistoryChangedOnDisk : ControlTransfer {
    const char* what() const noexcept override { return "the history file changed on disk"; }
};

class HistoryChange {
  public:
    // Opens and locks the history file `name`, and reads it. Waits briefly for
    // another copy that holds it, then throws FileInUse(historyFileName). A missing file
    // throws HistoryFileMissing; other failures ProgramFailure.
    HistoryChange(Disk& disk, const HistoryName& name);
    // The same for the history file at `path` (a command's import), named by its file name.
    HistoryChange(Disk& disk, std::filesystem::path path);
    ~HistoryChange();  // releases the lock and, when claimed, removes "STK.TMP"
    HistoryChange(HistoryChange&&) noexcept;
    HistoryChange& operator=(HistoryChange&&) noexcept;

    // What the file holds: as read, or as this change last wrote it.
    const std::string& bytes() const;
    // The lines to be sorted and written: setContent's, or bytes().
    const std::string& content() const;

    // Creates "STK.TMP" for this change (TemporaryFileClaim), empty: it marks the change
    // in progress and goes when the change does. FileInUse("STK.TMP") when another copy
    // holds it.
    void claimTemporaryFile();
    // The lines the file is to hold, before the date sort; without it, the change sorts
    // bytes() as they are.
    void setContent(std::string content);

    // Adds `line` at the end of the file, on the disk (synced) before it returns. When the
    // line's date is not before any other and the file ends cleanly with a line end, it is
    // appended in place; otherwise the whole content is sorted and replaced atomically
    // (once). The content to sort (setContent) grows by the line either way. Ends the
    // change: the file is let go.
    void appendLine(std::string_view line);

    // Sorts the content by date (sortByDate), reports passes 1 to its pass count, and,
    // when the sorted bytes differ from what the file holds, replaces the file with them
    // once (replaceFileAtomically). `beforeWrite`, when given, runs just before the
    // replacement. Returns the bytes the file then holds. HistoryChangedOnDisk when the
    // file is no longer what this change read (nothing written); failures ProgramFailure,
    // the file unchanged. Ends the change: "STK.TMP" goes, the file is let go.
    std::string commit(const SortPassReport& passDone,
                       const std::function<void()>& beforeWrite = {});

  private:
    struct State;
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
// Returns the bytes the file then holds. A missing history file throws HistoryFileMissing;
// one another copy holds, FileInUse; other failures ProgramFailure, the file unchanged.
std::string sortStockFile(Disk& disk, const HistoryName& name, const SortPassReport& passDone);

}  // namespace zorbelix
