/*
 * Tests the Keyboard, which reads keys from a ScriptedKeys source, throws FunctionKeyPressed for a
 * press of a live function key and returns every other key as it was read. setLiveKeys and
 * withdrawKeys decide which keys are live. A RunningKey scope marks one key's operation as
 * running: a press of that key is held for takeHeldKey instead of thrown, while other live keys
 * still throw. A LiveKeys scope puts the outer menu's keys back however its scope ends. The last
 * tests drive an injected clock to check that Esc followed by a digit within a second is read as a
 * function key.
 */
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
    // keyboard is declared after keys because it is built from it.
    ScriptedKeys keys{2};
    Keyboard keyboard{keys};
};

TEST_F(KeyboardTest, FunctionKeyPresses) {
    enum class Setup { Live, Withdrawn, NeverLive, OutsideTheMenusKeys, AllWithdrawn };
    struct Case {
        const char* name;
        Setup setup;
        int pressed;
        std::optional<int> thrown;  // else the press comes back as an ordinary key
    };
    // thrown holds the key number the exception must carry; with no value the press must come back
    // as Key::functionKey.
    const Case cases[] = {
        {"a live key throws", Setup::Live, 4, 4},
        {"F10 live throws", Setup::Live, 10, 10},
        {"a withdrawn key comes back", Setup::Withdrawn, 4, std::nullopt},
        {"a key no menu made live comes back", Setup::NeverLive, 4, std::nullopt},
        {"a key outside the menu's keys comes back", Setup::OutsideTheMenusKeys, 4, std::nullopt},
        {"all withdrawn: comes back", Setup::AllWithdrawn, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own source and keyboard, so live or withdrawn keys from one case
        // never reach the next.
        ScriptedKeys source(2);
        Keyboard board(source);
        // Withdrawn and AllWithdrawn first make the key live and then take it back; NeverLive sets
        // nothing, and OutsideTheMenusKeys makes every key but the pressed one live.
        if (c.setup == Setup::Live || c.setup == Setup::Withdrawn ||
            c.setup == Setup::AllWithdrawn) {
            board.setLiveKeys({c.pressed});
        }
        if (c.setup == Setup::OutsideTheMenusKeys)
            board.setLiveKeys(FunctionKeys::all().without({c.pressed}));
        if (c.setup == Setup::Withdrawn) board.withdrawKeys({c.pressed});
        if (c.setup == Setup::AllWithdrawn) board.withdrawKeys(FunctionKeys::all());
        // isLive must agree with whether the press throws.
        EXPECT_EQ(board.isLive(c.pressed), c.thrown.has_value());

        // Each case is checked through both pollKey and waitKey, with a fresh press queued before
        // each call.
        for (bool waiting : {false, true}) {
            SCOPED_TRACE(waiting ? "waitKey" : "pollKey");
            source.pressFunction(c.pressed);
            try {
                // If pollKey found nothing, value() throws bad_optional_access, which the test
                // does not catch, so the test fails.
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
    // Even with every function key live, typed characters, Enter read from "\r" and unknown named
    // keys come back unchanged, and a poll with nothing queued gives nullopt.
    keyboard.setLiveKeys(FunctionKeys::all());
    keys.type("A\r");
    keys.press(KeyName::Unknown);
    EXPECT_EQ(keyboard.pollKey(), Key::typed('A'));
    EXPECT_EQ(keyboard.waitKey(), Key::named(KeyName::Enter));
    EXPECT_EQ(keyboard.waitKey(), Key::named(KeyName::Unknown));
    EXPECT_EQ(keyboard.pollKey(), std::nullopt);
}

TEST_F(KeyboardTest, WaitKeySkipsEmptyReads) {
    // Each pause is an empty read; waitKey reads past both and returns the Z.
    keys.pause();
    keys.pause();
    keys.type("Z");
    EXPECT_EQ(keyboard.waitKey(), Key::typed('Z'));
}

TEST_F(KeyboardTest, WaitKeyOnAnEmptyScriptEnds) {
    // With nothing scripted, waitKey throws ScriptExhausted rather than waiting for ever.
    EXPECT_THROW(keyboard.waitKey(), ScriptExhausted);
}

TEST_F(KeyboardTest, RunningKeyIsHeldWhileItsOperationRuns) {
    std::vector<std::string> seen;
    keyboard.setLiveKeys({2});
    keys.pressFunction(2);
    keys.type("x");
    {
        // Only one F2 press is queued, and it is read inside this scope: because F2 is running,
        // the poll holds it and returns nothing, and the wait then returns x.
        const Keyboard::RunningKey running(keyboard, 2);
        // F2 again: held, not thrown; the poll finds nothing.
        seen.push_back(keyboard.pollKey() ? "key" : "nothing");
        seen.push_back(keyboard.waitKey() == Key::typed('x') ? "x" : "?");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"nothing", "x"}));
    // The hold outlives the RunningKey scope and is handed out once, then cleared.
    EXPECT_EQ(keyboard.takeHeldKey(), 2);
    EXPECT_EQ(keyboard.takeHeldKey(), std::nullopt) << "taking clears it";
    // The operation is over: F2 is live again.
    keys.pressFunction(2);
    EXPECT_THROW(keyboard.pollKey(), FunctionKeyPressed);
}

TEST_F(KeyboardTest, AnotherLiveKeyInterruptsTheRunningOperation) {
    bool continued = false;
    keyboard.setLiveKeys({1, 5});
    keys.pressFunction(5);
    try {
        const Keyboard::RunningKey running(keyboard, 1);
        // F5 is live and is not the running key, so waitKey throws and the exception unwinds the
        // RunningKey for F1.
        keyboard.waitKey();
        continued = true;
        ADD_FAILURE() << "F5 did not interrupt F1's operation";
    } catch (const FunctionKeyPressed& pressed) {
        EXPECT_EQ(pressed.key, 5);
    }
    EXPECT_FALSE(continued);
    // The interrupted operation no longer counts as running: F1 throws again.
    keys.pressFunction(1);
    // The RunningKey destructor ran during the unwinding, so F1 is no longer running and a press
    // of it throws.
    EXPECT_THROW(keyboard.pollKey(), FunctionKeyPressed);
}

TEST_F(KeyboardTest, EnablingTheRunningKeyInsideItsOperationLiftsTheHold) {
    // F4's operation is a nested menu that makes F4 live for an entry of its own.
    std::optional<int> thrownInside;
    keyboard.setLiveKeys({4});
    keys.pressFunction(4);
    {
        const Keyboard::RunningKey running(keyboard, 4);
        // Making the running key live again inside its own operation lifts the hold, so the next
        // F4 press throws instead of being held.
        keyboard.setLiveKeys({4});
        try {
            keyboard.pollKey();
        } catch (const FunctionKeyPressed& pressed) {
            thrownInside = pressed.key;
        }
    }
    EXPECT_EQ(thrownInside, 4);
    EXPECT_EQ(keyboard.takeHeldKey(), std::nullopt);
}

TEST_F(KeyboardTest, APressHeldBeforeANestedMenuTakesTheKeyOverIsDropped) {
    keyboard.setLiveKeys({4});
    keys.pressFunction(4);
    {
        const Keyboard::RunningKey running(keyboard, 4);
        EXPECT_EQ(keyboard.pollKey(), std::nullopt);  // F4 again: held
        // Making F4 live after the press was held drops that held press, so nothing is left to
        // take afterwards.
        keyboard.setLiveKeys({4});                    // a nested menu takes F4 over
    }
    EXPECT_EQ(keyboard.takeHeldKey(), std::nullopt);
}

TEST_F(KeyboardTest, NestedOperationsRestoreTheRunningKeyEvenWhenThrown) {
    // F4 runs a nested menu; inside it F1's operation is left by an exception. Back in
    // F4's operation, F4 must still be held and F1 live again.
    std::vector<std::string> seen;
    keyboard.setLiveKeys({1, 4});
    keys.pressFunction(4);
    keys.pressFunction(1);
    {
        const Keyboard::RunningKey running(keyboard, 4);
        try {
            // The inner scope reads no keys; it only has to put F4 back as the running key when
            // the exception leaves it.
            const Keyboard::RunningKey inner(keyboard, 1);
            throw std::runtime_error("left");
        } catch (const std::runtime_error&) {
            seen.push_back("left");
        }
        // The first queued press is F4, held because F4's operation runs again; the second is F1,
        // which throws because the inner scope has ended.
        seen.push_back(keyboard.pollKey() ? "F4 returned" : "F4 held");
        try {
            keyboard.pollKey();
        } catch (const FunctionKeyPressed& pressed) {
            seen.push_back("F" + std::to_string(pressed.key) + " thrown");
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"left", "F4 held", "F1 thrown"}));
}

TEST_F(KeyboardTest, TheOuterMenusKeysComeBackHoweverTheInnerMenuEnds) {
    keyboard.setLiveKeys({1, 2});
    for (bool thrown : {false, true}) {
        SCOPED_TRACE(thrown ? "left by a function key" : "left");
        try {
            // outer saves the live set {1, 2}; withdrawing F10 from {9, 10} leaves only F9 live.
            // The second loop pass starts from the restored set and leaves by throwing.
            const Keyboard::LiveKeys outer(keyboard);
            keyboard.setLiveKeys({9, 10});
            keyboard.withdrawKeys({10});
            EXPECT_EQ(keyboard.liveKeys(), FunctionKeys{9});
            if (thrown) throw FunctionKeyPressed{9};
        } catch (const FunctionKeyPressed&) {
        }
        EXPECT_EQ(keyboard.liveKeys(), (FunctionKeys{1, 2}));
    }
}

TEST(FunctionKeys, OnlyF1ToF10) {
    // Numbers outside 1 to 10, here 0 and 11, are dropped when the set is built.
    EXPECT_EQ(FunctionKeys({0, 3, 11}), FunctionKeys{3});
    EXPECT_TRUE(FunctionKeys::all().contains(10));
    EXPECT_FALSE(FunctionKeys::all().contains(0));
    EXPECT_FALSE(FunctionKeys::all().without({1, 10}).contains(10));
    EXPECT_TRUE(FunctionKeys::all().without({1, 10}).contains(9));
}

}  // namespace
// Esc then a digit at human speed: the keys as read, each at its moment, and what the
// keyboard returns for them (no function key is live, so F-keys come back as keys).
TEST(KeyboardEscapeDigitTest, EscThenADigit) {
    // Each step queues one key at its moment, reads it back with waitKey, and then, if escapeUsed
    // is set, tells the keyboard that Esc did something.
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
    // The Esc itself always comes back first; only the digit after it is replaced. The window
    // includes 1000 ms and misses 1001 ms, 0 gives F10, and a second Esc starts a new window: 1800
    // - 1500 = 300 ms.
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
        // The clock lambda cannot capture, so it reads this static, which is reset at the start of
        // each case.
        static EscapeDigit::TimePoint now;  // static: the keyboard's clock is a plain function
        now = EscapeDigit::TimePoint{};
        Keyboard board(source, [] { return now; });
        std::vector<Key> returned;
        for (const Step& step : c.steps) {
            now = EscapeDigit::TimePoint{} + std::chrono::milliseconds(step.atMilliseconds);
            source.push(step.key);
            returned.push_back(board.waitKey());
            // Calling escapeUsed after the Esc is returned cancels the pending Esc, so the digit
            // that follows stays a digit.
            if (step.escapeUsed) board.escapeUsed();
        }
        EXPECT_EQ(returned, c.returned);
    }
}

TEST(KeyboardEscapeDigitTest, TheFunctionKeyItMakesWorksItsOperation) {
    ScriptedKeys source(0);
    Keyboard board(source);
    board.setLiveKeys({3});
    source.press(KeyName::Escape);
    source.type("3");
    // The Esc is returned as it is; the 3 after it becomes F3, and since F3 is live, the next
    // waitKey throws.
    EXPECT_EQ(board.waitKey(), Key::named(KeyName::Escape));
    try {
        board.waitKey();
        ADD_FAILURE() << "Esc 3 did not act as F3";
    } catch (const FunctionKeyPressed& pressed) {
        EXPECT_EQ(pressed.key, 3);
    }
}

}  // namespace zorbelix
