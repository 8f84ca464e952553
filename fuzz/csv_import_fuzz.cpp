// The CSV path, the most exposed input, on any bytes: reading them as a CSV of prices,
// merging the rows into a history, exporting that history and importing the export never
// crash; the export imported again gives back the same history lines, byte for byte; the
// same rows imported again into the history they made change nothing. The bytes are also
// exported as a history file of their own.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "exchange/bad_input.h"
#include "exchange/history_export.h"
#include "exchange/history_merge.h"
#include "exchange/price_csv.h"

using namespace zorbelix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    exportHistoryCsv(bytes);

    PriceCsv prices;
    try {
        prices = readPriceCsv(bytes, BadRows::Skip);
    } catch (const BadInput&) {
        return 0;  // not a CSV of prices at all
    }
    const PriceCsv again = prices;
    const MergedHistory history = mergeHistory("", std::move(prices.lines), BadRows::Skip);

    // The same rows into the history they made: nothing changes.
    const MergedHistory twice = mergeHistory(history.content, again.lines, BadRows::Skip);
    if (twice.content != history.content) std::abort();

    // The round trip: every line import writes is exported as it is, and comes back.
    const HistoryCsv csv = exportHistoryCsv(history.content);
    if (!csv.notes.empty()) std::abort();
    PriceCsv back;
    try {
        back = readPriceCsv(csv.text, BadRows::Refuse);
    } catch (const BadInput&) {
        std::abort();
    }
    if (mergeHistory("", std::move(back.lines), BadRows::Refuse).content != history.content)
        std::abort();
    return 0;
}
