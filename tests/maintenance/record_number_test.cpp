// The record-number question of modify, insert and delete: its bounds and its message.

#include "maintenance/record_number.h"

#include <gtest/gtest.h>

#include "support/test_history.h"
#include "ui/title_banner.h"

namespace zorbelix::testing {
namespace {

// The trailing blank is part of the prompt; the typed number follows it directly.
constexpr std::string_view modifyPrompt = "INPUT THE RECORD NUMBER TO MODIFY ";

std::string columns(const TestHistory& t, int row, int first, int length) {
    return t.row(row).substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(length));
}

TEST(AskRecordNumber, AcceptsOneToTheCountAndCancelsOnZero) {
    struct Case {
        const char* name;
        int recordCount;
        std::string keys;
        std::optional<int> answer;
        std::string bound;      // number text of the bound shown at row 14, column 57; "" none
        bool redo = false;      // line entry's "?Redo from start" fills rows 13 and 14
        long linesNotHeld = 0;  // older lines of a file longer than the table
    };
    // The refused-answer bound is recordCount + linesNotHeld + 1, in printed number form with a
    // leading blank. For example, 1301 + 4 + 1 gives " 1306", and 5 + 0 + 1 gives " 6".
    const Case cases[] = {
        {"a file longer than the table: its last line is numbered by the file", 1301,
         "1306\r1305\r", 1305, " 1306", false, 4},
        {"a file longer than the table: its first line can be named too", 1301, "1\r", 1, "", false,
         4},
        {"a number within the count", 5, "3\r", 3, ""},
        {"the first record", 5, "1\r", 1, ""},
        {"the last record", 5, "5\r", 5, ""},
        {"0 cancels", 5, "0\r", std::nullopt, ""},
        {"Enter alone cancels", 5, "\r", std::nullopt, ""},
        {"one above the count is refused", 5, "6\r5\r", 5, " 6"},
        {"a negative number is refused", 5, "-1\r1\r", 1, " 6"},
        {"the message stays while the answer is refused again", 5, "7\r99\r0\r", std::nullopt,
         " 6"},
        {"letters are asked again by line entry", 5, "x\r2\r", 2, "", true},
        {"no records: only 0 is taken", 0, "1\r0\r", std::nullopt, " 1"},
        {"a full table", 1301, "1302\r1301\r", 1301, " 1302"},
        {"a century of daily lines: numbers past 32767 name them", 1301, "40001\r40000\r", 40000,
         " 40001", false, 38699},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHistory t;
        // recordCount is 16 bits, but linesNotHeld is long. This is how the century case gets past
        // 32767: 1301 + 38699 = 40000.
        t.table.recordCount = static_cast<std::int16_t>(c.recordCount);
        t.table.linesNotHeld = c.linesNotHeld;
        showTitleBanner(t.screen, {t.file.shownName(), "", t.table.recordCount});
        t.keys.type(c.keys);

        // The arguments are the prompt text and its start column on row 12.
        EXPECT_EQ(askRecordNumber(t.machine, t.table, modifyPrompt, 18), c.answer);
        EXPECT_TRUE(t.keys.empty()) << "keys left unread";
        if (c.redo) {
            // Letters are refused by line entry itself, with "?Redo from start" at row 13, columns
            // 1 to 16.
            EXPECT_EQ(columns(t, 13, 1, 16), "?Redo from start");
        } else if (c.bound.empty()) {
            EXPECT_EQ(t.row(14), std::string(80, ' '));
            EXPECT_EQ(t.row(15), std::string(80, ' '));
        } else {
            const std::string message = "SELECT A RECORD NUMBER LESS THAN ";
            // The message starts at column 18. The 33 characters of text plus 6 blanks bring the
            // bound to column 57, followed by one blank. For " 6" that covers columns 18 to 59,
            // with the 6 at column 58.
            EXPECT_EQ(columns(t, 14, 18, 39 + static_cast<int>(c.bound.size()) + 1),
                      message + std::string(6, ' ') + c.bound + " ");
            // The second message line is also at column 18: 17 blanks plus 19 characters make 36
            // columns.
            EXPECT_EQ(columns(t, 15, 1, 36), std::string(17, ' ') + "AND GREATER THAN 0 ");
        }
    }
}

TEST(AskRecordNumber, AsksAtRow12AndTheGivenColumnWithTheNumberRightAfterThePrompt) {
    struct Case {
        std::string_view prompt;
        int column;
    };
    const Case cases[] = {
        {"INPUT THE RECORD NUMBER TO MODIFY ", 18},
        {"INPUT THE RECORD NUMBER INSERT AFTER ", 17},
        {"INPUT THE RECORD NUMBER TO DELETE ", 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        TestHistory t;
        t.table.recordCount = 40;
        showTitleBanner(t.screen, {t.file.shownName(), "", t.table.recordCount});
        // The backspace erases the 6, so the answer read is 12.
        t.keys.type("6\b12\r");
        EXPECT_EQ(askRecordNumber(t.machine, t.table, c.prompt, c.column), 12);
        const int length = static_cast<int>(c.prompt.size());
        // The row must show the column − 1 blanks, the prompt, "12" and one blank after it, so
        // nothing erased is left beside the answer.
        EXPECT_EQ(columns(t, 12, 1, c.column - 1 + length + 3),
                  std::string(c.column - 1, ' ') + std::string(c.prompt) + "12 ");
    }
}

TEST(AskRecordNumber, AsksAgainAtTheSamePlace) {
    TestHistory t;
    t.table.recordCount = 5;
    showTitleBanner(t.screen, {t.file.shownName(), "", t.table.recordCount});
    t.keys.type("9\r");
    int rowOfSecondQuestion = 0, columnOfSecondQuestion = 0;
    t.keys.onRead([&] {
        // The queue runs dry after "9\r", so the next read is the second question. The check on
        // rowOfSecondQuestion keeps this to one run, which then types the second answer.
        if (t.keys.empty() && rowOfSecondQuestion == 0) {
            rowOfSecondQuestion = t.screen.cursorRow();
            columnOfSecondQuestion = t.screen.cursorColumn();
            t.keys.type("4\r");
        }
    });
    EXPECT_EQ(askRecordNumber(t.machine, t.table, modifyPrompt, 18), 4);
    EXPECT_EQ(rowOfSecondQuestion, 12);
    // The cursor is just past the prompt: 18 + 34 = column 52.
    EXPECT_EQ(columnOfSecondQuestion, 18 + static_cast<int>(modifyPrompt.size()));
}

// What the screen shows at the question asked again is what will be read: the refused
// answer is gone from the row before the next one is typed.
TEST(AskRecordNumber, TheRefusedAnswerIsWipedBeforeTheQuestionIsAskedAgain) {
    TestHistory t;
    t.table.recordCount = 5;
    showTitleBanner(t.screen, {t.file.shownName(), "", t.table.recordCount});
    t.keys.type("99\r3\r");
    EXPECT_EQ(askRecordNumber(t.machine, t.table, modifyPrompt, 18), 3);
    const std::string expected = R"(
                 INPUT THE RECORD NUMBER TO MODIFY 3

                 SELECT A RECORD NUMBER LESS THAN        6
                 AND GREATER THAN 0
)";
    // The leading "\n" matches the raw string, which starts with a newline.
    std::string shown = "\n";
    for (int row = 12; row <= 15; ++row) {
        std::string text = t.row(row);
        // Trailing blanks are trimmed. On an all-blank row, find_last_not_of returns npos, and
        // npos + 1 wraps to 0, so the whole row is erased and gives an empty line.
        text.erase(text.find_last_not_of(' ') + 1);
        shown += text + "\n";
    }
    EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace zorbelix::testing
