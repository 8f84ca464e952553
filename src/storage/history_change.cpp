#include "storage/history_change.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "host/file_descriptor.h"
#include "platform/disk.h"
#include "platform/program_failure.h"
#include "platform/text_file.h"
#include "storage/atomic_replace.h"
#include "storage/date_order.h"
#include "storage/durable_append.h"
#include "storage/file_lock.h"
#include "storage/line_stream.h"
#include "storage/temporary_file.h"

namespace zorbelix {

namespace fs = std::filesystem;

namespace {

constexpr int lockAttempts = 100;

bool sameFile(const struct ::stat& a, const struct ::stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Same file, same size, not written since: what a change compares before it writes.
bool sameState(const struct ::stat& a, const struct ::stat& b) {
    return sameFile(a, b) && a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec && a.st_ctim.tv_sec == b.st_ctim.tv_sec &&
           a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

bool isBlankLine(std::string_view line) {
    return line.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

struct HistoryChange::State {
    Disk& disk;
    FileOperations& operations;
    std::string name;
    fs::path path;
    FileDescriptor file;    // the history file, open and locked
    struct ::stat seen {};  // the file as read, or as last written by this change
    std::string bytes;      // what it holds
    std::optional<std::string> content;
    std::unique_ptr<TemporaryFileClaim> temporary;

    State(Disk& d, const HistoryName& history)
        : disk(d),
          operations(d.fileOperations()),
          name(history.fileName()),
          path(d.resolve(name)),
          file(-1, operations) {}
    State(Disk& d, fs::path p)
        : disk(d),
          operations(d.fileOperations()),
          name(p.filename().string()),
          path(std::move(p)),
          file(-1, operations) {}
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State() { release(); }

    // Removes "STK.TMP" and lets the file go (its lock goes with the descriptor). Called
    // at the end of a change, so that no destructor makes these calls on the usual way.
    void release() {
        if (temporary) temporary->release();
        file.close();
    }

    FileRefusal refusal(FileRefusal::Reason reason) const { return {reason, name}; }

    // Opens the file and locks it. A copy that replaced the file while this one waited
    // for the lock leaves it on a file no longer named so: then the name is opened again.
    Expected<void, FileRefusal> openLocked(std::chrono::milliseconds patience) {
        for (int attempt = 0; attempt < lockAttempts; ++attempt) {
            // O_NONBLOCK: a FIFO opens at once and is refused below, instead of hanging.
            file.reset(operations.open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0));
            if (!file.isOpen()) {
                if (errno == ENOENT) return unexpected(refusal(FileRefusal::Missing));
                failWithErrno(errno, name);
            }
            if (!lockExclusively(operations, file.get(), patience)) break;
            struct ::stat named {};
            if (operations.fstat(file.get(), &seen) != 0) failWithErrno(errno, name);
            checkReadableFile(seen, name);
            if (operations.stat(path, &named) == 0 && sameFile(named, seen)) return {};
            file.close();
        }
        file.close();
        return unexpected(refusal(FileRefusal::InUse));
    }

    void read() {
        bytes = readOpenFile(file.get(), name, operations);
        if (operations.fstat(file.get(), &seen) != 0) failWithErrno(errno, name);
    }

    // Whether the file is still what this change read (or last wrote).
    bool unchanged() {
        struct ::stat now {};
        if (operations.stat(path, &now) != 0) {
            if (errno == ENOENT) return false;
            failWithErrno(errno, name);
        }
        return sameState(now, seen);
    }

    void replace(std::string newBytes,
                 const std::function<void(std::string_view)>& whileSyncing = {}) {
        // The content before the change stays as NAME.BAK: a way back from a mistake.
        std::function<void()> meanwhile;
        if (whileSyncing) meanwhile = [&whileSyncing, &newBytes] { whileSyncing(newBytes); };
        replaceFileAtomically(path, newBytes, operations, LinkHandling::FollowTheLink,
                              KeepBackup::Yes, meanwhile);
        bytes = std::move(newBytes);
        // The file is another one now; nothing more is to be written through this change.
        seen = {};
    }
};

HistoryChange::HistoryChange(std::unique_ptr<State> state) : state_(std::move(state)) {}

Expected<HistoryChange, FileRefusal> HistoryChange::opened(std::unique_ptr<State> state,
                                                           std::chrono::milliseconds patience) {
    if (Expected<void, FileRefusal> locked = state->openLocked(patience); !locked)
        return unexpected(locked.error());
    state->read();
    return HistoryChange(std::move(state));
}

Expected<HistoryChange, FileRefusal> HistoryChange::open(Disk& disk, const HistoryName& name,
                                                         std::chrono::milliseconds patience) {
    return opened(std::make_unique<State>(disk, name), patience);
}

Expected<HistoryChange, FileRefusal> HistoryChange::open(Disk& disk, std::filesystem::path path) {
    return opened(std::make_unique<State>(disk, std::move(path)), lockPatience);
}

HistoryChange::~HistoryChange() = default;
HistoryChange::HistoryChange(HistoryChange&&) noexcept = default;
HistoryChange& HistoryChange::operator=(HistoryChange&&) noexcept = default;

const std::string& HistoryChange::bytes() const { return state_->bytes; }

const std::string& HistoryChange::content() const {
    return state_->content ? *state_->content : state_->bytes;
}

Expected<void, FileRefusal> HistoryChange::claimTemporaryFile(std::chrono::milliseconds patience) {
    if (state_->temporary) return {};
    auto claim = TemporaryFileClaim::claim(state_->disk, patience);
    if (!claim) return unexpected(claim.error());
    state_->temporary = std::move(*claim);
    return {};
}

void HistoryChange::setContent(std::string content) { state_->content = std::move(content); }

Expected<void, FileRefusal> HistoryChange::appendLine(std::string_view line) {
    State& s = *state_;
    const std::string_view current = content();
    BytesLineSource lines(current);
    std::string kept;
    kept.reserve(current.size() + line.size() + 2);
    int count = 0;
    bool placeholderOnly = false;
    double latest = 0;
    while (!lines.atEnd()) {
        const std::string_view text = lines.readLine();
        placeholderOnly = count == 0 && isBlankLine(text);
        latest = std::max(latest, dateOrderKey(text));
        kept.append(text).append("\r\n");
        ++count;
    }
    // The placeholder of a new file gives its place to the first record.
    if (count == 1 && placeholderOnly) kept.clear();
    kept.append(line).append("\r\n");

    const std::string_view onDisk = s.bytes;
    const bool endsCleanly =
        onDisk.empty() || ((onDisk.back() == '\n' || onDisk.back() == '\r') &&
                           onDisk.find(endOfFileByte) == std::string_view::npos);
    if (!s.unchanged()) {
        s.release();
        return unexpected(s.refusal(FileRefusal::ChangedOnDisk));
    }
    if (endsCleanly && !(count == 1 && placeholderOnly) && current == onDisk &&
        dateOrderKey(line) >= latest && line.size() <= recordLineWidth) {
        // All or nothing: a disk filling part-way leaves the file as it was.
        appendDurably(s.disk.resolve(s.name), std::string(line) + "\r\n", s.operations);
        s.bytes.append(line).append("\r\n");
        if (s.operations.fstat(s.file.get(), &s.seen) != 0) failWithErrno(errno, s.name);
    } else {
        s.replace(sortByDate(kept).bytes);
    }
    s.content = std::move(kept);
    s.release();
    return {};
}

Expected<std::string, FileRefusal> HistoryChange::commit(
    const SortPassReport& passDone, const std::function<void()>& beforeWrite,
    const std::function<void(std::string_view written)>& whileSyncing) {
    State& s = *state_;
    DateSorted sorted = sortByDate(content());
    if (passDone)
        for (int pass = 1; pass <= sorted.passes; ++pass) passDone(pass);
    if (sorted.bytes != s.bytes) {
        if (beforeWrite) beforeWrite();
        if (!s.unchanged()) {
            s.release();
            return unexpected(s.refusal(FileRefusal::ChangedOnDisk));
        }
        s.replace(std::move(sorted.bytes), whileSyncing);
    }
    s.content.reset();
    s.release();
    return s.bytes;
}

Expected<std::string, FileRefusal> sortStockFile(Disk& disk, const HistoryName& name,
                                                 const SortPassReport& passDone) {
    Expected<HistoryChange, FileRefusal> change = HistoryChange::open(disk, name);
    if (!change) return unexpected(change.error());
    Expected<std::string, FileRefusal> bytes = change->commit(passDone);
    removeTemporaryFile(disk);
    return bytes;
}

}  // namespace zorbelix
