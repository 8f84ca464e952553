#pragma once
// What --help prints: the usage and options (app/options.h), then the keys of both menus,
// the ways to press a function key the terminal keeps for itself, the files the program
// uses, and its commands when it has any.
//
//   std::fputs(helpText().c_str(), stdout);

#include <string>

namespace zorbelix {

std::string helpText();

}  // namespace zorbelix
