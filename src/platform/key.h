#pragma once
// One key press, as the keyboard services see it.

#include <cstdint>

namespace zorbelix {

enum class KeyName : std::uint8_t {
    Character,  // a typed character: `character` holds its CP437 byte
    Function,   // F1..F10: `function` holds 1..10
    Enter,
    Backspace,
    Escape,
    Tab,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    CtrlEnd,
    Insert,
    Delete,
    PageUp,
    PageDown,
    Unknown,  // a key or escape sequence the program has no use for
};

struct Key {
    KeyName name = KeyName::Unknown;
    std::uint8_t character = 0;
    int function = 0;

    static Key typed(std::uint8_t c) { return {KeyName::Character, c, 0}; }
    static Key functionKey(int n) { return {KeyName::Function, 0, n}; }
    static Key named(KeyName name) { return {name, 0, 0}; }

    bool operator==(const Key&) const = default;
};

}  // namespace zorbelix
