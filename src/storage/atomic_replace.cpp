#include "storage/atomic_replace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <random>
#include <system_error>
#include <vector>

#include "host/file_descriptor.h"
#include "host/read_some.h"
#include "host/run_alongside.h"
#include "host/write_all.h"
#include "platform/after_frame.h"
#include "platform/disk.h"
#include "platform/program_failure.h"

namespace zorbelix {

namespace fs = std::filesystem;

namespace {

constexpr int uniqueNameAttempts = 100;

std::string uniqueSuffix() {
    static constexpr std::string_view letters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
    std::string suffix(6, ' ');
    for (char& c : suffix) c = letters[pick(generator)];
    return suffix;
}

// The file a target names: the target itself, or the file a symbolic link points to.
fs::path fileBehind(const fs::path& target) {
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(target, error))) {
        fs::path resolved = fs::weakly_canonical(target, error);
        if (!error) return resolved;
    }
    return target;
}

// The temporary being filled: closed and removed unless it has been renamed.
class Replacement {
  public:
    Replacement(FileOperations& operations, fs::path path, FileDescriptor file)
        : operations_(operations), path_(std::move(path)), file_(std::move(file)) {}
    ~Replacement() {
        const int saved = errno;
        file_.reset();
        if (!nameLeft_) operations_.unlink(path_);
        errno = saved;
    }
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    int fd() const { return file_.get(); }
    const fs::path& path() const { return path_; }
    // Closes the temporary; 0, or the errno of a failed close.
    int close() { return file_.close(); }
    // The temporary's name is not this replacement's to remove any more: renamed or
    // removed by it, or taken by a sweep of leftovers.
    void leaveName() { nameLeft_ = true; }

  private:
    FileOperations& operations_;
    fs::path path_;
    FileDescriptor file_;
    bool nameLeft_ = false;
};

// A new temporary in `directory` for `target`, created exclusively and locked until its
// rename, so that a start's sweep of leftovers (removeLeftoverReplacements) leaves it
// alone. A sweep may take one in the moment between its creation and its lock; that one is
// left to the sweep and another name made.
std::unique_ptr<Replacement> newReplacement(const fs::path& directory, const fs::path& target,
                                            mode_t mode, FileOperations& operations) {
    for (int attempt = 0; attempt < uniqueNameAttempts; ++attempt) {
        fs::path temporary = directory / (std::string(replacementPrefix) + uniqueSuffix() +
                                          std::string(replacementSuffix));
        const int fd = operations.open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno != EEXIST) failWithErrno(errno, target.native());
            continue;
        }
        auto replacement = std::make_unique<Replacement>(operations, std::move(temporary),
                                                         FileDescriptor(fd, operations));
        // A file system that keeps no locks counts as locked, as for the history's lock.
        if (operations.flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            replacement->leaveName();  // a sweep holds it, and removes it
            continue;
        }
        struct ::stat open {};
        if (operations.fstat(fd, &open) != 0) failWithErrno(errno, target.native());
        struct ::stat named {};
        if (operations.stat(replacement->path(), &named) != 0) {
            if (errno != ENOENT) failWithErrno(errno, target.native());
            replacement->leaveName();  // a sweep removed it before the lock
            continue;
        }
        if (named.st_dev == open.st_dev && named.st_ino == open.st_ino) return replacement;
        replacement->leaveName();  // removed, and the name made again by another
    }
    failWithErrno(EEXIST, target.native());
}

// Gives the temporary `fd` the owner and group of the file it replaces, as far as the
// system lets this process: changing the owner takes privileges (EPERM otherwise), and
// then the group alone is tried - a member of the old file's group may give it that
// group. Whatever is refused stays as made: this process's user and group.
void keepOwnerAndGroup(FileOperations& operations, int fd, const struct ::stat& old) {
    if (operations.fchown(fd, old.st_uid, old.st_gid) == 0 || errno != EPERM) return;
    operations.fchown(fd, static_cast<uid_t>(-1), old.st_gid);
}

// An older backup that cannot be brought up to date goes: copied back, it would undo
// this change and the one before. Only a regular file is removed.
void removeStaleBackup(const fs::path& backup, FileOperations& operations) {
    const FileDescriptor file(
        operations.open(backup, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0), operations);
    if (!file.isOpen()) return;
    struct ::stat open {};
    struct ::stat named {};
    if (operations.fstat(file.get(), &open) == 0 && S_ISREG(open.st_mode) &&
        operations.stat(backup, &named) == 0 && named.st_dev == open.st_dev &&
        named.st_ino == open.st_ino)
        operations.unlink(backup);
}

