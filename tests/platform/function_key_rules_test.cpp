#include "platform/function_key_rules.h"

#include <gtest/gtest.h>

#include <optional>

namespace zorbelix {
namespace {

// Every kind of state (no operation, F3's operation running, F3 running with a press of F3
// held) against every kind of event (a press of the running key or of another, live or
// not; enabling the running key or another).
TEST(FunctionKeyRulesTest, EveryStateAgainstEveryEvent) {
    const FunctionKeyState idle{0, std::nullopt};
    const FunctionKeyState running{3, std::nullopt};
    const FunctionKeyState holding{3, 3};
    enum class Event { Press, Enable };
    struct Case {
        const char* name;
        FunctionKeyState before;
        Event event;
        int key;
        bool live;  // presses only
        FunctionKeyState after;
        PressOutcome outcome;  // presses only
    };
    using enum PressOutcome;
    const Case cases[] = {
        // Nothing running: a live key interrupts, any other is ordinary; enabling changes
        // nothing of the hold.
        {"idle, live F3", idle, Event::Press, 3, true, idle, Interrupts},
        {"idle, dead F3", idle, Event::Press, 3, false, idle, Ordinary},
        {"idle, enable F3", idle, Event::Enable, 3, false, idle, Ordinary},
        // F3 running: its own press is held, another live key interrupts.
        {"running, live F3 is held", running, Event::Press, 3, true, holding, Held},
        {"running, dead F3 is ordinary", running, Event::Press, 3, false, running, Ordinary},
        {"running, live F5 interrupts", running, Event::Press, 5, true, running, Interrupts},
        {"running, dead F5 is ordinary", running, Event::Press, 5, false, running, Ordinary},
        {"running, enable F3 lifts the hold", running, Event::Enable, 3, false, idle, Ordinary},
        {"running, enable F5 changes nothing", running, Event::Enable, 5, false, running, Ordinary},
        // F3 running with a press held: a second press is held once, not twice.
        {"holding, live F3 again", holding, Event::Press, 3, true, holding, Held},
        {"holding, dead F3 is ordinary", holding, Event::Press, 3, false, holding, Ordinary},
        {"holding, live F5 interrupts, the held press stays", holding, Event::Press, 5, true,
         holding, Interrupts},
        {"holding, dead F5 is ordinary", holding, Event::Press, 5, false, holding, Ordinary},
        {"holding, enable F3 drops the held press", holding, Event::Enable, 3, false, idle,
         Ordinary},
        {"holding, enable F5 changes nothing", holding, Event::Enable, 5, false, holding, Ordinary},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.event == Event::Press) {
            EXPECT_EQ(pressFunctionKey(c.before, c.key, c.live), (PressResult{c.after, c.outcome}));
        } else {
            EXPECT_EQ(enableFunctionKeyRule(c.before, c.key), c.after);
        }
    }
}

}  // namespace
}  // namespace zorbelix
