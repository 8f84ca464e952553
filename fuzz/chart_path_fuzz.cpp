// The whole way from a history file's bytes to every chart: any bytes are loaded as a
// history file, and the six series charts and the composite chart are drawn from it,
// without and with a moving average, over every record and over the newest two.

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "analysis/composite_analysis.h"
#include "analysis/series_analysis.h"
#include "platform/disk.h"
#include "platform/screen.h"
#include "scratch_directory.h"
#include "storage/stock_file.h"

using namespace zorbelix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& directory = fuzzing::scratchDirectory();
    {
        std::ofstream out(directory / "F.STK", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Disk disk(directory);
    const HistoryName file = *HistoryName::make("", "F");
    auto table = std::make_unique<StockTable>();
    if (!loadStockFile(disk, file, *table)) std::abort();
    if (table->recordCount < 2) return 0;

    static constexpr SeriesKind kinds[] = {SeriesKind::Last,   SeriesKind::OnBalanceVolume,
                                           SeriesKind::High,   SeriesKind::HighLowAverage,
                                           SeriesKind::Volume, SeriesKind::Change};
    const std::int16_t average =
        static_cast<std::int16_t>(std::clamp<int>(table->recordCount / 2, 2, 650));
    auto screen = std::make_unique<Screen>();
    auto values = std::make_unique<SeriesValues>();
    for (std::int16_t periods : {table->recordCount, std::int16_t{2}}) {
        for (std::int16_t length : {std::int16_t{1}, average}) {
            const AnalysisSettings settings{periods, length};
            for (SeriesKind kind : kinds) {
                fillSeriesValues(*table, kind, *values);
                drawSeriesWindow(*screen, seriesChartInput(*table, "F", settings, kind, *values),
                                 length);
            }
            drawCompositeAnalysis(*screen, compositeChartInput(*table, "F", settings), length);
        }
    }
    return 0;
}
