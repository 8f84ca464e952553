#include "storage/date_sort.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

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

int sortPassCount(const std::vector<double>& keys) {
    // For each line, the earlier lines with a later date: the lines seen so far minus those
    // with a date up to its own, counted in a Fenwick tree over the ranks of the dates.
    std::vector<double> ranks(keys);
    std::sort(ranks.begin(), ranks.end());
    ranks.erase(std::unique(ranks.begin(), ranks.end()), ranks.end());
    std::vector<int> tree(ranks.size() + 1, 0);
    std::size_t largest = 0;
    for (std::size_t seen = 0; seen < keys.size(); ++seen) {
        const auto rank = static_cast<std::size_t>(
            std::upper_bound(ranks.begin(), ranks.end(), keys[seen]) - ranks.begin());
        std::size_t notLater = 0;
        for (std::size_t i = rank; i > 0; i &= i - 1) notLater += static_cast<std::size_t>(tree[i]);
        largest = std::max(largest, seen - notLater);
        for (std::size_t i = rank; i < tree.size(); i += i & (~i + 1)) ++tree[i];
    }
    return static_cast<int>(largest / 2 + 1);
}

DateSorted sortByDate(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::vector<double> keys;
    lines.reserve(bytes.size() / (recordLineWidth + 2) + 1);
    keys.reserve(lines.capacity());
    BytesLineSource input(bytes);
    std::size_t size = 0;
    while (!input.atEnd()) {
        const std::string_view line = input.readLine().substr(0, recordLineWidth);
        lines.push_back(line);
        keys.push_back(dateOrderKey(line));
        size += line.size() + 2;
    }
    // Most changes leave the lines in date order: then nothing moves and one pass is shown.
    const bool inOrder = std::is_sorted(keys.begin(), keys.end());
    DateSorted sorted;
    sorted.passes = inOrder ? 1 : sortPassCount(keys);
    std::vector<std::uint32_t> order(lines.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    if (!inOrder)
        std::stable_sort(order.begin(), order.end(),
                         [&keys](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    sorted.bytes.reserve(size);
    for (const std::uint32_t i : order) sorted.bytes.append(lines[i]).append("\r\n");
    return sorted;
}

}  // namespace zorbelix
