#include "chart/date_labels.h"

#include "app/program.h"
#include "chart/chart_text.h"
#include "platform/number_text.h"

namespace zorbelix {

namespace {

constexpr std::string_view unknownMonthName = " ??? ";

}  // namespace

std::array<int, 5> dateLabelOffsets(int periods) {
    const float quarter = static_cast<float>(periods) * 0.25f;
    std::array<int, 5> offsets{};
    for (int k = 1; k <= 5; ++k) {
        offsets[k - 1] = truncateToInteger(static_cast<float>(k - 1) * quarter - 0.5f);
    }
    return offsets;
}

int dateLabelColumn(const ChartLayout& layout, int k) {
    return roundToInteger(static_cast<float>(layout.firstDateLabelColumn) +
                          static_cast<float>(k - 1) * 15.1f);
}

std::string dateLabelText(int month, int day, int year) {
    const bool knownMonth = month >= 0 && month < static_cast<int>(monthNames.size());
    const std::string_view monthName = knownMonth ? monthNames[month] : unknownMonthName;
    return maskText("##", day) + std::string(monthName) + maskText("##", year);
}

void drawDateLabels(Program& program) {
    const int periods = program.settings.periodsToPlot;
    if (periods < 1 || periods > slotCount) return;
    const ChartLayout& layout = program.chart.layout;
    const StockTable& table = program.table;
    const int firstSlot = lastSlot + 1 - periods;
    const std::array<int, 5> offsets = dateLabelOffsets(periods);
    for (int k = 1; k <= 5; ++k) {
        const int slot = firstSlot + offsets[k - 1];
        writeChartText(program.machine.screen, layout.dateLabelRow, dateLabelColumn(layout, k),
                       dateLabelText(table.month[slot], table.day[slot], table.year[slot]));
    }
}

}  // namespace zorbelix
