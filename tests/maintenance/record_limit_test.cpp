// The table holds 1301 records: append and insert add none to a file that has that many,
// and say so.

#include <gtest/gtest.h>

#include "maintenance/append_records.h"
#include "maintenance/insert_record.h"
#include "maintenance/maintenance_fixture.h"

namespace zorbelix::testing {
namespace {

const std::string fullMessage = "THE FILE HOLDS 1301 RECORDS, AS MANY AS THE PROGRAM CAN LOAD";
const std::string pressAnyKey = "NO RECORD CAN BE ADDED - PRESS ANY KEY TO CONTINUE";

// The text starts at column 40 − length / 2 (integer division) and is padded to 80. For example,
// fullMessage has 60 characters, so it starts at column 10: 9 blanks, the text in columns 10 to
// 69, then 11 blanks.
std::string centredOnRow(const std::string& text) {
    const int column = 40 - static_cast<int>(text.size()) / 2;
    return std::string(static_cast<std::size_t>(column - 1), ' ') + text +
           std::string(80 - (column - 1) - text.size(), ' ');
}

TEST(RecordLimit, AFullFileGetsNoRecordAndAMessage) {
    struct Case {
        const char* name;
        Operation operation;
        int lines;
    };
    // The third case is a file of 1310 lines loaded with recordCount 1301.
    const Case cases[] = {
        {"append to 1301 records", appendRecords, 1301},
        {"insert into 1301 records", insertRecord, 1301},
        // A longer file loads its newest 1301 records; recordCount is 1301.
        {"append to a file longer than the table", appendRecords, 1310},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MaintenanceProgram m;
        const std::string bytes = fileBytes(datedRecords(c.lines));
        // The second argument is the record count the table starts with.
        m.useHistoryFile(bytes, 1301);
        std::string row12, row14;
        // The rows are overwritten at each read, so they show the screen at the last read, the
        // wait for a key.
        m.keys.onRead([&] {
            row12 = m.row(12);
            row14 = m.row(14);
        });
        m.keys.type("x");  // the key that the message waits for
        m.runAndFinish(c.operation);
        EXPECT_EQ(row12, centredOnRow(fullMessage));
        EXPECT_EQ(row14, centredOnRow(pressAnyKey));
        EXPECT_TRUE(m.keys.empty());
        // The bytes on disk must stay exactly as written.
        EXPECT_EQ(m.historyBytes(), bytes);
        EXPECT_EQ(m.table.recordCount, 1301);
    }
}

TEST(RecordLimit, AppendStopsWhenTheRecordItWroteFilledTheFile) {
    MaintenanceProgram m;
    const std::vector<std::string> lines = datedRecords(1300);
    // With 1300 records, one append reaches 1301. The "Y" asking for more then meets the full-file
    // message, and "x" clears it.
    m.useHistoryFile(fileBytes(lines), 1300);
    // One record, Y for more, then the key that the message waits for.
    m.keys.type(formKeys({"", "1", "2", "3", "4", "5"}) + "Y\r" + "x");
    m.runAndFinish(appendRecords);

    std::vector<std::string> expected = lines;
    // The blank date field is written as "12/12/26".
    expected.push_back(recordLine("12/12/26", "1", "2", "3", "4", "5"));
    EXPECT_EQ(m.historyBytes(), fileBytes(expected));
    EXPECT_TRUE(m.keys.empty());
    EXPECT_EQ(m.table.recordCount, 1301);
}

TEST(RecordLimit, InsertTakesTheLastRecordThatFits) {
    MaintenanceProgram m;
    const std::vector<std::string> lines = datedRecords(1300);
    m.useHistoryFile(fileBytes(lines), 1300);
    // "1300\r" inserts after record 1300, the last one.
    m.keys.type("1300\r" + formKeys({"12/31/99", "", "", "", "", ""}));
    m.runAndFinish(insertRecord);
    EXPECT_EQ(m.table.recordCount, 1301);
    // 1301 lines of 65 bytes each.
    EXPECT_EQ(m.historyBytes().size(), 1301u * 65u);
}

}  // namespace
}  // namespace zorbelix::testing
