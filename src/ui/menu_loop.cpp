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
void runMenuLoop(Machine& machine, const std::function<void()>& drawMenu, OtherKeys otherKeys) {
    Keyboard& keyboard = machine.keyboard;
    std::optional<int> pendingKey;
    for (;;) {
        try {
            while (pendingKey) {
                const int n = *pendingKey;
                pendingKey.reset();
                keyboard.runBoundOperation(n);
                pendingKey = keyboard.takeHeldKey();
            }
            drawMenu();
            for (;;) {
                showMenuClock(machine);
                // Asleep in the key read until a key comes or the clock's next second.
                const std::optional<Key> key = keyboard.pollKey(machine.clock.untilNextSecond());
                if (key && otherKeys == OtherKeys::Redraw) drawMenu();
            }
        } catch (const FunctionKeyPressed& pressed) {
            pendingKey = pressed.key;
        } catch (const LeaveMenu&) {
            return;
        }
    }
}

}  // namespace zorbelix
