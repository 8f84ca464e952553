#include "maintenance/append_records.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "maintenance/history_file_in_use.h"
#include "maintenance/operation_banner.h"
#include "maintenance/record_entry_form.h"
#include "maintenance/record_limit.h"
#include "platform/line_entry.h"
#include "platform/text_file.h"
#include "storage/atomic_replace.h"
#include "storage/line_stream.h"
#include "storage/record_line.h"

namespace zorbelix {

namespace {

constexpr std::string_view noValue = "________";

// Today's date as MM/DD/YY from the clock's MM-DD-YYYY.
std::string todaysDate(const Clock& clock) {
    const std::string today = clock.dateText();
    return today.substr(0, 2) + "/" + today.substr(3, 2) + "/" + today.substr(8, 2);
}

FieldTexts appendDefaults(const Clock& clock) {
    const std::string value(noValue);
    return {todaysDate(clock), value, value, value, value, value};
}

bool isBlankLine(std::string_view line) {
    return line.find_first_not_of(' ') == std::string_view::npos;
}

// Writes `line` as the new last record of the history file, on disk (synced) before it
// returns, and returns the number of records the file then holds.
//
// The usual case appends the line and syncs it. The whole file is replaced atomically
// instead when appending would not give the intended lines: a file holding only the
// placeholder of a new file (the record takes its place), and a file whose readable lines
// do not end with a line end - a last line without CR LF would swallow the new record, and
// a record written after a byte 26 could never be read.
int writeRecordLine(Disk& disk, const CurrentFile& file, const std::string& line) {
    const std::string name = file.historyFileName();
    const std::filesystem::path path = disk.resolve(name);
    const std::optional<std::string> bytes = readFileBytes(path, disk.fileOperations());
    const std::string_view content = bytes ? std::string_view(*bytes) : std::string_view();

    BytesLineSource lines(content);
    std::string kept;
    int lineCount = 0;
    bool placeholderOnly = false;
    while (!lines.atEnd()) {
        const std::string_view text = lines.readLine();
        placeholderOnly = lineCount == 0 && isBlankLine(text);
        kept.append(text).append("\r\n");
        ++lineCount;
    }
    if (lineCount != 1) placeholderOnly = false;

    if (placeholderOnly) {
        replaceFileAtomically(path, line + "\r\n", disk.fileOperations());
        return 1;
    }
    const bool endsCleanly =
        content.empty() || ((content.back() == '\n' || content.back() == '\r') &&
                            content.find(endOfFileByte) == std::string_view::npos);
    if (endsCleanly && bytes) {
        OutputFile history = disk.openForAppend(name);
        history.writeLine(line);
        history.flushToDisk();
        history.close();
    } else {
        replaceFileAtomically(path, kept + line + "\r\n", disk.fileOperations());
    }
    return lineCount + 1;
}

enum class MoreAnswer { Yes, No };

MoreAnswer askForMore(Machine& machine) {
    Screen& screen = machine.screen;
    for (;;) {
        // Wipes the form's confirmation question (columns 23-62).
        screen.moveCursor(23, 23);
        screen.putCharacters(std::string(40, ' '));
        screen.moveCursor(23, 31);
        const std::string answer =
            promptText(screen, machine.keyboard, "APPEND MORE DATA ? [Y/N]: ", NoQuestionMark);
        if (answer == "Y" || answer == "y") return MoreAnswer::Yes;
        if (answer.empty() || answer == "N" || answer == "n") return MoreAnswer::No;
    }
}

}  // namespace

FollowUp appendRecords(Machine& machine, const OpenHistory& history) {
    if (!historyFileInUse(history.file)) return FollowUp::Nothing;
    bool written = false;
    for (;;) {
        showOperationBanner(machine.screen, history, "APPENDING DATA TO FILE-");
        if (refuseWhenFull(machine, history.table)) break;

        const FieldTexts entry = enterRecord(machine, appendDefaults(machine.clock));
        const int records = writeRecordLine(machine.disk, history.file, formatRecordLine(entry));
        history.table.recordCount = static_cast<std::int16_t>(std::min(records, 32767));
        written = true;

        if (askForMore(machine) == MoreAnswer::No) break;
    }
    return written ? FollowUp::SortAndReload : FollowUp::Nothing;
}

}  // namespace zorbelix
