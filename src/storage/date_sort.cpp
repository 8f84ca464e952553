#include "storage/date_sort.h"

#include <cstring>
#include <utility>

#include "storage/date_order.h"
#include "storage/file_rewrite.h"
#include "storage/history_file_missing.h"
#include "storage/record_line.h"

namespace zorbelix {

namespace {

// One of the sweep's two line buffers: at most 63 characters, its key, and whether it
// still has to be written.
struct LineBuffer {
    char text[recordLineWidth];
    std::size_t length = 0;
    double key = 0;
    bool pending = false;

    void take(std::string_view line) {
        length = std::min<std::size_t>(line.size(), recordLineWidth);
        std::memcpy(text, line.data(), length);
        key = dateOrderKey(view());
        pending = true;
    }
    std::string_view view() const { return {text, length}; }
};

}  // namespace

bool sortSweep(LineSource& input, LineSink& output) {
    LineBuffer first;
    LineBuffer second;
    LineBuffer* a = &first;
    LineBuffer* b = &second;
    bool exchanged = false;
    if (!input.atEnd()) {
        a->take(input.readLine());
        if (!input.atEnd()) {
            b->take(input.readLine());
            for (;;) {
                if (a->key > b->key) {
                    std::swap(a, b);
                    exchanged = true;
                }
                output.writeLine(a->view());
                a->pending = false;
                if (input.atEnd()) break;
                a->take(input.readLine());
                // A now holds the line carried over from the comparison, B the new one.
                std::swap(a, b);
            }
        }
    }
    if (a->pending) output.writeLine(a->view());
    if (b->pending) output.writeLine(b->view());
    return exchanged;
}

void sortStockFile(Disk& disk, const CurrentFile& file, const SortPassReport& passDone,
                   FileOperations& operations) {
    const auto path = disk.resolve(file.historyFileName());
    const std::optional<std::string> original = readFileBytes(path, operations);
    if (!original) throw HistoryFileMissing{};

    // The two scratch files stand in for "STK.TMP" and the history file of the classic
    // sort: each sweep streams one into the other, and the file is written once at the end.
    LineSlots scratch;
    LineSlots sorted;
    bool exchanged = true;
    for (int pass = 1; exchanged; ++pass) {
        scratch.clear();
        if (pass == 1) {
            BytesLineSource input(*original);
            sortSweep(input, scratch);  // what this sweep exchanges does not count
        } else {
            LineSlots::Reader input(sorted);
            sortSweep(input, scratch);
        }
        sorted.clear();
        LineSlots::Reader input(scratch);
        exchanged = sortSweep(input, sorted);
        if (passDone) passDone(pass);
    }

    if (const std::string bytes = sorted.bytes(); bytes != *original)
        replaceFileAtomically(path, bytes, operations);
    removeTemporaryFile(disk);
}

}  // namespace zorbelix
