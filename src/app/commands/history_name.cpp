#include "app/commands/history_name.h"

#include "platform/cp437.h"

namespace zorbelix {

HistoryName commandHistory(const std::string& name, const std::string& drive, const Disk& disk) {
    std::string letter = drive;
    if (letter.size() == 2 && letter[1] == ':') letter.pop_back();
    if (!isDataDrive(letter))
        throw UsageError("--drive " + drive + ": " + refusalReason(NameRefusal::NotADrive));
    // Names are CP437, as the question's keyboard gives them, so that both name one file.
    const std::string typed = toCp437(name);
    Expected<HistoryName, NameRefusal> history = historyNameOf(disk, letter, typed);
    if (history) return *history;
    switch (history.error()) {
        case NameRefusal::Empty:
        case NameRefusal::ControlCharacter:  // not repeated: it would reach the terminal
            throw UsageError(refusalReason(history.error()));
        default:
            throw UsageError(cp437ToUtf8(typed) + ": " + refusalReason(history.error()));
    }
}

}  // namespace zorbelix
