/*
 * Reads the date layouts of CSV files into a CalendarDate, checks a date against the calendar, and
 * writes it as a history line's MM/DD/YY or as YYYY-MM-DD. readCsvDate tells the layouts apart by
 * length and separator, and numberParts checks each candidate. Slash dates with the year last go
 * through slashParts, which slashDateFields shares; SlashDates decides only at the end which of
 * the first two numbers is the day.
 */
#include "exchange/calendar_date.h"

#include <array>
#include <cstdio>

#include "storage/date_order.h"

namespace zorbelix {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

struct Part {
    int shortest;
    int longest;
};

// The text split at `separator` into three runs of digits of the given lengths; nullopt
// when any part is not all digits or of another length.
std::optional<std::array<int, 3>> numberParts(std::string_view text, char separator,
                                              const std::array<Part, 3>& lengths) {
    std::array<int, 3> numbers{};
    for (std::size_t part = 0; part < 3; ++part) {
        // The first two parts end at the next separator, and the last part takes everything left.
        // So "1/5/2024/7" fails, because its last part "2024/7" is six characters long.
        const std::size_t end = part < 2 ? text.find(separator) : std::string_view::npos;
        if (part < 2 && end == std::string_view::npos) return std::nullopt;
        const std::string_view digits = text.substr(0, end);
        const int length = static_cast<int>(digits.size());
        if (length < lengths[part].shortest || length > lengths[part].longest) return std::nullopt;
        int number = 0;
        for (char c : digits) {
            if (!isDigit(c)) return std::nullopt;
            number = number * 10 + (c - '0');
        }
        numbers[part] = number;
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return numbers;
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Day or month first, then the year in four digits or two.
std::optional<std::array<int, 3>> slashParts(std::string_view text) {
    // The four-digit year is tried first. "1/5/24" fails it on the length of its last part, is
    // then read by the two-digit pattern, and its year is widened by fourDigitYear.
    if (auto n = numberParts(text, '/', {{{1, 2}, {1, 2}, {4, 4}}})) return n;
    if (auto n = numberParts(text, '/', {{{1, 2}, {1, 2}, {2, 2}}})) {
        (*n)[2] = fourDigitYear((*n)[2]);
        return n;
    }
    return std::nullopt;
}

}  // namespace

std::optional<CalendarDate> readCsvDate(std::string_view text, SlashDates order) {
    text = trimmed(text);
    // YYYY-MM-DD, the layout of most files, read at once.
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        // The eight digits are gathered into one number: "2024-01-05" gives 20240105, which splits
        // into 2024, 1 and 5.
        int number = 0;
        for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
            if (!isDigit(text[i])) return std::nullopt;
            number = number * 10 + (text[i] - '0');
        }
        return CalendarDate{number / 10000, number / 100 % 100, number % 100};
    }
    // Only a run of exactly eight digits is read as YYYYMMDD; six digits with no separator fall
    // through to nullopt.
    if (text.size() == 8 && text.find_first_not_of("0123456789") == std::string_view::npos) {
        int number = 0;
        for (char c : text) number = number * 10 + (c - '0');
        return CalendarDate{number / 10000, number / 100 % 100, number % 100};
    }
    if (text.find('-') != std::string_view::npos) {
        // A time of day after the date is ignored: "2024-01-05 16:00:00", "2024-01-05T16:00Z".
        const std::size_t time = text.find_first_of(" T");
        if (auto n = numberParts(text.substr(0, time), '-', {{{4, 4}, {1, 2}, {1, 2}}}))
            return CalendarDate{(*n)[0], (*n)[1], (*n)[2]};
        return std::nullopt;
    }
    if (text.find('/') != std::string_view::npos) {
        if (auto n = numberParts(text, '/', {{{4, 4}, {1, 2}, {1, 2}}}))
            return CalendarDate{(*n)[0], (*n)[1], (*n)[2]};
        if (auto n = slashParts(text)) {
            // slashParts keeps the parts in written order, year last. DayFirst takes the first as
            // the day, so "13/01/2024" gives {2024, 1, 13}.
            if (order == SlashDates::DayFirst) return CalendarDate{(*n)[2], (*n)[1], (*n)[0]};
            return CalendarDate{(*n)[2], (*n)[0], (*n)[1]};
        }
        return std::nullopt;
    }
    if (text.find('.') != std::string_view::npos) {
        if (auto n = numberParts(text, '.', {{{1, 2}, {1, 2}, {4, 4}}}))
            return CalendarDate{(*n)[2], (*n)[1], (*n)[0]};
    }
    return std::nullopt;
}

std::optional<std::pair<int, int>> slashDateFields(std::string_view text) {
    // The text is trimmed as readCsvDate trims it, and only the year-last layouts are read. The
    // pair is the two numbers in written order, before any choice of day or month.
    if (auto n = slashParts(trimmed(text))) return std::pair{(*n)[0], (*n)[1]};
    return std::nullopt;
}

bool isCalendarDate(const CalendarDate& date) {
    if (date.month < 1 || date.month > 12 || date.day < 1) return false;
    static constexpr int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian rule: 2024 and 2000 are leap years and 1900 is not, so {1900, 2, 29} is refused.
    const bool leap = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
    const int days = monthDays[date.month - 1] + (date.month == 2 && leap ? 1 : 0);
    return date.day <= days;
}

std::string historyDateText(const CalendarDate& date) {
    // Written by hand: this runs once for every row imported.
    std::string text = "00/00/00";
    // % 100 keeps the last two digits of each part: {2024, 1, 5} gives 1, 5 and 24, written
    // "01/05/24".
    const int parts[] = {date.month % 100, date.day % 100, date.year % 100};
    for (int part = 0; part < 3; ++part) {
        const int value = parts[part] < 0 ? -parts[part] : parts[part];
        text[static_cast<std::size_t>(part * 3)] = static_cast<char>('0' + value / 10);
        text[static_cast<std::size_t>(part * 3 + 1)] = static_cast<char>('0' + value % 10);
    }
    return text;
}

std::string isoDateText(const CalendarDate& date) {
    char text[24];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

}  // namespace zorbelix
