/*
 * Checks how keyForCursesCode turns a curses key code, together with the code the terminal
 * description gave Ctrl+End (if any), into the program's Key. The cases list each code the program
 * reacts to, the aliases that fold several curses codes into one key, and codes that must come
 * back as Unknown. Each case is checked alone, so the table can grow freely.
 */
#include "terminal/curses_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

namespace zorbelix {
namespace {

TEST(CursesKeysTest, EveryCodeTheProgramUses) {
    struct Case {
        const char* name;
        int code;
        // The Ctrl+End code the terminal description supplied, or noCtrlEnd when it supplied none;
        // it changes only how that one code is read.
        int ctrlEndCode;
        Key key;
    };
    // Stands for a terminal description with no Ctrl+End entry at all.
    constexpr int noCtrlEnd = -1;
    // A code the terminal description gave Ctrl+End (any code above the named keys).
    constexpr int describedCtrlEnd = KEY_MAX - 1;
    // Only F1 to F10 become function keys, so F0 and F11 fall to Unknown; the keypad corners and
    // Find/Select are aliases of Home and End; Shift+Tab and the mouse are not wanted.
    const Case cases[] = {
        {"F1", KEY_F(1), noCtrlEnd, Key::functionKey(1)},
        {"F5", KEY_F(5), noCtrlEnd, Key::functionKey(5)},
        {"F10", KEY_F(10), noCtrlEnd, Key::functionKey(10)},
        {"F11 is of no use", KEY_F(11), noCtrlEnd, Key::named(KeyName::Unknown)},
        {"F0 is of no use", KEY_F0, noCtrlEnd, Key::named(KeyName::Unknown)},
        {"keypad Enter", KEY_ENTER, noCtrlEnd, Key::named(KeyName::Enter)},
        {"Backspace", KEY_BACKSPACE, noCtrlEnd, Key::named(KeyName::Backspace)},
        {"Left", KEY_LEFT, noCtrlEnd, Key::named(KeyName::Left)},
        {"Right", KEY_RIGHT, noCtrlEnd, Key::named(KeyName::Right)},
        {"Up", KEY_UP, noCtrlEnd, Key::named(KeyName::Up)},
        {"Down", KEY_DOWN, noCtrlEnd, Key::named(KeyName::Down)},
        {"Home", KEY_HOME, noCtrlEnd, Key::named(KeyName::Home)},
        {"keypad upper left is Home", KEY_A1, noCtrlEnd, Key::named(KeyName::Home)},
        {"Find is Home", KEY_FIND, noCtrlEnd, Key::named(KeyName::Home)},
        {"End", KEY_END, noCtrlEnd, Key::named(KeyName::End)},
        {"keypad lower left is End", KEY_C1, noCtrlEnd, Key::named(KeyName::End)},
        {"Select is End", KEY_SELECT, noCtrlEnd, Key::named(KeyName::End)},
        {"Insert", KEY_IC, noCtrlEnd, Key::named(KeyName::Insert)},
        {"Delete", KEY_DC, noCtrlEnd, Key::named(KeyName::Delete)},
        {"Page Up", KEY_PPAGE, noCtrlEnd, Key::named(KeyName::PageUp)},
        {"Page Down", KEY_NPAGE, noCtrlEnd, Key::named(KeyName::PageDown)},
        {"Ctrl+End as described", describedCtrlEnd, describedCtrlEnd, Key::named(KeyName::CtrlEnd)},
        {"that code without the description", describedCtrlEnd, noCtrlEnd,
         Key::named(KeyName::Unknown)},
        {"the described Ctrl+End does not take End over", KEY_END, describedCtrlEnd,
         Key::named(KeyName::End)},
        {"Shift+Tab is of no use", KEY_BTAB, noCtrlEnd, Key::named(KeyName::Unknown)},
        {"the mouse is of no use", KEY_MOUSE, noCtrlEnd, Key::named(KeyName::Unknown)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same code can give different keys: describedCtrlEnd is CtrlEnd only when it is also
        // passed as ctrlEndCode, and Unknown otherwise, while KEY_END stays End even when a
        // Ctrl+End code is given.
        EXPECT_EQ(keyForCursesCode(c.code, c.ctrlEndCode), c.key);
    }
}

}  // namespace
}  // namespace zorbelix
