#pragma once
// Reading the number in a field of a history line: readNumber's rule, with a shortcut
// for the plain decimals that fill real files ("12.25", "-3", "1200    ").

#include <string_view>

namespace zorbelix {

// Exactly readNumber(text) (platform/number_text.h) for every text. Texts of blanks, an
// optional sign, digits with at most one point, and trailing blanks, up to 15 digits,
// are read without going through the general reader.
double readFieldNumber(std::string_view text);

}  // namespace zorbelix
