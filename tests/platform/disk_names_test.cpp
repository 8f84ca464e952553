// How names find their files: drives, case, refused names, the 8.3 shown form.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/disk.h"
#include "platform/program_failure.h"
#include "support/failure_of.h"
#include "support/temp_directory.h"

namespace zorbelix {
namespace {

namespace fs = std::filesystem;
using testing::failureOf;
using testing::TempDirectory;

// Each test gets a fresh temporary directory and a Disk rooted there, so the files of one test
// never reach another.
class DiskNamesTest : public ::testing::Test {
  protected:
    // The names are sorted, so comparisons do not depend on the order the directory iterator
    // happens to give.
    std::vector<std::string> entriesIn(const fs::path& directory) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(directory))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDirectory dir;
    // Members are built in declaration order, so dir already exists when disk takes its path.
    Disk disk{dir.path()};
};

TEST_F(DiskNamesTest, NamesResolveToDriveDirectoriesIgnoringCase) {
    dir.write("XYZ.STK", "");
    dir.write("B/abc.stk", "");
    dir.write("c/OLD.STK", "");
    struct Case {
        const char* name;
        const char* path;  // relative to the working directory
    };
    // An existing file is found whatever the case of the name. A new name resolves in upper case.
    // A drive letter with a colon selects a subdirectory matched without case, so C: finds c, and
    // a name with no drive stays in the working directory.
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

TEST_F(DiskNamesTest, RefusedNamesAndMissingDrives) {
    dir.write("F", "a file, not a drive directory");
    fs::create_directory(dir.path() / "B");
    fs::create_directory(dir.path() / "E");  // the drives are A to D: E is none
    struct Case {
        std::string name;
        Failure failure;
    };
    // Refused names: empty, a drive with no name, the dot names, any slash or backslash, an
    // embedded NUL, and a drive that is not a letter. A letter outside A to D, a drive without its
    // directory, or a drive that is a plain file gives DiskNotReady. The NUL case is built with an
    // explicit length so the string keeps its NUL.
    const Case cases[] = {
        {"", Failure::BadFileName},         {"B:", Failure::BadFileName},
        {".", Failure::BadFileName},        {"..", Failure::BadFileName},
        {"a/b", Failure::BadFileName},      {"../X.STK", Failure::BadFileName},
        {"a\\b", Failure::BadFileName},     {std::string("A\0B", 3), Failure::BadFileName},
        {"1:X.STK", Failure::BadFileName},  {"D:X.STK", Failure::DiskNotReady},
        {"z:X.STK", Failure::DiskNotReady}, {"F:X.STK", Failure::DiskNotReady},
        {"E:X.STK", Failure::DiskNotReady},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each name goes through both resolve and openForOutput, and afterwards no refused open
        // may leave a file counted as open.
        EXPECT_EQ(failureOf([&] { disk.resolve(c.name); }), static_cast<int>(c.failure));
        EXPECT_EQ(failureOf([&] { disk.openForOutput(c.name); }), static_cast<int>(c.failure));
    }
    EXPECT_EQ(disk.openFileCount(), 0);
}

TEST_F(DiskNamesTest, TheDrivesAreTheCurrentOneAndAToD) {
    for (const char* folder : {"B", "c", "E", "Z"}) fs::create_directory(dir.path() / folder);
    const struct {
        std::string drive;
        std::optional<fs::path> directory;  // none: no drive, or not ready
    } cases[] = {
        {"", dir.path()},     {"b", dir.path() / "B"}, {"C", dir.path() / "c"},
        {"a", std::nullopt},  {"E", std::nullopt},     {"Z", std::nullopt},
        {"BB", std::nullopt}, {"B:", std::nullopt},    {"/", std::nullopt},
    };
    // The empty drive is the working directory itself. Only a single letter from A to D names a
    // drive, and only when its directory exists; that is why a, with no directory made, gives
    // none.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drive);
        EXPECT_EQ(disk.driveDirectory(c.drive), c.directory);
    }
}

TEST_F(DiskNamesTest, NewFilesGetUpperCaseNames) {
    fs::create_directory(dir.path() / "b");
    disk.openForOutput("xyz.stk").close();
    // The existing lower-case directory b is found through "b:", but the new file inside it still
    // gets an upper-case name.
    disk.openForAppend("b:Data.Txt").close();
    EXPECT_EQ(entriesIn(dir.path()), (std::vector<std::string>{"XYZ.STK", "b"}));
    EXPECT_EQ(entriesIn(dir.path() / "b"), (std::vector<std::string>{"DATA.TXT"}));
    EXPECT_TRUE(disk.exists("XYZ.stk"));
    EXPECT_FALSE(disk.exists("ABC.STK"));
}

TEST_F(DiskNamesTest, CodePage437NamesAreUtf8OnTheFileSystem) {
    // The name bytes are CP437; on the file system they are stored as UTF-8, and the listing
    // converts them back and pads them to the shown form.
    disk.openForOutput("\x82t\x82.stk").close();  // é, t, é
    EXPECT_TRUE(dir.exists("\xc3\xa9T\xc3\xa9.STK"));
    EXPECT_EQ(disk.matchingNames("*.STK"), std::vector<std::string>{"\x82T\x82     .STK"});
}

TEST_F(DiskNamesTest, ExistingLowerCaseFileIsWrittenInPlace) {
    dir.write("xyz.stk", "OLD\r\n");
    // The existing lower-case file is appended to, rather than an upper-case twin being created
    // beside it.
    disk.openForAppend("XYZ.STK").writeLine("NEW");
    EXPECT_EQ(dir.read("xyz.stk"), "OLD\r\nNEW\r\n");
    EXPECT_FALSE(dir.exists("XYZ.STK"));
}

TEST_F(DiskNamesTest, MatchingNamesAreSortedInTheirShownForm) {
    dir.write("XYZ.STK", "");
    dir.write("abc.stk", "");
    dir.write("LONGNAME1.STK", "");
    dir.write("NOTES.TXT", "");
    dir.write(".HIDDEN.STK", "");
    dir.write("B/IBM.STK", "");
    fs::create_directory(dir.path() / "FOLDER.STK");
    // The listing leaves out the hidden file, the directory, the wrong extension and the other
    // drive. It upper-cases and shortens the names, and sorts them by their shown form.
    EXPECT_EQ(disk.matchingNames("*.STK"),
              (std::vector<std::string>{"ABC     .STK", "LONGNAM~.STK", "XYZ     .STK"}));
    EXPECT_EQ(disk.matchingNames("b:*.stk"), (std::vector<std::string>{"IBM     .STK"}));
    EXPECT_EQ(disk.matchingNames("*.DAT"), std::vector<std::string>{}) << "none match";
    // A missing drive gives nullopt, while an existing empty drive gives an empty list, so callers
    // can tell the two apart.
    EXPECT_EQ(disk.matchingNames("D:*.STK"), std::nullopt) << "a drive without its directory";
    fs::create_directory(dir.path() / "c");
    EXPECT_EQ(disk.matchingNames("C:*.STK"), std::vector<std::string>{}) << "an empty drive";
}

TEST_F(DiskNamesTest, NamesAreShownInEightDotThreeForm) {
    struct Case {
        const char* file;
        const char* pattern;
        const char* shown;
    };
    // The base is padded to 8 characters and the extension to 3. A base that is too long keeps 7
    // characters plus '~', and an extension keeps 2 plus '~'. Inner dots stay in the base. With no
    // extension, four blanks stand where the dot and the extension would be.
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
        // A separate directory for each case makes the listing hold exactly one name.
        TempDirectory alone;
        alone.write(c.file, "");
        EXPECT_EQ(Disk(alone.path()).matchingNames(c.pattern), std::vector<std::string>{c.shown});
    }
}

}  // namespace
}  // namespace zorbelix
