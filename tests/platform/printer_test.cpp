/*
 * Checks Printer, a print target that writes to a printer file. Each line end becomes a carriage
 * return and line feed, and text wraps after column 80. The fixture opens LPT1.TXT in a fresh
 * temporary directory, and printed() flushes before it reads, since bytes may be held until then.
 * Other tests cover moving a printer and mapping full or read-only disks to program failures. They
 * also cover print jobs handed to a command by endJob, where a job the command does not print is
 * appended to the file instead.
 */
#include "platform/printer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/program_failure.h"
#include "support/failure_of.h"
#include "support/temp_directory.h"

namespace zorbelix {
namespace {

namespace fs = std::filesystem;
using testing::TempDirectory;

using testing::failureOf;

class PrinterTest : public ::testing::Test {
  protected:
    std::string printed() {
        // Flushing first makes everything put so far reach the file before it is read.
        printer.flush();
        return dir.read("LPT1.TXT");
    }

    TempDirectory dir;
    Printer printer{dir.path() / "LPT1.TXT"};
};

TEST_F(PrinterTest, NothingPrintedLeavesNoFile) {
    printer.flush();
    // The file is only created once something is printed.
    EXPECT_FALSE(dir.exists("LPT1.TXT"));
}

TEST_F(PrinterTest, PrintedBytesReachTheFileExactly) {
    printer.putCharacters("HISTORY OF XYZ");
    printer.endLine();
    printer.endLine();
    printer.putCharacters(std::string("\xc4\xc4\x00", 3));
    printer.endLine();
    printer.putCharacters("\x0c");
    // Bytes reach the file unchanged, a NUL included, so the expected string is built with its
    // length: 14 + 2 + 2 + 3 + 2 + 1 = 24.
    EXPECT_EQ(printed(), std::string("HISTORY OF XYZ\r\n\r\n\xc4\xc4\x00\r\n\x0c", 24));
}

TEST_F(PrinterTest, AppendsToWhatWasPrintedBefore) {
    // Existing contents are kept, and new output goes after them.
    dir.write("LPT1.TXT", "EARLIER\r\n");
    printer.putCharacters("NOW");
    printer.endLine();
    EXPECT_EQ(printed(), "EARLIER\r\nNOW\r\n");
}

static_assert(!std::is_copy_constructible_v<Printer> && !std::is_copy_assignable_v<Printer>,
              "a printer owns its open file");

TEST_F(PrinterTest, AMovedPrinterKeepsTheOpenFileAndTheColumn) {
    printer.putCharacters("AB");
    // The column moves over with the file: "AB" and then "C" give column 4.
    Printer moved(std::move(printer));
    moved.putCharacters("C");
    EXPECT_EQ(moved.printColumn(), 4);
    Printer assigned(dir.path() / "OTHER.TXT");
    assigned.putCharacters("X");
    assigned = std::move(moved);  // closes OTHER.TXT, takes LPT1.TXT over
    assigned.endLine();
    assigned.flush();
    EXPECT_EQ(dir.read("LPT1.TXT"), "ABC\r\n");
    // OTHER.TXT keeps the "X" it held when the assignment released it.
    EXPECT_EQ(dir.read("OTHER.TXT"), "X");
}

TEST_F(PrinterTest, ColumnFollowsThePrintHead) {
    struct Case {
        const char* what;
        std::string text;
        int column;
    };
    // A carriage return in the text puts the column back to 1 and a form feed leaves it alone.
    // Eighty characters leave it at 81, with no wrap yet.
    const Case cases[] = {
        {"three characters", "ABC", 4},
        {"a form feed does not move along the line", "\x0c", 1},
        {"a carriage return goes back to column 1", "ABC\r", 1},
        {"80 characters fill the line", std::string(80, 'X'), 81},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case uses a new printer, so the column starts at 1.
        Printer fresh(dir.path() / "COLUMN.TXT");
        fresh.putCharacters(c.text);
        EXPECT_EQ(fresh.printColumn(), c.column);
        fresh.endLine();
        EXPECT_EQ(fresh.printColumn(), 1);
    }
}

TEST_F(PrinterTest, TextPastColumn80ContinuesOnTheNextLine) {
    printer.putCharacters(std::string(85, 'X'));
    // The 81st character first ends the line, so the last five characters start a new line and
    // leave the column at 6.
    EXPECT_EQ(printer.printColumn(), 6);
    EXPECT_EQ(printed(), std::string(80, 'X') + "\r\n" + std::string(5, 'X'));
}

TEST_F(PrinterTest, PrintItemsUseTheEightyColumnLine) {
    printItems(printer, {std::string(75, 'A'), "TOO WIDE", ZoneStep{}, "Z", EndLine{}});
    // "TOO WIDE" from column 76 would end at 83, so it moves to a new line. The zone step then
    // pads from column 9 to 15 with six blanks.
    EXPECT_EQ(printed(), std::string(75, 'A') + "\r\nTOO WIDE      Z\r\n");
}

TEST_F(PrinterTest, FullDiskEndsPrinting) {
    // Holds the file size limits in force before the test, which are put back after it.
    const rlimit unlimited = [] {
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        return old;
    }();
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the test
    // process. The error is EFBIG, which maps to DiskFull.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit limited = unlimited;
    // The 1000-byte limit is reached long before the loop ends: 100 lines of 79 characters plus a
    // two-byte line end come to 8100 bytes.
    limited.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &limited);
    const int failure = failureOf([&] {
        for (int line = 0; line < 100; ++line) {
            printer.putCharacters(std::string(79, 'P'));
            printer.endLine();
        }
        // The flush sits inside the failing block too, since buffered bytes may only reach the
        // file here.
        printer.flush();
    });
    // The limit and the handler are restored before the check, so later tests write under the
    // earlier limits.
    setrlimit(RLIMIT_FSIZE, &unlimited);
    signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(failure, static_cast<int>(Failure::DiskFull));
}

TEST_F(PrinterTest, ReadOnlyDirectoryIsWriteProtected) {
    // Only read and execute permission remain on the directory, so no printer file can be created
    // in it.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    // Root writes anywhere: the attempt runs in a child that is an ordinary user.
    const pid_t child = fork();
    if (child == 0) {
        // When running as root, the child changes its user and group ids before printing. If that
        // fails it exits with 255, which cannot match the expected failure number.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(255);
        // The child's exit status carries the failure number, and 70 fits in the 8 bits that
        // waitpid reports.
        _exit(failureOf([&] { printer.putCharacters("X"); }));
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal fails here instead of comparing a meaningless status.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(Failure::DiskWriteProtect));
}

// With a print command each job is held until endJob and goes to the command whole; only
// a job the command does not print reaches the printer file, after what was there.
TEST(PrinterWithCommand, EachJobGoesToTheCommandAndAFailedOneToTheFile) {
    // The shell case appends its standard input to the file named by $0, the word after the
    // script, which becomes the out file below. A command that exits with failure does not count
    // as printed, and neither does one that exits without reading its input. In both cases each
    // job goes to LPT1.TXT after EARLIER.
    const struct Case {
        const char* name;
        std::vector<std::string> command;  // "OUT" stands for the file the command writes
        bool printed;
        const char* printerFile;  // after two jobs, "EARLIER\r\n" there before
        const char* commandGot;
    } cases[] = {
        {"a command that prints",
         {"sh", "-c", "cat >> \"$0\"", "OUT"},
         true,
         "EARLIER\r\n",
         "ONE\r\n\x0c\r\nTWO\r\n"},
        {"a command that fails", {"false"}, false, "EARLIER\r\nONE\r\n\x0c\r\nTWO\r\n", ""},
        {"a command that reads nothing", {"true"}, false, "EARLIER\r\nONE\r\n\x0c\r\nTWO\r\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory dir;
        dir.write("LPT1.TXT", "EARLIER\r\n");
        std::vector<std::string> command = c.command;
        for (std::string& word : command)
            if (word == "OUT") word = (dir.path() / "out").string();
        Printer printer(dir.path() / "LPT1.TXT");
        printer.setPrintCommand(command);
        printer.putCharacters("ONE");
        printer.endLine();
        // endJob runs the callback while it waits for the command; here the callback does nothing.
        EXPECT_EQ(printer.endJob([] {}).printed, c.printed);
        // The first job reaches the command on its own, as soon as endJob is called.
        EXPECT_EQ(dir.read("out"), c.printed ? "ONE\r\n" : "");
        printer.putCharacters("\x0c");
        printer.endLine();
        printer.putCharacters("TWO");
        printer.endLine();
        const PrintJobResult result = printer.endJob([] {});
        EXPECT_EQ(result.printed, c.printed);
        // A problem text comes with a job that was not printed, and only with one.
        EXPECT_EQ(result.problem.empty(), c.printed);
        EXPECT_EQ(dir.read("LPT1.TXT"), c.printerFile);
        EXPECT_EQ(dir.read("out"), c.commandGot);
    }
}

TEST(PrinterWithCommand, AJobCutShortOrAbandonedEndsUpInTheFile) {
    struct KeyPressed {};
    TempDirectory dir;
    Printer printer(dir.path() / "LPT1.TXT");
    // The command is still running when the callback throws, so the wait is cut short.
    printer.setPrintCommand({"sleep", "30"});
    printer.putCharacters("ABANDONED");
    printer.endLine();
    // A function key while the command runs: the wait ends, the job is kept.
    EXPECT_THROW(printer.endJob([] { throw KeyPressed{}; }), KeyPressed);
    // The abandoned job is written to the printer file before the exception leaves endJob.
    EXPECT_EQ(dir.read("LPT1.TXT"), "ABANDONED\r\n");
    // The program ends in the middle of a job: what was printed is kept too.
    printer.putCharacters("HALF");
    // flush writes the text of a job that never reached endJob, with no line end added.
    printer.flush();
    EXPECT_EQ(dir.read("LPT1.TXT"), "ABANDONED\r\nHALF");
}

// A function key during a job stays a function key when the printer file refuses it too:
// the refusal comes back at the next print, which tries the file again.
TEST(PrinterWithCommand, AFunctionKeyIsNotReplacedByARefusingPrinterFile) {
    struct KeyPressed {};
    const struct Case {
        const char* name;
        bool directoryStays;
        std::optional<PrinterRefusal> nextRefusal;
        std::string printerFile;
    } cases[] = {
        {"still a directory", true, PrinterRefusal::NotAFile, ""},
        {"a file again", false, std::nullopt, "NEXT\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory dir;
        // LPT1.TXT is a directory, so the printer file refuses the abandoned job.
        std::filesystem::create_directory(dir.path() / "LPT1.TXT");
        Printer printer(dir.path() / "LPT1.TXT");
        printer.setPrintCommand({"sleep", "30"});
        printer.putCharacters("ABANDONED");
        printer.endLine();
        // The key still comes out of endJob as KeyPressed, even though writing the job to the file
        // failed.
        EXPECT_THROW(printer.endJob([] { throw KeyPressed{}; }), KeyPressed);
        if (!c.directoryStays) std::filesystem::remove(dir.path() / "LPT1.TXT");
        // The next print tries the printer file again.
        printer.putCharacters("NEXT");
        printer.endLine();
        printer.flush();
        // takeRefusal reports how the file answered that print: NotAFile while the directory
        // stays, and nothing once the directory is gone and the file can be written.
        EXPECT_EQ(printer.takeRefusal(), c.nextRefusal);
        if (!c.directoryStays) {
            // The file holds only the new line.
            EXPECT_EQ(dir.read("LPT1.TXT"), c.printerFile);
        }
    }
}

}  // namespace
}  // namespace zorbelix
