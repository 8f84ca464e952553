// The record entry form: layout, defaults, the 8-character cut, the blanks after an
// entry, and the confirmation answers.

#include "maintenance/record_entry_form.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "maintenance/maintenance_fixture.h"
#include "support/screen_dump.h"
#include "ui/title_banner.h"

namespace zorbelix::testing {
namespace {

// The date default is nine characters, ending in a blank, while every other default is eight.
// Entries are cut to eight, so this blank never comes back in the returned date.
const FieldTexts insertDefaults = {"__/__/__ ", "________", "________",
                                   "________",  "________", "________"};

// Columns `first` to `first + length - 1` of a row.
std::string columns(const TestHistory& t, int row, int first, int length) {
    // Columns count from 1, so column 47 is index 46. For example, columns(t, 12, 47, 34) takes
    // columns 47 to 80, the last 34 columns of an 80-column row.
    return t.row(row).substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(length));
}

// The title banner is drawn first so the form sits on the screen it normally shares. All keys are
// queued before enterRecord starts, so the script must hold every key the form will read, retries
// included.
FieldTexts runForm(TestHistory& t, const FieldTexts& defaults, const std::string& keys) {
    showTitleBanner(t.screen, {t.file.shownName(), "APPENDING DATA TO FILE-", t.table.recordCount});
    t.keys.type(keys);
    return enterRecord(t.machine, defaults);
}

TEST(RecordEntryForm, DrawsLabelsAndDefaultsAndWaitsAtColumn47WithABlockCursor) {
    TestHistory t;
    std::vector<std::string> rowsAtFirstRead;
    CursorShape cursorAtFirstRead;
    int cursorRow = 0, cursorColumn = 0;
    t.keys.onRead([&] {
        // Only the first read is kept, so the rows show the form as it first waits, before any key
        // is taken.
        if (!rowsAtFirstRead.empty()) return;
        // The six fields sit on every other row, 10, 12, … 20, which gives six rows.
        for (int row = 10; row <= 20; row += 2) rowsAtFirstRead.push_back(t.row(row));
        cursorAtFirstRead = t.screen.cursorShape();
        cursorRow = t.screen.cursorRow();
        cursorColumn = t.screen.cursorColumn();
    });
    runForm(t, insertDefaults, formKeys({"", "", "", "", "", ""}));

    // Each row is 80 columns: 21 blanks, a label ending in its colon at column 44, then two
    // columns for the "? " of the field being asked, then the entry from column 47. For the date
    // row that is 21 + 34 + 25 = 80.
    const std::string blanks21(21, ' ');
    // ASSERT, because the checks below index all six rows.
    ASSERT_EQ(rowsAtFirstRead.size(), 6u);
    // The date row already shows the "? " of its line entry at columns 45 and 46.
    EXPECT_EQ(rowsAtFirstRead[0],
              blanks21 + "      DATE (MM/DD/YY) :? __/__/__ " + std::string(25, ' '));
    EXPECT_EQ(rowsAtFirstRead[1],
              blanks21 + "   VOLUME IN HUNDREDS :  ________" + std::string(26, ' '));
    EXPECT_EQ(rowsAtFirstRead[2],
              blanks21 + "                 HIGH :  ________" + std::string(26, ' '));
    EXPECT_EQ(rowsAtFirstRead[3],
              blanks21 + "                 LOW  :  ________" + std::string(26, ' '));
    EXPECT_EQ(rowsAtFirstRead[4],
              blanks21 + "                 LAST :  ________" + std::string(26, ' '));
    EXPECT_EQ(rowsAtFirstRead[5],
              blanks21 + "               CHANGE :  ________" + std::string(26, ' '));
    // Row 10 and column 47 are just past the date field's "? ".
    EXPECT_EQ(cursorRow, 10);
    EXPECT_EQ(cursorColumn, 47);
    EXPECT_TRUE(cursorAtFirstRead.visible);
    EXPECT_EQ(cursorAtFirstRead.startLine, 0);
    EXPECT_EQ(cursorAtFirstRead.stopLine, 7);
}

TEST(RecordEntryForm, EntriesAreCutToEightAndShownWithBlanksAfterThem) {
    struct Case {
        const char* name;
        std::string typedVolume;
        std::string entry;  // returned, and shown from column 47 of row 12
    };
    const Case cases[] = {
        {"Enter alone takes the default", "", "________"},
        {"two characters over the underscores are the whole entry", "12", "12"},
        {"ten characters keep the first eight", "1234567890", "12345678"},
        {"exactly eight", "12345678", "12345678"},
    };
    // Each case gets a fresh TestHistory, so neither screen nor keys carry over between cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHistory t;
        const FieldTexts entered =
            runForm(t, insertDefaults, formKeys({"", c.typedVolume, "", "", "", ""}));
        // Columns 47 to 80 must hold the entry and then blanks. For "12" that is "12" plus 32
        // blanks, so the default's underscores past the typed text must be gone.
        EXPECT_EQ(entered.volume, c.entry);
        // The row shows exactly the entry: nothing typed or shown after it is left.
        EXPECT_EQ(columns(t, 12, 47, 34), c.entry + std::string(34 - c.entry.size(), ' '));
    }
}

