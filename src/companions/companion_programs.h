#pragma once
// The two companion programs that F6 and F8 start in place of the main program. They are
// the same binary under these names (the build puts links of these names beside it); the
// main menu names what they do when they are found, "NOT USED" otherwise.

#include <string_view>

namespace zorbelix {

struct CompanionProgram {
    std::string_view name;   // the program file, found in any case
    std::string_view label;  // the main menu's label of its key (at most 20 characters)
};

// F6: the records of the history file in use on screen (companions/record_browser.h).
inline constexpr CompanionProgram recordBrowserProgram{"ZORBELXF", "VIEW RECORDS"};
// F8: CSV files imported into the history file in use (companions/import_screen.h).
inline constexpr CompanionProgram importScreenProgram{"ZORBELXI", "IMPORT CSV FILE"};

// The main program, started again when a companion is left.
inline constexpr std::string_view mainProgramName = "ZORBELIX";

}  // namespace zorbelix
