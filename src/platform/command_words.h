#pragma once
// A command written as one line of text (the printer setting) split into its words, the
// way a user writes it on a command line but with no shell behind it: nothing is
// expanded ($HOME, *, ~ and ; are ordinary characters).
//
// Words are separated by blanks (spaces and tabs). Single quotes keep everything up to
// the next single quote; double quotes do too, except that a backslash in them keeps a
// following " or \ as it is; outside quotes a backslash keeps the next character as it
// is. Quotes join with the text next to them, and '' is an empty word.
//
//   splitCommandWords("lp -d 'Office Laser' -o cpi=10")
//       -> {"lp", "-d", "Office Laser", "-o", "cpi=10"}
//   splitCommandWords("   ") -> {}

#include <string>
#include <string_view>
#include <vector>

namespace zorbelix {

// Throws std::invalid_argument saying what is wrong ("unmatched ' quote", "a backslash
// at the end") when the text cannot be split.
std::vector<std::string> splitCommandWords(std::string_view text);

}  // namespace zorbelix
