// The one name rule, through both doors that name a history file: the file-name question
// and the commands. A name one of them takes, the other takes as the same file; a name
// one refuses, the other refuses too, and nothing is made on the disk.
#include <gtest/gtest.h>

#include <string>

#include "app/commands/history_name.h"
#include "app/commands/import_command.h"
#include "app/file_selection.h"
#include "platform/cp437.h"
#include "platform/program_control.h"
#include "support/test_program.h"

namespace zorbelix {
namespace {

using testing::TestProgram;

struct NameCase {
    const char* what;
    std::string drive;
    std::string typed;
    // The file the name stands for, from the working directory; empty: refused.
    std::string file;
    // Line entry takes no control characters, so only the commands can be given them.
    bool typeable = true;
};

const std::string twenty(20, 'N');

const NameCase nameCases[] = {
    {"a plain name", "", "XYZ", "XYZ.STK"},
    {"a new name gets upper case", "", "xyz", "XYZ.STK"},
    {"blanks at the ends are left out", "", "  XYZ  ", "XYZ.STK"},
    {"with its extension", "", "xyz.stk", "XYZ.STK"},
    {"a point inside", "", "A.B", "A.B.STK"},
    {"on drive B", "b", "XYZ", "B/XYZ.STK"},
    {"20 characters without a drive", "", twenty, twenty + ".STK"},
    {"20 characters with the drive", "b", twenty.substr(2), "B/" + twenty.substr(2) + ".STK"},
    {"21 characters without a drive", "", twenty + "N", ""},
    {"21 characters with the drive", "b", twenty.substr(1), ""},
    {"a leading point: hidden from the listing", "", ".XYZ", ""},
    {"a point alone", "", ".", ""},
    {"two points", "", "..", ""},
    {"the extension alone", "", ".STK", ""},
    {"a slash", "", "A/B", ""},
    {"a slash out of the drive", "b", "../XYZ", ""},
    {"a backslash", "", "..\\XYZ", ""},
    {"a line feed", "", "NEW\nLINE", "", false},
    {"a tab", "", "A\tB", "", false},
    {"a DEL", "", "A\x7f", "", false},
    {"an escape", "", "\x1b[2J", "", false},
};

// "XYZ.STK", "B/XYZ.STK": the .STK files in the working directory and in B.
std::vector<std::string> historyFiles(const TestProgram& t) {
    std::vector<std::string> files;
    for (const char* folder : {"", "B/"})
        for (const auto& entry : std::filesystem::directory_iterator(t.dir.path() / folder))
            if (entry.path().extension() == ".STK")
                files.push_back(folder + entry.path().filename().string());
    return files;
}

TEST(NameRule, TheQuestionAndTheCommandsTakeAndRefuseTheSameNames) {
    for (const NameCase& c : nameCases) {
        SCOPED_TRACE(c.what);
        const bool accepted = !c.file.empty();
        if (c.typeable) {
            // The question: a name taken offers to create its file; a refused one is asked
            // again under "INPUT ERROR IN FILE NAME".
            TestProgram t;
            std::filesystem::create_directory(t.dir.path() / "B");
            t.program.choice.firstSelection = false;
            t.program.choice.dataDrive = c.drive;
            t.keys.type(c.typed + "\rY");
            try {
                selectStockFile(t.program);
            } catch (const ScriptExhausted&) {
            }
            if (accepted) {
                EXPECT_EQ(historyFiles(t), std::vector<std::string>{c.file});
            } else {
                EXPECT_EQ(t.screen.rowText(12).substr(0, 24), "INPUT ERROR IN FILE NAME");
                EXPECT_EQ(t.screen.rowText(15).substr(0, 32), "INPUT STOCK HISTORY FILE NAME: ?");
                EXPECT_FALSE(t.program.file.name);
                EXPECT_TRUE(historyFiles(t).empty());
            }
        }
        // The commands: import makes the same file; a refused name is one line saying
        // why (as a command line that cannot be taken) and nothing is made.
        TestProgram t;
        std::filesystem::create_directory(t.dir.path() / "B");
        t.dir.write("p.csv", "Date,Close\n2024-01-05,12\n");
        ImportArguments arguments;
        arguments.csvFile = (t.dir.path() / "p.csv").string();
        arguments.name = c.typed;
        arguments.drive = c.drive;
        std::FILE* out = std::tmpfile();
        try {
            runImportCommand(arguments, t.disk, out, out);
            EXPECT_TRUE(accepted) << "imported into " << ::testing::PrintToString(historyFiles(t));
        } catch (const UsageError& error) {
            EXPECT_FALSE(accepted) << error.what();
            const std::string message = error.what();
            EXPECT_EQ(message.find_first_of("\n\t\x1b\x7f"), std::string::npos) << message;
        }
        std::fclose(out);
        EXPECT_EQ(historyFiles(t),
                  accepted ? std::vector<std::string>{c.file} : std::vector<std::string>{});
    }
}

TEST(NameRule, ACommandSaysWhyANameIsRefused) {
    const Disk disk{"/nonexistent"};
    const struct {
        std::string name;
        std::string drive;
        std::string message;
    } cases[] = {
        {".x", "", ".x: a name cannot start with a point"},
        {"a/b", "", "a/b: a name cannot hold / or \\"},
        {"NEW\nLINE", "", "a name cannot hold control characters"},
        {"  ", "", "no history file name"},
        {std::string(19, 'N'),
         "b:", std::string(19, 'N') + ": a name of at most 20 characters with its drive"},
        {"XYZ", "Q", "--drive Q: the drive is A, B, C or D"},
        {"XYZ", "AB", "--drive AB: the drive is A, B, C or D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            commandHistory(c.name, c.drive, disk);
            ADD_FAILURE() << "taken";
        } catch (const UsageError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

// The keyboard gives code page 437, the command line UTF-8: both name one file.
TEST(NameRule, ANameBeyondAsciiIsOneFileForBoth) {
    TestProgram question;
    question.program.choice.firstSelection = false;
    question.keys.type(toCp437("MÜNCHEN") + "\rY");
    selectStockFile(question.program);
    EXPECT_TRUE(question.dir.exists("MÜNCHEN.STK"));

    TestProgram command;
    command.dir.write("p.csv", "Date,Close\n2024-01-05,12\n");
    std::FILE* out = std::tmpfile();
    ImportArguments arguments;
    arguments.csvFile = (command.dir.path() / "p.csv").string();
    arguments.name = "MÜNCHEN";
    runImportCommand(arguments, command.disk, out, out);
    std::fclose(out);
    EXPECT_TRUE(command.dir.exists("MÜNCHEN.STK"));
}

}  // namespace
}  // namespace zorbelix
