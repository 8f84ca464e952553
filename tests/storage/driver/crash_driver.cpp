// A small program that runs the real date sort, change or append on a history file, so
// that tests can kill it (kill -9) at a chosen point and look at what is left on the disk.
//
//   storage_crash_driver DIRECTORY sort|change|append|append-front NAME [STEP]
//
// DIRECTORY is the current drive, NAME the history file without ".STK". "change" makes the
// change modify, insert and delete make: the file locked and read, "STK.TMP" claimed, the
// new content (the lines of NAME.NEW, read beforehand) sorted and installed once. "append" adds a
// line dated after all others, "append-front" one that sorts first. Every file-system call is
// counted; with STEP the driver stops itself (SIGSTOP) just before its STEP-th call, so that a test
// waiting for the stop kills it at exactly that point. At its end it prints "steps N" (N calls
// made) and exits 0, or exits with the failure number of a ProgramFailure.

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/disk.h"
#include "platform/program_failure.h"
#include "storage/date_sort.h"
#include "storage/history_change.h"
#include "storage/history_name.h"

namespace {

using namespace zorbelix;
namespace fs = std::filesystem;

// The real calls, counted; stops the process before call number `stopStep`.
class CountingFileOperations : public FileOperations {
  public:
    explicit CountingFileOperations(long stopStep) : stopStep_(stopStep) {}
    long steps() const { return steps_; }

    int open(const fs::path& path, int flags, mode_t mode) override {
        return step().open(path, flags, mode);
    }
    ssize_t read(int fd, void* buffer, std::size_t size) override {
        return step().read(fd, buffer, size);
    }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        return step().write(fd, data, size);
    }
    int fsync(int fd) override { return step().fsync(fd); }
    int fchmod(int fd, mode_t mode) override { return step().fchmod(fd, mode); }
    int fchown(int fd, uid_t owner, gid_t group) override {
        return step().fchown(fd, owner, group);
    }
    int ftruncate(int fd, off_t length) override { return step().ftruncate(fd, length); }
    int fstat(int fd, struct ::stat* info) override { return step().fstat(fd, info); }
    int close(int fd) override { return step().close(fd); }
    int stat(const fs::path& path, struct ::stat* info) override { return step().stat(path, info); }
    int access(const fs::path& path, int mode) override { return step().access(path, mode); }
    int rename(const fs::path& from, const fs::path& to) override {
        return step().rename(from, to);
    }
    int unlink(const fs::path& path) override { return step().unlink(path); }
    int flock(int fd, int operation) override { return step().flock(fd, operation); }
    int link(const fs::path& existing, const fs::path& name) override {
        return step().link(existing, name);
    }

  private:
    FileOperations& step() {
        if (++steps_ == stopStep_) ::raise(SIGSTOP);
        return realFileOperations();
    }

    long stopStep_;
    long steps_ = 0;
};

// The records the appends add: 63-character lines.
const std::string appendedLine = "12/31/05 APPENDED" + std::string(46, ' ');
const std::string frontLine = "__/__/__ APPENDED" + std::string(46, ' ');

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fputs(
            "usage: storage_crash_driver DIRECTORY sort|change|append|append-front NAME [STEP]\n",
            stderr);
        return 2;
    }
    CountingFileOperations operations(argc == 5 ? std::atol(argv[4]) : 0);
    Disk disk{argv[1], operations};
    const HistoryName file = *HistoryName::make("", argv[3]);
    const std::string_view mode = argv[2];
    // A refusal (the file missing or in use) is status 3: the crash test never expects one.
    const auto refused = [](const auto& outcome) { return !outcome; };
    try {
        if (mode == "sort") {
            if (refused(sortStockFile(disk, file, {}))) return 3;
        } else if (mode == "change") {
            const std::string content =
                fileBytes(fs::path(argv[1]) / (std::string(argv[3]) + ".NEW"));
            Expected<HistoryChange, FileRefusal> change = HistoryChange::open(disk, file);
            if (refused(change) || refused(change->claimTemporaryFile())) return 3;
            change->setContent(content);
            if (refused(change->commit({}))) return 3;
        } else if (mode == "append" || mode == "append-front") {
            Expected<HistoryChange, FileRefusal> change = HistoryChange::open(disk, file);
            if (refused(change) ||
                refused(change->appendLine(mode == "append" ? appendedLine : frontLine)))
                return 3;
        } else {
            return 2;
        }
    } catch (const ProgramFailure& failure) {
        return failure.number();
    }
    std::printf("steps %ld\n", operations.steps());
    return 0;
}
