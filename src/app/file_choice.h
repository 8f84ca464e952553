#pragma once
// Where the file selection stands between its runs: the data drive it has settled, and
// whether it has settled one yet in this run.

#include <string>

namespace zorbelix {

struct FileChoice {
    // The data drive as typed (A-D in either case), the empty text for the current drive,
    // or the first line of the hand-over file taken as it is: a text that is no drive
    // lists nothing, and a name on it is refused as a disk error.
    std::string dataDrive;
    // True until the first file selection of the run has settled the drive.
    bool firstSelection = true;
};

}  // namespace zorbelix
