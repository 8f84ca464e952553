#include "maintenance/append_records.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "maintenance/change_refused.h"
#include "maintenance/history_file_in_use.h"
#include "maintenance/operation_banner.h"
#include "maintenance/record_entry_form.h"
#include "storage/field_texts.h"
#include "storage/history_change.h"
#include "storage/line_stream.h"
#include "storage/record_line.h"
#include "storage/stock_table.h"
#include "ui/line_entry.h"

namespace zorbelix {

namespace {

// Today's date as MM/DD/YY from the clock's MM-DD-YYYY.
std::string todaysDate(const Clock& clock) {
    const std::string today = clock.dateText();
    return today.substr(0, 2) + "/" + today.substr(3, 2) + "/" + today.substr(8, 2);
}

FieldTexts appendDefaults(const Clock& clock) {
    const std::string value(untypedValueText);
    return {todaysDate(clock), value, value, value, value, value};
}

// What the append has written so far: the bytes it left in the file, and the lines as the
// classic appends would have left them before the closing sort (whose pass count the user
// sees). They hold as long as nobody else has changed the file meanwhile.
struct AppendedSoFar {
    std::string bytesOnDisk;
    std::string content;
};

// Writes `line` as the new last record of the history file, on disk (synced) before it
// returns (HistoryChange::appendLine), and returns the number of records the file then
// holds. The file is locked while it is written; refused, nothing written, when it is
// missing, another copy holds it, or it changed between the read and the write.
Expected<int, FileRefusal> writeRecordLine(Disk& disk, const HistoryName& name,
                                           const std::string& line,
                                           std::optional<AppendedSoFar>& soFar) {
    Expected<HistoryChange, FileRefusal> change = HistoryChange::open(disk, name);
    if (!change) return unexpected(change.error());
    if (soFar && change->bytes() == soFar->bytesOnDisk) change->setContent(soFar->content);
    if (Expected<void, FileRefusal> appended = change->appendLine(line); !appended)
        return unexpected(appended.error());
    soFar = AppendedSoFar{change->bytes(), change->content()};
    int lines = 0;
    for (BytesLineSource source(change->content()); !source.atEnd(); source.readLine()) ++lines;
    return lines;
}

// The change the closing sort commits: the file as the append left it, with the lines to
// sort as the classic appends would have left them; nothing when it is refused now (the
// caller then tries again and says why).
std::optional<HistoryChange> closingChange(Disk& disk, const HistoryName& name,
                                           const AppendedSoFar& soFar) {
    Expected<HistoryChange, FileRefusal> change = HistoryChange::open(disk, name);
    if (!change) return std::nullopt;
    if (change->bytes() == soFar.bytesOnDisk) change->setContent(soFar.content);
    return std::move(*change);
}

enum class MoreAnswer { Yes, No };

MoreAnswer askForMore(Machine& machine) {
    Screen& screen = machine.screen;
    for (;;) {
        // Wipes the form's confirmation question (columns 23-62).
        screen.moveCursor(23, 23);
        screen.putCharacters(std::string(40, ' '));
        screen.moveCursor(23, 31);
        const std::string answer = promptText(
            screen, machine.keyboard, "APPEND MORE DATA ? [Y/N]: ", NoQuestionMark | YesNoQuestion);
        if (answer == "Y" || answer == "y") return MoreAnswer::Yes;
        if (answer.empty() || answer == "N" || answer == "n") return MoreAnswer::No;
    }
}

}  // namespace

FileChange appendRecords(Machine& machine, const OpenHistory& history) {
    if (!historyFileInUse(history.file)) return {};
    std::optional<AppendedSoFar> soFar;
    for (;;) {
        showOperationBanner(machine.screen, history, "APPENDING DATA TO FILE-");

        const FieldTexts entry = enterRecord(machine, appendDefaults(machine.clock));
        const Expected<int, FileRefusal> records =
            writeRecordLine(machine.disk, *history.file.name, formatRecordLine(entry), soFar);
        if (!records) {
            if (records.error().reason == FileRefusal::Missing)
                return {FollowUp::HistoryMissing, std::nullopt};
            refuseChange(machine, records.error());
            break;
        }
        // The banner counts what the reload will hold: the newest 1301 of the file's lines.
        const int held = std::min(*records, slotCount);
        history.table.recordCount = static_cast<std::int16_t>(held);
        history.table.linesNotHeld = *records - held;

        if (askForMore(machine) == MoreAnswer::No) break;
    }
    if (!soFar) return {};
    return {FollowUp::SortAndReload, closingChange(machine.disk, *history.file.name, *soFar)};
}

}  // namespace zorbelix
