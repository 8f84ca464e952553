/*
 * Finds rows of the chart-kind table by chart kind, by series kind, or by command name ignoring
 * case, scanning in menu order and returning the first match, or null when no command name
 * matches.
 */
#include "analysis/chart_kinds.h"

#include "platform/ascii_case.h"

namespace zorbelix {

const ChartKindRow& chartKindRow(ChartKind kind) {
    for (const ChartKindRow& row : chartKinds())
        if (row.kind == kind) return row;
    return chartKinds().front();  // every kind has its row
}

const ChartKindRow& seriesKindRow(SeriesKind kind) {
    for (const ChartKindRow& row : chartKinds())
        if (row.series == kind) return row;
    return chartKinds().front();  // every series has its row
}

const ChartKindRow* chartKindNamed(std::string_view name) {
    for (const ChartKindRow& row : chartKinds())
        if (sameIgnoringCase(name, row.commandName)) return &row;
    return nullptr;
}

}  // namespace zorbelix
