/*
 * Forwards each FileOperations call to the real one after step() numbers and logs it, and can fail
 * one step with a chosen errno or throw ProgramStopped there, after which every call fails with
 * EIO. It also models one directory: numbered files, each with a safe (last fsynced) and a current
 * content, and a safe and a current table of names. Calls that create, write, truncate, rename,
 * unlink or link update the current side and queue directory changes. fsync promotes them, and
 * possibleContents() replays the queue.
 */
#include "faulty_file_operations.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>

namespace zorbelix::testing {

namespace fs = std::filesystem;

namespace {

// Reads a whole file as raw bytes, to seed the model.
std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

// The directory is made canonical so inDirectory() and open() can compare resolved paths. Each
// regular file starts with equal safe and current content; other entries stay out of the model.
FaultyFileOperations::FaultyFileOperations(fs::path directory)
    : real_(realFileOperations()), directory_(fs::canonical(directory)) {
    for (const auto& entry : fs::directory_iterator(directory_)) {
        if (!entry.is_regular_file()) continue;
        const long file = nextFile_++;
        safeContent_[file] = currentContent_[file] = fileBytes(entry.path());
        safeNames_[entry.path().filename().string()] = file;
    }
    currentNames_ = safeNames_;
}

// Steps count from 1, so a stop or fail step of 0 never matches, and once stopped, calls are
// neither counted nor logged. With stopAt(3), calls 1 and 2 pass, call 3 throws without reaching
// the disk, and call 4 returns -1 with EIO. A step set as both stop and fail step stops.
bool FaultyFileOperations::step(const char* call) {
    if (stopped_) {
        errno = EIO;
        return false;
    }
    ++steps_;
    calls_.emplace_back(call);
    if (steps_ == stopStep_) {
        faultReached_ = true;
        stopped_ = true;
        throw ProgramStopped{};
    }
    if (steps_ == failStep_) {
        faultReached_ = true;
        errno = failError_;
        return false;
    }
    return true;
}

// A bare name has an empty parent and is resolved from "."; only the parent is compared, and a
// resolution error counts as outside.
bool FaultyFileOperations::inDirectory(const fs::path& path) const {
    std::error_code error;
    const fs::path parent =
        fs::weakly_canonical(path.parent_path().empty() ? "." : path.parent_path(), error);
    return !error && parent == directory_;
}

// With n queued changes there are n+1 name states, from the safe names to all changes applied. In
// each state the name is absent or holds its file's safe or current content. A new file written
// "x" before any directory fsync gives {nullopt, "", "x"}.
std::set<std::optional<std::string>> FaultyFileOperations::possibleContents(
    const std::string& name) const {
    std::set<std::optional<std::string>> contents;
    // Any prefix of the unsynced directory changes may have reached the disk.
    std::map<std::string, long> names = safeNames_;
    for (std::size_t applied = 0;; ++applied) {
        const auto found = names.find(name);
        if (found == names.end()) {
            contents.insert(std::nullopt);
        } else {
            contents.insert(safeContent_.at(found->second));
            contents.insert(currentContent_.at(found->second));
        }
        if (applied == unsyncedChanges_.size()) break;
        const Change& change = unsyncedChanges_[applied];
        if (change.kind == Change::Link)
            names[change.name] = change.file;
        else
            names.erase(change.name);
    }
    return contents;
}

// Existence is checked before the real open so that an O_CREAT creation is seen. A name new on
// disk or unknown to the model gets a fresh empty file and a queued Link. O_TRUNC clears only the
// current content, so the old bytes stay possible until an fsync.
int FaultyFileOperations::open(const fs::path& path, int flags, mode_t mode) {
    if (!step("open")) return -1;
    const bool existed = fs::exists(path);
    const int fd = real_.open(path, flags, mode);
    if (fd < 0) return fd;
    if (flags & O_DIRECTORY) {
        std::error_code error;
        if (fs::weakly_canonical(path, error) == directory_) directoryDescriptors_.insert(fd);
        return fd;
    }
    if (!inDirectory(path)) return fd;
    const std::string name = path.filename().string();
    if (!existed || !currentNames_.contains(name)) {
        const long file = nextFile_++;
        safeContent_[file] = currentContent_[file] = "";
        currentNames_[name] = file;
        unsyncedChanges_.push_back({Change::Link, name, file});
    }
    const long file = currentNames_.at(name);
    if (flags & O_TRUNC) currentContent_[file].clear();
    openFiles_[fd] = file;
    return fd;
}

ssize_t FaultyFileOperations::read(int fd, void* buffer, std::size_t size) {
    if (!step("read")) return -1;
    return real_.read(fd, buffer, size);
}

ssize_t FaultyFileOperations::write(int fd, const void* data, std::size_t size) {
    if (!step("write")) return -1;
    // steps_ already counts this write: shortenWriteAt(5, 10) cuts a 63-byte write at step 5 to at
    // most 10 bytes, and only what the real write accepted is appended.
    if (steps_ == shortStep_) size = std::min(size, shortBytes_);
    const ssize_t count = real_.write(fd, data, size);
    if (count > 0 && openFiles_.contains(fd))
        currentContent_[openFiles_[fd]].append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(count));
    return count;
}

int FaultyFileOperations::fsync(int fd) {
    if (!step("fsync")) return -1;
    // Only a successful fsync promotes. On the directory it makes all current names safe and drops
    // the queue. On a file it makes only the content safe, so a new file's name stays unsafe until
    // the directory is fsynced.
    const int result = real_.fsync(fd);
    if (result != 0) return result;
    if (directoryDescriptors_.contains(fd)) {
        safeNames_ = currentNames_;
        unsyncedChanges_.clear();
    } else if (openFiles_.contains(fd)) {
        safeContent_[openFiles_[fd]] = currentContent_[openFiles_[fd]];
    }
    return result;
}

int FaultyFileOperations::fchmod(int fd, mode_t mode) {
    if (!step("fchmod")) return -1;
    return real_.fchmod(fd, mode);
}

int FaultyFileOperations::fchown(int fd, uid_t owner, gid_t group) {
    if (!step("fchown")) return -1;
    return real_.fchown(fd, owner, group);
}

int FaultyFileOperations::ftruncate(int fd, off_t length) {
    if (!step("ftruncate")) return -1;
    const int result = real_.ftruncate(fd, length);
    if (result == 0 && openFiles_.contains(fd))
        currentContent_[openFiles_[fd]].resize(static_cast<std::size_t>(length));
    return result;
}

int FaultyFileOperations::fstat(int fd, struct ::stat* info) {
    if (!step("fstat")) return -1;
    return real_.fstat(fd, info);
}

int FaultyFileOperations::close(int fd) {
    // This covers stops too, since step() then returns false. errno is saved around the real close
    // so the caller sees the step's error.
    if (!step("close")) {
        // A close that reports a failure still releases the descriptor.
        const int error = errno;
        real_.close(fd);
        openFiles_.erase(fd);
        directoryDescriptors_.erase(fd);
        errno = error;
        return -1;
    }
    openFiles_.erase(fd);
    directoryDescriptors_.erase(fd);
    return real_.close(fd);
}

int FaultyFileOperations::stat(const fs::path& path, struct ::stat* info) {
    if (!step("stat")) return -1;
    return real_.stat(path, info);
}

int FaultyFileOperations::access(const fs::path& path, int mode) {
    if (!step("access")) return -1;
    return real_.access(path, mode);
}

int FaultyFileOperations::rename(const fs::path& from, const fs::path& to) {
    if (!step("rename")) return -1;
    const int result = real_.rename(from, to);
    // Queued as a Link of the new name, then an Unlink of the old, so the prefix between them
    // shows the file under both names; a file that held the target name just loses it.
    if (result == 0 && inDirectory(from) && inDirectory(to)) {
        const std::string fromName = from.filename().string();
        const std::string toName = to.filename().string();
        if (currentNames_.contains(fromName)) {
            const long file = currentNames_.at(fromName);
            currentNames_.erase(fromName);
            currentNames_[toName] = file;
            unsyncedChanges_.push_back({Change::Link, toName, file});
            unsyncedChanges_.push_back({Change::Unlink, fromName, 0});
        }
    }
    return result;
}

int FaultyFileOperations::unlink(const fs::path& path) {
    if (!step("unlink")) return -1;
    const int result = real_.unlink(path);
    if (result == 0 && inDirectory(path)) {
        const std::string name = path.filename().string();
        currentNames_.erase(name);
        unsyncedChanges_.push_back({Change::Unlink, name, 0});
    }
    return result;
}

int FaultyFileOperations::flock(int fd, int operation) {
    if (!step("flock")) return -1;
    return real_.flock(fd, operation);
}

int FaultyFileOperations::link(const fs::path& existing, const fs::path& name) {
    if (!step("link")) return -1;
    const int result = real_.link(existing, name);
    if (result == 0 && inDirectory(existing) && inDirectory(name)) {
        const std::string existingName = existing.filename().string();
        if (currentNames_.contains(existingName)) {
            const long file = currentNames_.at(existingName);
            currentNames_[name.filename().string()] = file;
            unsyncedChanges_.push_back({Change::Link, name.filename().string(), file});
        }
    }
    return result;
}

}  // namespace zorbelix::testing
