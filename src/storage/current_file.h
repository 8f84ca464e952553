#pragma once
// The history file in use and the data drive it lives on.

#include <string>

namespace zorbelix {

struct CurrentFile {
    // The data drive as typed (A-D in either case), the empty text for the current drive,
    // or the first line of the hand-over file taken as it is.
    std::string dataDrive;
    // The base name typed at the file-name question, without ".STK".
    std::string stockName;
    // dataDrive + ":" + stockName (just stockName on the current drive); 8 blanks while
    // a file is being chosen. The history file is currentFileName + ".STK".
    std::string currentFileName = "        ";
    // True until the first file selection of the run has settled the drive.
    bool firstSelection = true;

    std::string historyFileName() const { return currentFileName + ".STK"; }
};

}  // namespace zorbelix
