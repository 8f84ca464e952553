#pragma once
// What --help prints: the usage, the options and the commands (usageText, app/command_line.h),
// then the keys of both menus, the ways to press a function key the terminal keeps for
// itself, and the files the program uses.
//
//   std::fputs(helpText().c_str(), stdout);

#include <string>

namespace zorbelix {

std::string helpText();

}  // namespace zorbelix
