// Append, modify, insert and delete driven end to end through the screen model with a
// scripted keyboard, on a temporary directory: the history file's bytes afterwards, then
// the sort and the reload that follow every change.

#include <gtest/gtest.h>

#include "maintenance/append_records.h"
#include "maintenance/delete_record.h"
#include "maintenance/insert_record.h"
#include "maintenance/maintenance_fixture.h"
#include "maintenance/modify_record.h"

namespace zorbelix::testing {
namespace {

// Five records, each dated a day after the one before, so the sorted order is A, B, C, D, E; cases
// give them out of order or insert among them.
const std::string A = recordLine("01/05/26", "100", "12.5", "11", "12", ".5");
const std::string B = recordLine("01/06/26", "200", "13", "12", "12.75", ".75");
const std::string C = recordLine("01/07/26", "300", "14", "13", "13.5", "-.25");
const std::string D = recordLine("01/08/26", "400", "15", "14", "14.5", "1");
const std::string E = recordLine("01/09/26", "500", "16", "15", "15.5", "1");
// An unfilled value slot holds eight underscores; they are written as they stand when a form is
// accepted without typing.
const std::string noValue = "________";

// Keystrokes that fill the six fields of the record form in order. An empty entry is Enter alone,
// which keeps what the field already shows.
std::string keysFor(const std::string& date, const std::string& volume, const std::string& high,
                    const std::string& low, const std::string& last, const std::string& change) {
    return formKeys({date, volume, high, low, last, change});
}
const std::string typeA = keysFor("01/05/26", "100", "12.5", "11", "12", ".5");
const std::string typeB = keysFor("01/06/26", "200", "13", "12", "12.75", ".75");
const std::string typeC = keysFor("01/07/26", "300", "14", "13", "13.5", "-.25");
// Enter in every field. On a new form this writes the defaults; on a modify it keeps the record's
// own slot values.
const std::string enterAll = formKeys({"", "", "", "", "", ""});

// Drops the final two-byte line end, to build a file whose last line is not ended.
std::string withoutLastLineEnd(const std::string& bytes) {
    return bytes.substr(0, bytes.size() - 2);
}

// Places bytes outside the record's slots. The modify that accepts B unchanged must write B back
// byte for byte, so these bytes have to be blanked or dropped.
std::string withJunkOutsideSlots(std::string line) {
    line[8] = 'X';         // column 9, between date and volume
    line[60] = 'Z';        // column 61, after the change slot
    return line + "TAIL";  // columns 64 on
}

struct Case {
    const char* name;
    std::string before;  // the file's bytes
    // Set apart from `before`, so that the empty file can start with a count of 0 and the
    // placeholder file with 1.
    int records;         // recordCount from the last load
    Operation operation;
    std::string keys;
    std::vector<std::string> after;  // the file's lines afterwards
};

TEST(FileChange, EachOperationLeavesTheFileSortedAndLoaded) {
    // What a new form holds when every field is accepted: the date 12/12/26 and underscores in all
    // five value slots.
    const std::string typedDefaults =
        recordLine("12/12/26", noValue, noValue, noValue, noValue, noValue);
    const Case cases[] = {
        // Append.
        {"append to a new file replaces the placeholder",
         fileBytes({placeholderLine()}),
         1,
         appendRecords,
         typeA + "N\r",
         {A}},
        {"append accepting the form unchanged: today's date and underscores",
         fileBytes({A}),
         1,
         appendRecords,
         enterAll + "\r",
         {A, typedDefaults}},
        {"append two records (Y, then n), sorted by date",
         fileBytes({placeholderLine()}),
         1,
         appendRecords,
         typeC + "Y\r" + typeA + "n\r",
         {A, C}},
        {"append to a file of one record keeps it",
         fileBytes({B}),
         1,
         appendRecords,
         typeA + "N\r",
         {A, B}},
        {"append to an empty file loses no record",
         "",
         0,
         appendRecords,
         typeB + "y\r" + typeA + "N\r",
         {A, B}},
        {"append after a last line without a line end",
         withoutLastLineEnd(fileBytes({B})),
         1,
         appendRecords,
         typeC + "N\r",
         {B, C}},
        {"append to a file ended by byte 26",
         fileBytes({B}) + "\x1a",
         1,
         appendRecords,
         typeC + "N\r",
         {B, C}},
        {"append: an entry is cut to 8, other answers to 'more' ask again",
         fileBytes({A}),
         1,
         appendRecords,
         keysFor("02/01/26", "1234567890", "", "", "", "") + "X\rYES\rN\r",
         {A, recordLine("02/01/26", "12345678", noValue, noValue, noValue, noValue)}},
        // Modify.
        {"modify the volume of record 2",
         fileBytes({A, B, C}),
         3,
         modifyRecord,
         "2\r" + keysFor("", "250", "", "", "", ""),
         {A, recordLine("01/06/26", "250", "13", "12", "12.75", ".75"), C}},
        {"modify with 0 changes nothing", fileBytes({A, B, C}), 3, modifyRecord, "0\r", {A, B, C}},
        {"modify with Enter alone changes nothing",
         fileBytes({A, B, C}),
         3,
         modifyRecord,
         "\r",
         {A, B, C}},
        {"a cancelled modify still sorts the file",
         fileBytes({C, A}),
         2,
         modifyRecord,
         "0\r",
         {A, C}},
        {"modify a date: the sort moves the record",
         fileBytes({A, B, C}),
         3,
         modifyRecord,
         "1\r" + keysFor("01/08/26", "", "", "", "", ""),
         {B, C, recordLine("01/08/26", "100", "12.5", "11", "12", ".5")}},
        {"modify accepted unchanged keeps the slots, blanks the rest, drops past 63",
         fileBytes({A, withJunkOutsideSlots(B), C}),
         3,
         modifyRecord,
         "2\r" + enterAll,
         {A, B, C}},
        {"modify: a number above the count is asked again",
         fileBytes({A, B, C}),
         3,
         modifyRecord,
         "4\r2\r" + keysFor("", "250", "", "", "", ""),
         {A, recordLine("01/06/26", "250", "13", "12", "12.75", ".75"), C}},
        // Insert.
        {"insert after the last record: the sort moves it to its date",
         fileBytes({A, C}),
         2,
         insertRecord,
         "2\r" + typeB,
         {A, B, C}},
        {"insert with the date of records 3 and 4 after record 3 goes between them",
         fileBytes({A, B, recordLine("01/07/26", "301"), recordLine("01/07/26", "302")}),
         4,
         insertRecord,
         "3\r" + keysFor("01/07/26", "999", "", "", "", ""),
         {A, B, recordLine("01/07/26", "301"),
          recordLine("01/07/26", "999", noValue, noValue, noValue, noValue),
          recordLine("01/07/26", "302")}},
        {"insert with short entries: blanks to the end of each slot",
         fileBytes({A}),
         1,
         insertRecord,
         "1\r" + keysFor("02/01/26", "12", "1", "2", "3", "4"),
         {A, recordLine("02/01/26", "12", "1", "2", "3", "4")}},
        {"insert accepted unchanged: __/__/__ has key 0 and sorts first",
         fileBytes({A, B}),
         2,
         insertRecord,
         "2\r" + enterAll,
         {recordLine("__/__/__", noValue, noValue, noValue, noValue, noValue), A, B}},
        {"insert into a new file keeps the placeholder first",
         fileBytes({placeholderLine()}),
         1,
         insertRecord,
         "1\r" + typeA,
         {placeholderLine(), A}},
        {"insert with 0 changes nothing", fileBytes({A, B}), 2, insertRecord, "0\r", {A, B}},
        // Delete.
        {"delete the only record leaves an empty file", fileBytes({A}), 1, deleteRecord, "1\r", {}},
        {"delete record 5 of 5 removes the last line",
         fileBytes({A, B, C, D, E}),
         5,
         deleteRecord,
         "5\r",
         {A, B, C, D}},
        {"delete record 1 removes the first line",
         fileBytes({A, B, C, D, E}),
         5,
         deleteRecord,
         "1\r",
         {B, C, D, E}},
        {"delete with Enter alone changes nothing",
         fileBytes({A, B}),
         2,
         deleteRecord,
         "\r",
         {A, B}},
        {"delete: -1 is asked again", fileBytes({A, B}), 2, deleteRecord, "-1\r2\r", {A}},
    };
    // Each case gets a fresh program, so no file, key or table state carries over from the case
    // before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MaintenanceProgram m;
        m.useHistoryFile(c.before, c.records);
        m.keys.type(c.keys);

        // Runs the operation and then the sort and the reload it asks for, so `after` is the
        // sorted file.
        m.runAndFinish(c.operation);

        // The bytes are compared in full, which also checks the line ends and that no byte 26 or
        // line without an end is left.
        EXPECT_EQ(m.historyBytes(), fileBytes(c.after));
        EXPECT_TRUE(m.keys.empty()) << "keys left unread";
        // A leftover temporary file or an open descriptor would mean that some path through the
        // operation skipped its cleanup.
        EXPECT_FALSE(m.temporaryFileExists());
        EXPECT_EQ(m.disk.openFileCount(), 0);
        // The reload must have run. For example, deleting record 5 of 5 leaves a count of 4, and
        // an empty result leaves 0.
        EXPECT_EQ(m.table.recordCount, static_cast<int>(c.after.size()));
    }
}

// What each operation asks of its caller: the sort and the reload whenever the file may
// have changed (a cancelled modify, insert or delete included), nothing when no record
// could be written.
TEST(FileChange, OperationsAskForTheSortAndReloadWhenTheFileMayHaveChanged) {
    struct Case {
        const char* name;
        Operation operation;
        int records;  // in the file and the table
        std::string keys;
        FollowUp followUp;
    };
    // A form accepted unchanged, used where only the follow-up matters and not what is written.
    const std::string one = formKeys({"", "", "", "", "", ""});
    // The cases of 1301 records check that an append or insert to a file as long as the table
    // still asks for the sort and the reload.
    const Case cases[] = {
        {"append of one record", appendRecords, 2, one + "N\r", FollowUp::SortAndReload},
        {"append to a file as long as the table", appendRecords, 1301, one + "N\r",
         FollowUp::SortAndReload},
        {"modify", modifyRecord, 2, "1\r" + one, FollowUp::SortAndReload},
        {"modify cancelled", modifyRecord, 2, "0\r", FollowUp::SortAndReload},
        {"insert", insertRecord, 2, "1\r" + one, FollowUp::SortAndReload},
        {"insert cancelled", insertRecord, 2, "\r", FollowUp::SortAndReload},
        {"insert into a file as long as the table", insertRecord, 1301, "1\r" + one,
         FollowUp::SortAndReload},
        {"delete", deleteRecord, 2, "2\r", FollowUp::SortAndReload},
        {"delete cancelled", deleteRecord, 2, "0\r", FollowUp::SortAndReload},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MaintenanceProgram m;
        m.useHistoryFile(fileBytes(datedRecords(c.records)), c.records);
        m.keys.type(c.keys);
        // The operation is called directly rather than through runAndFinish, so only the follow-up
        // it returns is checked, and no sort or reload runs.
        EXPECT_EQ(c.operation(m.machine, m.history()).followUp, c.followUp);
        EXPECT_TRUE(m.keys.empty()) << "keys left unread";
    }
}

}  // namespace
}  // namespace zorbelix::testing

