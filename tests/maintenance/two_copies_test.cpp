// Two copies of the program in one working directory, or the program and another one
// that writes its files: no record is lost. The copies take turns with advisory locks on
// the history file and on "STK.TMP"; a change installs only the content it made itself,
// from memory; a history file changed by someone else while a form waits is not
// overwritten; and "STK.TMP" is created afresh, never through a planted link.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "maintenance/append_records.h"
#include "maintenance/delete_record.h"
#include "maintenance/maintenance_fixture.h"
#include "maintenance/modify_record.h"
#include "storage/history_change.h"
#include "support/screen_dump.h"

namespace zorbelix::testing {
namespace {

namespace fs = std::filesystem;

const std::string A = recordLine("01/05/26", "100", "12.5", "11", "12", ".5");
const std::string B = recordLine("01/06/26", "200", "13", "12", "12.75", ".75");
const std::string C = recordLine("01/07/26", "300", "14", "13", "13.5", "-.25");
const std::string enterAll = formKeys({"", "", "", "", "", ""});

// Another process's hold on a file: its own open file description, locked.
class ForeignLock {
  public:
    explicit ForeignLock(const fs::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        EXPECT_GE(fd_, 0) << path;
        EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
    }
    ~ForeignLock() { ::close(fd_); }
    ForeignLock(const ForeignLock&) = delete;
    ForeignLock& operator=(const ForeignLock&) = delete;

