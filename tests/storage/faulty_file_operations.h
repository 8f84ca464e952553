#pragma once
// A FileOperations for tests that passes every call on to the real one, numbering the
// calls (steps, from 1), and can make one step fail with an errno or stop the program
// right there: the stopping call throws ProgramStopped and every later call does nothing
// and fails, as if the process had been killed at that instant.
//
// It also keeps a model of one directory as a power cut would leave it: file contents
// are safe only as of their last fsync, and directory changes (creations, renames,
// unlinks) only once the directory itself has been fsynced; changes made since may or
// may not have reached the disk. possibleContents() lists every content a name could
// then have.

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/file_operations.h"

namespace zorbelix::testing {

struct ProgramStopped {};

class FaultyFileOperations : public FileOperations {
  public:
    // Takes the current state of `directory` (its regular files) as safely on disk.
    explicit FaultyFileOperations(std::filesystem::path directory);

    void failAt(int step, int error) {
        failStep_ = step;
        failError_ = error;
    }
    void stopAt(int step) { stopStep_ = step; }
    // The write at `step` writes at most `bytes` bytes (a disk filling part-way).
    void shortenWriteAt(int step, std::size_t bytes) {
        shortStep_ = step;
        shortBytes_ = bytes;
    }
    // Steps taken so far; whether the fault was reached.
    int steps() const { return steps_; }
    bool faultReached() const { return faultReached_; }
    // The name of the call made at each step ("open", "write", ...).
    const std::vector<std::string>& calls() const { return calls_; }

    // Every content that `name` (a file of the directory) could have after a power cut
    // now; std::nullopt stands for "no such file".
    std::set<std::optional<std::string>> possibleContents(const std::string& name) const;

    int open(const std::filesystem::path& path, int flags, mode_t mode) override;
    ssize_t read(int fd, void* buffer, std::size_t size) override;
    ssize_t write(int fd, const void* data, std::size_t size) override;
    int fsync(int fd) override;
    int fchmod(int fd, mode_t mode) override;
    int fchown(int fd, uid_t owner, gid_t group) override;
    int ftruncate(int fd, off_t length) override;
    int fstat(int fd, struct ::stat* info) override;
    int close(int fd) override;
    int stat(const std::filesystem::path& path, struct ::stat* info) override;
    int access(const std::filesystem::path& path, int mode) override;
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int unlink(const std::filesystem::path& path) override;
    int flock(int fd, int operation) override;
    int link(const std::filesystem::path& existing, const std::filesystem::path& name) override;

  private:
    // Counts a step; false when it is the failing one (errno set). Throws when stopping.
    bool step(const char* call);
    bool inDirectory(const std::filesystem::path& path) const;

    struct Change {
        enum Kind { Link, Unlink } kind;
        std::string name;
        long file = 0;  // for Link
    };

    FileOperations& real_;
    std::filesystem::path directory_;
    int steps_ = 0;
    int failStep_ = 0;
    int failError_ = 0;
    int stopStep_ = 0;
    int shortStep_ = 0;
    std::size_t shortBytes_ = 0;
    bool faultReached_ = false;
    bool stopped_ = false;
    std::vector<std::string> calls_;

    // The model: files by number, with what is safe and what was written since.
    long nextFile_ = 1;
    std::map<long, std::string> safeContent_;
    std::map<long, std::string> currentContent_;
    std::map<std::string, long> safeNames_;
    std::map<std::string, long> currentNames_;
    std::vector<Change> unsyncedChanges_;
    std::map<int, long> openFiles_;       // fd -> file (regular files of the directory)
    std::set<int> directoryDescriptors_;  // fds of the directory itself
};

}  // namespace zorbelix::testing
