#pragma once
// Work that need not delay the screen: done once the next frame has been shown, before
// the program waits for a key (Terminal::readKey; a test script's read), or at the latest
// when the program ends. Nothing that a promise to the user depends on goes here: work
// lost to a kill is only tidying (an older backup's second name, which the next start
// removes with the other leftovers).
//
//   doAfterFrame([name] { ::unlink(name.c_str()); });
//   ... the main menu is shown ...
//   doWorkAfterFrame();  // the key source, after the frame

#include <functional>

namespace zorbelix {

// Queues `work` for after the next frame.
void doAfterFrame(std::function<void()> work);
// Does the queued work, in order, and forgets it.
void doWorkAfterFrame();

}  // namespace zorbelix
