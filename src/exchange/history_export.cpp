/*
 * Turns history file bytes into CSV text. Each non-blank line is cut into its six fields; the date
 * becomes YYYY-MM-DD and the other fields are parsed as Decimal and written with plainText. The
 * cells are then reordered to the header's column order. A line whose date is not a calendar date
 * is left out, and a field that does not parse becomes an empty cell; each case adds a note
 * carrying the line number.
 */
#include "exchange/history_export.h"

#include <array>
#include <optional>

#include "exchange/bad_input.h"
#include "exchange/calendar_date.h"
#include "exchange/decimal.h"
#include "storage/date_order.h"
#include "storage/line_stream.h"
#include "storage/record_line.h"

namespace zorbelix {

namespace {

constexpr std::string_view header = "Date,High,Low,Close,Volume,Change\n";
// These names are used in notes and are indexed as the fields come out of recordLinePieces: 0
// date, 1 volume, 2 high, 3 low, 4 close, 5 change.
constexpr std::array<std::string_view, 6> fieldNames = {"date", "volume", "high",
                                                        "low",  "close",  "change"};

// Strips spaces only, not tabs.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// True for empty text too, so a blank field and an underscored one both mean no value.
bool holdsNoValue(std::string_view text) {
    return text.find_first_not_of('_') == std::string_view::npos;
}

bool isTwoDigits(std::string_view text) {
    return text.size() == 2 && text[0] >= '0' && text[0] <= '9' && text[1] >= '0' && text[1] <= '9';
}

// The date of a date field: two digits in characters 1-2, 4-5 and 7-8 (the separators are
// not looked at, as the program does not look at them) making a calendar date.
std::optional<CalendarDate> fieldDate(std::string_view date) {
    // The substrings below need at least eight characters.
    if (date.size() < 8) return std::nullopt;
    const std::string_view month = date.substr(0, 2), day = date.substr(3, 2),
                           year = date.substr(6, 2);
    if (!isTwoDigits(month) || !isTwoDigits(day) || !isTwoDigits(year)) return std::nullopt;
    // Two-digit years map as in dateOrderKey, so "01/05/24" gives 2024-01-05; a result that
    // isCalendarDate refuses is no date.
    const CalendarDate result{fourDigitYear((year[0] - '0') * 10 + (year[1] - '0')),
                              (month[0] - '0') * 10 + (month[1] - '0'),
                              (day[0] - '0') * 10 + (day[1] - '0')};
    if (!isCalendarDate(result)) return std::nullopt;
    return result;
}

}  // namespace

HistoryCsv exportHistoryCsv(std::string_view historyBytes) {
    HistoryCsv csv;
    csv.text.reserve(header.size() + historyBytes.size());
    csv.text += header;
    BytesLineSource source(historyBytes);
    // lineNumber counts every line read, blank ones included, so notes point at lines of the
    // history file.
    for (long lineNumber = 1; !source.atEnd(); ++lineNumber) {
        const std::string_view line = source.readLine();
        if (trimmed(line).empty()) continue;
        const FieldTexts pieces = recordLinePieces(line);
        const std::optional<CalendarDate> date = fieldDate(pieces[0]);
        if (!date) {
            csv.notes.push_back(
                {lineNumber,
                 "no calendar date in " + quotedCell(trimmed(pieces[0])) + "; line left out"});
            continue;
        }
        std::array<std::string, 6> cells;
        cells[0] = isoDateText(*date);
        for (int field = 1; field < 6; ++field) {
            const std::string_view text = trimmed(pieces[field]);
            if (holdsNoValue(text)) continue;
            const std::optional<Decimal> value = parseDecimal(text);
            if (!value) {
                csv.notes.push_back({lineNumber, std::string(fieldNames[field]) + " " +
                                                     quotedCell(text) +
                                                     " is not a number; cell left empty"});
                continue;
            }
            // The volume field holds hundreds of shares, so "1235" scaled by 10^2 becomes 123500.
            cells[field] = plainText(field == 1 ? scaled(*value, 2) : *value);
        }
        // The CSV order: Date, High, Low, Close, Volume, Change.
        csv.text.append(cells[0]).append(",").append(cells[2]).append(",").append(cells[3]);
        csv.text.append(",").append(cells[4]).append(",").append(cells[1]).append(",");
        csv.text.append(cells[5]).append("\n");
    }
    return csv;
}

}  // namespace zorbelix
