#pragma once
// Dates in the order of a history. History lines hold two-digit years; wherever dates are
// compared, 69-99 mean 1969-1999 and 00-68 mean 2000-2068 (the POSIX rule), so a history
// that crosses 2000 stays in order.
//
//   dateOrderKey("12/31/99 ...") -> 19991231     dateOrderKey("01/01/00 ...") -> 20000101
//   dateOrderKey("__/__/__ ...") -> 0            dateOrderKey("")             -> 0

#include <string_view>

namespace zorbelix {

// The years a history line can hold.
inline constexpr int earliestHistoryYear = 1969;
inline constexpr int latestHistoryYear = 2068;

// 69 -> 1969, 99 -> 1999, 0 -> 2000, 68 -> 2068.
int fourDigitYear(int twoDigitYear);

// year * 10000 + month * 100 + day, where month, day and the two-digit year are the
// numbers read (readNumber, no rounding) from characters 1-2, 4-5 and 7-8 of the line,
// and the year becomes four digits by the rule above. When characters 7-8 hold no digit
// the line has no date and its year counts as 0: the placeholder of a new file (blanks)
// and "__/__/__" have key 0 and sort before every dated line. Ordering lines by this key
// with a stable sort keeps lines of equal dates in their order.
double dateOrderKey(std::string_view line);

}  // namespace zorbelix
