#pragma once
// The keys curses decodes from its terminal description (codes above 0xFF), as the
// program's keys. Pure: no curses screen is needed.
//   keyForCursesCode(KEY_F(3), -1)  -> F3          keyForCursesCode(KEY_A1, -1) -> Home
//   keyForCursesCode(KEY_NPAGE, -1) -> Unknown     keyForCursesCode(600, 600)   -> Ctrl+End
// KEY_RESIZE is no key; the terminal handles it before asking here.

#include "platform/key.h"

namespace zorbelix {

// `ctrlEndCode`: the code the terminal description gives Ctrl+End ("kEND5"), or -1 when
// it has none.
Key keyForCursesCode(int code, int ctrlEndCode);

}  // namespace zorbelix
