#include "storage/stock_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "host/file_descriptor.h"
#include "platform/program_failure.h"
#include "platform/text_file.h"
#include "storage/atomic_replace.h"
#include "storage/line_stream.h"
#include "storage/record_line.h"

namespace zorbelix {

namespace {

// Moves the `held` records that the load left in slots 0 to held - 1 up to the top of
// the array, keeping their order.
template <typename Array>
void alignRight(Array& array, int held) {
    std::copy_backward(array.begin(), array.begin() + held, array.end());
}

// The load wrote record i into slot i % slotCount; puts the oldest kept one, which sits
// in slot `oldest`, into slot 0, and the rest in order after it.
template <typename Array>
void unwind(Array& array, int oldest) {
    std::rotate(array.begin(), array.begin() + oldest, array.end());
}

template <typename Function>
void forEachArray(StockTable& table, Function function) {
    function(table.month);
    function(table.day);
    function(table.year);
    function(table.volume);
    function(table.high);
    function(table.low);
    function(table.last);
    function(table.change);
}

// What the next change would drop of `bytes` (see LoadNotes).
LoadNotes loadNotesOn(std::string_view bytes) {
    LoadNotes notes;
    const std::size_t end = bytes.find(endOfFileByte);
    notes.textAfterEndOfFile = end != std::string_view::npos && end + 1 < bytes.size();
    for (BytesLineSource source(bytes); !source.atEnd() && !notes.linesOver63;)
        notes.linesOver63 = source.readLine().size() > static_cast<std::size_t>(recordLineWidth);
    return notes;
}

}  // namespace

void createStockFile(Disk& disk, const HistoryName& name) {
    // Another copy that made it meanwhile has made what is wanted: it is loaded as it is.
    createFileAtomically(disk.resolve(name.fileName()), std::string(recordLineWidth, ' ') + "\r\n",
                         disk.fileOperations());
}

Expected<std::string, FileRefusal> readHistoryFile(const Disk& disk, const HistoryName& name) {
    const std::filesystem::path path = disk.resolve(name.fileName());
    Expected<ReadableFile, FileRefusal> history =
        openReadableFile(path, name.fileName(), disk.fileOperations());
    if (!history) return unexpected(history.error());
    return readOpenFile(history->file.get(), path.native(), disk.fileOperations());
}

Expected<LoadNotes, FileRefusal> loadStockFile(const Disk& disk, const HistoryName& name,
                                               StockTable& table) {
    const Expected<std::string, FileRefusal> bytes = readHistoryFile(disk, name);
    if (!bytes) return unexpected(bytes.error());
    loadStockTable(*bytes, table);
    return loadNotesOn(*bytes);
}

void loadStockTable(std::string_view bytes, StockTable& table) {
    // Each record goes straight into its slot of a ring over the table, so that only the
    // newest 1301 remain however long the file is; the ring is then turned so that the
    // newest record sits in lastSlot - the layout the classic slot-by-slot shift gives.
    // Only the newest 1301 lines are read as records.
    const std::vector<std::string_view> texts = linesOf(bytes);
    const long lines = static_cast<long>(texts.size());
    for (long line = std::max<long>(0, lines - slotCount); line < lines; ++line)
        table.store(static_cast<int>(line % slotCount),
                    parseRecordLine(texts[static_cast<std::size_t>(line)]));
    const int held = static_cast<int>(std::min<long>(lines, slotCount));
    if (lines < slotCount) {
        forEachArray(table, [held](auto& array) { alignRight(array, held); });
    } else {
        // Exactly 1301 lines are already in place (oldest is 0); the ranges of alignRight's
        // copy_backward may not end at the same place.
        const int oldest = static_cast<int>(lines % slotCount);
        forEachArray(table, [oldest](auto& array) { unwind(array, oldest); });
    }
    const int firstRecordSlot = slotCount - held;
    for (auto* values : {&table.volume, &table.high, &table.low, &table.last, &table.change})
        std::fill(values->begin(), values->begin() + firstRecordSlot, 0.0f);
    table.recordCount = static_cast<std::int16_t>(held);
    table.linesNotHeld = lines - held;
}

Expected<InputFile, FileRefusal> openHistoryFile(Disk& disk, const HistoryName& name) {
    std::optional<InputFile> file = disk.openIfPresent(name.fileName());
    if (!file) return unexpected(FileRefusal{FileRefusal::Missing, name.fileName()});
    return std::move(*file);
}

}  // namespace zorbelix
