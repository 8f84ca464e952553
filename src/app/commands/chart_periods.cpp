/*
 * Turns a history file's bytes into chart periods and stores them as a load would. historyPeriods
 * splits lines at CR, LF or CRLF and keeps dated lines between from and to. For days it passes
 * each line through as is; otherwise it merges consecutive lines that share a period key. The
 * month key is YYYYMM; the week key is the day count of the line's Monday. storePeriods puts the
 * newest periods into a StockTable and counts the rest as not held. periodLengthNamed and
 * periodDate parse the option texts that make up a PeriodChoice.
 */
#include "app/commands/chart_periods.h"

#include <algorithm>
#include <chrono>

#include "storage/date_order.h"
#include "storage/record_line.h"

namespace zorbelix {

namespace {

std::chrono::year_month_day calendarDate(long key) {
    // A YYYYMMDD key split into its parts: 20000107 becomes year 2000, month 1, day 7.
    return {std::chrono::year(static_cast<int>(key / 10000)),
            std::chrono::month(static_cast<unsigned>(key / 100 % 100)),
            std::chrono::day(static_cast<unsigned>(key % 100))};
}

// The period a line of date `key` belongs to: the date itself, its week's Monday, or its
// month.
long periodOf(long key, PeriodLength every) {
    switch (every) {
        case PeriodLength::Day:
            return key;
        case PeriodLength::Month:
            return key / 100;
        case PeriodLength::Week: {
            const std::chrono::year_month_day date = calendarDate(key);
            // A key like 20001307 is no date; as its own period it merges only with lines carrying
            // the same key.
            if (!date.ok()) return key;  // not a calendar date: a period of its own
            const std::chrono::sys_days days(date);
            const std::chrono::weekday weekday(days);
            // Weekday subtraction wraps to 0-6 days since Monday; Friday 2000-01-07 is 4 past
            // Monday, so it maps to 2000-01-03, and a Sunday (6 past) joins the Monday before it.
            return static_cast<long>(
                (days - (weekday - std::chrono::Monday)).time_since_epoch().count());
        }
    }
    return key;
}

}  // namespace

std::optional<PeriodLength> periodLengthNamed(std::string_view name) {
    if (name == "week") return PeriodLength::Week;
    if (name == "month") return PeriodLength::Month;
    return std::nullopt;
}

std::optional<long> periodDate(std::string_view text) {
    // Only the exact shape YYYY-MM-DD passes; "2000-1-7" fails on length.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    long key = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 4 || i == 7) continue;
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        // The digits are joined with the dashes skipped: "2000-01-07" gives 20000107.
        key = key * 10 + (text[i] - '0');
    }
    const int year = static_cast<int>(key / 10000);
    // A well-formed but impossible date such as "2000-02-30", or a year outside the history's
    // range, is refused.
    if (!calendarDate(key).ok() || year < earliestHistoryYear || year > latestHistoryYear)
        return std::nullopt;
    return key;
}

std::vector<StockRecord> historyPeriods(std::string_view bytes, const PeriodChoice& choice) {
    std::vector<StockRecord> periods;
    long currentPeriod = -1;
    float closeBefore = 0;
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view line = bytes.substr(start, end - start);
        // A CRLF pair is skipped as one line ending, a lone CR or LF as one; at the end `start`
        // passes the size and the loop stops.
        start = end + (bytes.substr(end, 2) == "\r\n" ? 2 : 1);
        const auto key = static_cast<long>(dateOrderKey(line));
        // A key of 0 marks a line without a date, which is never charted.
        if (key == 0) continue;  // no date
        // Both bounds are inclusive.
        if ((choice.from && key < *choice.from) || (choice.to && key > *choice.to)) continue;
        const StockRecord record = parseRecordLine(line);
        if (choice.every == PeriodLength::Day) {  // every line as it is
            periods.push_back(record);
            continue;
        }
        const long period = periodOf(key, choice.every);
        if (periods.empty() || period != currentPeriod) {
            // The first period counts from its first line's close less that line's change: last
            // 12.25 and change 0.25 give 12.0. Later periods count from the previous period's
            // close.
            closeBefore = periods.empty() ? record.last - record.change : periods.back().last;
            currentPeriod = period;
            periods.push_back(record);
            periods.back().change = record.last - closeBefore;
            continue;
        }
        StockRecord& merged = periods.back();
        // The merged period takes the newest line's date and close, the extreme high and low, and
        // the summed volume.
        merged.month = record.month;
        merged.day = record.day;
        merged.year = record.year;
        merged.high = std::max(merged.high, record.high);
        merged.low = std::min(merged.low, record.low);
        merged.last = record.last;
        merged.volume += record.volume;
        // Change is recomputed on each merge, so it always runs from the close before the period
        // to the latest close.
        merged.change = record.last - closeBefore;
    }
    return periods;
}

void storePeriods(const std::vector<StockRecord>& periods, StockTable& table) {
    // The table is reset first so no records from an earlier content remain.
    table = StockTable{};
    const std::size_t kept = std::min<std::size_t>(periods.size(), slotCount);
    table.recordCount = static_cast<std::int16_t>(kept);
    table.linesNotHeld = static_cast<long>(periods.size() - kept);
    // Only the newest slotCount periods are kept; the dropped oldest ones are counted in
    // linesNotHeld.
    const std::size_t first = periods.size() - kept;
    // Record numbers 1 to kept run oldest first, and slotOfRecord places each one.
    for (std::size_t k = 1; k <= kept; ++k)
        table.store(table.slotOfRecord(static_cast<int>(k)), periods[first + k - 1]);
}

}  // namespace zorbelix
