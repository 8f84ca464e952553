/*
 * Picks five periods spread over the window, sets their labels 15.1 columns apart and formats each
 * date as day, month name and two-digit year.
 */
#include "chart/date_labels.h"

#include "chart/chart_text.h"
#include "platform/number_text.h"

namespace zorbelix {

namespace {

// Kept the same five characters wide as the month names.
constexpr std::string_view unknownMonthName = " ??? ";

}  // namespace

std::array<int, 5> dateLabelOffsets(int periods) {
    const float quarter = static_cast<float>(periods) * 0.25f;
    std::array<int, 5> offsets{};
    for (int k = 1; k <= 5; ++k) {
        // Truncation goes toward zero, so k = 1 gives truncate(-0.5) = 0. A single period gives
        // quarter 0.25 and every offset 0. The last offset is truncate(n - 0.5) = n - 1, so every
        // offset indexes the window.
        offsets[k - 1] = truncateToInteger(static_cast<float>(k - 1) * quarter - 0.5f);
    }
    return offsets;
}

int dateLabelColumn(const ChartLayout& layout, int k) {
    // Label 5 in the series layout: round(5 + 4 x 15.1) = round(65.4) = 65.
    return roundToInteger(static_cast<float>(layout.firstDateLabelColumn) +
                          static_cast<float>(k - 1) * 15.1f);
}

std::string dateLabelText(int month, int day, int year) {
    // A negative month is rejected here too, so the index into monthNames never goes below 0.
    const bool knownMonth = month >= 0 && month < static_cast<int>(monthNames.size());
    const std::string_view monthName = knownMonth ? monthNames[month] : unknownMonthName;
    // Two digits of the year always: 2000-2009 read "00" to "09", not " 0" to " 9".
    const std::string yearText = year >= 0 && year <= 99
                                     ? std::string{char('0' + year / 10), char('0' + year % 10)}
                                     : maskText("##", year);
    return maskText("##", day) + std::string(monthName) + yearText;
}

void drawDateLabels(Screen& screen, const ChartLayout& layout, const PeriodDates& dates) {
    const std::size_t periods = dates.size();
    if (periods == 0) return;
    const std::array<int, 5> offsets = dateLabelOffsets(static_cast<int>(periods));
    for (int k = 1; k <= 5; ++k) {
        // Offsets lie within 0 .. periods - 1, so j indexes all three date columns.
        const auto j = static_cast<std::size_t>(offsets[k - 1]);
        writeChartText(screen, layout.dateLabelRow, dateLabelColumn(layout, k),
                       dateLabelText(dates.month[j], dates.day[j], dates.year[j]));
    }
}

}  // namespace zorbelix
