#pragma once
// The notice shown once on a fresh start (no hand-over file): what the program asks of
// those who received it and the terms on which it may be passed on.

#include <array>
#include <string>

namespace zorbelix {

class Keyboard;
class Screen;

// The 21 lines in CP437: nineteen box lines of 61 characters (rows 1-19), the owner line
// (row 21) and "Press any key to continue" (row 22).
const std::array<std::string, 21>& contributionNoticeLines();

// Writes the lines centred over whatever the screen shows, in the current colours
// (no clearing: the first title banner clears later), waits for one key and discards it.
void showContributionNotice(Screen& screen, Keyboard& keyboard);

}  // namespace zorbelix
