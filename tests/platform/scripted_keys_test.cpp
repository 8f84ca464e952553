/*
 * Checks scripted keyboard input, which turns queued text, presses and pauses into keys read in
 * order. Once the script is empty, it allows the number of idle reads given to its constructor and
 * then throws ScriptExhausted. A hook set with onRead runs before each read.
 */
#include "platform/scripted_keys.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace zorbelix {
namespace {

using std::chrono::milliseconds;

TEST(ScriptedKeysTest, TypedTextBecomesKeys) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Key> keys;
    };
    // Only CR, LF, backspace and escape become named keys here; other control bytes and bytes
    // above 0x7F stay typed characters.
    const Case cases[] = {
        {"letters", "AB", {Key::typed('A'), Key::typed('B')}},
        {"carriage return is Enter", "\r", {Key::named(KeyName::Enter)}},
        {"line feed is Enter", "\n", {Key::named(KeyName::Enter)}},
        {"backspace", "\b", {Key::named(KeyName::Backspace)}},
        {"escape", "\x1b", {Key::named(KeyName::Escape)}},
        {"CP437 byte", "\x82", {Key::typed(0x82)}},
        {"other control byte stays a character", "\x01", {Key::typed(0x01)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No idle reads are allowed, but the loop reads only the scripted keys, so that allowance
        // never comes into play.
        ScriptedKeys keys(0);
        keys.type(c.text);
        for (const Key& expected : c.keys) EXPECT_EQ(keys.readKey(milliseconds{0}), expected);
        EXPECT_TRUE(keys.empty());
    }
}

TEST(ScriptedKeysTest, PressAndPauseKeepTheirPlace) {
    ScriptedKeys keys(0);
    keys.pressFunction(3);
    keys.pause();
    keys.press(KeyName::CtrlEnd);
    EXPECT_EQ(keys.readKey(milliseconds{0}), Key::functionKey(3));
    // A pause takes exactly one read that returns nothing, whatever the wait.
    EXPECT_EQ(keys.readKey(milliseconds{200}), std::nullopt);
    EXPECT_EQ(keys.readKey(milliseconds{0}), Key::named(KeyName::CtrlEnd));
}

TEST(ScriptedKeysTest, AnEmptyScriptAllowsSomeIdleReadsThenEnds) {
    // With three allowed, the three empty reads after 'A' return nullopt and the fourth throws.
    ScriptedKeys keys(3);
    keys.type("A");
    EXPECT_EQ(keys.readKey(milliseconds{0}), Key::typed('A'));
    // Waiting reads count like polls, so a blocking wait cannot hang a test.
    EXPECT_EQ(keys.readKey(milliseconds{0}), std::nullopt);
    EXPECT_EQ(keys.readKey(milliseconds{1000}), std::nullopt);
    EXPECT_EQ(keys.readKey(milliseconds{0}), std::nullopt);
    EXPECT_THROW(keys.readKey(milliseconds{0}), ScriptExhausted);
}

TEST(ScriptedKeysTest, TheHookRunsBeforeEveryRead) {
    ScriptedKeys keys(1);
    keys.type("A");
    std::vector<bool> emptyAtHook;
    keys.onRead([&] { emptyAtHook.push_back(keys.empty()); });
    keys.readKey(milliseconds{0});
    keys.readKey(milliseconds{0});
    // With one allowed: 'A', one empty read, then a throw; the hook still runs first, so reads()
    // counts all three.
    EXPECT_THROW(keys.readKey(milliseconds{0}), ScriptExhausted);
    EXPECT_EQ(emptyAtHook, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(keys.reads(), 3);
}

}  // namespace
}  // namespace zorbelix
