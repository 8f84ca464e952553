/*
 * Formats failures for the terminal. failureText inspects an existing path with stat on a
 * BadFileMode failure to say why it was refused. Otherwise it gives the failure's text with the
 * escaped place. refusalText says refusals about what is on disk through failureText by resolved
 * path, and names the rest by escaped UTF-8 file name and reason.
 */
#include "app/commands/command_messages.h"

#include <sys/stat.h>

#include "platform/cp437.h"
#include "platform/disk.h"
#include "platform/message_text.h"

namespace zorbelix {

std::string failureText(const ProgramFailure& failure) {
    const std::string& place = failure.place();
    struct ::stat info {};
    // stat runs only for BadFileMode with a place; if stat fails, the generic message is used.
    if (failure.failure() == Failure::BadFileMode && !place.empty() &&
        ::stat(place.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) return escapedForTerminal(place) + ": not a regular file";
        // A regular file within the limit also falls through to the generic message.
        if (info.st_size > largestReadableFileBytes)
            return escapedForTerminal(place) + ": too large (" + std::to_string(info.st_size) +
                   " bytes, limit 64 MiB)";
    }
    std::string message = failure.what();
    if (!place.empty()) message += " (" + escapedForTerminal(place) + ")";
    return message;
}

std::string refusalText(const FileRefusal& refusal, const Disk& disk) {
    // What the disk holds under the name is said as failureText says it, by its path.
    const auto onDisk = [&](Failure failure) {
        return failureText(ProgramFailure(failure, disk.resolve(refusal.file).native()));
    };
    switch (refusal.reason) {
        case FileRefusal::NotAHistory:
        case FileRefusal::TooLarge:
            return onDisk(Failure::BadFileMode);
        case FileRefusal::Unreadable:
            // An unreadable history is said with the DiskWriteProtect failure's text.
            return onDisk(Failure::DiskWriteProtect);
        default:
            return escapedForTerminal(cp437ToUtf8(refusal.file)) + ": " +
                   std::string(reasonText(refusal.reason));
    }
}

}  // namespace zorbelix
