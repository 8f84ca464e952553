/*
 * Reads and writes the hand-over file through the Disk. Reading takes the first line as the drive
 * and keeps a second line as the history name only when it ends in the extension, in any case,
 * with something before it. Writing builds the lines with CRLF endings and replaces the file
 * whole. Both turn a ProgramFailure into nothing or false.
 */
#include "app/hand_over_file.h"

#include <algorithm>

#include "app/program.h"
#include "platform/ascii_case.h"
#include "platform/program_failure.h"
#include "storage/atomic_replace.h"

namespace zorbelix {

namespace {

constexpr std::string_view historyExtension = ".STK";

}  // namespace

std::optional<HandOver> readHandOverFile(Disk& disk) {
    try {
        InputFile file = disk.openForInput(handOverFileName);
        if (file.atEnd()) return std::nullopt;
        HandOver handOver{file.readLine(), {}};
        if (!file.atEnd()) {
            const std::string line = file.readLine();
            // base is where the extension would start; min keeps it at 0 for a line shorter than
            // the extension, so "AB" or ".STK" alone gives 0 and names no file.
            const std::size_t base = line.size() - std::min(line.size(), historyExtension.size());
            if (base > 0 && sameIgnoringCase(std::string_view(line).substr(base), historyExtension))
                handOver.historyName = line.substr(0, base);
        }
        return handOver;
    } catch (const ProgramFailure&) {
        return std::nullopt;
    }
}

bool writeHandOverFile(Disk& disk, std::string_view drive, std::string_view historyName) {
    std::string content = std::string(drive) + "\r\n";
    if (!historyName.empty())
        content += std::string(historyName) + std::string(historyExtension) + "\r\n";
    try {
        replaceFileAtomically(disk.resolve(handOverFileName), content, disk.fileOperations(),
                              LinkHandling::ReplaceTheLink);
        return true;
    } catch (const ProgramFailure&) {
        return false;
    }
}

}  // namespace zorbelix
