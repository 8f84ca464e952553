#pragma once
// The two ways a change of the history file is refused because someone else has it: on the
// screen of the operation (its banner shown), centred like the other refusals, and held
// until a key is pressed.

#include <string_view>

#include "platform/machine.h"
#include "storage/file_refusal.h"

namespace zorbelix {

// Another copy of the program holds `fileName` (the history file or "STK.TMP"):
//   row 12: "FILE IN USE BY ANOTHER COPY (XYZ.STK)"
//   row 14: "NOTHING WAS CHANGED - PRESS ANY KEY TO CONTINUE"
void refuseFileInUse(Machine& machine, std::string_view fileName);

// The history file was changed on the disk by another program while the form waited:
//   row 12: "FILE CHANGED BY ANOTHER PROGRAM (XYZ.STK)"
//   row 14: "YOUR CHANGE WAS NOT SAVED - PRESS ANY KEY TO CONTINUE"
void refuseChangedFile(Machine& machine, std::string_view fileName);

// The one of the two that `refusal` is (InUse or ChangedOnDisk).
void refuseChange(Machine& machine, const FileRefusal& refusal);

}  // namespace zorbelix
