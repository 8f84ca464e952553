#pragma once
// Text from outside (a file name, a CSV cell, a history field) made safe to put in a
// message on the user's terminal: no byte of it can move the cursor, clear the screen or
// forge a second line.
//
//   escapedForTerminal("a\x1b[2Jb\n")  -> "a\\x1b[2Jb\\n"

#include <string>
#include <string_view>

namespace zorbelix {

// Every byte below 0x20, 0x7F, the C1 controls (U+0080-U+009F, as their UTF-8 pairs
// C2 80-C2 9F) and every byte that is not part of valid UTF-8 (a raw 0x9B is a CSI on an
// 8-bit terminal) written as \xNN; \n, \r and \t as themselves escaped. Valid printable
// UTF-8 stays as it is, so escaping what is escaped changes nothing.
std::string escapedForTerminal(std::string_view text);

}  // namespace zorbelix
