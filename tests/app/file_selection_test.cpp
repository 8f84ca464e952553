/*
 * Runs selectStockFile, reloadStockFile and runMissingFileDialogue with scripted keys in a
 * temporary directory. Drives A to D are its subdirectories, and the empty answer stands for the
 * directory itself. The checks cover the rows each question appears on, the hand-over file
 * ZORBELIX.INF that records the data drive, the file loaded and its record count, and which
 * function keys stay live. run reduces each outcome to a load, an EndProgram with status 0, or the
 * script running out while the program waits for a key.
 */
#include "app/file_selection.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/program_control.h"
#include "storage/stock_file.h"
#include "support/test_program.h"

namespace zorbelix {
namespace {

using testing::TestProgram;

enum class Ending { Loaded, Ended, ScriptRanOut };

template <typename Operation>
Ending run(TestProgram& t, Operation operation) {
    // An EndProgram with any other status also fails the test through the EXPECT.
    try {
        operation(t.program);
        return Ending::Loaded;
    } catch (const EndProgram& end) {
        EXPECT_EQ(end.exitStatus, 0);
        return Ending::Ended;
    } catch (const ScriptExhausted&) {
        return Ending::ScriptRanOut;
    }
}

Ending select(TestProgram& t) { return run(t, selectStockFile); }

std::string trimmed(std::string row) {
    // A row of blanks alone gives npos, and npos + 1 wraps to 0, which empties the string.
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

// Row r without its trailing blanks.
std::string row(const TestProgram& t, int r) { return trimmed(t.row(r)); }

// Two records holding only a date and a volume: enough to load as two entries.
const std::string twoRecords = "01/02/90 5\r\n01/03/90 6\r\n";
// The create question: 48 characters written at column 16.
const std::string createQuestionRow =
    std::string(15, ' ') + " DO YOU WISH TO CREATE A NEW STOCK FILE [Y/N] ?";

class SelectionTest : public ::testing::Test {
  protected:
    TestProgram t;
};

TEST_F(SelectionTest, FirstStartAsksForTheDiskOnRow9) {
    EXPECT_EQ(select(t), Ending::ScriptRanOut);
    EXPECT_EQ(row(t, 9), "INPUT DISK FOR DATA (ABCD): ?");
    // 8 blanks and the title, 32 characters, at column 24.
    EXPECT_EQ(row(t, 2), std::string(23, ' ') + std::string(8, ' ') + " ZORBELIX TREND ANALYSIS");
    EXPECT_EQ(t.program.activityText, "OBTAINING FILE FOR ANALYSIS -- ");
    EXPECT_EQ(row(t, 25), "") << "no records, no status line";
}

TEST_F(SelectionTest, AWrongDiskAnswerShowsTheErrorAndAsksAgain) {
    // A rejected answer is too long, beyond D, a digit, a doubled letter, or a letter with a
    // colon. Each leaves the answer shown, the error on row 12 and the question again on row 15,
    // and no hand-over file.
    for (const char* answer : {"AB", "E", "1", "aa", "A:"}) {
        SCOPED_TRACE(answer);
        TestProgram t;
        t.keys.type(std::string(answer) + "\r");
        EXPECT_EQ(select(t), Ending::ScriptRanOut);
        EXPECT_EQ(row(t, 9), "INPUT DISK FOR DATA (ABCD): ? " + std::string(answer));
        EXPECT_EQ(row(t, 10), "");
        EXPECT_EQ(row(t, 11), "");
        EXPECT_EQ(row(t, 12), "INPUT ERROR IN DISK SELECTION");
        EXPECT_EQ(row(t, 15), "INPUT DISK FOR DATA (ABCD): ?");
        EXPECT_FALSE(t.dir.exists("ZORBELIX.INF"));
    }
}

TEST_F(SelectionTest, AnsweringBListsDriveBAndRemembersTheLetterAsTyped) {
    t.dir.write("B/XYZ.STK", twoRecords);
    t.dir.write("B/ABC.STK", "");
    t.dir.write("B/NOTES.TXT", "");
    t.dir.write("OTHER.STK", "");
    t.keys.type("b\r");
    EXPECT_EQ(select(t), Ending::ScriptRanOut);
    // Only the .STK files of drive B are listed, in name order and padded to 8 characters, not
    // NOTES.TXT nor OTHER.STK of the current drive.
    EXPECT_EQ(row(t, 7), "ABC     .STK XYZ     .STK");
    EXPECT_EQ(row(t, 10), "INPUT STOCK HISTORY FILE NAME: ?");
    // The letter is stored as it was typed, lower case included, and the first selection is then
    // over.
    EXPECT_EQ(t.dir.read("ZORBELIX.INF"), "b\r\n");
    EXPECT_FALSE(t.program.choice.firstSelection);

    t.keys.type("XYZ\r");
    // The same program goes on to a second selection: the drive is already settled, so the typed
    // name is answered at once.
    EXPECT_EQ(run(t, selectStockFile), Ending::Loaded);
    EXPECT_EQ(t.program.file.shownName(), "b:XYZ");
    EXPECT_EQ(t.program.file.name->baseName(), "XYZ");
    EXPECT_EQ(t.program.table.recordCount, 2);
    // 29 characters at column 26.
    EXPECT_EQ(row(t, 2), std::string(25, ' ') + "b:XYZ ZORBELIX TREND ANALYSIS");
    // 18 characters from column 29.
    EXPECT_EQ(t.row(12).substr(28, 18), "INITIALIZING b:XYZ");
}

TEST_F(SelectionTest, EnterAloneChoosesTheCurrentDrive) {
    t.dir.write("XYZ.STK", twoRecords);
    t.keys.type("\rXYZ\r");
    EXPECT_EQ(select(t), Ending::Loaded);
    // The current drive is stored as an empty first line, and dataDrive stays empty.
    EXPECT_EQ(t.dir.read("ZORBELIX.INF"), "\r\n");
    EXPECT_EQ(t.program.file.shownName(), "XYZ");
    EXPECT_EQ(t.program.choice.dataDrive, "");
    EXPECT_EQ(t.program.table.recordCount, 2);
}

TEST_F(SelectionTest, WithoutMatchingFilesTheNameQuestionIsOnRow9) {
    t.keys.type("\r");
    EXPECT_EQ(select(t), Ending::ScriptRanOut);
    EXPECT_EQ(row(t, 7), "");
    // With nothing listed, the name question moves up from row 10 to row 9.
    EXPECT_EQ(row(t, 9), "INPUT STOCK HISTORY FILE NAME: ?");
}

TEST_F(SelectionTest, AListingThatFailsLeadsBackToTheDiskQuestion) {
    t.keys.type("c\r");  // no directory C: a drive that is not ready
    EXPECT_EQ(select(t), Ending::ScriptRanOut);
    // The error takes row 9 here, and the disk question follows three rows lower.
    EXPECT_EQ(row(t, 9), "INPUT ERROR IN DISK SELECTION");
    EXPECT_EQ(row(t, 12), "INPUT DISK FOR DATA (ABCD): ?");
}

TEST_F(SelectionTest, TheHandOverFileSettlesTheDriveWithoutAQuestion) {
    struct Case {
        const char* name;
        std::string handOver;
        std::string fileAt;   // where XYZ.STK is put
        std::string listing;  // row 7
        std::string fileName;
    };
    const Case cases[] = {
        {"a letter", "B\r\n", "B/XYZ.STK", "XYZ     .STK", "B:XYZ"},
        {"only the first line counts", "a\r\nb\r\n", "A/XYZ.STK", "XYZ     .STK", "a:XYZ"},
        {"an empty first line is the current drive", "\r\nB\r\n", "XYZ.STK", "XYZ     .STK", "XYZ"},
        {"no line end", "d", "D/XYZ.STK", "XYZ     .STK", "d:XYZ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        t.dir.write("ZORBELIX.INF", c.handOver);
        t.dir.write(c.fileAt, twoRecords);
        t.keys.type("XYZ\r");
        EXPECT_EQ(select(t), Ending::Loaded);
        EXPECT_EQ(t.program.file.shownName(), c.fileName);
        EXPECT_EQ(t.program.table.recordCount, 2);
        // Four reads, X, Y, Z and Enter, show that the disk question was never asked.
        EXPECT_EQ(t.keys.reads(), 4) << "only the name was asked for";
    }
}

TEST_F(SelectionTest, AnUnusableHandOverFileLeadsToTheDiskQuestion) {
    struct Case {
        const char* name;
        std::string handOver;
        int questionRow;  // of the disk question
    };
    // An empty file leaves the program as on a first start, with the question on row 9. Each other
    // case takes its drive, gets the name, and then shows the error on row 12 and the question on
    // row 15.
    const Case cases[] = {
        {"an empty file holds no line", "", 9},
        // The drive is taken, then found unusable once a name follows it.
        {"a letter without its directory", "Q\r\n", 15},
        {"a huge first line", std::string(100000, 'x'), 15},
        {"a drive with a path in it", "../etc\r\n", 15},
        // Drives are A to D: another letter lists nothing, and its directory is no drive.
        {"a letter that is no drive", "Z\r\n", 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        t.dir.write("ZORBELIX.INF", c.handOver);
        // A usable Z drive would find this file, so a load here would show that Z had been taken
        // as a drive.
        t.dir.write("Z/XYZ.STK", twoRecords);
        // In the row-9 case no key is typed: the question waits at once.
        if (c.questionRow != 9) t.keys.type("XYZ\r");
        EXPECT_EQ(select(t), Ending::ScriptRanOut);
        EXPECT_EQ(row(t, c.questionRow), "INPUT DISK FOR DATA (ABCD): ?");
        if (c.questionRow != 9) {
            EXPECT_EQ(row(t, c.questionRow - 3), "INPUT ERROR IN DISK SELECTION");
        }
    }
}

TEST_F(SelectionTest, LaterSelectionsListTheSameDriveAtOnce) {
    t.program.choice.firstSelection = false;
    t.program.choice.dataDrive = "b";
    // The stored letter is ignored because the choice already holds drive b; the file is rewritten
    // with b.
    t.dir.write("ZORBELIX.INF", "a\r\n");  // not read again
    t.dir.write("B/XYZ.STK", twoRecords);
    t.keys.type("XYZ\r");
    EXPECT_EQ(select(t), Ending::Loaded);
    EXPECT_EQ(t.program.file.shownName(), "b:XYZ");
    EXPECT_EQ(t.dir.read("ZORBELIX.INF"), "b\r\n");
}

TEST_F(SelectionTest, AnEmptyNameEndsTheProgramAndKeepsTheHandOverFile) {
    t.keys.type("\r\r");
    // Enter chooses the current drive, and the empty name then ends the program after the
    // hand-over file was written.
    EXPECT_EQ(select(t), Ending::Ended);
    EXPECT_EQ(t.dir.read("ZORBELIX.INF"), "\r\n");
    EXPECT_EQ(row(t, 9), "INPUT STOCK HISTORY FILE NAME: ?") << "the screen is not cleared";
}

TEST_F(SelectionTest, ANameTypedWithItsExtensionNamesThatFile) {
    struct Case {
        const char* typed;
        std::string stockName;  // what the answer stands for
        bool loaded;            // false: the create question for it ...
        int indent;             // ... "STOCK FILE name DOES NOT EXIST " centred after this
    };
    // The missing-file line is centred with the remainder rounded down: "STOCK FILE XYZ.STKX DOES
    // NOT EXIST " is 35 characters, and (80 - 35) / 2 = 22.
    const Case cases[] = {
        {"XYZ.STK", "XYZ", true, 0},         {"xyz.stk", "xyz", true, 0},
        {"XYZ     .STK", "XYZ", true, 0},  // as the listing shows it
        {"NEW.STK", "NEW", false, 24},     // missing: NEW.STK is offered, not NEW.STK.STK
        {"OLD.STK", "OLD.STK", true, 0},   // OLD.STK.STK exists: the whole answer names it
        {"XYZ.STKX", "XYZ.STKX", false, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TestProgram t;
        t.dir.write("XYZ.STK", twoRecords);
        t.dir.write("OLD.STK.STK", twoRecords);
        t.keys.type(std::string("\r") + c.typed + "\r");
        EXPECT_EQ(select(t), c.loaded ? Ending::Loaded : Ending::ScriptRanOut);
        ASSERT_TRUE(t.program.file.name);
        EXPECT_EQ(t.program.file.name->baseName(), c.stockName);
        if (c.loaded) {
            EXPECT_EQ(t.program.table.recordCount, 2);
        } else {
            EXPECT_EQ(trimmed(t.row(15)),
                      std::string(c.indent, ' ') + "STOCK FILE " + c.stockName + " DOES NOT EXIST");
        }
    }
    TestProgram t;
    // A missing name typed with its extension is created under that name, with no second .STK.
    t.keys.type("\rNEW.STK\rY");
    EXPECT_EQ(select(t), Ending::Loaded);
    EXPECT_TRUE(t.dir.exists("NEW.STK"));
    EXPECT_FALSE(t.dir.exists("NEW.STK.STK"));
}

TEST_F(SelectionTest, AMissingFileAnsweredYIsCreatedAndLoaded) {
    t.keys.type("\rNEW\r");
    t.keys.type("Y");
    EXPECT_EQ(select(t), Ending::Loaded);
    // A new file holds one blank record of 63 spaces, which loads as one entry.
    EXPECT_EQ(t.dir.read("NEW.STK"), std::string(63, ' ') + "\r\n");
    EXPECT_EQ(t.program.table.recordCount, 1);
}

TEST_F(SelectionTest, TheMissingFileDialogueWaitsForYOrN) {
    t.keys.type("\rNEW\r");
    EXPECT_EQ(select(t), Ending::ScriptRanOut);
    // INITIALIZING and the name from column 29.
    EXPECT_EQ(row(t, 12), "                            INITIALIZING NEW");
    // "STOCK FILE NEW DOES NOT EXIST " is 30 characters: column 25.
    EXPECT_EQ(row(t, 15), std::string(24, ' ') + "STOCK FILE NEW DOES NOT EXIST");
    EXPECT_EQ(row(t, 16), createQuestionRow);
}

TEST_F(SelectionTest, AMissingFileAnsweredNChoosesAgainWithoutTheDiskQuestion) {
    t.dir.write("XYZ.STK", twoRecords);
    t.keys.type("\rNEW\r");
    t.keys.type("n");
    // After N only the name is asked again, not the disk, and NEW.STK is not created.
    t.keys.type("XYZ\r");
    EXPECT_EQ(select(t), Ending::Loaded);
    EXPECT_EQ(t.program.file.shownName(), "XYZ");
    EXPECT_FALSE(t.dir.exists("NEW.STK"));
}

TEST_F(SelectionTest, WhileTheCreateQuestionWaitsOtherKeysDoNothing) {
    t.keys.type("\rNEW\r");
    t.keys.pressFunction(1);
    t.keys.pressFunction(5);
    t.keys.type("x ?");
    t.keys.press(KeyName::Enter);
    t.keys.press(KeyName::Escape);
    t.keys.type("Y");
    // F5 stays live during the questions; the dialogue switches every key off.
    t.keyboard.setLiveKeys({1, 5});
    EXPECT_EQ(select(t), Ending::Loaded);  // a live key would have left it
    EXPECT_TRUE(t.dir.exists("NEW.STK"));
}

TEST_F(SelectionTest, OnlyTheKeysThatNeedNoFileStayLiveDuringTheQuestions) {
    t.keyboard.setLiveKeys(FunctionKeys::all());
    std::vector<int> liveWhileAsking;
    // The live keys are recorded at the first read only, while the disk question is waiting.
    t.keys.onRead([&] {
        if (!liveWhileAsking.empty()) return;
        for (int key = 1; key <= 10; ++key)
            if (t.keyboard.isLive(key)) liveWhileAsking.push_back(key);
    });
    // F1 is not live during the questions, so it reaches the question, which ignores it; F10 is
    // live and breaks out.
    t.keys.pressFunction(1);  // ignored by the disk question
    t.keys.pressFunction(10);
    try {
        selectStockFile(t.program);
        ADD_FAILURE() << "F10 did not interrupt the question";
    } catch (const FunctionKeyPressed& pressed) {
        EXPECT_EQ(pressed.key, 10);
    }
    // Keys not in this list are switched off during the questions, whatever was live before.
    EXPECT_EQ(liveWhileAsking, (std::vector<int>{5, 6, 8, 10}));
}

TEST_F(SelectionTest, LeftoversOfAKilledRunAreRemoved) {
    // A temporary file in the current directory and a hidden one on drive B are both removed
    // during selection, and the history is left as it was.
    t.dir.write("STK.TMP", "half a change\r\n");
    t.dir.write("B/.zorbelix-aB3dE9.tmp", "half a sort\r\n");
    t.dir.write("B/XYZ.STK", twoRecords);
    t.keys.type("B\rXYZ\r");
    EXPECT_EQ(select(t), Ending::Loaded);
    EXPECT_FALSE(t.dir.exists("STK.TMP"));
    EXPECT_FALSE(t.dir.exists("B/.zorbelix-aB3dE9.tmp"));
    EXPECT_EQ(t.dir.read("B/XYZ.STK"), twoRecords);
}

TEST_F(SelectionTest, AHandOverFileThatCannotBeWrittenIsDoneWithout) {
    // A directory in the hand-over file's place makes writing it fail, and the selection still
    // loads the file.
    std::filesystem::create_directory(t.dir.path() / "ZORBELIX.INF");
    t.dir.write("XYZ.STK", twoRecords);
    t.keys.type("\rXYZ\r");
    EXPECT_EQ(select(t), Ending::Loaded);
    EXPECT_EQ(t.program.table.recordCount, 2);
}

class ReloadTest : public ::testing::Test {
  protected:
    // The state of a program after one selection: drive b chosen and b:XYZ open.
    ReloadTest() {
        t.program.choice.firstSelection = false;
        t.program.choice.dataDrive = "b";
        t.program.file.name = testing::historyNamed("b:XYZ");
    }
    TestProgram t;
};

TEST_F(ReloadTest, ShowsInitializingAndLoadsWithEveryKeyOff) {
    t.dir.write("B/XYZ.STK", twoRecords);
    t.keyboard.setLiveKeys(FunctionKeys::all());
    t.program.activityText = "SORTING FILE - ";
    t.program.table.recordCount = 7;
    EXPECT_EQ(run(t, reloadStockFile), Ending::Loaded);
    // The rest of row 12 is blanked out to column 80.
    EXPECT_EQ(t.row(12).substr(28), "INITIALIZING b:XYZ" + std::string(80 - 28 - 18, ' '));
    // The status line is drawn before the load, with the earlier activity text and count.
    EXPECT_NE(row(t, 25).find("SORTING FILE - NUMBER OF ENTRIES IN MEMORY =  7"), std::string::npos)
        << "the banner shows the count from before the load";
    EXPECT_EQ(t.program.table.recordCount, 2);
    // The reload leaves every function key switched off.
    for (int key = 1; key <= 10; ++key) EXPECT_FALSE(t.keyboard.isLive(key)) << "F" << key;
}

TEST_F(ReloadTest, AMissingFileLeadsToTheDialogue) {
    t.dir.write("B/OTHER.STK", twoRecords);
    // N at the missing-file question leads to a new name on the same drive b.
    t.keys.type("N");
    t.keys.type("OTHER\r");
    EXPECT_EQ(run(t, reloadStockFile), Ending::Loaded);
    EXPECT_EQ(t.program.file.shownName(), "b:OTHER");
    EXPECT_EQ(t.program.table.recordCount, 2);
}

TEST_F(ReloadTest, TheDialogueOfAnAbandonedOperationCreatesOrChoosesAgain) {
    t.keyboard.setLiveKeys({2});
    std::filesystem::create_directory(t.dir.path() / "B");
    // F2 was live before, but the dialogue switches every key off, so pressing it changes nothing
    // and "y" then creates the file.
    t.keys.pressFunction(2);
    t.keys.type("y");
    EXPECT_EQ(run(t, runMissingFileDialogue), Ending::Loaded);
    EXPECT_EQ(t.dir.read("B/XYZ.STK"), std::string(63, ' ') + "\r\n");
    EXPECT_EQ(t.program.table.recordCount, 1);
    EXPECT_EQ(row(t, 16), createQuestionRow);
}

}  // namespace
}  // namespace zorbelix
