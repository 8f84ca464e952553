/*
 * Gives each history line a number that sorts by its date: the year comes from characters 7-8,
 * with 69-99 read as 19xx and 00-68 as 20xx, then the month from characters 1-2 and the day from
 * 4-5.
 */
#include "exchange/date_order.h"

#include <algorithm>

#include "storage/field_number.h"

namespace zorbelix {

namespace {

// Characters `first` and `first + 1` (from 1) of the line; empty when the line is shorter.
std::string_view datePart(std::string_view line, std::size_t first) {
    if (first - 1 >= line.size()) return {};
    return line.substr(first - 1, 2);
}

}  // namespace

// 24 gives 2024, 68 gives 2068 and 69 gives 1969; dateOrderKey uses the same pivot.
int fourDigitYear(int twoDigitYear) { return twoDigitYear + (twoDigitYear < 69 ? 2000 : 1900); }

double dateOrderKey(std::string_view line) {
    const std::string_view yearText = datePart(line, 7);
    const bool dated =
        std::any_of(yearText.begin(), yearText.end(), [](char c) { return c >= '0' && c <= '9'; });
    double year = 0;
    if (dated) {
        const double twoDigits = readFieldNumber(yearText);
        year = twoDigits + (twoDigits < 69 ? 2000 : 1900);
    }
    // The key is year*10000 + month*100 + day, so the month and the day each take two decimal
    // places below the year.
    return year * 10000 + readFieldNumber(datePart(line, 1)) * 100 +
           readFieldNumber(datePart(line, 4));
}

}  // namespace zorbelix
