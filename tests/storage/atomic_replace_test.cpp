#include "storage/atomic_replace.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include "faulty_file_operations.h"
#include "platform/after_frame.h"
#include "platform/disk.h"
#include "platform/program_failure.h"
#include "storage/date_sort.h"
#include "storage/durable_append.h"
#include "storage/history_change.h"
#include "storage/history_name.h"
#include "support/history_named.h"
#include "support/temp_directory.h"

namespace zorbelix {
namespace {

namespace fs = std::filesystem;
using testing::FaultyFileOperations;
using testing::ProgramStopped;
using testing::TempDirectory;

// The change of `name`, opened; a refusal fails the test.
HistoryChange openChange(Disk& disk, const HistoryName& name) {
    Expected<HistoryChange, FileRefusal> change = HistoryChange::open(disk, name);
    if (!change) throw std::runtime_error("refused: " + change.error().file);
    return std::move(*change);
}

// A step of a change that is not to be refused.
template <typename T>
void done(const Expected<T, FileRefusal>& outcome) {
    if (!outcome) throw std::runtime_error("refused: " + outcome.error().file);
}

// The history file XYZ.STK on a temporary drive.
struct History {
    TempDirectory dir;
    Disk disk{dir.path()};
    HistoryName file = testing::historyNamed("XYZ");
    const HistoryName& name() const { return file; }
};

std::vector<std::string> replacementsLeftIn(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(replacementPrefix)) names.push_back(name);
    }
    return names;
}

mode_t modeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_mode & 07777;
}

TEST(ReplaceFileAtomically, ReplacesCreatesAndLeavesNoTemporary) {
    TempDirectory dir;
    const fs::path target = dir.path() / "XYZ.STK";
    replaceFileAtomically(target, "first\r\n");
    EXPECT_EQ(dir.read("XYZ.STK"), "first\r\n");
    replaceFileAtomically(target, "second\r\n");
    EXPECT_EQ(dir.read("XYZ.STK"), "second\r\n");
    replaceFileAtomically(target, "");
    EXPECT_EQ(dir.read("XYZ.STK"), "");
    EXPECT_TRUE(replacementsLeftIn(dir.path()).empty());
}

// The work given to do while the disk syncs runs on this thread while the fsync waits on
// another; what it throws comes out once the sync is over, and the file is as it was.
TEST(ReplaceFileAtomically, WorkWhileSyncingOverlapsTheSyncAndItsFailureChangesNothing) {
    struct SyncThread : testing::FaultyFileOperations {
        using FaultyFileOperations::FaultyFileOperations;
        std::optional<std::thread::id> syncedOn;  // the content's; the directory's follows
        int fsync(int fd) override {
            if (!syncedOn) syncedOn = std::this_thread::get_id();
            return FaultyFileOperations::fsync(fd);
        }
    };
    TempDirectory dir;
    const fs::path target = dir.path() / "XYZ.STK";
    dir.write("XYZ.STK", "old\r\n");
    SyncThread ops(dir.path());
    std::optional<std::thread::id> workedOn;
    replaceFileAtomically(target, "new\r\n", ops, LinkHandling::FollowTheLink, KeepBackup::No,
                          [&workedOn] { workedOn = std::this_thread::get_id(); });
    EXPECT_EQ(dir.read("XYZ.STK"), "new\r\n");
    EXPECT_EQ(workedOn, std::this_thread::get_id());
    EXPECT_NE(ops.syncedOn, std::this_thread::get_id());

    EXPECT_THROW(replaceFileAtomically(target, "newer\r\n", ops, LinkHandling::FollowTheLink,
                                       KeepBackup::No, [] { throw std::runtime_error("work"); }),
                 std::runtime_error);
    EXPECT_EQ(dir.read("XYZ.STK"), "new\r\n");
    EXPECT_TRUE(replacementsLeftIn(dir.path()).empty());
}

