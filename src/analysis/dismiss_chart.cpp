#include "analysis/dismiss_chart.h"

#include "app/program.h"

namespace zorbelix {

void dismissChart(Program& program) {
    Machine& machine = program.machine;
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
