#include "maintenance/field_check.h"

#include "platform/number_text.h"

namespace zorbelix {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A month or day of one or two digits, a single digit beside a blank: its value, or -1.
int oneOrTwoDigits(std::string_view piece) {
    if (isDigit(piece[0]) && isDigit(piece[1])) return (piece[0] - '0') * 10 + (piece[1] - '0');
    if (isDigit(piece[0]) && piece[1] == ' ') return piece[0] - '0';
    if (piece[0] == ' ' && isDigit(piece[1])) return piece[1] - '0';
    return -1;
}

bool isSeparator(char c) { return c == '/' || c == '-' || c == '.'; }

int daysInMonth(int month, int year) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && year % 4 == 0) return 29;
    return days[month - 1];
}

}  // namespace

bool isFormDate(std::string_view text) {
    // Blanks after the eighth character are nothing the form keeps; anything else there
    // would be cut off and leave a different date ("01/05/1984" would be 01/05/19).
    if (text.size() > 8 && text.find_first_not_of(' ', 8) == std::string_view::npos)
        text = text.substr(0, 8);
    if (text.size() != 8 || !isSeparator(text[2]) || !isSeparator(text[5])) return false;
    if (!isDigit(text[6]) || !isDigit(text[7])) return false;
    const int month = oneOrTwoDigits(text.substr(0, 2));
    const int day = oneOrTwoDigits(text.substr(3, 2));
    const int year = (text[6] - '0') * 10 + (text[7] - '0');
    return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(month, year);
}

std::optional<std::string_view> fieldRefusal(int index, std::string_view typed) {
    if (index == 0) return isFormDate(typed) ? std::nullopt : std::optional(notADate);
    return isWholeNumberText(typed.substr(0, 8)) ? std::nullopt : std::optional(notANumber);
}

}  // namespace zorbelix
