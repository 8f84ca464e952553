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
#include "support/temp_directory.h"

namespace zorbelix {
namespace {

namespace fs = std::filesystem;
using testing::TempDirectory;

using testing::failureOf;

// Runs `call` in a child process that, when started as root, first becomes an ordinary
// user (root writes anywhere); returns the failure number the call threw (0: none).
int failureNumberAsOrdinaryUser(const std::function<void()>& call) {
    const pid_t child = fork();
    if (child == 0) {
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
    explicit FileSizeLimit(rlim_t bytes) {
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limited = old_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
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
        InputFile in = disk.openForInput(name);
        std::vector<std::string> lines;
        while (!in.atEnd()) lines.push_back(in.readLine());
        return lines;
    }
    std::vector<std::string> entriesIn(const fs::path& directory) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(directory))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDirectory dir;
    Disk disk{dir.path()};
};

// ---------------------------------------------------------------- names

TEST_F(DiskTest, NamesResolveToDriveDirectoriesIgnoringCase) {
    dir.write("XYZ.STK", "");
    dir.write("B/abc.stk", "");
    dir.write("c/OLD.STK", "");
    struct Case {
        const char* name;
        const char* path;  // relative to the working directory
    };
    const Case cases[] = {
        {"XYZ.STK", "XYZ.STK"},     {"xyz.stk", "XYZ.STK"},
        {"new.stk", "NEW.STK"},     {"B:ABC.STK", "B/abc.stk"},
        {"b:Abc.Stk", "B/abc.stk"}, {"B:new.stk", "B/NEW.STK"},
        {"C:old.stk", "c/OLD.STK"}, {"c:x", "c/X"},
        {"mixed.Stk", "MIXED.STK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(disk.resolve(c.name), dir.path() / c.path);
    }
}

TEST_F(DiskTest, RefusedNamesAndMissingDrives) {
    dir.write("F", "a file, not a drive directory");
    fs::create_directory(dir.path() / "B");
    struct Case {
        std::string name;
        Failure failure;
    };
    const Case cases[] = {
        {"", Failure::BadFileName},         {"B:", Failure::BadFileName},
        {".", Failure::BadFileName},        {"..", Failure::BadFileName},
        {"a/b", Failure::BadFileName},      {"../X.STK", Failure::BadFileName},
        {"a\\b", Failure::BadFileName},     {std::string("A\0B", 3), Failure::BadFileName},
        {"1:X.STK", Failure::BadFileName},  {"D:X.STK", Failure::DiskNotReady},
        {"z:X.STK", Failure::DiskNotReady}, {"F:X.STK", Failure::DiskNotReady},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureOf([&] { disk.resolve(c.name); }), static_cast<int>(c.failure));
        EXPECT_EQ(failureOf([&] { disk.openForOutput(c.name); }), static_cast<int>(c.failure));
    }
    EXPECT_EQ(disk.openFileCount(), 0);
}

TEST_F(DiskTest, NewFilesGetUpperCaseNames) {
    fs::create_directory(dir.path() / "b");
    disk.openForOutput("xyz.stk").close();
    disk.openForAppend("b:Data.Txt").close();
    EXPECT_EQ(entriesIn(dir.path()), (std::vector<std::string>{"XYZ.STK", "b"}));
    EXPECT_EQ(entriesIn(dir.path() / "b"), (std::vector<std::string>{"DATA.TXT"}));
    EXPECT_TRUE(disk.exists("XYZ.stk"));
    EXPECT_FALSE(disk.exists("ABC.STK"));
}

TEST_F(DiskTest, CodePage437NamesAreUtf8OnTheFileSystem) {
    disk.openForOutput("\x82t\x82.stk").close();  // é, t, é
    EXPECT_TRUE(dir.exists("\xc3\xa9T\xc3\xa9.STK"));
    EXPECT_EQ(disk.matchingNames("*.STK"), std::vector<std::string>{"\x82T\x82     .STK"});
}

TEST_F(DiskTest, ExistingLowerCaseFileIsWrittenInPlace) {
    dir.write("xyz.stk", "OLD\r\n");
    disk.openForAppend("XYZ.STK").writeLine("NEW");
    EXPECT_EQ(dir.read("xyz.stk"), "OLD\r\nNEW\r\n");
    EXPECT_FALSE(dir.exists("XYZ.STK"));
}

// ---------------------------------------------------------------- reading

TEST_F(DiskTest, LinesEndAtCrLfCrOrLfAndByte26EndsTheFile) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"CR LF", "A\r\nB\r\n", {"A", "B"}},
        {"LF only", "A\nB\n", {"A", "B"}},
        {"CR only", "A\rB\r", {"A", "B"}},
        {"no final line end", "A\r\nB", {"A", "B"}},
        {"empty lines", "\r\n\r\n", {"", ""}},
        {"LF then CR: two line ends", "A\n\rB", {"A", "", "B"}},
        {"CR CR LF", "A\r\r\n", {"A", ""}},
        {"byte 26 inside a line",
         "A\r\nB\x1a"
         "C\r\nD\r\n",
         {"A", "B"}},
        {"byte 26 at a line start",
         "A\r\n\x1a"
         "B\r\n",
         {"A"}},
        {"byte 26 after CR", "A\r\x1a\n", {"A"}},
        {"empty file", "", {}},
        {"only byte 26", "\x1a", {}},
        {"binary bytes",
         std::string("\x01\x00\xff\x80\t\r\n", 7),
         {std::string("\x01\x00\xff\x80\t", 5)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("T.TXT", c.bytes);
        EXPECT_EQ(readAll("T.TXT"), c.lines);
    }
}

TEST_F(DiskTest, ReadingPastTheEndFails) {
    dir.write("T.TXT", "A\r\n");
    InputFile in = disk.openForInput("t.txt");
    EXPECT_FALSE(in.atEnd());
    EXPECT_EQ(in.readLine(), "A");
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(failureOf([&] { in.readLine(); }), static_cast<int>(Failure::InputPastEnd));
    in.close();
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(failureOf([&] { in.readLine(); }), static_cast<int>(Failure::InputPastEnd));
}

TEST_F(DiskTest, VeryLongLinesAreReadWhole) {
    const std::string longLine(100000, 'X');
    dir.write("LONG.TXT", longLine + "\r\nNEXT");
    EXPECT_EQ(readAll("LONG.TXT"), (std::vector<std::string>{longLine, "NEXT"}));
}

TEST_F(DiskTest, LinesPastOneMebibyteKeepTheirStart) {
    const std::size_t kept = 1024 * 1024;
    dir.write("HUGE.TXT", std::string(kept, 'K') + std::string(100000, 'D') + "\r\nNEXT\r\n");
    EXPECT_EQ(readAll("HUGE.TXT"), (std::vector<std::string>{std::string(kept, 'K'), "NEXT"}));
}

TEST_F(DiskTest, LineEndSplitAcrossReadsIsOneLineEnd) {
    // Every CR LF, wherever it falls in the file, ends exactly one line.
    for (std::size_t length : {4095u, 8191u, 65535u, 65536u, 131071u}) {
        SCOPED_TRACE(length);
        const std::string line(length, 'A');
        dir.write("T.TXT", line + "\r\n" + "B\r\n");
        EXPECT_EQ(readAll("T.TXT"), (std::vector<std::string>{line, "B"}));
    }
}

TEST_F(DiskTest, OpeningMissingFilesFails) {
    fs::create_directory(dir.path() / "B");
    fs::create_directory(dir.path() / "SUB.STK");
    EXPECT_EQ(failureOf([&] { disk.openForInput("NONE.STK"); }),
              static_cast<int>(Failure::FileNotFound));
    EXPECT_EQ(failureOf([&] { disk.openForInput("B:NONE.STK"); }),
              static_cast<int>(Failure::FileNotFound));
    EXPECT_EQ(failureOf([&] { disk.openForInput("C:NONE.STK"); }),
              static_cast<int>(Failure::DiskNotReady));
    EXPECT_NE(failureOf([&] { disk.openForInput("SUB.STK"); }), 0);
    EXPECT_EQ(disk.openFileCount(), 0);
}

// ---------------------------------------------------------------- writing

TEST_F(DiskTest, WritesExactBytesWithCrLf) {
    OutputFile out = disk.openForOutput("OUT.TXT");
    out.writeLine("ABC");
    out.putCharacters("12");
    EXPECT_EQ(out.printColumn(), 3);
    out.endLine();
    EXPECT_EQ(out.printColumn(), 1);
    out.writeLine(std::string("\x00\xff\x1a\xc9", 4));
    out.writeLine("");
    out.close();
    EXPECT_EQ(dir.read("OUT.TXT"), std::string("ABC\r\n12\r\n\x00\xff\x1a\xc9\r\n\r\n", 17));
}

TEST_F(DiskTest, PrintItemsHaveNoLineLimitInFiles) {
    OutputFile out = disk.openForOutput("OUT.TXT");
    const std::string wide(100, 'W');
    printItems(out, {wide, wide, EndLine{}});
    out.close();
    EXPECT_EQ(dir.read("OUT.TXT"), wide + wide + "\r\n");
}

TEST_F(DiskTest, OutputEmptiesAndAppendKeepsWhatWasThere) {
    dir.write("OLD.TXT", "FIRST\r\n");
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
    in.close();
    EXPECT_EQ(disk.openFileCount(), 1);
    OutputFile moved = std::move(out);
    EXPECT_EQ(disk.openFileCount(), 1);
    moved.close();
    EXPECT_EQ(disk.openFileCount(), 0);
}

TEST_F(DiskTest, FilesCloseWhenAnOperationUnwinds) {
    dir.write("IN.TXT", "A\r\n");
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
    EXPECT_EQ(failureOf([&] { out.close(); }), static_cast<int>(Failure::DiskFull));
    EXPECT_EQ(disk.openFileCount(), 0);
}

TEST_F(DiskTest, DeviceWithNoRoomIsADiskFull) {
    std::error_code error;
    fs::create_symlink("/dev/full", dir.path() / "FULL.TXT", error);
    if (error || !fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    OutputFile out = disk.openForOutput("FULL.TXT");
    out.writeLine("X");
    EXPECT_EQ(failureOf([&] { out.close(); }), static_cast<int>(Failure::DiskFull));
}

TEST_F(DiskTest, ReadOnlyDirectoryIsWriteProtected) {
    dir.write("B/OLD.STK", "A\r\n");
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

// ---------------------------------------------------------------- listing

TEST_F(DiskTest, MatchingNamesAreSortedInTheirShownForm) {
    dir.write("XYZ.STK", "");
    dir.write("abc.stk", "");
    dir.write("LONGNAME1.STK", "");
    dir.write("NOTES.TXT", "");
    dir.write(".HIDDEN.STK", "");
    dir.write("B/IBM.STK", "");
    fs::create_directory(dir.path() / "FOLDER.STK");
    EXPECT_EQ(disk.matchingNames("*.STK"),
              (std::vector<std::string>{"ABC     .STK", "LONGNAM~.STK", "XYZ     .STK"}));
    EXPECT_EQ(disk.matchingNames("b:*.stk"), (std::vector<std::string>{"IBM     .STK"}));
    EXPECT_EQ(failureOf([&] { disk.matchingNames("*.DAT"); }),
              static_cast<int>(Failure::FileNotFound));
    EXPECT_EQ(failureOf([&] { disk.matchingNames("D:*.STK"); }),
              static_cast<int>(Failure::DiskNotReady));
    fs::create_directory(dir.path() / "c");
    EXPECT_EQ(failureOf([&] { disk.matchingNames("C:*.STK"); }),
              static_cast<int>(Failure::FileNotFound));
}

TEST_F(DiskTest, NamesAreShownInEightDotThreeForm) {
    struct Case {
        const char* file;
        const char* pattern;
        const char* shown;
    };
    const Case cases[] = {
        {"A.STK", "*.STK", "A       .STK"},
        {"abcdefgh.stk", "*.STK", "ABCDEFGH.STK"},
        {"ABCDEFGHI.STK", "*.STK", "ABCDEFG~.STK"},
        {"DATA.LONG", "*.LONG", "DATA    .LO~"},
        {"A.B.STK", "*.STK", "A.B     .STK"},
        {"README", "*", "README      "},
        {"X.C", "*.C", "X       .C  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempDirectory alone;
        alone.write(c.file, "");
        EXPECT_EQ(Disk(alone.path()).matchingNames(c.pattern), std::vector<std::string>{c.shown});
    }
}

}  // namespace
}  // namespace zorbelix
