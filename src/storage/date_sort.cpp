#include "storage/date_sort.h"

#include <cstring>
#include <utility>

#include "ui/title_banner.h"
#include "platform/number_text.h"
#include "storage/field_number.h"
#include "storage/file_rewrite.h"
#include "storage/file_selection.h"

namespace zorbelix {

namespace {

// Characters `first` and `first + 1` (from 1) of a line, read as a number; 0 when the
// line is shorter.
double datePart(std::string_view line, std::size_t first) {
    if (first - 1 >= line.size()) return 0;
    const std::string_view part = line.substr(first - 1, 2);
    // Two digits, as nearly every date has them, are read at once.
    if (part.size() == 2 && part[0] >= '0' && part[0] <= '9' && part[1] >= '0' && part[1] <= '9')
        return (part[0] - '0') * 10 + (part[1] - '0');
    return readFieldNumber(part);
}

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
        key = dateKey(view());
        pending = true;
    }
    std::string_view view() const { return {text, length}; }
};

}  // namespace

double dateKey(std::string_view line) {
    return datePart(line, 7) * 10000 + datePart(line, 1) * 100 + datePart(line, 4);
}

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

void sortStockFile(Program& program, FileOperations& operations) {
    program.activityText = "SORTING FILE - ";
    showTitleBanner(program);

    const auto path = program.machine.disk.resolve(program.file.historyFileName());
    const std::optional<std::string> original = readFileBytes(path, operations);
    if (!original) throw HistoryFileMissing{};

    // The two scratch files stand in for "STK.TMP" and the history file of the classic
    // sort: each sweep streams one into the other, and the file is written once at the end.
    LineSlots scratch;
    LineSlots sorted;
    Screen& screen = program.machine.screen;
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
        const std::string message = "SORTING -- PASS NUMBER " + integerText(pass);
        screen.moveCursor(14, centredColumn(static_cast<int>(message.size())));
        screen.putCharacters(message);
        screen.endLine();
    }

    if (const std::string bytes = sorted.bytes(); bytes != *original)
        replaceFileAtomically(path, bytes, operations);
    removeTemporaryFile(program);
}

}  // namespace zorbelix