  private:
    int fd_;
};

// Runs `hook` once, the first time the entry form waits at its date field.
void whenTheFormWaits(MaintenanceProgram& m, std::function<void()> hook) {
    m.keys.onRead([&m, hook = std::move(hook), done = false]() mutable {
        if (!done && m.screen.cursorRow() == 10 && m.screen.cursorColumn() == 47) {
            done = true;
            hook();
        }
    });
}

TEST(TwoCopies, AFileHeldByAnotherCopyIsRefusedWithAMessageAndLeftAsItIs) {
    struct Case {
        const char* name;
        Operation operation;
        std::string keys;  // up to where the file is needed
        const char* heldFile;
    };
    const Case cases[] = {
        {"modify, the history file held", modifyRecord, "1\r", "XYZ.STK"},
        {"delete, the history file held", deleteRecord, "1\r", "XYZ.STK"},
        {"append, the history file held", appendRecords, enterAll, "XYZ.STK"},
        {"modify, STK.TMP held", modifyRecord, "1\r", "STK.TMP"},
        {"delete, STK.TMP held", deleteRecord, "1\r", "STK.TMP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MaintenanceProgram m;
        m.useHistoryFile(fileBytes({A, B}), 2);
        if (std::string(c.heldFile) == "STK.TMP") m.dir.write("STK.TMP", "the other copy's\r\n");
        ForeignLock held(m.dir.path() / c.heldFile);
        m.keys.type(c.keys + "x");  // x: the key that clears the message

        EXPECT_EQ(c.operation(m.machine, m.history()).followUp, FollowUp::Nothing);

        EXPECT_EQ(m.row(12).find_first_not_of(' '), m.row(12).find("FILE IN USE"));
        EXPECT_NE(m.row(12).find(std::string("FILE IN USE BY ANOTHER COPY (") + c.heldFile + ")"),
                  std::string::npos)
            << m.row(12);
        EXPECT_NE(m.row(14).find("NOTHING WAS CHANGED - PRESS ANY KEY TO CONTINUE"),
                  std::string::npos);
        EXPECT_TRUE(m.keys.empty());
        EXPECT_EQ(m.historyBytes(), fileBytes({A, B}));
        if (std::string(c.heldFile) == "STK.TMP") {
            EXPECT_EQ(m.dir.read("STK.TMP"), "the other copy's\r\n");
        }
        EXPECT_EQ(m.disk.openFileCount(), 0);
    }
}

TEST(TwoCopies, TheRefusalIsCentredOnTheOperationsScreen) {
    MaintenanceProgram m;
    m.useHistoryFile(fileBytes({A, B}), 2);
    ForeignLock held(m.dir.path() / "XYZ.STK");
    m.keys.type("1\rx");
    modifyRecord(m.machine, m.history());
    EXPECT_EQ(screenRows(m.screen, 12, 14),
              R"(                     FILE IN USE BY ANOTHER COPY (XYZ.STK)

                NOTHING WAS CHANGED - PRESS ANY KEY TO CONTINUE)");
}

// The case that destroyed a history file: copy A waits in the modify form of AAA; copy B,
// in the same directory, starts a modify of BBB. B is told to wait its turn; A's change
// then goes through; nothing is lost.
TEST(TwoCopies, ASecondCopyNeverTakesTheFirstOnesTemporaryFile) {
    MaintenanceProgram a;
    a.useHistoryFile(fileBytes({A, B, C}), 3);
    a.dir.write("BBB.STK", fileBytes({A, B}));

    // Copy B: its own machine on the same directory.
    Screen screenB;
    ScriptedKeys keysB;
    Keyboard keyboardB{keysB};
    Disk diskB{a.dir.path()};
    Printer printerB{a.dir.path() / "LPT1.TXT"};
    FixedClock clockB;
    RecordingProgramRunner runnerB;
    Machine machineB{screenB, keyboardB, diskB, printerB, clockB, runnerB, nullptr};
    CurrentFile fileB;
    fileB.name = testing::historyNamed("BBB");
    StockTable tableB;
    tableB.recordCount = 2;

    FileChange changeB;
    whenTheFormWaits(a, [&] {
        keysB.type("1\r" + enterAll + "x");
        changeB = modifyRecord(machineB, {fileB, tableB});
    });
    a.keys.type("2\r" + formKeys({"", "250", "", "", "", ""}));
    a.runAndFinish(modifyRecord);

    EXPECT_EQ(changeB.followUp, FollowUp::Nothing);
    EXPECT_NE(screenB.rowUtf8(12).find("FILE IN USE BY ANOTHER COPY (STK.TMP)"), std::string::npos);
    EXPECT_EQ(a.historyBytes(),
              fileBytes({A, recordLine("01/06/26", "250", "13", "12", "12.75", ".75"), C}));
    EXPECT_EQ(a.dir.read("BBB.STK"), fileBytes({A, B}));
    EXPECT_FALSE(a.temporaryFileExists());
}

// Delete takes the history file and "STK.TMP" while its record number is typed, so that
// its Enter has only the change to make: another copy is told to wait its turn meanwhile.
// What held the file when the question came up and let it go before Enter does not stop
// the delete; a number of 0 leaves the file as it was.
TEST(TwoCopies, DeleteHoldsTheFileWhileItsNumberIsTyped) {
    struct Case {
        const char* name;
        bool heldAtFirst;  // by another copy when the question comes up, let go before Enter
        std::string number;
        std::string after;
    };
    const Case cases[] = {
        {"free: taken while the question waits", false, "2\r", fileBytes({A, C})},
        {"held at first, then let go", true, "2\r", fileBytes({A, C})},
        {"free, cancelled with 0", false, "0\r", fileBytes({A, B, C})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MaintenanceProgram m;
        m.useHistoryFile(fileBytes({A, B, C}), 3);
        std::optional<ForeignLock> held;
        if (c.heldAtFirst) held.emplace(m.dir.path() / "XYZ.STK");
        bool otherCopyRefused = false;
        m.keys.onRead([&, asked = false]() mutable {
            if (asked) return;
            asked = true;
            if (held) {
                held.reset();
                return;
            }
            Disk other{m.dir.path()};
            const Expected<HistoryChange, FileRefusal> change = HistoryChange::open(
                other, testing::historyNamed("XYZ"), std::chrono::milliseconds{0});
            otherCopyRefused = !change && change.error().reason == FileRefusal::InUse;
            EXPECT_TRUE(m.temporaryFileExists());
        });
        m.keys.type(c.number);

        EXPECT_FALSE(m.runAndFinish(deleteRecord));
        EXPECT_EQ(otherCopyRefused, !c.heldAtFirst);
        EXPECT_EQ(m.historyBytes(), c.after);
        EXPECT_FALSE(m.temporaryFileExists());
        EXPECT_EQ(m.disk.openFileCount(), 0);
    }
}

// Whatever another program puts under the name "STK.TMP" while the form waits, the history
// file gets the change the user made, not that.
TEST(TwoCopies, OnlyTheContentTheChangeMadeIsInstalled) {
    MaintenanceProgram m;
    m.useHistoryFile(fileBytes({A, B}), 2);
    whenTheFormWaits(m, [&m] {
        fs::remove(m.dir.path() / "STK.TMP");
        m.dir.write("STK.TMP", "");  // an empty file in its place
    });
    m.keys.type("1\r" + formKeys({"", "150", "", "", "", ""}));
    m.runAndFinish(modifyRecord);
    EXPECT_EQ(m.historyBytes(),
              fileBytes({recordLine("01/05/26", "150", "12.5", "11", "12", ".5"), B}));
}

TEST(TwoCopies, AHistoryChangedByAnotherProgramWhileTheFormWaitsIsNotOverwritten) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> otherProgram;
    };
    const Case cases[] = {
        {"rewritten in place, same size",
         [](const fs::path& p) {
             const int fd = ::open(p.c_str(), O_WRONLY | O_CLOEXEC);
             ASSERT_EQ(::pwrite(fd, "9", 1, 10), 1);
             ::close(fd);
         }},
        {"replaced by a new file",
         [](const fs::path& p) {
             const fs::path other = p.parent_path() / "other";
             std::FILE* f = std::fopen(other.c_str(), "wb");
             std::fputs(fileBytes({A, B, C}).c_str(), f);
             std::fclose(f);
             fs::rename(other, p);
         }},
        {"appended to",
         [](const fs::path& p) {
             std::FILE* f = std::fopen(p.c_str(), "ab");
             std::fputs(fileBytes({C}).c_str(), f);
             std::fclose(f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MaintenanceProgram m;
        m.useHistoryFile(fileBytes({A, B}), 2);
        std::string theirs;
        whenTheFormWaits(m, [&] {
            c.otherProgram(m.dir.path() / "XYZ.STK");
            theirs = m.historyBytes();
        });
        m.keys.type("1\r" + formKeys({"", "150", "", "", "", ""}));
        const std::optional<FileRefusal> refused = m.runAndFinish(modifyRecord);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->reason, FileRefusal::ChangedOnDisk);
        EXPECT_EQ(refused->file, "XYZ.STK");
        EXPECT_EQ(m.historyBytes(), theirs);
        EXPECT_FALSE(m.temporaryFileExists());
    }
}

// A symbolic link put in the place of "STK.TMP" (by someone who wants another file
// overwritten) is never written through: it is removed, its target untouched.
TEST(PlantedLink, StkTmpAsALinkLeavesItsTargetUntouched) {
    MaintenanceProgram m;
    m.useHistoryFile(fileBytes({A, B}), 2);
    m.dir.write("precious.txt", "keep me\n");
    fs::create_symlink(m.dir.path() / "precious.txt", m.dir.path() / "STK.TMP");
    m.keys.type("1\r" + formKeys({"", "150", "", "", "", ""}));
    m.runAndFinish(modifyRecord);
    EXPECT_EQ(m.dir.read("precious.txt"), "keep me\n");
    EXPECT_EQ(m.historyBytes(),
              fileBytes({recordLine("01/05/26", "150", "12.5", "11", "12", ".5"), B}));
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(m.dir.path() / "STK.TMP")));
}

}  // namespace
}  // namespace zorbelix::testing