// Another copy's start sweeps the leftovers (removeLeftoverReplacements) in the moment a
// temporary has been made and not yet locked: the sweep takes it, and the replacement makes
// another and goes through.
TEST(ReplaceFileAtomically, ATemporarySweptBeforeItsLockIsMadeAgain) {
    struct SweptOnce : testing::FaultyFileOperations {
        using FaultyFileOperations::FaultyFileOperations;
        int sweeps = 0;
        int open(const fs::path& path, int flags, mode_t mode) override {
            const int fd = FaultyFileOperations::open(path, flags, mode);
            if ((flags & O_CREAT) != 0 && sweeps++ == 0)
                removeLeftoverReplacements(path.parent_path());
            return fd;
        }
    };
    const struct Case {
        const char* name;
        std::function<void(const fs::path&, FileOperations&)> write;
    } cases[] = {
        {"a replacement",
         [](const fs::path& target, FileOperations& ops) {
             replaceFileAtomically(target, "new\r\n", ops);
         }},
        {"a creation",
         [](const fs::path& target, FileOperations& ops) {
             EXPECT_TRUE(createFileAtomically(target, "new\r\n", ops));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory dir;
        SweptOnce ops(dir.path());
        c.write(dir.path() / "XYZ.STK", ops);
        EXPECT_EQ(ops.sweeps, 2);
        EXPECT_EQ(dir.read("XYZ.STK"), "new\r\n");
        EXPECT_TRUE(replacementsLeftIn(dir.path()).empty());
    }
}

TEST(ReplaceFileAtomically, KeepsThePermissionBits) {
    TempDirectory dir;
    const fs::path target = dir.path() / "XYZ.STK";
    for (mode_t mode : {0600u, 0640u, 0664u, 0604u}) {
        SCOPED_TRACE(mode);
        dir.write("XYZ.STK", "old");
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        replaceFileAtomically(target, "new");
        EXPECT_EQ(modeOf(target), mode);
    }
}

TEST(ReplaceFileAtomically, ReplacesTheFileBehindASymbolicLink) {
    TempDirectory dir;
    dir.write("real/XYZ.STK", "old");
    fs::create_symlink(dir.path() / "real" / "XYZ.STK", dir.path() / "XYZ.STK");
    replaceFileAtomically(dir.path() / "XYZ.STK", "new");
    EXPECT_TRUE(fs::is_symlink(dir.path() / "XYZ.STK"));
    EXPECT_EQ(dir.read("real/XYZ.STK"), "new");
}

TEST(ReplaceFileAtomically, ReplacesALinkItselfWhenAskedTo) {
    TempDirectory dir;
    dir.write("TARGET", "not ours\n");
    fs::create_symlink(dir.path() / "TARGET", dir.path() / "ZORBELIX.INF");
    replaceFileAtomically(dir.path() / "ZORBELIX.INF", "A\r\n", realFileOperations(),
                          LinkHandling::ReplaceTheLink);
    EXPECT_FALSE(fs::is_symlink(dir.path() / "ZORBELIX.INF"));
    EXPECT_EQ(dir.read("ZORBELIX.INF"), "A\r\n");
    EXPECT_EQ(dir.read("TARGET"), "not ours\n");
}

struct Ownership {
    uid_t owner;
    gid_t group;
    mode_t mode;
    bool operator==(const Ownership&) const = default;
};

Ownership ownershipOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return {info.st_uid, info.st_gid, info.st_mode & 07777};
}

// Root changing another user's history keeps its owner, group and mode; a process that
// may not give the file its owner (EPERM) still gives it its group.
TEST(ReplaceFileAtomically, KeepsTheOwnerAndGroupWhereTheSystemPermits) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make a file of another user here";
    struct Case {
        const char* name;
        int failOwnerWith;  // errno of the first fchown, 0: none
        Ownership expected;
    };
    const Ownership other{1234, 5678, 0600};
    const Case cases[] = {
        {"root keeps owner and group", 0, other},
        {"the owner refused: the group alone", EPERM, {0, 5678, 0600}},
        {"another failure: nothing more is tried", EIO, {0, 0, 0600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory dir;
        dir.write("XYZ.STK", "old\r\n");
        const fs::path target = dir.path() / "XYZ.STK";
        ASSERT_EQ(::chown(target.c_str(), other.owner, other.group), 0);
        ASSERT_EQ(::chmod(target.c_str(), other.mode), 0);
        FaultyFileOperations ops(dir.path());
        if (c.failOwnerWith != 0) {
            const std::vector<std::string> clean = [&] {
                TempDirectory probe;
                probe.write("XYZ.STK", "old\r\n");
                FaultyFileOperations counting(probe.path());
                replaceFileAtomically(probe.path() / "XYZ.STK", "new\r\n", counting);
                return counting.calls();
            }();
            const auto at = std::find(clean.begin(), clean.end(), "fchown");
            ASSERT_NE(at, clean.end());
            ops.failAt(static_cast<int>(at - clean.begin()) + 1, c.failOwnerWith);
        }
        replaceFileAtomically(target, "new\r\n", ops);
        EXPECT_EQ(dir.read("XYZ.STK"), "new\r\n");
        const Ownership now = ownershipOf(target);
        EXPECT_EQ(now.owner, c.expected.owner);
        EXPECT_EQ(now.group, c.expected.group);
        EXPECT_EQ(now.mode, c.expected.mode);
    }
}

TEST(ReplaceFileAtomically, LeavesAReadOnlyFileAsItIs) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
    TempDirectory dir;
    dir.write("XYZ.STK", "old");
    const fs::path target = dir.path() / "XYZ.STK";
    ::chmod(target.c_str(), 0444);
    try {
        replaceFileAtomically(target, "new");
        ADD_FAILURE() << "replaced a read-only file";
    } catch (const ProgramFailure& failure) {
        EXPECT_EQ(failure.failure(), Failure::DiskWriteProtect);
    }
    EXPECT_EQ(dir.read("XYZ.STK"), "old");
}

TEST(RemoveLeftoverReplacements, RemovesOnlyTheReplacementTemporaries) {
    TempDirectory dir;
    dir.write(".zorbelix-Ab12Cd.tmp", "half");
    dir.write(".zorbelix-.tmp", "not one of ours: no unique part");
    dir.write("XYZ.STK", "history");
    dir.write("STK.TMP", "kept here");
    removeLeftoverReplacements(dir.path());
    EXPECT_FALSE(dir.exists(".zorbelix-Ab12Cd.tmp"));
    EXPECT_TRUE(dir.exists(".zorbelix-.tmp"));
    EXPECT_TRUE(dir.exists("XYZ.STK"));
    EXPECT_TRUE(dir.exists("STK.TMP"));
}

// A replacement under way (its temporary locked) and the backup link of a history being
// changed (the history locked) belong to a running process: they stay. Links are never
// followed nor removed.
TEST(RemoveLeftoverReplacements, LeavesWhatARunningProcessHolds) {
    TempDirectory dir;
    dir.write(".zorbelix-Held01.tmp", "being written");
    dir.write(".zorbelix-Left01.tmp", "killed run");
    dir.write("XYZ.STK", "history");
    ASSERT_EQ(
        ::link((dir.path() / "XYZ.STK").c_str(), (dir.path() / ".zorbelix-Bak001.tmp").c_str()), 0);
    fs::create_symlink(dir.path() / "XYZ.STK", dir.path() / ".zorbelix-Link01.tmp");
    const int held = ::open((dir.path() / ".zorbelix-Held01.tmp").c_str(), O_RDONLY);
    const int history = ::open((dir.path() / "XYZ.STK").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    ASSERT_EQ(::flock(history, LOCK_EX), 0);
    removeLeftoverReplacements(dir.path());
    EXPECT_TRUE(dir.exists(".zorbelix-Held01.tmp"));
    EXPECT_TRUE(dir.exists(".zorbelix-Bak001.tmp"));
    EXPECT_FALSE(dir.exists(".zorbelix-Left01.tmp"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir.path() / ".zorbelix-Link01.tmp")));
    EXPECT_EQ(dir.read("XYZ.STK"), "history");
    ::close(history);
    ::close(held);
    removeLeftoverReplacements(dir.path());
    EXPECT_FALSE(dir.exists(".zorbelix-Held01.tmp"));
    EXPECT_FALSE(dir.exists(".zorbelix-Bak001.tmp"));
    EXPECT_EQ(dir.read("XYZ.STK"), "history");
}

// "STK.TMP" marks a change of modify, insert or delete while it is under way: there and
// locked against another copy, but empty (nothing reads it, so no copy of the content is
// spent on it); gone once the change is written.
TEST(TemporaryFile, MarksAChangeInProgressWithoutACopyOfItsContent) {
    History h;
    h.dir.write("XYZ.STK", "old line\r\n");
    HistoryChange change = openChange(h.disk, h.file);
    done(change.claimTemporaryFile());
    change.setContent("changed line\r\n");
    ASSERT_TRUE(h.dir.exists("STK.TMP"));
    EXPECT_EQ(h.dir.read("STK.TMP"), "");
    const int other = ::open((h.dir.path() / "STK.TMP").c_str(), O_RDONLY);
    ASSERT_GE(other, 0);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "another copy could take STK.TMP";
    ::close(other);
    done(change.commit({}));
    EXPECT_FALSE(h.dir.exists("STK.TMP"));
    EXPECT_EQ(h.dir.read("XYZ.STK"), "changed line\r\n");
}

// ---------------------------------------------------------------- faults, step by step

// One way of changing the history file XYZ.STK, with its content before and after.
// `run` makes every file-system call through `ops`, the disk's ones included.
struct Change {
    const char* name;
    std::optional<std::string> before;  // nullopt: no file yet
    std::string after;
    std::function<void(History&)> prepare;
    std::function<void(History&, FileOperations&)> run;
};

const std::string fiveFalling = "05/01/90\r\n04/01/90\r\n03/01/90\r\n02/01/90\r\n01/01/90\r\n";
const std::string fiveRising = "01/01/90\r\n02/01/90\r\n03/01/90\r\n04/01/90\r\n05/01/90\r\n";

std::vector<Change> changes() {
    return {
        {"replacement of an existing file", "old line\r\n", "new line\r\nand another\r\n",
         [](History&) {},
         [](History& h, FileOperations& ops) {
             replaceFileAtomically(h.dir.path() / "XYZ.STK", "new line\r\nand another\r\n", ops);
         }},
        {"replacement that creates the file", std::nullopt, "new\r\n", [](History&) {},
         [](History& h, FileOperations& ops) {
             replaceFileAtomically(h.dir.path() / "XYZ.STK", "new\r\n", ops);
         }},
        // Modify, insert and delete: the file locked and read, STK.TMP claimed over a
        // killed run's leftover, the new content sorted and installed.
        {"change over a leftover STK.TMP", "old line\r\n", "changed line\r\n",
         [](History& h) { h.dir.write("STK.TMP", "stale\r\n"); },
         [](History& h, FileOperations& ops) {
             Disk disk{h.dir.path(), ops};
             HistoryChange change = openChange(disk, h.file);
             done(change.claimTemporaryFile());
             change.setContent("changed line\r\n");
             done(change.commit({}));
         }},
        // The table read from the new bytes while the disk takes them, as after a change
        // made on the screens.
        {"change with work while the disk syncs", "old line\r\n", "changed line\r\n",
         [](History&) {},
         [](History& h, FileOperations& ops) {
             Disk disk{h.dir.path(), ops};
             HistoryChange change = openChange(disk, h.file);
             change.setContent("changed line\r\n");
             std::string seen;
             done(change.commit({}, {}, [&seen](std::string_view written) { seen = written; }));
             EXPECT_EQ(seen, "changed line\r\n");
         }},
        {"change whose lines the sort moves", fiveRising, "06/01/89\r\n" + fiveRising.substr(10),
         [](History&) {},
         [](History& h, FileOperations& ops) {
             Disk disk{h.dir.path(), ops};
             HistoryChange change = openChange(disk, h.file);
             done(change.claimTemporaryFile());
             change.setContent(fiveRising.substr(10) + "06/01/89\r\n");
             done(change.commit({}));
         }},
        {"date sort of five falling lines", fiveFalling, fiveRising, [](History&) {},
         [](History& h, FileOperations& ops) {
             Disk disk{h.dir.path(), ops};
             done(sortStockFile(disk, h.file, {}));
         }},
        // The append of a new last record: written with O_APPEND and synced in place.
        {"append of a line, synced", "01/01/90\r\n", "01/01/90\r\n02/01/90\r\n", [](History&) {},
         [](History& h, FileOperations& ops) {
             Disk disk{h.dir.path(), ops};
             done(openChange(disk, h.file).appendLine("02/01/90"));
         }},
        // One dated before the others: the whole file sorted and replaced once.
        {"append of a line that sorts first", fiveRising, "12/31/89\r\n" + fiveRising,
         [](History&) {},
         [](History& h, FileOperations& ops) {
             Disk disk{h.dir.path(), ops};
             done(openChange(disk, h.file).appendLine("12/31/89"));
         }},
    };
}

class FaultTest : public ::testing::Test {
  protected:
    void prepare(History& t, const Change& change) {
        if (change.before) t.dir.write("XYZ.STK", *change.before);
        change.prepare(t);
    }
    std::optional<std::string> contentNow(History& t) {
        if (!t.dir.exists("XYZ.STK")) return std::nullopt;
        return t.dir.read("XYZ.STK");
    }
    void expectOldOrNew(const Change& change, const std::optional<std::string>& content) {
        EXPECT_TRUE(content == change.before || content == std::optional(change.after))
            << (content ? "content \"" + *content + "\"" : "no file");
    }
    // The calls of an undisturbed run.
    std::vector<std::string> cleanCalls(const Change& change) {
        History t;
        prepare(t, change);
        FaultyFileOperations ops(t.dir.path());
        change.run(t, ops);
        EXPECT_EQ(contentNow(t), change.after);
        // Once the change has returned, a power cut can only leave the new content.
        EXPECT_EQ(ops.possibleContents("XYZ.STK"),
                  std::set<std::optional<std::string>>{change.after});
        return ops.calls();
    }
};

int errorFor(const std::string& call) {
    if (call == "write") return ENOSPC;
    if (call == "open") return EACCES;
    return EIO;
}

TEST_F(FaultTest, AFailureAtAnyStepLeavesTheOldOrTheNewContentAndNoTemporary) {
    for (const Change& change : changes()) {
        SCOPED_TRACE(change.name);
        const std::vector<std::string> calls = cleanCalls(change);
        ASSERT_FALSE(calls.empty());
        for (std::size_t step = 1; step <= calls.size(); ++step) {
            SCOPED_TRACE("failing step " + std::to_string(step) + ", " + calls[step - 1]);
            History t;
            prepare(t, change);
            FaultyFileOperations ops(t.dir.path());
            const int error = errorFor(calls[step - 1]);
            ops.failAt(static_cast<int>(step), error);
            bool failed = false;
            try {
                change.run(t, ops);
            } catch (const ProgramFailure& failure) {
                failed = true;
                EXPECT_EQ(failure.failure(), failureFromErrno(error));
            }
            EXPECT_TRUE(ops.faultReached());
            const auto content = contentNow(t);
            expectOldOrNew(change, content);
            if (!failed) {
                EXPECT_EQ(content, change.after);
            }
            EXPECT_TRUE(replacementsLeftIn(t.dir.path()).empty());
            for (const auto& possible : ops.possibleContents("XYZ.STK")) {
                expectOldOrNew(change, possible);
                if (!failed) {
                    EXPECT_EQ(possible, change.after);
                }
            }
        }
    }
}

TEST_F(FaultTest, StoppedAtAnyStepThePowerCutOrKillLeavesTheOldOrTheNewContent) {
    for (const Change& change : changes()) {
        SCOPED_TRACE(change.name);
        const std::vector<std::string> calls = cleanCalls(change);
        for (std::size_t step = 1; step <= calls.size(); ++step) {
            SCOPED_TRACE("stopped at step " + std::to_string(step) + ", " + calls[step - 1]);
            History t;
            prepare(t, change);
            FaultyFileOperations ops(t.dir.path());
            ops.stopAt(static_cast<int>(step));
            EXPECT_THROW(change.run(t, ops), ProgramStopped);
            // As the process was killed: the files as they are now.
            expectOldOrNew(change, contentNow(t));
            // As the power was cut: whatever had not been made durable may be lost.
            for (const auto& possible : ops.possibleContents("XYZ.STK"))
                expectOldOrNew(change, possible);
        }
    }
}

// A disk that fills in the middle of the appended line: the first write takes some of
// its bytes, the next one fails. The file is cut back, and the cut synced.
TEST(AppendDurably, ADiskFillingPartWayLeavesTheFileAsItWas) {
    for (std::size_t written : {1u, 5u, 9u}) {
        SCOPED_TRACE(written);
        History t;
        t.dir.write("XYZ.STK", "old line\r\n");
        FaultyFileOperations ops(t.dir.path());
        // open, fstat, then the first write
        ops.shortenWriteAt(3, written);
        ops.failAt(4, ENOSPC);
        try {
            appendDurably(t.dir.path() / "XYZ.STK", "new line\r\n", ops);
            ADD_FAILURE() << "the append reported success";
        } catch (const ProgramFailure& failure) {
            EXPECT_EQ(failure.failure(), Failure::DiskFull);
        }
        ASSERT_EQ(ops.calls()[2], "write");
        EXPECT_EQ(t.dir.read("XYZ.STK"), "old line\r\n");
        EXPECT_EQ(ops.possibleContents("XYZ.STK"),
                  std::set<std::optional<std::string>>{"old line\r\n"});
    }
}

// ---------------------------------------------------------------- NAME.BAK

TEST(NameBak, TheContentBeforeTheLastReplacementStaysAsNameBak) {
    struct Case {
        const char* name;
        KeepBackup keep;
        std::optional<std::string> before;    // XYZ.STK, nullopt: none yet
        std::optional<std::string> olderBak;  // XYZ.BAK, nullopt: none yet
        std::optional<std::string> bakAfter;  // nullopt: no XYZ.BAK
    };
    const Case cases[] = {
        {"a history file keeps its old content", KeepBackup::Yes, "old\r\n", std::nullopt,
         "old\r\n"},
        {"an older backup is replaced", KeepBackup::Yes, "old\r\n", "older\r\n", "old\r\n"},
        {"a new file has nothing to keep", KeepBackup::Yes, std::nullopt, std::nullopt,
         std::nullopt},
        {"a new file leaves an older backup alone", KeepBackup::Yes, std::nullopt, "older\r\n",
         "older\r\n"},
        {"other files keep none", KeepBackup::No, "old\r\n", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory dir;
        if (c.before) dir.write("XYZ.STK", *c.before);
        if (c.olderBak) dir.write("XYZ.BAK", *c.olderBak);
        replaceFileAtomically(dir.path() / "XYZ.STK", "new\r\n", realFileOperations(),
                              LinkHandling::FollowTheLink, c.keep);
        EXPECT_EQ(dir.read("XYZ.STK"), "new\r\n");
        EXPECT_EQ(dir.exists("XYZ.BAK") ? std::optional(dir.read("XYZ.BAK")) : std::nullopt,
                  c.bakAfter);
        // An older backup replaced keeps a second name until the screen has been shown.
        const std::vector<std::string> leftovers = replacementsLeftIn(dir.path());
        EXPECT_EQ(leftovers.size(), c.olderBak && c.before && c.keep == KeepBackup::Yes ? 1u : 0u);
        for (const std::string& older : leftovers) EXPECT_EQ(dir.read(older), *c.olderBak);
        doWorkAfterFrame();
        EXPECT_TRUE(replacementsLeftIn(dir.path()).empty());
        // A second name of the old file, not a copy; replacing the history file again
        // leaves it as it is.
        if (c.bakAfter == c.before && c.before) {
            replaceFileAtomically(dir.path() / "XYZ.STK", "newer\r\n");
            EXPECT_EQ(dir.read("XYZ.BAK"), *c.before);
        }
    }
}

// Wherever a change (modify, insert, delete) fails or stops, XYZ.BAK is the older backup or the old
// content of XYZ.STK, whole, or none; a backup that cannot be made (no hard links, a failing
// rename) does not stop the change, and takes the older backup with it: copied back, that one
// would undo two changes.
TEST(NameBak, AFailureOrStopAtAnyStepLeavesAWholeBackup) {
    const std::string before = "old line\r\n", older = "older line\r\n", after = "new\r\n";
    const auto prepare = [&](History& t) {
        t.dir.write("XYZ.STK", before);
        t.dir.write("XYZ.BAK", older);
    };
    const auto run = [&after](History& t, FileOperations& ops) {
        Disk disk{t.dir.path(), ops};
        HistoryChange change = openChange(disk, t.name());
        done(change.claimTemporaryFile());
        change.setContent(after);
        done(change.commit({}));
    };
    std::vector<std::string> calls;
    {
        History t;
        prepare(t);
        FaultyFileOperations ops(t.dir.path());
        run(t, ops);
        calls = ops.calls();
        EXPECT_EQ(t.dir.read("XYZ.BAK"), before);
    }
    const std::set<std::optional<std::string>> wholeBackups{older, before, std::nullopt};
    const auto backupNow = [](History& t) {
        return t.dir.exists("XYZ.BAK") ? std::optional(t.dir.read("XYZ.BAK")) : std::nullopt;
    };
    // The link under a temporary name, a second name of the older backup (so that the
    // rename does not free it), then the rename over XYZ.BAK.
    const std::size_t linkStep =
        static_cast<std::size_t>(std::find(calls.begin(), calls.end(), "link") - calls.begin()) + 1;
    ASSERT_LE(linkStep + 1, calls.size());
    ASSERT_EQ(calls[linkStep], "link");
    ASSERT_EQ(calls[linkStep + 1], "rename");
    ASSERT_EQ(calls[linkStep + 2], "unlink");  // the older backup's second name
    for (std::size_t step = 1; step <= calls.size(); ++step) {
        for (bool stop : {false, true}) {
            SCOPED_TRACE((stop ? "stopped at step " : "failing step ") + std::to_string(step) +
                         ", " + calls[step - 1]);
            History t;
            prepare(t);
            FaultyFileOperations ops(t.dir.path());
            if (stop) {
                ops.stopAt(static_cast<int>(step));
            } else {
                ops.failAt(static_cast<int>(step), calls[step - 1] == "link" ? EPERM : EIO);
            }
            bool failed = false;
            try {
                run(t, ops);
            } catch (const ProgramFailure&) {
                failed = true;
            } catch (const ProgramStopped&) {
                failed = true;
            }
            EXPECT_TRUE(wholeBackups.contains(backupNow(t)));
            for (const auto& possible : ops.possibleContents("XYZ.BAK"))
                EXPECT_TRUE(wholeBackups.contains(possible));
            if (!stop && (step == linkStep || step == linkStep + 2)) {
                // The backup's own steps: the change goes through, the older backup goes.
                EXPECT_FALSE(failed);
                EXPECT_EQ(t.dir.read("XYZ.STK"), after);
                EXPECT_EQ(backupNow(t), std::nullopt);
            }
            if (!stop && step == linkStep + 1) {
                // No second name for the older backup: the rename frees it, as before.
                EXPECT_FALSE(failed);
                EXPECT_EQ(t.dir.read("XYZ.STK"), after);
                EXPECT_EQ(backupNow(t), before);
            }
            if (!stop && step == linkStep + 3) {
                // The older backup's second name stays, hidden, for the next start to remove.
                const std::vector<std::string> leftovers = replacementsLeftIn(t.dir.path());
                ASSERT_EQ(leftovers.size(), 1u);
                EXPECT_EQ(t.dir.read(leftovers[0]), older);
            } else if (!stop) {
                EXPECT_TRUE(replacementsLeftIn(t.dir.path()).empty());
            }
        }
    }
}

// Each way a hard link can fail: the change is made, and no older backup is left to pass
// for the content before it.
TEST(NameBak, ABackupThatCannotBeMadeTakesTheOlderOneWithIt) {
    for (const int error : {EPERM, ENOSPC, EMLINK, EXDEV, EDQUOT}) {
        SCOPED_TRACE(std::strerror(error));
        History t;
        t.dir.write("XYZ.STK", "old\r\n");
        t.dir.write("XYZ.BAK", "older\r\n");
        std::vector<std::string> calls;
        {
            History clean;
            clean.dir.write("XYZ.STK", "old\r\n");
            FaultyFileOperations ops(clean.dir.path());
            replaceFileAtomically(clean.dir.path() / "XYZ.STK", "new\r\n", ops,
                                  LinkHandling::FollowTheLink, KeepBackup::Yes);
            calls = ops.calls();
        }
        FaultyFileOperations ops(t.dir.path());
        ops.failAt(
            static_cast<int>(std::find(calls.begin(), calls.end(), "link") - calls.begin()) + 1,
            error);
        replaceFileAtomically(t.dir.path() / "XYZ.STK", "new\r\n", ops, LinkHandling::FollowTheLink,
                              KeepBackup::Yes);
        EXPECT_TRUE(ops.faultReached());
        EXPECT_EQ(t.dir.read("XYZ.STK"), "new\r\n");
        EXPECT_FALSE(t.dir.exists("XYZ.BAK"));
        EXPECT_TRUE(replacementsLeftIn(t.dir.path()).empty());
    }
}

// ---------------------------------------------------------------- a real full disk

// Runs `change` in a child process whose files may not grow beyond `limitBytes`
// (SIGXFSZ ignored, so writes fail with EFBIG); returns the failure number it ended
// with, 0 for success.
int runWithFileSizeLimit(const std::function<void()>& change, rlim_t limitBytes) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{limitBytes, limitBytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        int status = 0;
        try {
            change();
        } catch (const ProgramFailure& failure) {
            status = failure.number();
        } catch (...) {
            status = 255;
        }
        ::_exit(status);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DiskFull, ASortThatCannotWriteEndsWithDiskFullAndKeepsTheFile) {
    History t;
    std::string falling;
    for (int day = 28; day >= 1; --day)
        for (int month = 12; month >= 1; --month)
            falling += (month < 10 ? "0" : "") + std::to_string(month) + "/" +
                       (day < 10 ? "0" : "") + std::to_string(day) + "/90 " + std::string(54, 'x') +
                       "\r\n";
    ASSERT_GT(falling.size(), 16000u);
    t.dir.write("XYZ.STK", falling);
    const int failure =
        runWithFileSizeLimit([&] { done(sortStockFile(t.disk, t.name(), {})); }, 8192);
    EXPECT_EQ(failure, static_cast<int>(Failure::DiskFull));
    EXPECT_EQ(t.dir.read("XYZ.STK"), falling);
    EXPECT_TRUE(replacementsLeftIn(t.dir.path()).empty());
}

TEST(DiskFull, AnAppendPastTheFileSizeLimitEndsWithDiskFullAndKeepsTheFile) {
    History t;
    const std::string old = std::string(4093, 'o') + "\r\n";
    t.dir.write("XYZ.STK", old);
    const int failure = runWithFileSizeLimit(
        [&] { done(openChange(t.disk, t.name()).appendLine(std::string(63, 'n'))); }, 4096 + 10);
    EXPECT_EQ(failure, static_cast<int>(Failure::DiskFull));
    EXPECT_EQ(t.dir.read("XYZ.STK"), old);
}

TEST(DiskFull, AChangeThatCannotWriteEndsWithDiskFullAndKeepsTheFile) {
    History t;
    t.dir.write("XYZ.STK", "old\r\n");
    const int failure = runWithFileSizeLimit(
        [&] {
            HistoryChange change = openChange(t.disk, t.name());
            std::string lines;
            for (int i = 0; i < 400; ++i) lines += std::string(63, 'n') + "\r\n";
            change.setContent(lines);
            done(change.commit({}));
        },
        8192);
    EXPECT_EQ(failure, static_cast<int>(Failure::DiskFull));
    EXPECT_EQ(t.dir.read("XYZ.STK"), "old\r\n");
    EXPECT_TRUE(replacementsLeftIn(t.dir.path()).empty());
}

}  // namespace
}  // namespace zorbelix
