#pragma once
// The shape both menus share: draw the menu (which makes its keys live), then poll the
// keyboard without end, writing the time of day at row 20, column 36 with the cursor
// hidden. A live function key pressed here or in any operation below unwinds to this
// loop (FunctionKeyPressed), which runs the menu's entry of the key (marked as running,
// Keyboard::RunningKey) and then draws the menu afresh. An entry leaves the menu by
// throwing LeaveMenu; however the loop ends, the keys live before it are live again.
//
// The poll sleeps in the key read until a key comes or the clock shows its next second
// (Clock::untilNextSecond), so an idle menu wakes once a second and a key is answered at
// once. The menus themselves are tables (ui/menu.h).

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

// What the loop asks of the menu it serves.
class MenuScreen {
  public:
    // Draws the whole menu and makes its keys live (Keyboard::setLiveKeys).
    virtual void draw() = 0;
    // Runs the entry of function key `key`, which was live when pressed.
    virtual void run(int key) = 0;

  protected:
    ~MenuScreen() = default;
};

void runMenuLoop(Machine& machine, MenuScreen& menu, OtherKeys otherKeys);

// Writes the time of day at row 20, column 36, cursor hidden, then ends the line.
void showMenuClock(Machine& machine);

}  // namespace zorbelix
