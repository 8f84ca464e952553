#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/scripted_keys.h"

namespace zorbelix {
namespace {

class KeyboardTest : public ::testing::Test {
  protected:
    // Binds F1-F10 to operations that record their number.
    void bindAll() {
        for (int n = 1; n <= 10; ++n) {
            keyboard.bindFunctionKey(n, [this, n] { ran.push_back(n); });
            keyboard.enableFunctionKey(n);
        }
    }

    ScriptedKeys keys{2};
    Keyboard keyboard{keys};
    std::vector<int> ran;
};

TEST_F(KeyboardTest, FunctionKeyPresses) {
    enum class Setup { Live, Disabled, Unbound, BoundNotEnabled, AllDisabled };
    struct Case {
        const char* name;
        Setup setup;
        int pressed;
        std::optional<int> thrown;  // else the press comes back as an ordinary key
    };
    const Case cases[] = {
        {"a live key throws", Setup::Live, 4, 4},
        {"F10 live throws", Setup::Live, 10, 10},
        {"a disabled key comes back", Setup::Disabled, 4, std::nullopt},
        {"an unbound key comes back", Setup::Unbound, 4, std::nullopt},
        {"bound but never enabled comes back", Setup::BoundNotEnabled, 4, std::nullopt},
        {"all disabled: comes back", Setup::AllDisabled, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedKeys source(2);
        Keyboard board(source);
        if (c.setup != Setup::Unbound) board.bindFunctionKey(c.pressed, [] {});
        if (c.setup == Setup::Live || c.setup == Setup::Disabled || c.setup == Setup::AllDisabled) {
            board.enableFunctionKey(c.pressed);
        }
        if (c.setup == Setup::Disabled) board.disableFunctionKey(c.pressed);
        if (c.setup == Setup::AllDisabled) board.disableAllFunctionKeys();
        EXPECT_EQ(board.isLive(c.pressed), c.thrown.has_value());

        for (bool waiting : {false, true}) {
            SCOPED_TRACE(waiting ? "waitKey" : "pollKey");
            source.pressFunction(c.pressed);
            try {
                const Key key = waiting ? board.waitKey() : board.pollKey().value();
                EXPECT_FALSE(c.thrown) << "returned instead of throwing";
                EXPECT_EQ(key, Key::functionKey(c.pressed));
            } catch (const FunctionKeyPressed& pressed) {
                ASSERT_TRUE(c.thrown) << "threw F" << pressed.key;
                EXPECT_EQ(pressed.key, *c.thrown);
            }
        }
    }
}

TEST_F(KeyboardTest, OrdinaryKeysPassThrough) {
    bindAll();
    keys.type("A\r");
    keys.press(KeyName::Unknown);
    EXPECT_EQ(keyboard.pollKey(), Key::typed('A'));
    EXPECT_EQ(keyboard.waitKey(), Key::named(KeyName::Enter));
    EXPECT_EQ(keyboard.waitKey(), Key::named(KeyName::Unknown));
    EXPECT_EQ(keyboard.pollKey(), std::nullopt);
}

TEST_F(KeyboardTest, WaitKeySkipsEmptyReads) {
    keys.pause();
    keys.pause();
    keys.type("Z");
    EXPECT_EQ(keyboard.waitKey(), Key::typed('Z'));
}

TEST_F(KeyboardTest, WaitKeyOnAnEmptyScriptEnds) {
    EXPECT_THROW(keyboard.waitKey(), ScriptExhausted);
}

TEST_F(KeyboardTest, RunningKeyIsHeldWhileItsOperationRuns) {
    std::vector<std::string> seen;
    keyboard.bindFunctionKey(2, [&] {
        // F2 again: held, not thrown; the poll finds nothing. F3 is live and throws.
        seen.push_back(keyboard.pollKey() ? "key" : "nothing");
        seen.push_back(keyboard.waitKey() == Key::typed('x') ? "x" : "?");
    });
    keyboard.enableFunctionKey(2);
    keys.pressFunction(2);
    keys.type("x");
    keyboard.runBoundOperation(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"nothing", "x"}));
    EXPECT_EQ(keyboard.takeHeldKey(), 2);
    EXPECT_EQ(keyboard.takeHeldKey(), std::nullopt) << "taking clears it";
    // The operation is over: F2 is live again.
    keys.pressFunction(2);
    EXPECT_THROW(keyboard.pollKey(), FunctionKeyPressed);
}

TEST_F(KeyboardTest, AnotherLiveKeyInterruptsTheRunningOperation) {
    bool continued = false;
    keyboard.bindFunctionKey(1, [&] {
        keyboard.waitKey();
        continued = true;
    });
    keyboard.bindFunctionKey(5, [] {});
    keyboard.enableFunctionKey(1);
    keyboard.enableFunctionKey(5);
    keys.pressFunction(5);
    try {
        keyboard.runBoundOperation(1);
        ADD_FAILURE() << "F5 did not interrupt F1's operation";
    } catch (const FunctionKeyPressed& pressed) {
        EXPECT_EQ(pressed.key, 5);
    }
    EXPECT_FALSE(continued);
    // The interrupted operation no longer counts as running: F1 throws again.
    keys.pressFunction(1);
    EXPECT_THROW(keyboard.pollKey(), FunctionKeyPressed);
}

TEST_F(KeyboardTest, EnablingTheRunningKeyInsideItsOperationLiftsTheHold) {
    // F4's operation is a nested menu that binds F4 afresh to an operation of its own.
    std::optional<int> thrownInside;
    keyboard.bindFunctionKey(4, [&] {
        keyboard.bindFunctionKey(4, [] {});
        keyboard.enableFunctionKey(4);
        try {
            keyboard.pollKey();
        } catch (const FunctionKeyPressed& pressed) {
            thrownInside = pressed.key;
        }
    });
    keyboard.enableFunctionKey(4);
    keys.pressFunction(4);
    keyboard.runBoundOperation(4);
    EXPECT_EQ(thrownInside, 4);
    EXPECT_EQ(keyboard.takeHeldKey(), std::nullopt);
}

TEST_F(KeyboardTest, APressHeldBeforeANestedMenuTakesTheKeyOverIsDropped) {
    keyboard.bindFunctionKey(4, [&] {
        EXPECT_EQ(keyboard.pollKey(), std::nullopt);  // F4 again: held
        keyboard.enableFunctionKey(4);                // a nested menu takes F4 over
    });
    keyboard.enableFunctionKey(4);
    keys.pressFunction(4);
    keyboard.runBoundOperation(4);
    EXPECT_EQ(keyboard.takeHeldKey(), std::nullopt);
}

TEST_F(KeyboardTest, NestedOperationsRestoreTheRunningKeyEvenWhenThrown) {
    // F4 runs a nested menu; inside it F1's operation is left by an exception. Back in
    // F4's operation, F4 must still be held and F1 live again.
    std::vector<std::string> seen;
    keyboard.bindFunctionKey(1, [] { throw std::runtime_error("left"); });
    keyboard.enableFunctionKey(1);
    keyboard.bindFunctionKey(4, [&] {
        try {
            keyboard.runBoundOperation(1);
        } catch (const std::runtime_error&) {
            seen.push_back("left");
        }
        seen.push_back(keyboard.pollKey() ? "F4 returned" : "F4 held");
        try {
            keyboard.pollKey();
        } catch (const FunctionKeyPressed& pressed) {
            seen.push_back("F" + std::to_string(pressed.key) + " thrown");
        }
    });
    keyboard.enableFunctionKey(4);
    keys.pressFunction(4);
    keys.pressFunction(1);
    keyboard.runBoundOperation(4);
    EXPECT_EQ(seen, (std::vector<std::string>{"left", "F4 held", "F1 thrown"}));
}

TEST_F(KeyboardTest, RunningAKeyThatIsNotLiveDoesNothing) {
    bindAll();
    keyboard.disableFunctionKey(6);
    keyboard.runBoundOperation(6);
    keyboard.runBoundOperation(11);
    keyboard.runBoundOperation(0);
    keyboard.runBoundOperation(7);
    EXPECT_EQ(ran, (std::vector<int>{7}));
}

}  // namespace
// Esc then a digit at human speed: the keys as read, each at its moment, and what the
// keyboard returns for them (no function key is bound, so F-keys come back as keys).
TEST(KeyboardEscapeDigitTest, EscThenADigit) {
    struct Step {
        Key key;
        int atMilliseconds;
        bool escapeUsed = false;  // the reader says Esc did something
    };
    const Key esc = Key::named(KeyName::Escape);
    const auto typed = [](char c) { return Key::typed(static_cast<std::uint8_t>(c)); };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<Key> returned;
    };
    const Case cases[] = {
        {"Esc 1 at once", {{esc, 0}, {typed('1'), 10}}, {esc, Key::functionKey(1)}},
        {"Esc 5 after 300 ms", {{esc, 0}, {typed('5'), 300}}, {esc, Key::functionKey(5)}},
        {"Esc 0 is F10", {{esc, 0}, {typed('0'), 200}}, {esc, Key::functionKey(10)}},
        {"Esc 9 at the last moment of the second",
         {{esc, 0}, {typed('9'), 1000}},
         {esc, Key::functionKey(9)}},
        {"a digit more than a second later is a digit",
         {{esc, 0}, {typed('2'), 1001}},
         {esc, typed('2')}},
        {"a digit without Esc is a digit", {{typed('3'), 0}}, {typed('3')}},
        {"a letter after Esc is a letter", {{esc, 0}, {typed('A'), 100}}, {esc, typed('A')}},
        {"another key in between forgets the Esc",
         {{esc, 0}, {typed('A'), 100}, {typed('4'), 200}},
         {esc, typed('A'), typed('4')}},
        {"one Esc makes one function key",
         {{esc, 0}, {typed('1'), 100}, {typed('2'), 200}},
         {esc, Key::functionKey(1), typed('2')}},
        {"Esc Esc 7: the second Esc counts",
         {{esc, 0}, {esc, 1500}, {typed('7'), 1800}},
         {esc, esc, Key::functionKey(7)}},
        {"an Esc that erased text leaves the digit a digit",
         {{esc, 0, true}, {typed('1'), 100}},
         {esc, typed('1')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedKeys source(0);
        EscapeDigit::TimePoint now{};
        Keyboard board(source, [&now] { return now; });
        std::vector<Key> returned;
        for (const Step& step : c.steps) {
            now = EscapeDigit::TimePoint{} + std::chrono::milliseconds(step.atMilliseconds);
            source.push(step.key);
            returned.push_back(board.waitKey());
            if (step.escapeUsed) board.escapeUsed();
        }
        EXPECT_EQ(returned, c.returned);
    }
}

TEST(KeyboardEscapeDigitTest, TheFunctionKeyItMakesWorksItsOperation) {
    ScriptedKeys source(0);
    Keyboard board(source);
    board.bindFunctionKey(3, [] {});
    board.enableFunctionKey(3);
    source.press(KeyName::Escape);
    source.type("3");
    EXPECT_EQ(board.waitKey(), Key::named(KeyName::Escape));
    try {
        board.waitKey();
        ADD_FAILURE() << "Esc 3 did not act as F3";
    } catch (const FunctionKeyPressed& pressed) {
        EXPECT_EQ(pressed.key, 3);
    }
}

}  // namespace zorbelix
