/*
 * Builds the history file's new content in memory. The file is locked and read, early by
 * takeHistoryAhead or at the change, and "STK.TMP" is claimed. The lines before the record are
 * copied, a callback deals with the record, and the rest is copied. The result comes back pending
 * and unwritten, for the caller to sort and commit.
 */
#include "maintenance/history_copy.h"

#include <chrono>
#include <string>

#include "maintenance/change_refused.h"
#include "platform/program_failure.h"

namespace zorbelix {

int copyLines(LineSource& from, LineSink& to, int count) {
    int copied = 0;
    while (copied < count && !from.atEnd()) {
        to.writeLine(from.readLine());
        ++copied;
    }
    return copied;
}

std::optional<HistoryChange> takeHistoryAhead(Machine& machine, const OpenHistory& history) {
    // A zero wait makes the early take fail at once instead of blocking while the user is still
    // typing.
    constexpr std::chrono::milliseconds noWait{0};
    try {
        Expected<HistoryChange, FileRefusal> change =
            HistoryChange::open(machine.disk, *history.file.name, noWait);
        if (!change || !change->claimTemporaryFile(noWait)) return std::nullopt;
        return std::move(*change);
    } catch (const ProgramFailure&) {
        return std::nullopt;  // met again, and answered, when the change is made
    }
}

FileChange changeHistory(Machine& machine, const OpenHistory& history, int recordNumber,
                         const std::function<void(LineSource& lines, LineSink& copy)>& change,
                         std::optional<HistoryChange> taken) {
    Expected<HistoryChange, FileRefusal> pending =
        taken ? Expected<HistoryChange, FileRefusal>(std::move(*taken))
              : HistoryChange::open(machine.disk, *history.file.name);
    if (!pending) {
        if (pending.error().reason == FileRefusal::Missing)
            return {FollowUp::HistoryMissing, std::nullopt};
        refuseChange(machine, pending.error());
        return {};
    }
    if (Expected<void, FileRefusal> claimed = pending->claimTemporaryFile(); !claimed) {
        const FileRefusal refusal = claimed.error();
        pending = unexpected(refusal);  // the history file is let go before the message
        refuseChange(machine, refusal);
        return {};
    }
    const std::string& bytes = pending->bytes();
    std::string content;
    // Room for the current bytes plus two record lines with two more characters each, so that a
    // retyped or inserted line fits without growing the string.
    content.reserve(bytes.size() + 2 * (recordLineWidth + 2));
    BytesLineSource lines(bytes);
    StringLineSink copy(content);
    copyLines(lines, copy, recordNumber - 1);
    change(lines, copy);
    while (!lines.atEnd()) copy.writeLine(lines.readLine());
    pending->setContent(std::move(content));
    return {FollowUp::SortAndReload, std::move(*pending)};
}

}  // namespace zorbelix
