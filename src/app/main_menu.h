#pragma once
// The main menu: the box of ten function keys with a running clock, and the operations
// of the keys that belong to the shell (F6, F8, F10).

#include <string_view>

#include "platform/function_keys.h"

namespace zorbelix {

struct Program;

// Draws the main menu and runs its key loop; never returns normally (F10 throws
// EndProgram, F6/F8 replace the program or throw RestartProgram).
[[noreturn]] void runMainMenu(Program& program);

// One drawing of the menu: poll once and discard, banner, box, its keys live.
void drawMainMenu(Program& program);

// The main menu's keys that work on the history file in use (F1, F2, F3, F4, F7, F9): the
// file selection's questions withdraw them.
FunctionKeys historyFileKeys();

// F1, F2, F7 and F9: append, modify, insert and delete on the history file in use, each
// followed by finishFileChange when it may have changed the file; F3: the printed listing.
// A history file found missing leads to the missing-file dialogue.
void appendData(Program& program);
void modifyData(Program& program);
void printData(Program& program);
void insertData(Program& program);
void deleteData(Program& program);

// F10: clear the screen, delete the hand-over file (a failure is ignored), end the program.
[[noreturn]] void exitToSystem(Program& program);

// F6 ("ZORBELXF") and F8 ("ZORBELXI"): start the companion program in place of this one;
// when it cannot be started, start over (RestartProgram).
[[noreturn]] void runCompanionProgram(Program& program, std::string_view name);

}  // namespace zorbelix
