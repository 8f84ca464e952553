#pragma once
// The seven charts of the analysis menu, F1-F7, in one table: what `zorbelix chart --kind`
// calls each, its key and label in the menu, the headline that follows the file name in the
// chart's title, the caption of its value axis, the series a single-series chart plots, and
// what --help calls it. The analysis menu, the chart command, --help and the README's list
// of kinds read it (a test holds the README to it).
//
//   chartKindNamed("OBV")->menuKey         -> 2
//   chartKindRow(ChartKind::Midpoint).title -> " TREND OF HIGH-LOW AVERAGE PRICE"

#include <optional>
#include <span>
#include <string_view>

namespace zorbelix {

enum class ChartKind { Close, OnBalanceVolume, High, Midpoint, Volume, Change, Composite };

// The values a single-series chart plots (analysis/series_analysis.h).
enum class SeriesKind { Last, OnBalanceVolume, High, HighLowAverage, Volume, Change };

struct ChartKindRow {
    ChartKind kind;
    std::string_view commandName;      // zorbelix chart --kind
    int menuKey;                       // F1-F7 of the analysis menu
    std::string_view label;            // the menu's label, at most 21 characters
    std::string_view title;            // follows the file name in the chart's title
    std::string_view caption;          // the value axis's caption
    std::optional<SeriesKind> series;  // none: the composite chart
    std::string_view helpName;         // in --help's list of the analysis menu
};

inline constexpr ChartKindRow chartKindTable[] = {
    {ChartKind::Close, "close", 1, "LAST ANALYSIS", " TREND OF LAST(CLOSING) PRICE",
     "CLOSING PRICE", SeriesKind::Last, "last"},
    {ChartKind::OnBalanceVolume, "obv", 2, "ON BALANCE VOLUME", " TREND OF ON BALANCE VOLUME",
     "ON BALANCE VOLUME", SeriesKind::OnBalanceVolume, "on-balance volume"},
    {ChartKind::High, "high", 3, "HIGH ANALYSIS", " TREND OF HIGH PRICE", "HIGH PRICE",
     SeriesKind::High, "high"},
    {ChartKind::Midpoint, "midpoint", 4, "AVG HIGH/LOW ANALYSIS",
     " TREND OF HIGH-LOW AVERAGE PRICE", "HI-LO AVG PRICE", SeriesKind::HighLowAverage,
     "high-low average"},
    {ChartKind::Volume, "volume", 5, "VOLUME ANALYSIS", " TREND OF VOLUME", "VOLUME",
     SeriesKind::Volume, "volume"},
    {ChartKind::Change, "change", 6, "CHANGE ANALYSIS", " TREND OF CHANGE", "CHANGE",
     SeriesKind::Change, "change"},
    {ChartKind::Composite, "composite", 7, "COMPOSITE ANALYSIS", " COMPOSITE ANALYSIS", "PRICE",
     std::nullopt, "composite"},
};

// The menu's keys run from F1 in the table's order, and each label fits its cell.
constexpr bool chartKindTableFitsTheMenu() {
    int key = 0;
    for (const ChartKindRow& row : chartKindTable) {
        if (row.menuKey != ++key || row.label.size() > 21) return false;
    }
    return true;
}
static_assert(chartKindTableFitsTheMenu());

// The rows in the menu's order.
inline constexpr std::span<const ChartKindRow> chartKinds() { return chartKindTable; }

const ChartKindRow& chartKindRow(ChartKind kind);
const ChartKindRow& seriesKindRow(SeriesKind kind);
// The row whose commandName is `name`, ignoring case; null when there is none.
const ChartKindRow* chartKindNamed(std::string_view name);

}  // namespace zorbelix