TEST(RecordEntryForm, EnterEverywhereReturnsTheDefaultsCutToEight) {
    TestHistory t;
    const FieldTexts entered = runForm(t, insertDefaults, formKeys({"", "", "", "", "", ""}));
    // The date comes back as eight characters; the default's trailing blank is cut.
    const FieldTexts expected = {"__/__/__", "________", "________",
                                 "________", "________", "________"};
    EXPECT_EQ(entered, expected);
    // Columns 47 to 55 hold the eight-character date and one blank after it.
    EXPECT_EQ(columns(t, 10, 47, 9), "__/__/__ ");
    // The form must have read every queued key.
    EXPECT_TRUE(t.keys.empty());
}

TEST(RecordEntryForm, TypedTextsAreReturnedAsTyped) {
    TestHistory t;
    // Taken as typed, not rewritten in a form of their own.
    const FieldTexts entered =
        runForm(t, insertDefaults, formKeys({"1 -5 -84", "12", "012.50", "-3", "1E3", ".5"}));
    // Leading zeros, spaces, signs and exponents are returned unchanged.
    const FieldTexts expected = {"1 -5 -84", "12", "012.50", "-3", "1E3", ".5"};
    EXPECT_EQ(entered, expected);
}

// A refused field says why on row 22 and is asked again at its place with its default
// shown; the message goes once a field is taken.
TEST(RecordEntryForm, ARefusedFieldIsAskedAgainWithAMessage) {
    TestHistory t;
    std::vector<std::string> rowsAtRead;
    t.keys.onRead([&] {
        // Rows 10 to 22 are recorded at every read while the date (row 10) or volume (row 12)
        // field waits.
        if (t.screen.cursorRow() == 10 || t.screen.cursorRow() == 12)
            rowsAtRead.push_back(screenRows(t.screen, 10, 22));
    });
    // Within one field's text, "\r" ends a refused try; the text after it is the retry that is
    // taken.
    const FieldTexts entered =
        runForm(t, insertDefaults, formKeys({"13/45/26\r01/31/26", "abc\r12", "", "", "", ""}));
    EXPECT_EQ(entered.date, "01/31/26");
    EXPECT_EQ(entered.volume, "12");
    // The reads at row 10 and 12 of the second try (after "13/45/26" and "abc" were
    // refused) see:
    const std::string dateAskedAgain = R"(                           DATE (MM/DD/YY) :? __/__/__

                        VOLUME IN HUNDREDS :  ________

                                      HIGH :  ________

                                      LOW  :  ________

                                      LAST :  ________

                                    CHANGE :  ________

                     NOT A DATE - TYPE IT AS MM/DD/YY)";
    // While volume is asked again, the date row still shows its "? " and the taken date.
    const std::string volumeAskedAgain = R"(                           DATE (MM/DD/YY) :? 01/31/26

                        VOLUME IN HUNDREDS :? ________

                                      HIGH :  ________

                                      LOW  :  ________

                                      LAST :  ________

                                    CHANGE :  ________

                     NOT A NUMBER - TYPE IT AGAIN)";
    // The search ignores order and repeats, since a field gets several reads per try.
    const auto seen = [&](const std::string& rows) {
        return std::find(rowsAtRead.begin(), rowsAtRead.end(), rows) != rowsAtRead.end();
    };
    EXPECT_TRUE(seen(dateAskedAgain)) << ::testing::PrintToString(rowsAtRead);
    EXPECT_TRUE(seen(volumeAskedAgain)) << ::testing::PrintToString(rowsAtRead);
    // Row 22 is blank at the end, so the refusal message was cleared once the field was taken.
    EXPECT_EQ(t.row(22), std::string(80, ' ')) << "the message stays after the field is taken";
}