// The rename over an older backup frees its blocks when it takes the last name, which on a
// journalled file system costs about as much as the whole write of the new content. The
// older backup is first given a second name (a replacement's leftover name: a start
// removes it if the program is killed), so that the rename only moves a name, and that
// name is removed once the screen is shown (platform/after_frame.h). At every instant the
// backup is the older content or the newer, complete either way. Empty when there is no
// older backup or the link failed (the rename then frees it as before).
std::optional<fs::path> keepOlderBackupAlive(const fs::path& backup, const fs::path& directory,
                                             FileOperations& operations) {
    const fs::path name = directory / (std::string(replacementPrefix) + uniqueSuffix() +
                                       std::string(replacementSuffix));
    if (operations.link(backup, name) != 0) return std::nullopt;
    return name;
}

// Removes the older backup's second name: after the next frame when the calls are the
// system's own (they outlive any frame), at once otherwise (tests' own calls end with them).
void freeOlderBackupLater(const fs::path& name, FileOperations& operations) {
    if (&operations != &realFileOperations()) {
        operations.unlink(name);
        return;
    }
    doAfterFrame([name] {
        const int saved = errno;
        realFileOperations().unlink(name);
        errno = saved;
    });
}

// fsync(fd), with `meanwhile` run on this thread while it waits (runAlongside): 0 or its
// errno.
int syncWhile(FileOperations& operations, int fd, const std::function<void()>& meanwhile) {
    const auto sync = [&operations, fd] { return operations.fsync(fd) == 0 ? 0 : errno; };
    if (!meanwhile) return sync();
    int error = 0;
    runAlongside([&error, &sync] { error = sync(); }, meanwhile);
    return error;
}

// Makes the names just changed in `directory` durable; `target` names the failure.
void syncDirectory(const fs::path& directory, const fs::path& target, FileOperations& operations) {
    FileDescriptor directoryFile(operations.open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0),
                                 operations);
    if (!directoryFile.isOpen()) failWithErrno(errno, target.native());
    const bool synced = operations.fsync(directoryFile.get()) == 0;
    // Some file systems cannot sync a directory (EINVAL): their names need no sync.
    const int syncError = synced ? 0 : errno;
    directoryFile.close();
    if (!synced && syncError != EINVAL) failWithErrno(syncError, target.native());
}

}  // namespace

fs::path backupPathOf(const fs::path& file) {
    fs::path backup = file;
    backup.replace_extension(".BAK");
    return backup;
}

bool keepBackupLink(const fs::path& file, const fs::path& backup, const fs::path& directory,
                    FileOperations& operations) {
    const int saved = errno;
    fs::path temporary;
    bool linked = false;
    for (int attempt = 0; !linked && attempt < uniqueNameAttempts; ++attempt) {
        temporary = directory / (std::string(replacementPrefix) + uniqueSuffix() +
                                 std::string(replacementSuffix));
        linked = operations.link(file, temporary) == 0;
        if (!linked && errno != EEXIST) break;
    }
    bool kept = false;
    if (linked) {
        const std::optional<fs::path> older = keepOlderBackupAlive(backup, directory, operations);
        kept = operations.rename(temporary, backup) == 0;
        if (!kept) operations.unlink(temporary);
        if (older) freeOlderBackupLater(*older, operations);
    }
    if (!kept) removeStaleBackup(backup, operations);
    errno = saved;
    return kept;
}

