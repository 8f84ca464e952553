#include "app/hand_over_file.h"

#include "app/program.h"
#include "platform/program_failure.h"
#include "storage/atomic_replace.h"

namespace zorbelix {

std::optional<HandOver> readHandOverFile(Disk& disk) {
    try {
        InputFile file = disk.openForInput(handOverFileName);
        if (file.atEnd()) return std::nullopt;
        HandOver handOver{file.readLine(), {}};
        if (!file.atEnd()) handOver.historyName = file.readLine();
        return handOver;
    } catch (const ProgramFailure&) {
        return std::nullopt;
    }
}

bool writeHandOverFile(Disk& disk, std::string_view drive, std::string_view historyName) {
    std::string content = std::string(drive) + "\r\n";
    if (!historyName.empty()) content += std::string(historyName) + "\r\n";
    try {
        replaceFileAtomically(disk.resolve(handOverFileName), content, disk.fileOperations(),
                              LinkHandling::ReplaceTheLink);
        return true;
    } catch (const ProgramFailure&) {
        return false;
    }
}

}  // namespace zorbelix
