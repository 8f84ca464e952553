#pragma once
// Helpers of the analysis tests: a table loaded from records, and the last chart as it
// stood when the program waited for the key that ends it.

#include <optional>
#include <vector>

#include "analysis/analysis_settings.h"
#include "support/test_history.h"

namespace zorbelix::testing {

// The test machine with a history in use and the analysis settings: what the analysis
// menu and its charts work on.
struct TestAnalysis : TestHistory {
    AnalysisSettings settings;
};

// Stores `records` right-aligned (the last one in lastSlot) and sets recordCount.
inline void loadRecords(StockTable& table, const std::vector<StockRecord>& records) {
    table = StockTable{};
    const int n = static_cast<int>(records.size());
    for (int k = 0; k < n; ++k) table.store(lastSlot - n + 1 + k, records[k]);
    table.recordCount = static_cast<std::int16_t>(n);
}

// A record with only the prices and the volume that a chart reads.
inline StockRecord prices(float high, float low, float last, float volume, float change = 0) {
    return {1, 1, 84, volume, high, low, last, change};
}

// Keeps a copy of the screen each time a key is read while it shows a chart, so that a
// test can look at the chart after dismissChart has cleared it.
class ChartSnapshots {
  public:
    explicit ChartSnapshots(TestMachine& t) {
        t.keys.onRead([this, &t] {
            if (t.screen.mode() == DisplayMode::Graphics) {
                if (charts_.empty() || t.screen.version() != lastVersion_) {
                    charts_.push_back(t.screen);
                    lastVersion_ = t.screen.version();
                }
            }
        });
    }
    const std::vector<Screen>& charts() const { return charts_; }
    const Screen& last() const { return charts_.back(); }

  private:
    std::vector<Screen> charts_;
    std::uint64_t lastVersion_ = 0;
};

}  // namespace zorbelix::testing