namespace zorbelix::testing {
namespace {

// The status line of each form's banner during an append (each form is answered with
// Enter at the date, so it is read once per form).
std::vector<std::string> statusLinesOfEachForm(MaintenanceProgram& m, const std::string& keys) {
    std::vector<std::string> statusLines;
    // The callback runs on every key read; it keeps only the reads made at a fresh form's date
    // field.
    m.keys.onRead([&] {
        // The date of a fresh form waits at row 10, column 47 with nothing typed yet.
        if (m.screen.cursorRow() == 10 && m.screen.cursorColumn() == 47 &&
            m.row(10).substr(46, 8) == "12/12/26") {
            // Row 25 is the banner's status line.
            statusLines.push_back(m.row(25));
        }
    });
    m.keys.type(keys);
    m.runAndFinish(appendRecords);
    // Trims the spaces on both sides. On an all-blank line, find_first_not_of gives npos and the
    // whole line is erased, leaving an empty string.
    for (std::string& line : statusLines) {
        line.erase(0, line.find_first_not_of(' '));
        line.erase(line.find_last_not_of(' ') + 1);
    }
    return statusLines;
}

// Starting from record A, each Y writes the form's record before the next form shows, so the
// banners read 1, 2 and 3.
TEST(FileChange, TheBannerCountRisesWithEachRecordWritten) {
    MaintenanceProgram m;
    m.useHistoryFile(fileBytes({A}), 1);
    const std::string one = formKeys({"", "", "", "", "", ""});
    EXPECT_EQ(
        statusLinesOfEachForm(m, one + "Y\r" + one + "Y\r" + one + "N\r"),
        (std::vector<std::string>{"APPENDING DATA TO FILE-NUMBER OF ENTRIES IN MEMORY =  1",
                                  "APPENDING DATA TO FILE-NUMBER OF ENTRIES IN MEMORY =  2",
                                  "APPENDING DATA TO FILE-NUMBER OF ENTRIES IN MEMORY =  3"}));
}

// The first record takes the place of a new file's placeholder: the file still holds one
// record, and the banner says so.
TEST(FileChange, TheRecordReplacingThePlaceholderLeavesTheCountAtOne) {
    // The placeholder counts as one entry. The first record takes its place, so the second form
    // still shows 1 and the third shows 2.
    MaintenanceProgram m;
    m.useHistoryFile(fileBytes({placeholderLine()}), 1);
    const std::string one = formKeys({"", "", "", "", "", ""});
    EXPECT_EQ(
        statusLinesOfEachForm(m, one + "Y\r" + one + "Y\r" + one + "N\r"),
        (std::vector<std::string>{"APPENDING DATA TO FILE-NUMBER OF ENTRIES IN MEMORY =  1",
                                  "APPENDING DATA TO FILE-NUMBER OF ENTRIES IN MEMORY =  1",
                                  "APPENDING DATA TO FILE-NUMBER OF ENTRIES IN MEMORY =  2"}));
}

}  // namespace
}  // namespace zorbelix::testing
