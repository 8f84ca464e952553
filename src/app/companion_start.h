#pragma once
// The companion programs as the binary runs them when started under their names
// ("ZORBELXF", "ZORBELXI"; companions/companion_programs.h): the history file in use is
// taken from the hand-over file, the companion runs on the terminal, and when it is left
// the main program is started in its place with the same arguments, opening that file at
// the main menu (app/hand_over_file.h).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "companions/companion_programs.h"

namespace zorbelix {

// The companion the binary is when started as `argument0` (its file name, any case).
//   companionNamed("/usr/bin/ZORBELXF") -> recordBrowserProgram;  "zorbelix" -> nothing
std::optional<CompanionProgram> companionNamed(std::string_view argument0);

// Runs `companion`, then starts the main program in its place. Returns only when that
// cannot be started (1, after a line on stderr) or a signal ended the companion (128 + N).
int runCompanion(const CompanionProgram& companion, std::string_view argument0,
                 const std::vector<std::string>& arguments);

}  // namespace zorbelix
