#include "ui/line_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/scripted_keys.h"

namespace zorbelix {
namespace {

// Keys written compactly: characters as themselves, named keys with the helpers.
struct Press {
    Press(const char* text) : text(text) {}  // NOLINT: typed characters
    Press(KeyName name) : named(name) {}     // NOLINT: one named key
    Press(Key key) : key(key) {}             // NOLINT: any key
    std::string text;
    std::optional<KeyName> named;
    std::optional<Key> key;
};

void script(ScriptedKeys& keys, const std::vector<Press>& presses) {
    for (const Press& p : presses) {
        if (p.named) {
            keys.press(*p.named);
        } else if (p.key) {
            keys.push(*p.key);
        } else {
            for (char c : p.text) keys.push(Key::typed(static_cast<std::uint8_t>(c)));
        }
    }
}

constexpr KeyName Bs = KeyName::Backspace;
constexpr KeyName Left = KeyName::Left;
constexpr KeyName Right = KeyName::Right;
constexpr KeyName Ins = KeyName::Insert;
constexpr KeyName Del = KeyName::Delete;
constexpr KeyName Home = KeyName::Home;
constexpr KeyName End = KeyName::End;
constexpr KeyName CtrlEnd = KeyName::CtrlEnd;
constexpr KeyName Esc = KeyName::Escape;
constexpr KeyName Enter = KeyName::Enter;

// A fresh screen and keyboard for one case of a table; the script ends the entry when it
// runs dry.
struct Rig {
    Screen screen;
    ScriptedKeys keys{0};
    Keyboard keyboard{keys};
};

class LineEntryTest : public ::testing::Test {
  protected:
    LineEntryTest() { screen.moveCursor(5, 1); }

    // Columns `column`.. of `row`, `length` of them.
    std::string cells(int row, int column, int length) const {
        return screen.rowText(row).substr(static_cast<std::size_t>(column - 1),
                                          static_cast<std::size_t>(length));
    }

