#include "app/commands/command_messages.h"

#include <sys/stat.h>

#include "platform/cp437.h"
#include "platform/disk.h"
#include "platform/message_text.h"

namespace zorbelix {

std::string failureText(const ProgramFailure& failure) {
    const std::string& place = failure.place();
    struct ::stat info {};
    if (failure.failure() == Failure::BadFileMode && !place.empty() &&
        ::stat(place.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) return escapedForTerminal(place) + ": not a regular file";
        if (info.st_size > largestReadableFileBytes)
            return escapedForTerminal(place) + ": too large (" + std::to_string(info.st_size) +
                   " bytes, limit 64 MiB)";
    }
    std::string message = failure.what();
    if (!place.empty()) message += " (" + escapedForTerminal(place) + ")";
    return message;
}

std::string refusalText(const FileRefusal& refusal) {
    return escapedForTerminal(cp437ToUtf8(refusal.file)) + ": " +
           std::string(reasonText(refusal.reason));
}

}  // namespace zorbelix
