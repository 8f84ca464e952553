#include "storage/date_order.h"

#include "storage/record_line.h"

namespace zorbelix {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether characters 7-8 (the year) hold a digit: a line without one has no date.
bool holdsAYear(std::string_view line) {
    return (line.size() >= 7 && isDigit(line[6])) || (line.size() >= 8 && isDigit(line[7]));
}

}  // namespace

int fourDigitYear(int twoDigitYear) { return twoDigitYear + (twoDigitYear < 69 ? 2000 : 1900); }

double dateOrderKey(std::string_view line) {
    double year = 0;
    if (holdsAYear(line)) {
        const double twoDigits = datePart(line, 7);
        year = twoDigits + (twoDigits < 69 ? 2000 : 1900);
    }
    return year * 10000 + datePart(line, 1) * 100 + datePart(line, 4);
}

}  // namespace zorbelix
