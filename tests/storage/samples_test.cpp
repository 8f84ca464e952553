// The sample history files that `make run` puts into a new data directory: each one
// loads, is already in date order, and holds believable prices.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "storage/date_sort.h"
#include "storage/line_stream.h"
#include "storage/stock_file.h"
#include "support/test_history.h"

namespace zorbelix {
namespace {

namespace fs = std::filesystem;

// Each .STK sample is copied byte for byte into a fresh TestHistory under the name SAMPLE, so it
// loads the same way a user's file would. The count lets the final check catch an empty or wrong
// samples directory.
TEST(Samples, LoadInDateOrderWithBelievablePrices) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(ZORBELIX_SAMPLES_DIR)) {
        if (entry.path().extension() != ".STK") continue;
        ++files;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();

        testing::TestHistory t;
        t.dir.write("SAMPLE.STK", bytes.str());
        t.useFile("SAMPLE");
        ASSERT_TRUE(loadStockFile(t.disk, t.name(), t.table));
        const StockTable& table = t.table;
        EXPECT_GE(table.recordCount, 60);
        EXPECT_LE(table.recordCount, 300);
        // Records are visited by number, 1 to recordCount, through slotOfRecord, so the checks
        // follow file order wherever the table puts the records. Each change must equal its last
        // price minus the previous record's last price, within 0.001 to allow for float rounding.
        for (int k = 1; k <= table.recordCount; ++k) {
            const StockRecord r = table.record(table.slotOfRecord(k));
            ASSERT_TRUE(r.month >= 1 && r.month <= 12 && r.day >= 1 && r.day <= 31) << k;
            ASSERT_TRUE(r.high >= r.last && r.last >= r.low && r.low > 0) << k;
            ASSERT_GT(r.volume, 0) << k;
            if (k > 1) {
                const float previous = table.last[table.slotOfRecord(k - 1)];
                ASSERT_NEAR(r.change, r.last - previous, 0.001) << k;
            }
        }

        // sortSweep returning false is taken as already in date order, and the swept bytes must
        // also equal the input, so an ordered sample comes through unchanged.
        const std::string content = bytes.str();
        BytesLineSource source(content);
        std::string swept;
        StringLineSink sink(swept);
        EXPECT_FALSE(sortSweep(source, sink)) << "not in date order";
        EXPECT_EQ(swept, content);
    }
    EXPECT_GE(files, 3);
}

}  // namespace
}  // namespace zorbelix
