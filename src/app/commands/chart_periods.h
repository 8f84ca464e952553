#pragma once
// The periods of the chart command's --every, --from and --to: the whole history file (not
// only the newest 1301 lines the program holds), the lines between two dates, and a week's
// or a month's lines made one period.
//
// A period of several lines has the date of its last line, the highest high, the lowest
// low, the last close, the summed volume and the change from the close before it (for the
// first period, the first line's close less its change: the close before that line).
// Weeks run Monday to Sunday; months are calendar months. Lines without a date (a new
// file's placeholder, "__/__/__") are left out.
//
//   --every week over Mon 1/3/00 .. Fri 1/14/00  -> two periods, dated 1/7/00 and 1/14/00

#include <optional>
#include <string_view>
#include <vector>

#include "storage/stock_table.h"

namespace zorbelix {

enum class PeriodLength { Day, Week, Month };

struct PeriodChoice {
    PeriodLength every = PeriodLength::Day;
    std::optional<long> from;  // YYYYMMDD, the first date taken
    std::optional<long> to;    // YYYYMMDD, the last date taken
};

// "week" or "month"; nullopt for anything else.
std::optional<PeriodLength> periodLengthNamed(std::string_view name);
// A date as YYYY-MM-DD (a calendar date of 1969-2068) as YYYYMMDD; nullopt otherwise.
std::optional<long> periodDate(std::string_view text);

// The periods of the history file's bytes, oldest first.
std::vector<StockRecord> historyPeriods(std::string_view historyBytes, const PeriodChoice& choice);

// The newest 1301 of them into `table`, as a load leaves a table.
void storePeriods(const std::vector<StockRecord>& periods, StockTable& table);

}  // namespace zorbelix
