/*
 * Tests Disk and its file objects. The cases cover exact bytes and CR LF line ends, output versus
 * append, and reading back. They also follow the open-file count the Disk keeps through close,
 * move and unwinding, plus deletion. Finally they check how system errors become program Failure
 * numbers. A full disk is simulated with a file-size resource limit or with /dev/full. Write
 * protection is checked with directory permissions, in a child process that is not root.
 */
#include "platform/disk.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/program_failure.h"
#include "support/failure_of.h"
#include "support/file_lines.h"
#include "support/temp_directory.h"

namespace zorbelix {
namespace {

namespace fs = std::filesystem;
using testing::TempDirectory;

using testing::failureOf;

// Runs `call` in a child process that, when started as root, first becomes an ordinary
// user (root writes anywhere); returns the failure number the call threw (0: none).
int failureNumberAsOrdinaryUser(const std::function<void()>& call) {
    // The parent only waits. It returns the child's exit status, or -1 when the child ended by a
    // signal.
    const pid_t child = fork();
    if (child == 0) {
        // The group is dropped before the user, because once setuid has given up root the process
        // can no longer change its group; failing either step exits with 255.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(255);
        _exit(failureOf(call));
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Lets files grow to `bytes` at most while it lives; writing past that fails with EFBIG
// instead of killing the process.
class FileSizeLimit {
  public:
    // The old handler and the old limit are saved so the destructor can put both back. Only the
    // soft limit is lowered.
    explicit FileSizeLimit(rlim_t bytes) {
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limited = old_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        // The limit is restored before the signal handler, undoing the constructor's steps in
        // reverse order.
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit old_{};
    sighandler_t oldHandler_{};
};

class DiskTest : public ::testing::Test {
  protected:
    std::vector<std::string> readAll(std::string_view name) {
        return testing::readAllLines(disk, name);
    }
    TempDirectory dir;
    // disk is declared after dir so it is built with the directory's path.
    Disk disk{dir.path()};
};

// ---------------------------------------------------------------- writing

TEST_F(DiskTest, WritesExactBytesWithCrLf) {
    OutputFile out = disk.openForOutput("OUT.TXT");
    out.writeLine("ABC");
    out.putCharacters("12");
    // printColumn is 1-based: after "12" the next column is 3, and endLine resets it to 1.
    EXPECT_EQ(out.printColumn(), 3);
    out.endLine();
    EXPECT_EQ(out.printColumn(), 1);
    // The length is given so the leading NUL is kept. NUL, 0xFF, 0x1A and high bytes are all
    // written unchanged: 5 + 4 + 6 + 2 bytes make the 17 expected.
    out.writeLine(std::string("\x00\xff\x1a\xc9", 4));
    out.writeLine("");
    out.close();
    EXPECT_EQ(dir.read("OUT.TXT"), std::string("ABC\r\n12\r\n\x00\xff\x1a\xc9\r\n\r\n", 17));
}

TEST_F(DiskTest, PrintItemsHaveNoLineLimitInFiles) {
    OutputFile out = disk.openForOutput("OUT.TXT");
    const std::string wide(100, 'W');
    // Two 100-character items stay on one line, because files have no line width to wrap at.
    printItems(out, {wide, wide, EndLine{}});
    out.close();
    EXPECT_EQ(dir.read("OUT.TXT"), wide + wide + "\r\n");
}

TEST_F(DiskTest, OutputEmptiesAndAppendKeepsWhatWasThere) {
    dir.write("OLD.TXT", "FIRST\r\n");
    // Append finds the existing file without regard to case and creates a missing one, while
    // output empties what was there.
    disk.openForAppend("old.txt").writeLine("SECOND");
    EXPECT_EQ(dir.read("OLD.TXT"), "FIRST\r\nSECOND\r\n");
    disk.openForOutput("OLD.TXT").writeLine("ONLY");
    EXPECT_EQ(dir.read("OLD.TXT"), "ONLY\r\n");
    disk.openForAppend("MISSING.TXT").writeLine("MADE");
    EXPECT_EQ(dir.read("MISSING.TXT"), "MADE\r\n");
}

TEST_F(DiskTest, WrittenLinesReadBackUnchanged) {
    const std::vector<std::string> lines = {"01/02/99  123", "", std::string(300, 'Z'), "\xb3\xc4"};
    {
        // out is destroyed at the end of the block, which closes the file before it is read back.
        OutputFile out = disk.openForOutput("ROUND.TXT");
        for (const std::string& line : lines) out.writeLine(line);
        out.flushToDisk();
    }
    EXPECT_EQ(readAll("ROUND.TXT"), lines);
}

TEST_F(DiskTest, LargeOutputIsWrittenWhole) {
    std::string expected;
    {
        OutputFile out = disk.openForOutput("BIG.TXT");
        // 5000 lines of 63 letters plus CR LF make 325000 bytes, which must all arrive whole and
        // in order.
        for (int i = 0; i < 5000; ++i) {
            const std::string line(63, static_cast<char>('A' + i % 26));
            out.writeLine(line);
            expected += line + "\r\n";
        }
        out.close();
    }
    EXPECT_EQ(dir.read("BIG.TXT"), expected);
}

// ---------------------------------------------------------------- open files

TEST_F(DiskTest, OpenFileCountFollowsOpenAndClose) {
    dir.write("IN.TXT", "A\r\n");
    InputFile in = disk.openForInput("IN.TXT");
    OutputFile out = disk.openForOutput("OUT.TXT");
    EXPECT_EQ(disk.openFileCount(), 2);
    in.close();
    // A second close does nothing and leaves the count unchanged.
    in.close();
    EXPECT_EQ(disk.openFileCount(), 1);
    // Moving the file does not count it twice; only the object moved into holds it.
    OutputFile moved = std::move(out);
    EXPECT_EQ(disk.openFileCount(), 1);
    moved.close();
    EXPECT_EQ(disk.openFileCount(), 0);
}

TEST_F(DiskTest, FilesCloseWhenAnOperationUnwinds) {
    dir.write("IN.TXT", "A\r\n");
    // The throw destroys in and out, which closes both files; the line written before the throw
    // must still reach the disk.
    try {
        InputFile in = disk.openForInput("IN.TXT");
        OutputFile out = disk.openForOutput("OUT.TXT");
        out.writeLine("WRITTEN BEFORE THE INTERRUPTION");
        ASSERT_EQ(disk.openFileCount(), 2);
        throw std::runtime_error("a function key abandons the operation");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(disk.openFileCount(), 0);
    EXPECT_EQ(dir.read("OUT.TXT"), "WRITTEN BEFORE THE INTERRUPTION\r\n");
}

// ---------------------------------------------------------------- deleting

TEST_F(DiskTest, DeleteFileIgnoresCaseAndFailsWhenMissing) {
    dir.write("B/old.stk", "");
    // The name is resolved without case. A second delete of the same file gives FileNotFound, and
    // drive D, which has no directory, gives DiskNotReady.
    disk.deleteFile("B:OLD.STK");
    EXPECT_FALSE(dir.exists("B/old.stk"));
    EXPECT_EQ(failureOf([&] { disk.deleteFile("B:OLD.STK"); }),
              static_cast<int>(Failure::FileNotFound));
    EXPECT_EQ(failureOf([&] { disk.deleteFile("D:OLD.STK"); }),
              static_cast<int>(Failure::DiskNotReady));
}

// ---------------------------------------------------------------- failures of the disk

TEST_F(DiskTest, FullDiskIsReportedByWriteFlushAndClose) {
    struct Case {
        const char* what;
        std::function<void(OutputFile&)> action;
    };
    // 200000 bytes passes the 1000-byte limit inside writeLine itself. With 2000 bytes, the
    // failure is expected only when the data is flushed or closed.
    const Case cases[] = {
        {"writing more than the buffer",
         [](OutputFile& out) { out.writeLine(std::string(200000, 'X')); }},
        {"flushToDisk",
         [](OutputFile& out) {
             out.writeLine(std::string(2000, 'X'));
             out.flushToDisk();
         }},
        {"close",
         [](OutputFile& out) {
             out.writeLine(std::string(2000, 'X'));
             out.close();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int failure = 0;
        {
            // The limit and the file both live only inside this block. Afterwards the limit is
            // lifted for the next case, and the open-file count must be zero.
            FileSizeLimit limit(1000);
            OutputFile out = disk.openForOutput("FULL.TXT");
            failure = failureOf([&] { c.action(out); });
        }
        EXPECT_EQ(failure, static_cast<int>(Failure::DiskFull));
        EXPECT_EQ(disk.openFileCount(), 0);
    }
}

TEST_F(DiskTest, FlushAndCloseReportAFailedWriteAgain) {
    FileSizeLimit limit(1000);
    OutputFile out = disk.openForOutput("FULL.TXT");
    EXPECT_EQ(failureOf([&] { out.writeLine(std::string(200000, 'X')); }),
              static_cast<int>(Failure::DiskFull));
    // After a failed write, close reports DiskFull again and still releases the file.
    EXPECT_EQ(failureOf([&] { out.close(); }), static_cast<int>(Failure::DiskFull));
    EXPECT_EQ(disk.openFileCount(), 0);
}

TEST_F(DiskTest, DeviceWithNoRoomIsADiskFull) {
    std::error_code error;
    // Writes to /dev/full fail with no space left. The test is skipped where the device or the
    // link is unavailable.
    fs::create_symlink("/dev/full", dir.path() / "FULL.TXT", error);
    if (error || !fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    OutputFile out = disk.openForOutput("FULL.TXT");
    out.writeLine("X");
    // The one short line is still unwritten until close, so the failure surfaces there.
    EXPECT_EQ(failureOf([&] { out.close(); }), static_cast<int>(Failure::DiskFull));
}

TEST_F(DiskTest, ReadOnlyDirectoryIsWriteProtected) {
    dir.write("B/OLD.STK", "A\r\n");
    // The working directory stays writable by its owner, but B and OLD.STK are read-only.
    // Creating, appending and deleting in B must give DiskWriteProtect, while reading the file
    // still succeeds with no failure.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    fs::permissions(dir.path() / "B", fs::perms::owner_read | fs::perms::owner_exec |
                                          fs::perms::group_read | fs::perms::group_exec |
                                          fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(dir.path() / "B" / "OLD.STK",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const int writeProtect = static_cast<int>(Failure::DiskWriteProtect);
    EXPECT_EQ(failureNumberAsOrdinaryUser([&] { disk.openForOutput("B:NEW.STK"); }), writeProtect);
    EXPECT_EQ(failureNumberAsOrdinaryUser([&] { disk.openForAppend("B:OLD.STK"); }), writeProtect);
    EXPECT_EQ(failureNumberAsOrdinaryUser([&] { disk.deleteFile("B:OLD.STK"); }), writeProtect);
    EXPECT_EQ(failureNumberAsOrdinaryUser([&] { disk.openForInput("B:OLD.STK").readLine(); }), 0);
}

}  // namespace
}  // namespace zorbelix
