/*
 * Applies the one-character asciiUpper byte by byte, both to build an upper-cased copy and to
 * compare two texts without regard to case.
 */
#include "platform/ascii_case.h"

#include <algorithm>

namespace zorbelix {

std::string asciiUpper(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](char c) { return asciiUpper(c); });
    return result;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return asciiUpper(x) == asciiUpper(y); });
}

}  // namespace zorbelix
