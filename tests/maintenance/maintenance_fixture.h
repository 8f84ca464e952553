#pragma once
// Shared set-up for the maintenance tests: a program with a history file in use, record
// lines built by the layout rule, and the main menu's function keys bound the way the menu
// binds them.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "support/test_program.h"

namespace zorbelix::testing {

// A history-file line by the layout rule: each text padded to 8 characters at columns 1,
// 10, 20, 30, 40 and 50, blanks between, 63 characters in all.
std::string recordLine(std::string_view date, std::string_view volume = "",
                       std::string_view high = "", std::string_view low = "",
                       std::string_view last = "", std::string_view change = "");

// The bytes of a file holding these lines, each ended with CR LF.
std::string fileBytes(const std::vector<std::string>& lines);

// The placeholder line of a new history file.
std::string placeholderLine();

// `count` records with rising dates from 01/01/10, one a day of 28-day months, the
// volume holding the record's number.
std::vector<std::string> datedRecords(int count);

// The keys that fill the six fields of the entry form and accept it with Enter: each
// text followed by Enter (an empty text takes the default).
std::string formKeys(std::initializer_list<std::string_view> fields);

// A whole test program with XYZ as the history file in use on the current drive.
struct MaintenanceProgram : TestProgram {
    // Writes `bytes` as XYZ.STK and sets recordCount to `records` (as the last load
    // would have).
    void useHistoryFile(const std::string& bytes, int records);
    std::string historyBytes() const { return dir.read("XYZ.STK"); }
    bool temporaryFileExists() const { return dir.exists("STK.TMP"); }

    // F1 to F10 bound and enabled as the main menu does, each doing nothing: a press
    // unwinds the running operation as FunctionKeyPressed.
    void bindMenuKeys();
};

}  // namespace zorbelix::testing
