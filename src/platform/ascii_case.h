#pragma once
// Case without regard to the locale: only the 26 ASCII letters have a case. File and
// program names are matched this way, so that "xyz.stk" finds "XYZ.STK" and no byte of
// code page 437 above 127 is ever changed.
//
//   asciiUpper("ab1z") == "AB1Z";  sameIgnoringCase("Xyz.Stk", "XYZ.STK") == true

#include <string>
#include <string_view>

namespace zorbelix {

constexpr char asciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string asciiUpper(std::string_view text);

// Same length, and the same bytes once both are upper-cased by asciiUpper.
bool sameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace zorbelix
