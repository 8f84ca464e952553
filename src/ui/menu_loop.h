#pragma once
// The shape both menus share: draw the menu (which binds its keys), then poll the
// keyboard without end, writing the time of day at row 20, column 36 with the cursor
// hidden. A bound function key pressed here or in any operation below unwinds to this
// loop (FunctionKeyPressed), which runs the key's operation and then draws the menu
// afresh. An operation leaves the menu by throwing LeaveMenu.
//
// The poll sleeps in the key read until a key comes or the clock shows its next second
// (Clock::untilNextSecond), so an idle menu wakes once a second and a key is answered at
// once.

#include <functional>

#include "platform/machine.h"
#include "platform/program_control.h"

namespace zorbelix {

struct LeaveMenu : ControlTransfer {
    const char* what() const noexcept override { return "a menu was left"; }
};

enum class OtherKeys {
    Ignored,  // the main menu: other keys change nothing
    Redraw,   // the analysis menu: any other key draws the whole menu again
};

void runMenuLoop(Machine& machine, const std::function<void()>& drawMenu, OtherKeys otherKeys);

// Writes the time of day at row 20, column 36, cursor hidden, then ends the line.
void showMenuClock(Machine& machine);

}  // namespace zorbelix
