#include "ui/menu_loop.h"

#include <chrono>
#include <optional>

namespace zorbelix {

void showMenuClock(Machine& machine) {
    Screen& screen = machine.screen;
    screen.moveCursor(20, 36);
    screen.setCursorVisible(false);
    screen.putCharacters(machine.clock.timeText());
    screen.endLine();
}

// One level of this loop serves every key press: a key caught here is run from the top
// of the loop, not from inside the operation it interrupted, so the nesting stays put.
void runMenuLoop(Machine& machine, MenuScreen& menu, OtherKeys otherKeys) {
    Keyboard& keyboard = machine.keyboard;
    const Keyboard::LiveKeys outerKeys(keyboard);
    std::optional<int> pendingKey;
    for (;;) {
        try {
            while (pendingKey) {
                const int key = *pendingKey;
                pendingKey.reset();
                // A held key whose operation left every key withdrawn (a file loading) is
                // not run.
                if (keyboard.isLive(key)) {
                    const Keyboard::RunningKey running(keyboard, key);
                    menu.run(key);
                }
                pendingKey = keyboard.takeHeldKey();
            }
            menu.draw();
            for (;;) {
                showMenuClock(machine);
                // Asleep in the key read until a key comes or the clock's next second.
                const std::optional<Key> key = keyboard.pollKey(machine.clock.untilNextSecond());
                if (key && otherKeys == OtherKeys::Redraw) menu.draw();
            }
        } catch (const FunctionKeyPressed& pressed) {
            pendingKey = pressed.key;
        } catch (const LeaveMenu&) {
            return;
        }
    }
}

}  // namespace zorbelix