    Screen screen;
    ScriptedKeys keys{3};
    Keyboard keyboard{keys};
};

TEST_F(LineEntryTest, EditingKeys) {
    struct Case {
        const char* name;
        std::vector<Press> presses;  // Enter follows
        std::string entry;
        std::string shown;  // columns 7-12 of the prompt's row afterwards
    };
    const Case cases[] = {
        {"typing", {"ABC"}, "ABC", "ABC   "},
        {"backspace deletes before the cursor", {"ABC", Bs}, "AB", "AB    "},
        {"backspace in the middle", {"ABC", Left, Bs}, "AC", "AC    "},
        {"backspace at the start does nothing", {"AB", Home, Bs}, "AB", "AB    "},
        {"overwriting at first", {"ABC", Left, Left, "X"}, "AXC", "AXC   "},
        {"insert inserts", {"ABC", Left, Left, Ins, "XY"}, "AXYBC", "AXYBC "},
        {"insert again overwrites", {"ABC", Left, Left, Ins, Ins, "X"}, "AXC", "AXC   "},
        {"delete removes at the cursor", {"ABC", Left, Left, Del}, "AC", "AC    "},
        {"delete at the end does nothing", {"ABC", Del}, "ABC", "ABC   "},
        {"home goes to the start", {"ABC", Home, "X"}, "XBC", "XBC   "},
        {"end goes to the end", {"ABC", Home, End, "D"}, "ABCD", "ABCD  "},
        {"left stops at the start", {"A", Left, Left, "B"}, "B", "B     "},
        {"right stops at the end", {"AB", Home, Right, Right, Right, "C"}, "ABC", "ABC   "},
        {"ctrl+end erases to the end", {"ABCD", Left, Left, CtrlEnd}, "AB", "AB    "},
        {"ctrl+end then typing", {"ABCD", Home, Right, CtrlEnd, "Z"}, "AZ", "AZ    "},
        {"esc erases the whole entry", {"ABC", Esc}, "", "      "},
        {"esc then typing", {"ABC", Left, Esc, "D"}, "D", "D     "},
        {"esc that erased text, then a digit: typed", {"AB", Esc, "1"}, "1", "1     "},
        {"esc on an empty entry, then a digit: typed", {Esc, "12"}, "12", "12    "},
        {"control bytes are not taken",
         {"A", Key::typed(0x01), Key::typed(0x1B), Key::typed(0x7F), "B"},
         "AB",
         "AB    "},
        {"keys that do not edit are ignored",
         {"A", KeyName::Up, KeyName::Down, KeyName::Tab, KeyName::Unknown, Key::functionKey(3),
          "B"},
         "AB",
         "AB    "},
        {"CP437 characters are taken",
         {Key::typed(0x82), Key::typed(0xE1)},
         "\x82\xE1",
         "\x82\xE1    "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        r.screen.moveCursor(5, 1);
        script(r.keys, c.presses);
        r.keys.press(Enter);
        EXPECT_EQ(promptText(r.screen, r.keyboard, "NAME"), c.entry);
        EXPECT_EQ(r.screen.rowText(5).substr(0, 12), "NAME? " + c.shown);
        EXPECT_TRUE(r.keys.empty());
    }
}

TEST_F(LineEntryTest, TheEntryIsWhatWasTypedNotWhatTheScreenShowed) {
    screen.moveCursor(5, 7);
    screen.putCharacters("12-31-99");
    screen.moveCursor(5, 1);
    script(keys, {"01", Enter});
    EXPECT_EQ(promptText(screen, keyboard, "DATE"), "01");
    EXPECT_EQ(cells(5, 1, 14), "DATE? 01-31-99");
}

TEST_F(LineEntryTest, Flags) {
    struct Case {
        const char* name;
        unsigned flags;
        std::string row5;
        int row;  // print position afterwards
        int column;
    };
    const Case cases[] = {
        {"question mark, line ended", NoFlags, "COUNT? 42", 6, 1},
        {"no question mark", NoQuestionMark, "COUNT42", 6, 1},
        {"stay on line", StayOnLine, "COUNT? 42", 5, 10},
        {"both", NoQuestionMark | StayOnLine, "COUNT42", 5, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        r.screen.moveCursor(5, 1);
        r.keys.type("42\r");
        EXPECT_EQ(promptInteger(r.screen, r.keyboard, "COUNT", c.flags), 42);
        EXPECT_EQ(r.screen.rowText(5).substr(0, c.row5.size()), c.row5);
        EXPECT_EQ(r.screen.rowText(5).substr(c.row5.size()), std::string(80 - c.row5.size(), ' '));
        EXPECT_EQ(r.screen.cursorRow(), c.row);
        EXPECT_EQ(r.screen.printColumn(), c.column);
    }
}

TEST_F(LineEntryTest, TheCursorIsShownWhileTypingAndRestoredAfterwards) {
    screen.setCursorVisible(false);
    std::vector<std::pair<bool, int>> atRead;  // visible, column
    keys.onRead([&] { atRead.emplace_back(screen.cursorShape().visible, screen.cursorColumn()); });
    keys.type("AB\b\r");
    promptText(screen, keyboard, "NAME");
    const std::vector<std::pair<bool, int>> expected = {{true, 7}, {true, 8}, {true, 9}, {true, 8}};
    EXPECT_EQ(atRead, expected);
    EXPECT_FALSE(screen.cursorShape().visible);
}

TEST_F(LineEntryTest, TheEntryEndsAtTheEndOfTheRow) {
    // "ABCDEFG? " from column 70 leaves columns 79 and 80 for typing.
    screen.moveCursor(5, 70);
    script(keys, {"XYZ", Home, Ins, "Q", Enter});
    EXPECT_EQ(promptText(screen, keyboard, "ABCDEFG"), "XY");
    EXPECT_EQ(cells(5, 70, 11), "ABCDEFG? XY");
    EXPECT_EQ(screen.rowText(6), std::string(80, ' ')) << "nothing wrapped";
    EXPECT_EQ(screen.cursorRow(), 6);
    EXPECT_EQ(screen.printColumn(), 1);
}

TEST_F(LineEntryTest, AFullRowStaysOnLineAfterItsLastCharacter) {
    screen.moveCursor(5, 75);
    keys.type("1234\r");
    EXPECT_EQ(promptText(screen, keyboard, "N", StayOnLine), "123");
    EXPECT_EQ(cells(5, 75, 6), "N? 123");
    EXPECT_EQ(screen.printColumn(), 81);  // the next character goes to the next row
    EXPECT_EQ(screen.rowText(6), std::string(80, ' '));
}

TEST_F(LineEntryTest, APromptThatFillsTheRowStartsTypingOnTheNext) {
    screen.moveCursor(5, 71);
    keys.type("AB\r");
    EXPECT_EQ(promptText(screen, keyboard, "ABCDEFGH"), "AB");
    EXPECT_EQ(cells(5, 71, 10), "ABCDEFGH? ");
    EXPECT_EQ(cells(6, 1, 3), "AB ");
}

TEST_F(LineEntryTest, TextItems) {
    struct Case {
        const char* name;
        std::string typed;
        std::string item;
    };
    const Case cases[] = {
        {"empty line", "", ""},
        {"leading blanks skipped", "   XYZ", "XYZ"},
        {"only blanks", "   ", ""},
        {"quotes may hold commas", "\"12,5\"", "12,5"},
        {"blanks before quotes", "  \"A B\"", "A B"},
        {"blanks after the closing quote", "\"AB\"  ", "AB"},
        {"an unclosed quote runs to the end", "\"AB,C", "AB,C"},
        {"a quote inside a text is kept", "AB\"C", "AB\"C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        r.keys.type(c.typed + "\r");
        EXPECT_EQ(promptText(r.screen, r.keyboard, "T"), c.item);
        EXPECT_TRUE(r.keys.empty());
    }
}

TEST_F(LineEntryTest, TextThatIsNotOneItemIsAskedAgain) {
    const char* malformed[] = {"12,5", ",", "\"AB\"C", "AB\"C,D\""};
    for (const char* typed : malformed) {
        SCOPED_TRACE(typed);
        Rig r;
        r.screen.moveCursor(5, 1);
        r.keys.type(std::string(typed) + "\rOK\r");
        EXPECT_EQ(promptText(r.screen, r.keyboard, "NAME"), "OK");
        EXPECT_EQ(r.screen.rowText(5),
                  "NAME? " + std::string(typed) + std::string(74 - std::string(typed).size(), ' '));
        EXPECT_EQ(r.screen.rowText(6).substr(0, 17), "?Redo from start ");
        EXPECT_EQ(r.screen.rowText(7).substr(0, 9), "NAME? OK ");
        EXPECT_EQ(r.screen.cursorRow(), 8);
    }
}

TEST_F(LineEntryTest, IntegerItems) {
    struct Case {
        const char* name;
        std::string typed;
        std::int32_t value;
        bool longInteger = false;  // promptLongInteger
    };
    const Case cases[] = {
        {"digits", "42", 42},
        {"empty line is 0", "", 0},
        {"blanks anywhere", " 1 2 ", 12},
        {"negative", "-7", -7},
        {"lowest", "-32768", -32768},
        {"highest", "32767", 32767},
        {"a half rounds away from zero", "2.5", 3},
        {"a negative half rounds away from zero", "-2.5", -3},
        {"a long integer past 16 bits", "40000", 40000, true},
        {"a long integer: a century of daily lines", "1000000", 1000000, true},
        {"the highest long integer", "2147483647", 2147483647, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        r.keys.type(c.typed + "\r");
        EXPECT_EQ(c.longInteger ? promptLongInteger(r.screen, r.keyboard, "N")
                                : promptInteger(r.screen, r.keyboard, "N"),
                  c.value);
        EXPECT_TRUE(r.keys.empty());
    }
}

TEST_F(LineEntryTest, BadIntegersAreAskedAgain) {
    struct Case {
        const char* name;
        std::string typed;
        std::vector<std::string> messages;  // rows 6.. before the prompt comes again
        bool longInteger = false;           // promptLongInteger
    };
    const Case cases[] = {
        {"a letter", "A", {"?Redo from start"}},
        {"digits then a letter", "12X", {"?Redo from start"}},
        {"two entries", "1,2", {"?Redo from start"}},
        {"too large", "40000", {"Overflow", "?Redo from start"}},
        {"just too large", "32768", {"Overflow", "?Redo from start"}},
        {"too small", "-32769", {"Overflow", "?Redo from start"}},
        {"rounds past the top", "32767.5", {"Overflow", "?Redo from start"}},
        {"a long integer just too large", "2147483648", {"Overflow", "?Redo from start"}, true},
        {"a long integer too small", "-2147483649", {"Overflow", "?Redo from start"}, true},
        {"a long integer, a letter", "4O000", {"?Redo from start"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        r.screen.moveCursor(5, 1);
        r.keys.type(c.typed + "\r7\r");
        EXPECT_EQ(c.longInteger ? promptLongInteger(r.screen, r.keyboard, "N")
                                : promptInteger(r.screen, r.keyboard, "N"),
                  7);
        EXPECT_EQ(r.screen.rowText(5).substr(0, 3 + c.typed.size() + 1), "N? " + c.typed + " ");
        int row = 6;
        for (const std::string& message : c.messages) {
            EXPECT_EQ(r.screen.rowText(row), message + std::string(80 - message.size(), ' '));
            ++row;
        }
        EXPECT_EQ(r.screen.rowText(row).substr(0, 5), "N? 7 ");
    }
}

TEST_F(LineEntryTest, RedoAfterStayOnLineStartsOnANewLine) {
    keys.type("X\r5\r");
    EXPECT_EQ(promptInteger(screen, keyboard, "N", StayOnLine), 5);
    EXPECT_EQ(cells(5, 1, 5), "N? X ");
    EXPECT_EQ(cells(6, 1, 17), "?Redo from start ");
    EXPECT_EQ(cells(7, 1, 5), "N? 5 ");
}

TEST_F(LineEntryTest, ALiveFunctionKeyLeavesTheEntry) {
    keyboard.setLiveKeys({2});
    screen.setCursorVisible(false);
    script(keys, {"AB", Key::functionKey(2), "C", Enter});
    try {
        promptText(screen, keyboard, "NAME");
        ADD_FAILURE() << "F2 did not leave the entry";
    } catch (const FunctionKeyPressed& pressed) {
        EXPECT_EQ(pressed.key, 2);
    }
    EXPECT_FALSE(screen.cursorShape().visible);
    EXPECT_EQ(cells(5, 1, 9), "NAME? AB ");
}

// Esc and then a digit, with every function key live: typed where the entry takes text,
// the function key only at a yes/no question, which no digit answers.
TEST(LineEntryEscapeDigitTest, ADigitIsTypedWhereItCanBeAnAnswer) {
    struct Case {
        const char* name;
        unsigned flags;
        std::vector<Press> presses;  // Enter follows
        std::string entry;           // what the entry returns, when no key left it
        int functionKey;             // the key that left the entry, 0 for none
    };
    const Case cases[] = {
        {"text question, nothing typed", NoFlags, {Esc, "05/02/25"}, "05/02/25", 0},
        {"text question, Esc erased text", NoFlags, {"13/45/26", Esc, "0"}, "0", 0},
        {"number question", NoQuestionMark | ClearField, {Esc, "12"}, "12", 0},
        {"yes/no question, nothing typed", NoQuestionMark | YesNoQuestion, {Esc, "1"}, "", 1},
        {"yes/no question, Esc erased text", YesNoQuestion, {"Y", Esc, "0"}, "", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        r.keyboard.setLiveKeys(FunctionKeys::all());
        script(r.keys, c.presses);
        r.keys.press(Enter);
        int left = 0;
        std::string entry;
        try {
            entry = promptText(r.screen, r.keyboard, "Q", c.flags);
        } catch (const FunctionKeyPressed& pressed) {
            left = pressed.key;
        }
        EXPECT_EQ(left, c.functionKey);
        EXPECT_EQ(entry, c.entry);
    }
}

}  // namespace
}  // namespace zorbelix
