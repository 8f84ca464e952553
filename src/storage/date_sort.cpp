#include "storage/date_sort.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/text_file.h"
#include "storage/date_order.h"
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

namespace {

// The lines in date order, equal dates in their order, and the largest count of earlier
// lines with a later date that any line has. A merge sort of the runs already in order: a
// file with a line or two out of place is merged in a pass or two. When a line of the
// right run is taken before the rest of the left one, those are exactly earlier lines with
// later dates (each run holds the lines of one stretch of the file).
struct DateOrder {
    std::vector<std::uint32_t> order;
    std::size_t largestLater = 0;
};

DateOrder orderByDate(const std::vector<double>& keys) {
    const std::size_t count = keys.size();
    DateOrder result;
    std::vector<std::uint32_t>& order = result.order;
    order.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) order[i] = i;
    std::vector<std::size_t> runs{0};  // where each run starts, and the end
    for (std::size_t i = 1; i < count; ++i)
        if (keys[i] < keys[i - 1]) runs.push_back(i);
    runs.push_back(count);
    if (runs.size() <= 2) return result;
    std::vector<std::uint32_t> later(count, 0);
    std::vector<std::uint32_t> merged(count);
    std::vector<std::size_t> mergedRuns;
    while (runs.size() > 2) {
        mergedRuns.assign(1, 0);
        for (std::size_t r = 0; r + 1 < runs.size(); r += 2) {
            const std::size_t start = runs[r];
            const std::size_t middle = runs[r + 1];
            const std::size_t end = r + 2 < runs.size() ? runs[r + 2] : middle;
            std::size_t left = start;
            std::size_t right = middle;
            std::size_t out = start;
            while (left < middle && right < end) {
                if (keys[order[right]] < keys[order[left]]) {
                    later[order[right]] += static_cast<std::uint32_t>(middle - left);
                    merged[out++] = order[right++];
                } else {
                    merged[out++] = order[left++];
                }
            }
            while (left < middle) merged[out++] = order[left++];
            while (right < end) merged[out++] = order[right++];
            mergedRuns.push_back(end);
        }
        order.swap(merged);
        runs.swap(mergedRuns);
    }
    result.largestLater = *std::max_element(later.begin(), later.end());
    return result;
}

int passesFor(std::size_t largestLater) { return static_cast<int>(largestLater / 2 + 1); }

}  // namespace

int sortPassCount(const std::vector<double>& keys) {
    return passesFor(orderByDate(keys).largestLater);
}

DateSorted sortByDate(std::string_view bytes) {
    std::vector<std::string_view> lines = linesOf(bytes);
    std::vector<double> keys;
    keys.reserve(lines.size());
    std::size_t size = 0;
    for (std::string_view& line : lines) {
        line = line.substr(0, recordLineWidth);
        keys.push_back(dateOrderKey(line));
        size += line.size() + 2;
    }
    // Most changes leave the lines in date order: then nothing moves and one pass is shown.
    const DateOrder order = orderByDate(keys);
    DateSorted sorted;
    sorted.passes = passesFor(order.largestLater);
    sorted.bytes.resize(size);
    char* out = sorted.bytes.data();
    for (const std::uint32_t i : order.order) {
        std::memcpy(out, lines[i].data(), lines[i].size());
        out += lines[i].size();
        *out++ = '\r';
        *out++ = '\n';
    }
    return sorted;
}

}  // namespace zorbelix
