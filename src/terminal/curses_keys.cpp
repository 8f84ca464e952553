/*
 * Translates curses key codes into the program's keys with fixed comparisons and no curses state.
 * The caller supplies Ctrl+End's code because it comes from the terminal description at run time.
 */
#include "terminal/curses_keys.h"

#include <curses.h>

namespace zorbelix {

Key keyForCursesCode(int code, int ctrlEndCode) {
    // KEY_F(n) - KEY_F0 is n, so this covers F1 to F10; F11 and later fall through to Unknown.
    if (code >= KEY_F(1) && code <= KEY_F(10)) return Key::functionKey(code - KEY_F0);
    // Compared outside the switch because a run-time value cannot be a case label.
    if (code == ctrlEndCode) return Key::named(KeyName::CtrlEnd);
    switch (code) {
        case KEY_ENTER:
            return Key::named(KeyName::Enter);
        case KEY_BACKSPACE:
            return Key::named(KeyName::Backspace);
        case KEY_LEFT:
            return Key::named(KeyName::Left);
        case KEY_RIGHT:
            return Key::named(KeyName::Right);
        case KEY_UP:
            return Key::named(KeyName::Up);
        case KEY_DOWN:
            return Key::named(KeyName::Down);
        // The keypad's corners stand for Home and End; so do Find and Select, which some
        // terminals send for them.
        case KEY_HOME:
        case KEY_A1:
        case KEY_FIND:
            return Key::named(KeyName::Home);
        case KEY_END:
        case KEY_C1:
        case KEY_SELECT:
            return Key::named(KeyName::End);
        case KEY_IC:
            return Key::named(KeyName::Insert);
        case KEY_DC:
            return Key::named(KeyName::Delete);
        // The keypad's right-hand corners, A3 and C3, serve as PageUp and PageDown.
        case KEY_PPAGE:
        case KEY_A3:
            return Key::named(KeyName::PageUp);
        case KEY_NPAGE:
        case KEY_C3:
            return Key::named(KeyName::PageDown);
        // Any other code, including printable bytes, becomes Unknown.
        default:
            return Key::named(KeyName::Unknown);
    }
}

}  // namespace zorbelix
