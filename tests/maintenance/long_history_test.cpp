// A history longer than the 1301 records the table holds: append and insert write past
// them, the file grows, and the reload holds its newest 1301 lines; record numbers name
// the file's lines, past 32767 too.

#include <gtest/gtest.h>

#include "maintenance/append_records.h"
#include "maintenance/delete_record.h"
#include "maintenance/insert_record.h"
#include "maintenance/maintenance_fixture.h"
#include "storage/stock_file.h"

namespace zorbelix::testing {
namespace {

TEST(LongHistory, AppendAndInsertWritePastTheTable) {
    const std::string today = recordLine("12/12/26", "1", "2", "3", "4", "5");
    const std::string early = recordLine("01/02/10", "7", "7", "7", "7", "7");
    struct Case {
        const char* name;
        Operation operation;
        int lines;  // in the file before
        std::string keys;
        int newLineAt;  // the line number of the first new line afterwards, from 1
        int added;      // new lines, all alike, one after the other
        std::string newLine;
    };
    const Case cases[] = {
        {"append to exactly 1301 lines", appendRecords, 1301,
         formKeys({"", "1", "2", "3", "4", "5"}) + "N\r", 1302, 1, today},
        {"append to 5040 lines", appendRecords, 5040,
         formKeys({"", "1", "2", "3", "4", "5"}) + "N\r", 5041, 1, today},
        {"two appends to 5040 lines, the second one more past the table", appendRecords, 5040,
         formKeys({"", "1", "2", "3", "4", "5"}) + "Y\r" + formKeys({"", "1", "2", "3", "4", "5"}) +
             "N\r",
         5041, 2, today},
        // Line 2 is 01/02/10, long out of memory: the new record of that date goes behind it.
        {"insert after a line not held in memory", insertRecord, 5040,
         "2\r" + formKeys({"01/02/10", "7", "7", "7", "7", "7"}), 3, 1, early},
        {"insert after the last of 5040 lines", insertRecord, 5040,
         "5040\r" + formKeys({"12/12/26", "1", "2", "3", "4", "5"}), 5041, 1, today},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MaintenanceProgram m;
        const std::vector<std::string> before = datedRecords(c.lines);
        m.useHistoryFile(fileBytes(before), 0);
        loadStockTable(m.historyBytes(), m.table);
        m.keys.type(c.keys);

        m.runAndFinish(c.operation);

        std::vector<std::string> expected = before;
        expected.insert(expected.begin() + (c.newLineAt - 1), c.added, c.newLine);
        const int linesAfter = c.lines + c.added;
        EXPECT_EQ(m.historyBytes(), fileBytes(expected));
        EXPECT_TRUE(m.keys.empty()) << "keys left unread";
        EXPECT_EQ(m.table.recordCount, 1301);
        EXPECT_EQ(m.table.linesNotHeld, linesAfter - 1301);
    }
}

// A century of daily lines passes 32767: the record number still names its line.
TEST(LongHistory, RecordNumbersPast32767NameTheirLines) {
    std::vector<std::string> before = datedRecords(19824);  // up to 12/28/68, the last year
    for (int i = 0; i < 16000; ++i) before.push_back(recordLine("12/28/68", std::to_string(i)));
    MaintenanceProgram m;
    m.useHistoryFile(fileBytes(before), 0);
    loadStockTable(m.historyBytes(), m.table);
    m.keys.type("35000\r");

    m.runAndFinish(deleteRecord);

    std::vector<std::string> expected = before;
    expected.erase(expected.begin() + 34999);
    EXPECT_EQ(m.historyBytes(), fileBytes(expected));
    EXPECT_TRUE(m.keys.empty()) << "keys left unread";
}

}  // namespace
}  // namespace zorbelix::testing