TEST(RecordEntryForm, ConfirmationAnswers) {
    const FieldTexts first = {"01/05/84", "1", "2", "3", "4", "5"};
    const FieldTexts second = {"02/06/85", "9", "9", "9", "9", "9"};
    const std::string typeFirst = "01/05/84\r1\r2\r3\r4\r5\r";
    const std::string typeSecond = "02/06/85\r9\r9\r9\r9\r9\r";
    struct Case {
        const char* name;
        std::string keys;
        FieldTexts returned;
        std::string lastAnswer;  // shown at row 23 from column 58 at the end
    };
    // Y, y or Enter alone accepts. N or n asks all six fields again with a fresh typing. Any other
    // answer, such as X, YES or NO, only repeats the question.
    const Case cases[] = {
        {"Y accepts", typeFirst + "Y\r", first, "Y"},
        {"y accepts", typeFirst + "y\r", first, "y"},
        {"Enter alone accepts", typeFirst + "\r", first, ""},
        {"X asks only the question again", typeFirst + "X\rY\r", first, "Y"},
        {"YES asks only the question again", typeFirst + "YES\r\r", first, ""},
        {"NO asks only the question again", typeFirst + "NO\ry\r", first, "y"},
        {"N asks all six fields again", typeFirst + "N\r" + typeSecond + "Y\r", second, "Y"},
        {"n asks all six fields again", typeFirst + "n\r" + typeSecond + "\r", second, ""},
    };
    // After each run, row 23 from column 31 is checked. The 27-character question puts the answer
    // at column 58, and three answer columns are compared, so "YES\r\r" must leave three blanks
    // where YES was.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHistory t;
        EXPECT_EQ(runForm(t, insertDefaults, c.keys), c.returned);
        // All keys must be read, so an answer that repeats the question cannot end the form early.
        EXPECT_TRUE(t.keys.empty()) << "keys left unread";
        // The question at row 23, column 31; the answer from column 58, nothing of an
        // earlier, longer answer beside it.
        EXPECT_EQ(columns(t, 23, 31, 30), "IS THE DATA CORRECT [Y/N]: " + c.lastAnswer +
                                              std::string(3 - c.lastAnswer.size(), ' '));
    }
}

TEST(RecordEntryForm, RejectedEntriesAreReplacedByTheDefaultsOnTheScreen) {
    TestHistory t;
    std::string volumeRowAfterRejection;
    int reads = 0;
    // Reads 1-14 take the six fields and the N; read 15 waits for the date again.
    t.keys.onRead([&] {
        // The keys before the second pass are "\r", "123456\r", four "\r" and "N\r": 1 + 7 + 4 + 2
        // = 14 keys, one read each. So read 15 is the first wait of the second pass.
        if (++reads == 15) volumeRowAfterRejection = columns(t, 12, 47, 34);
    });
    const FieldTexts defaults = {"01/01/26", "12", "1", "2", "3", "4"};
    runForm(t, defaults, "\r123456\r\r\r\r\rN\r" + formKeys({"", "", "", "", "", ""}));
    // After the rejection, the volume row shows its default "12" again, not the "123456" that was
    // typed.
    EXPECT_EQ(volumeRowAfterRejection, "12" + std::string(32, ' '));
}

TEST(RecordEntryForm, LeavesTheCallersDefaultsAlone) {
    TestHistory t;
    const FieldTexts defaults = insertDefaults;
    runForm(t, defaults, formKeys({"01/05/84", "2", "3", "4", "5", "6"}));
    // The defaults are compared with a copy taken before the form, to show the caller's FieldTexts
    // is not changed.
    EXPECT_EQ(defaults, insertDefaults);
}

}  // namespace
}  // namespace zorbelix::testing
