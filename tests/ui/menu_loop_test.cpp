#include "ui/menu_loop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/test_machine.h"
#include "ui/menu.h"

namespace zorbelix {
namespace {

using testing::TestMachine;

// A menu whose drawing calls `drawn` and makes F1-F10 live, and whose entries call `ran`.
struct TestMenu final : MenuScreen {
    TestMenu(Keyboard& k, std::function<void()> d, std::function<void(int)> r)
        : keyboard(k), drawn(std::move(d)), ran(std::move(r)) {}
    void draw() override {
        drawn();
        keyboard.setLiveKeys(FunctionKeys::all());
    }
    void run(int key) override { ran(key); }

    Keyboard& keyboard;
    std::function<void()> drawn;
    std::function<void(int)> ran;
};

class MenuLoopTest : public ::testing::Test {
  protected:
    // Runs a menu whose drawing is counted as `name` and whose keys run `operation`.
    void runLoop(const std::string& name, OtherKeys otherKeys = OtherKeys::Ignored) {
        TestMenu menu(
            t.keyboard, [this, name] { events.push_back(name); }, [this](int n) { operation(n); });
        runMenuLoop(t.machine, menu, otherKeys);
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
    EXPECT_THROW(runLoop("menu"), ScriptExhausted);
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
    EXPECT_THROW(runLoop("menu"), ScriptExhausted);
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
    EXPECT_THROW(runLoop("menu"), ScriptExhausted);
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
        TestMenu menu(
            p.keyboard, [&] { ++draws; }, [](int) {});
        EXPECT_THROW(runMenuLoop(p.machine, menu, c.otherKeys), ScriptExhausted);
        EXPECT_EQ(draws, c.draws);
    }
}

TEST_F(MenuLoopTest, AFunctionKeyRunsItsOperationThenTheMenuIsDrawnAfresh) {
    t.keys.pause();
    t.keys.pressFunction(3);
    EXPECT_THROW(runLoop("menu"), ScriptExhausted);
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
    EXPECT_THROW(runLoop("menu"), ScriptExhausted);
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
    EXPECT_THROW(runLoop("menu"), ScriptExhausted);
    EXPECT_EQ(events, (std::vector<std::string>{"menu", "F1", "F1", "menu"}));
}

// F5 pressed again while F5's operation loads a file with every key withdrawn: held, but
// not run once the operation ends, as no key is live by then.
TEST_F(MenuLoopTest, AHeldKeyThatIsNoLongerLiveIsNotRun) {
    operation = [&](int n) {
        events.push_back("F" + std::to_string(n));
        t.keyboard.pollKey();
        t.keyboard.withdrawKeys(FunctionKeys::all());
    };
    t.keys.pressFunction(5);
    t.keys.pressFunction(5);
    EXPECT_THROW(runLoop("menu"), ScriptExhausted);
    EXPECT_EQ(events, (std::vector<std::string>{"menu", "F5", "menu"}));
}

TEST_F(MenuLoopTest, LeaveMenuEndsTheLoopAndTheOuterKeysAreLiveAgain) {
    operation = [&](int n) {
        events.push_back("F" + std::to_string(n));
        throw LeaveMenu{};
    };
    t.keyboard.setLiveKeys({5, 6});
    t.keys.pressFunction(10);
    EXPECT_NO_THROW(runLoop("menu"));
    EXPECT_EQ(events, (std::vector<std::string>{"menu", "F10"}));
    EXPECT_EQ(t.keyboard.liveKeys(), (FunctionKeys{5, 6}));
}

TEST_F(MenuLoopTest, ANestedMenuServesItsOwnKeysAndReturnsToTheOuterMenu) {
    operation = [&](int n) {
        events.push_back("outer F" + std::to_string(n));
        if (n != 4) return;
        TestMenu inner(
            t.keyboard, [&] { events.push_back("inner"); },
            [&](int k) {
                events.push_back("inner F" + std::to_string(k));
                if (k == 10) throw LeaveMenu{};
            });
        runMenuLoop(t.machine, inner, OtherKeys::Redraw);
    };
    t.keys.pressFunction(4);
    t.keys.pressFunction(1);
    t.keys.pressFunction(4);  // the inner menu's own F4, not held for the outer one
    t.keys.pressFunction(10);
    EXPECT_THROW(runLoop("outer"), ScriptExhausted);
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
    EXPECT_THROW(runLoop("menu"), ScriptExhausted);
    EXPECT_EQ(runs, 200);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(depth, 0);
}

// A menu as data: the box shows the labels by key, the keys of its entries are live and
// the key pressed runs its entry's action, given the key.
struct Log {
    std::vector<std::string> events;
};

void logKey(Log& log, int key) { log.events.push_back("F" + std::to_string(key)); }
void logBehind(Log& log) { log.events.push_back("behind"); }

constexpr Menu<Log> testMenu{
    "  TEST MENU  ",
    logBehind,
    OtherKeys::Ignored,
    {{
        {2, "SECOND", logKey, NeedsHistoryFile::Yes},
        {1, "FIRST", logKey},
        {10, "LAST", logKey, NeedsHistoryFile::Yes},
    }},
};

TEST(Menu, DrawsItsLabelsByKeyAndRunsTheEntryOfTheKeyPressed) {
    TestMachine t;
    Log log;
    std::vector<int> live;
    t.keys.onRead([&] {
        live.clear();
        for (int key = 1; key <= 10; ++key)
            if (t.keyboard.isLive(key)) live.push_back(key);
    });
    t.keys.pause();  // the read of the first drawing, which drops what it gets
    t.keys.pressFunction(2);
    t.keys.pressFunction(3);  // no entry: an ordinary key
    EXPECT_THROW(runMenu(t.machine, testMenu, log), ScriptExhausted);
    EXPECT_EQ(log.events, (std::vector<std::string>{"behind", "F2", "behind"}));
    EXPECT_EQ(live, (std::vector<int>{1, 2, 10}));
    EXPECT_NE(t.screen.rowUtf8(10).find("F1 │ FIRST"), std::string::npos) << t.screen.rowUtf8(10);
    EXPECT_NE(t.screen.rowUtf8(10).find("F2 │ SECOND"), std::string::npos);
    EXPECT_NE(t.screen.rowUtf8(18).find("F10│ LAST"), std::string::npos) << t.screen.rowUtf8(18);
    EXPECT_EQ(testMenu.historyFileKeys(), (FunctionKeys{2, 10}));
}

}  // namespace
}  // namespace zorbelix
