#pragma once
// Line entry: a prompt, then one typed line, split into items.
//
//   std::string name = promptText(screen, keyboard, "INPUT STOCK HISTORY FILE NAME: ");
//   // writes the prompt and "? ", the user types, the line ends after Enter.
//   std::int16_t n = promptInteger(screen, keyboard, "INPUT THE RECORD NUMBER TO MODIFY ",
//                                  LineEntryFlags::NoQuestionMark);
//
// Editing keys: typed characters are echoed at the cursor; Backspace deletes before the
// cursor; Left and Right move within the text; Insert toggles insert/overwrite
// (overwrite at first); Delete removes the character at the cursor; End moves to the
// end; Ctrl+End erases to the end; Esc erases the whole entry; Enter ends it. Home moves
// to the start. Where the entry takes typed text (a name, a number, a form field), a digit
// typed after Esc is typed, whatever Esc erased: Alt+digit is the way to a function key
// there. At a yes/no question (YesNoQuestion), where a digit is no answer, Esc and then a
// digit within a second is the function key (platform/keyboard.h). The entry is what was typed, not
// what the screen showed under it. The entry is limited to the columns left on the row where typing
// began (it never wraps onto the next row); keys that are not characters or editing keys are
// ignored.
//
// Items: a text item ends at a comma or the end of the line (leading blanks skipped; a
// text in double quotes may hold commas); an integer item is read as a number. When the
// line does not match the items, "?Redo from start" is written on a new line and the
// whole prompt is repeated from there; an integer outside -32768..32767 (a long integer:
// outside -2147483648..2147483647) first writes "Overflow" on its own line. An empty line
// gives the empty text or 0.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/keyboard.h"
#include "platform/screen.h"

namespace zorbelix {

enum LineEntryFlags : unsigned {
    NoFlags = 0,
    NoQuestionMark = 1,  // do not write "? " after the prompt
    StayOnLine = 2,      // do not end the line after Enter
    // Blank the row from where typing begins to its end before the entry: a question asked
    // again at the same place shows no earlier answer beside what is typed.
    ClearField = 4,
    // The answer is Y or N: a digit cannot be one, so Esc and then a digit is a function key.
    YesNoQuestion = 8,
};

std::string promptText(Screen& screen, Keyboard& keyboard, std::string_view prompt,
                       unsigned flags = NoFlags);
std::int16_t promptInteger(Screen& screen, Keyboard& keyboard, std::string_view prompt,
                           unsigned flags = NoFlags);
// The same for a number that may pass 32767: a record number of a history longer than
// that, which counts the file's lines.
std::int32_t promptLongInteger(Screen& screen, Keyboard& keyboard, std::string_view prompt,
                               unsigned flags = NoFlags);

}  // namespace zorbelix
