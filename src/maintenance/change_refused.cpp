/*
 * Shows why a change of the history file was refused. refuse writes the cause centred on row 12
 * and the consequence with a key prompt on row 14, then waits for any key. refuseChange picks the
 * message from the refusal's reason.
 */
#include "maintenance/change_refused.h"

#include <string>

#include "platform/centring.h"

namespace zorbelix {

namespace {

void refuse(Machine& machine, const std::string& what, std::string_view consequence) {
    writeCentred(machine.screen, 12, what);
    writeCentred(machine.screen, 14, std::string(consequence) + " - PRESS ANY KEY TO CONTINUE");
    machine.keyboard.waitKey();
}

}  // namespace

void refuseFileInUse(Machine& machine, std::string_view fileName) {
    refuse(machine, "FILE IN USE BY ANOTHER COPY (" + std::string(fileName) + ")",
           "NOTHING WAS CHANGED");
}

void refuseChangedFile(Machine& machine, std::string_view fileName) {
    refuse(machine, "FILE CHANGED BY ANOTHER PROGRAM (" + std::string(fileName) + ")",
           "YOUR CHANGE WAS NOT SAVED");
}

void refuseChange(Machine& machine, const FileRefusal& refusal) {
    // Every reason other than ChangedOnDisk is shown as the file being held by another copy.
    if (refusal.reason == FileRefusal::ChangedOnDisk)
        refuseChangedFile(machine, refusal.file);
    else
        refuseFileInUse(machine, refusal.file);
}

}  // namespace zorbelix
