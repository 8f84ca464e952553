// A bound function key pressed while append, modify, insert or delete waits abandons the
// operation: the key unwinds it as FunctionKeyPressed to the menu loop that bound it
// (stood in for here by a catch), the history file keeps exactly what it had, "STK.TMP" is
// gone and no file is left open. Records that append had already accepted stay on disk.

#include <gtest/gtest.h>

#include "maintenance/append_records.h"
#include "maintenance/delete_record.h"
#include "maintenance/insert_record.h"
#include "maintenance/maintenance_fixture.h"
#include "maintenance/modify_record.h"
#include "maintenance/printed_listing.h"

namespace zorbelix::testing {
namespace {

const std::string A = recordLine("01/05/26", "100", "12.5", "11", "12", ".5");
const std::string B = recordLine("01/06/26", "200", "13", "12", "12.75", ".75");
const std::string C = recordLine("01/07/26", "300", "14", "13", "13.5", "-.25");
const std::string sixFieldsOfA = "01/05/26\r100\r12.5\r11\r12\r.5\r";

struct Case {
    const char* name;
    Operation operation;
    std::string keysBefore;  // typed before the function key
    std::vector<std::string> after;
};

TEST(Interruption, EveryMenuKeyAbandonsTheOperationWhereverItWaits) {
    const std::vector<std::string> before = {B, C};
    const Case cases[] = {
        {"append, at the date", appendRecords, "", before},
        {"append, halfway through the form", appendRecords, "01/05/26\r100\r", before},
        {"append, typing a field", appendRecords, "01/05/26\r10", before},
        {"append, at the confirmation", appendRecords, sixFieldsOfA, before},
        // A record dated before others is written in its date place at once (one
        // replacement), so the file stays in date order whatever follows.
        {"append, at 'more?' after one record: the record stays",
         appendRecords,
         sixFieldsOfA + "\r",
         {A, B, C}},
        {"append, in the second form: the first record stays",
         appendRecords,
         sixFieldsOfA + "\rY\r01/09/26\r",
         {A, B, C}},
        {"modify, at the record number", modifyRecord, "", before},
        {"modify, after a refused number", modifyRecord, "9\r", before},
        {"modify, in the form", modifyRecord, "2\r01/09/26\r", before},
        {"modify, at the confirmation", modifyRecord, "1\r" + sixFieldsOfA, before},
        {"insert, at the record number", insertRecord, "1", before},
        {"insert, in the form", insertRecord, "1\r01/09/26\r100\r", before},
        {"insert, at the confirmation", insertRecord, "2\r" + sixFieldsOfA, before},
        {"delete, at the record number", deleteRecord, "", before},
        {"delete, typing the record number", deleteRecord, "2", before},
    };
    for (const Case& c : cases) {
        for (int key = 1; key <= 10; ++key) {
            SCOPED_TRACE(std::string(c.name) + ", F" + std::to_string(key));
            MaintenanceProgram m;
            m.useHistoryFile(fileBytes(before), static_cast<int>(before.size()));
            m.makeAllKeysLive();
            m.keys.type(c.keysBefore);
            m.keys.pressFunction(key);
            try {
                m.runAndFinish(c.operation);
                ADD_FAILURE() << "the operation ran on after the key";
            } catch (const FunctionKeyPressed& pressed) {
                EXPECT_EQ(pressed.key, key);
            }
            EXPECT_EQ(m.historyBytes(), fileBytes(c.after));
            EXPECT_FALSE(m.temporaryFileExists());
            EXPECT_EQ(m.disk.openFileCount(), 0);
            EXPECT_TRUE(m.keys.empty());
        }
    }
}

TEST(Interruption, AStaleTemporaryFileIsNeverReadAsHistory) {
    MaintenanceProgram m;
    m.useHistoryFile(fileBytes({A, B}), 2);
    m.dir.write("STK.TMP", fileBytes({C, C, C}));  // left by a run that was killed
    m.keys.type("2\r" + formKeys({"", "250", "", "", "", ""}));
    m.runAndFinish(modifyRecord);
    EXPECT_EQ(m.historyBytes(),
              fileBytes({A, recordLine("01/06/26", "250", "13", "12", "12.75", ".75")}));
    EXPECT_FALSE(m.temporaryFileExists());
}

TEST(Interruption, AnAbandonedModifyTakesAStaleTemporaryFileWithIt) {
    MaintenanceProgram m;
    m.useHistoryFile(fileBytes({A, B}), 2);
    m.dir.write("STK.TMP", fileBytes({C}));
    m.makeAllKeysLive();
    m.keys.type("1\r");
    m.keys.pressFunction(5);
    EXPECT_THROW(m.runAndFinish(modifyRecord), FunctionKeyPressed);
    EXPECT_EQ(m.historyBytes(), fileBytes({A, B}));
    EXPECT_FALSE(m.temporaryFileExists());
}

// Before a file is chosen, and while F5's questions wait, currentFileName is blank: the
// operations that work on a history file do nothing then, so that no record can go to a
// file named by blanks.
FileChange printOperation(Machine& machine, const OpenHistory& history) {
    EXPECT_TRUE(printListing(machine, history.file));
    return {};
}

TEST(NoFileInUse, TheFileOperationsDoNothing) {
    struct Case {
        const char* name;
        Operation operation;
    };
    const Case cases[] = {
        {"append", appendRecords}, {"modify", modifyRecord}, {"print", printOperation},
        {"insert", insertRecord},  {"delete", deleteRecord},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHistory t;
        t.file.name.reset();
        t.keys.type(sixFieldsOfA + "\rN\r");
        EXPECT_EQ(c.operation(t.machine, t.history()).followUp, FollowUp::Nothing);
        EXPECT_TRUE(std::filesystem::is_empty(t.dir.path())) << "a file was written";
        EXPECT_FALSE(t.keys.empty()) << "the operation read the keyboard";
    }
}

}  // namespace
}  // namespace zorbelix::testing
