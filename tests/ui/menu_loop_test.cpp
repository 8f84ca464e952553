#include "ui/menu_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_machine.h"

namespace zorbelix {
namespace {

using testing::TestMachine;

class MenuLoopTest : public ::testing::Test {
  protected:
    // A menu whose drawing is counted and which binds F1-F10 to `operations`.
    std::function<void()> menu(std::string name) {
        return [this, name] {
            events.push_back(name);
            for (int n = 1; n <= 10; ++n) {
                t.keyboard.bindFunctionKey(n, [this, n] { operation(n); });
                t.keyboard.enableFunctionKey(n);
            }
        };
    }
    int count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }

    std::function<void(int)> operation = [this](int n) {
        events.push_back("F" + std::to_string(n));
    };
    TestMachine t;
    std::vector<std::string> events;
};

TEST_F(MenuLoopTest, ShowsTheClockAtRow20Column36WithTheCursorHidden) {
    EXPECT_THROW(runMenuLoop(t.machine, menu("menu"), OtherKeys::Ignored), ScriptExhausted);
    EXPECT_EQ(t.screen.rowText(20).substr(35, 8), "09:30:00");
    EXPECT_EQ(t.screen.rowText(20).substr(43), std::string(37, ' '));
    EXPECT_FALSE(t.screen.cursorShape().visible);
    // The line was ended after the time.
    EXPECT_EQ(t.screen.cursorRow(), 21);
    EXPECT_EQ(t.screen.printColumn(), 1);
}

TEST_F(MenuLoopTest, TheClockKeepsRunning) {
    std::vector<std::string> shown;
    t.keys.onRead([&] {
        shown.push_back(t.screen.rowText(20).substr(35, 8));
        t.clock.advance(1);
    });
    EXPECT_THROW(runMenuLoop(t.machine, menu("menu"), OtherKeys::Ignored), ScriptExhausted);
    ASSERT_GE(shown.size(), 4u);
    // Before each read the screen shows the time written after the read before.
    EXPECT_EQ(shown[1], "09:30:01");
    EXPECT_EQ(shown[2], "09:30:02");
    EXPECT_EQ(shown[3], "09:30:03");
}

// One wake a second: each read sleeps until the clock's next second, not a fraction of it.
TEST_F(MenuLoopTest, EachReadWaitsForTheClocksNextSecond) {
    std::vector<long> waits;
    t.keys.onRead([&] { waits.push_back(static_cast<long>(t.keys.lastWait().count())); });
    EXPECT_THROW(runMenuLoop(t.machine, menu("menu"), OtherKeys::Ignored), ScriptExhausted);
    ASSERT_GE(waits.size(), 3u);
    // onRead runs before the read records its wait: the first entry is the start value.
    for (std::size_t i = 2; i < waits.size(); ++i) EXPECT_EQ(waits[i], 1000) << "read " << i;
}

TEST_F(MenuLoopTest, OtherKeys) {
    struct Case {
        const char* name;
        OtherKeys otherKeys;
        int draws;
    };
    const Case cases[] = {
        {"main menu: letters, digits and Enter change nothing", OtherKeys::Ignored, 1},
        {"analysis menu: each key draws the menu again", OtherKeys::Redraw, 1 + 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestMachine p;
        int draws = 0;
        p.keys.type("A7\r");
        p.keys.press(KeyName::Up);
        EXPECT_THROW(runMenuLoop(
                         p.machine, [&] { ++draws; }, c.otherKeys),
                     ScriptExhausted);
        EXPECT_EQ(draws, c.draws);
    }
}

TEST_F(MenuLoopTest, AFunctionKeyRunsItsOperationThenTheMenuIsDrawnAfresh) {
    t.keys.pause();
    t.keys.pressFunction(3);
    EXPECT_THROW(runMenuLoop(t.machine, menu("menu"), OtherKeys::Ignored), ScriptExhausted);
    EXPECT_EQ(events, (std::vector<std::string>{"menu", "F3", "menu"}));
}

TEST_F(MenuLoopTest, AKeyPressedDuringAnOperationReplacesIt) {
    bool continued = false;
    operation = [&](int n) {
        events.push_back("F" + std::to_string(n));
        if (n == 1) {
            t.keyboard.waitKey();
            continued = true;
        }
    };
    t.keys.pressFunction(1);
    t.keys.pressFunction(2);
    EXPECT_THROW(runMenuLoop(t.machine, menu("menu"), OtherKeys::Ignored), ScriptExhausted);
    EXPECT_EQ(events, (std::vector<std::string>{"menu", "F1", "F2", "menu"}));
    EXPECT_FALSE(continued);
}

TEST_F(MenuLoopTest, TheSameKeyPressedDuringItsOperationRunsItAgainAfterwards) {
    operation = [&](int n) {
        events.push_back("F" + std::to_string(n));
        t.keyboard.pollKey();
        t.keyboard.pollKey();
    };
    t.keys.pressFunction(1);
    t.keys.pressFunction(1);
    EXPECT_THROW(runMenuLoop(t.machine, menu("menu"), OtherKeys::Ignored), ScriptExhausted);
    EXPECT_EQ(events, (std::vector<std::string>{"menu", "F1", "F1", "menu"}));
}

TEST_F(MenuLoopTest, LeaveMenuEndsTheLoop) {
    operation = [&](int n) {
        events.push_back("F" + std::to_string(n));
        throw LeaveMenu{};
    };
    t.keys.pressFunction(10);
    EXPECT_NO_THROW(runMenuLoop(t.machine, menu("menu"), OtherKeys::Ignored));
    EXPECT_EQ(events, (std::vector<std::string>{"menu", "F10"}));
}

TEST_F(MenuLoopTest, ANestedMenuServesItsOwnKeysAndReturnsToTheOuterMenu) {
    operation = [&](int n) {
        events.push_back("outer F" + std::to_string(n));
        if (n != 4) return;
        runMenuLoop(
            t.machine,
            [&] {
                events.push_back("inner");
                for (int k = 1; k <= 10; ++k) {
                    t.keyboard.bindFunctionKey(k, [&, k] {
                        events.push_back("inner F" + std::to_string(k));
                        if (k == 10) throw LeaveMenu{};
                    });
                    t.keyboard.enableFunctionKey(k);
                }
            },
            OtherKeys::Redraw);
    };
    t.keys.pressFunction(4);
    t.keys.pressFunction(1);
    t.keys.pressFunction(4);  // the inner menu's own F4, not held for the outer one
    t.keys.pressFunction(10);
    EXPECT_THROW(runMenuLoop(t.machine, menu("outer"), OtherKeys::Ignored), ScriptExhausted);
    EXPECT_EQ(events, (std::vector<std::string>{"outer", "outer F4", "inner", "inner F1", "inner",
                                                "inner F4", "inner", "inner F10", "outer"}));
}

TEST_F(MenuLoopTest, RepeatedKeyPressesDoNotDeepenTheNesting) {
    // Each operation waits for a key and is interrupted by the next press.
    int depth = 0;
    int deepest = 0;
    int runs = 0;
    operation = [&](int) {
        ++runs;
        ++depth;
        deepest = std::max(deepest, depth);
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{depth};
        t.keyboard.waitKey();
    };
    for (int i = 0; i < 200; ++i) t.keys.pressFunction(i % 2 == 0 ? 1 : 2);
    EXPECT_THROW(runMenuLoop(t.machine, menu("menu"), OtherKeys::Ignored), ScriptExhausted);
    EXPECT_EQ(runs, 200);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(depth, 0);
}

}  // namespace
}  // namespace zorbelix
