/*
 * Ends a chart: it is captured when asked, a key is awaited, then the text screen returns with the
 * THINKING message.
 */
#include "analysis/dismiss_chart.h"

namespace zorbelix {

void dismissChart(Machine& machine) {
    Screen& screen = machine.screen;
    screen.moveCursor(1, 1);
    if (machine.capture != nullptr) machine.capture->capture(screen);
    machine.keyboard.waitKey();
    screen.clearScreen();
    screen.textMode();
    screen.moveCursor(12, 30);
    screen.putCharacters("THINKING -- THINKING");
}

}  // namespace zorbelix
