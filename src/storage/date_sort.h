#pragma once
// Putting the lines of the history file in date order. The classic sort is a bubble sort
// of passes of two sweeps whose pass numbers the user watches; the order and the pass
// count it gives are computed here in O(n log n) (sortByDate), and sortSweep stays as the
// rule they are checked against. The sort only reports each pass; the caller shows it. The history
// file itself is sorted by sortStockFile (storage/history_change.h).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/line_stream.h"

namespace zorbelix {

// One sweep from `input` to `output`, holding two lines (each cut to its first 63
// characters): every neighbouring pair in the wrong order of dateOrderKey
// (storage/date_order.h: 01/01/00 after 12/31/99, undated lines first) is exchanged as
// the larger key is carried towards the end; equal keys are never exchanged (stable).
// Writes as many lines as it reads. Returns whether any exchange took place.
bool sortSweep(LineSource& input, LineSink& output);

// Told the number of each pass as it ends: 1, 2, 3, ...
using SortPassReport = std::function<void(int pass)>;

// The passes of two sweeps (sortSweep) that sorting `keys` in this order takes: the sweeps
// stop after the first pass whose second sweep exchanges nothing. A sweep moves every line
// that has earlier lines with a later date one place towards the front, so a pass takes
// two places off the largest such count: the passes are that count halved, rounded down,
// plus one. Computed without sweeping, in O(n log n), and in O(n) for a file whose lines
// are in order but for a few (the runs already in order are merged).
//   keys 5 4 3 2 1: the last line has 4 later dates before it, so 4 / 2 + 1 = 3 passes
int sortPassCount(const std::vector<double>& keys);

// What the sweeps leave, got by a stable sort: the lines of `bytes` (read by the rules of
// platform/text_file.h) in date order, equal dates in their order, each cut to its first
// 63 characters and ended with CR LF; and the passes the sweeps would take.
struct DateSorted {
    std::string bytes;
    int passes = 1;
};
DateSorted sortByDate(std::string_view bytes);

}  // namespace zorbelix
