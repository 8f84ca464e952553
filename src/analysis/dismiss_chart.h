#pragma once
// The end of every chart: it stays on the screen until a key is pressed.

#include "platform/machine.h"

namespace zorbelix {

// Moves the cursor to row 1, column 1; with --capture, writes the finished chart as a
// picture; waits for one key (which has no other effect; a live function key unwinds to
// the menu instead); clears the screen, switches to the text screen and writes
// "THINKING -- THINKING" at row 12, column 30 without ending the line. The caller then
// draws its menu.
void dismissChart(Machine& machine);

}  // namespace zorbelix
