#pragma once
// The history of the file in use, in memory: eight parallel arrays over slots 0 to
// lastSlot, right-aligned. After a load of n records they sit in slots lastSlot - n + 1
// to lastSlot in file order (record k, from 1, in slot lastSlot - n + k), so the newest
// record is always in lastSlot. Below the records the five value arrays hold 0; the three
// date arrays keep whatever earlier loads left there and mean nothing.
//
// Allocated once for the whole run; loading writes into it and allocates nothing.

#include <array>
#include <cstdint>

namespace zorbelix {

constexpr std::int16_t lastSlot = 1300;
constexpr int slotCount = lastSlot + 1;  // capacity: 1301 records

struct StockRecord {
    std::int16_t month = 0;
    std::int16_t day = 0;
    std::int16_t year = 0;  // two digits: 84 for 1984
    float volume = 0;       // in hundreds
    float high = 0;
    float low = 0;
    float last = 0;  // closing price
    float change = 0;

    bool operator==(const StockRecord&) const = default;
};

struct StockTable {
    std::array<std::int16_t, slotCount> month{};
    std::array<std::int16_t, slotCount> day{};
    std::array<std::int16_t, slotCount> year{};
    std::array<float, slotCount> volume{};
    std::array<float, slotCount> high{};
    std::array<float, slotCount> low{};
    std::array<float, slotCount> last{};
    std::array<float, slotCount> change{};
    std::int16_t recordCount = 0;
    // Lines at the start of the history file that the last load left out because the
    // file has more than 1301 lines (0 otherwise): file line k holds record
    // k - linesNotHeld.
    long linesNotHeld = 0;

    StockRecord record(int slot) const {
        return {month[slot], day[slot], year[slot], volume[slot],
                high[slot],  low[slot], last[slot], change[slot]};
    }
    void store(int slot, const StockRecord& r) {
        month[slot] = r.month;
        day[slot] = r.day;
        year[slot] = r.year;
        volume[slot] = r.volume;
        high[slot] = r.high;
        low[slot] = r.low;
        last[slot] = r.last;
        change[slot] = r.change;
    }
    // The slot of record number k (1 for the first line of the file).
    int slotOfRecord(int k) const { return lastSlot - recordCount + k; }

    bool operator==(const StockTable&) const = default;
};

}  // namespace zorbelix