void replaceFileAtomically(const fs::path& target, std::string_view content,
                           FileOperations& operations, LinkHandling links, KeepBackup keepBackup,
                           const std::function<void()>& whileSyncing) {
    std::error_code linkError;
    const bool replacingLink = links == LinkHandling::ReplaceTheLink &&
                               fs::is_symlink(fs::symlink_status(target, linkError));
    const fs::path file = links == LinkHandling::FollowTheLink ? fileBehind(target) : target;
    fs::path directory = file.parent_path();
    if (directory.empty()) directory = ".";

    struct ::stat info {};
    // A link being replaced counts as no file: what it points to is none of ours.
    const bool exists = !replacingLink && operations.stat(file, &info) == 0;
    if (!exists && !replacingLink && errno != ENOENT) failWithErrno(errno, target.native());
    // A file that is followed (a history, a command's output) is only ever a regular file:
    // a device, a FIFO, a socket or a directory under the name stays as it is.
    if (exists && links == LinkHandling::FollowTheLink && !S_ISREG(info.st_mode))
        throw ProgramFailure(Failure::BadFileMode, target.native());
    // A file its owner made read-only stays as it is, as opening it for output would.
    if (exists && operations.access(file, W_OK) != 0) failWithErrno(errno, target.native());

    const std::unique_ptr<Replacement> replacement =
        newReplacement(directory, target, exists ? 0600 : 0666, operations);
    const int fd = replacement->fd();
    const fs::path& temporary = replacement->path();

    if (exists) keepOwnerAndGroup(operations, fd, info);
    // After the owner: a change of owner clears the set-user-ID and set-group-ID bits.
    if (exists && operations.fchmod(fd, info.st_mode & 07777) != 0)
        failWithErrno(errno, target.native());
    if (const int error = writeAll(operations, fd, content)) failWithErrno(error, target.native());
    // Never retried: a failed fsync may already have dropped the unwritten pages.
    if (const int error = syncWhile(operations, fd, whileSyncing))
        failWithErrno(error, target.native());
    if (exists && keepBackup == KeepBackup::Yes)
        keepBackupLink(file, backupPathOf(file), directory, operations);
    if (operations.rename(temporary, file) != 0) failWithErrno(errno, target.native());
    replacement->leaveName();
    // Closed only now, its lock with it; the content is synced already.
    if (const int error = replacement->close()) failWithErrno(error, target.native());

    // The rename itself is durable only once the directory is.
    syncDirectory(directory, target, operations);
}

void removeLeftoverReplacements(const fs::path& directory, FileOperations& operations) {
    std::error_code error;
    std::vector<fs::path> leftovers;
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() > replacementPrefix.size() + replacementSuffix.size() &&
            name.starts_with(replacementPrefix) && name.ends_with(replacementSuffix))
            leftovers.push_back(it->path());
    }
    const int saved = errno;
    for (const fs::path& path : leftovers) {
        const FileDescriptor file(
            operations.open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0), operations);
        if (!file.isOpen()) continue;  // a link or anything else is not ours to remove
        struct ::stat open {};
        struct ::stat named {};
        // Held: a replacement of a running process, or the backup link of a history being
        // changed (the lock of the file it names). The lock goes with the descriptor, after
        // the removal.
        if (operations.flock(file.get(), LOCK_EX | LOCK_NB) == 0 &&
            operations.fstat(file.get(), &open) == 0 && S_ISREG(open.st_mode) &&
            operations.stat(path, &named) == 0 && named.st_dev == open.st_dev &&
            named.st_ino == open.st_ino)
            operations.unlink(path);
    }
    errno = saved;
}

bool createFileAtomically(const fs::path& target, std::string_view content,
                          FileOperations& operations) {
    fs::path directory = target.parent_path();
    if (directory.empty()) directory = ".";
    const std::unique_ptr<Replacement> replacement =
        newReplacement(directory, target, 0666, operations);
    const int fd = replacement->fd();
    const fs::path& temporary = replacement->path();
    if (const int error = writeAll(operations, fd, content)) failWithErrno(error, target.native());
    if (operations.fsync(fd) != 0) failWithErrno(errno, target.native());
    // A second name made only when the target has none: never over anything.
    if (operations.link(temporary, target) != 0) {
        if (errno == EEXIST) return false;
        failWithErrno(errno, target.native());
    }
    if (const int error = replacement->close()) failWithErrno(error, target.native());
    // The temporary's name goes (not by the replacement's end); then the directory is synced.
    operations.unlink(temporary);
    replacement->leaveName();
    syncDirectory(directory, target, operations);
    return true;
}

std::string readOpenFile(int fd, std::string_view place, FileOperations& operations) {
    // One size query and one read of a byte more than the size: a read that comes back
    // short has reached the end. Only a file that grows meanwhile takes further reads.
    struct ::stat info {};
    if (operations.fstat(fd, &info) != 0) failWithErrno(errno, place);
    // Only regular files of a sane size: nothing here waits on a FIFO or reads a device
    // without end.
    checkReadableFile(info, place);
    const std::size_t expected = static_cast<std::size_t>(info.st_size);
    std::string bytes;
    std::size_t done = 0;
    std::size_t want = expected + 1;
    for (;;) {
        bytes.resize(done + want);
        const ssize_t count = readSome(operations, fd, bytes.data() + done, want);
        if (count < 0) failWithErrno(errno, place);
        done += static_cast<std::size_t>(count);
        if (count == 0 || static_cast<std::size_t>(count) < want) break;
    }
    bytes.resize(done);
    return bytes;
}

}  // namespace zorbelix
