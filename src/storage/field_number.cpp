/*
 * Opens a field's number by a fast path for plain decimals: blanks, one optional sign, digits with
 * at most one point, then only blanks. Any text that leaves this shape at any step is handed whole
 * to readNumber, which rereads it from the start.
 */
#include "storage/field_number.h"

#include <array>
#include <cstdint>

#include "platform/number_text.h"

namespace zorbelix {

namespace {

// Powers of ten that a double holds exactly.
constexpr std::array<double, 16> exactPowersOfTen = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
// With 15 digits the value stays below 2^53, so the conversion to double is exact. The count of
// decimals also stays within exactPowersOfTen.
constexpr int mostDigits = 15;

}  // namespace

double readFieldNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    std::uint64_t digits = 0;
    int digitCount = 0;
    int decimals = 0;
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            // The sixteenth digit gives up the shortcut, even part-way through the text.
            if (++digitCount > mostDigits) return readNumber(text);
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            if (seenPoint) ++decimals;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    // Only blanks may follow the number: "12.5x", "1 2" and "1.2.3" all go to readNumber.
    for (std::size_t j = i; j < text.size(); ++j) {
        if (text[j] != ' ') return readNumber(text);
    }
    // Texts with no digit at all ("", "   ", "-", ".") are left to readNumber.
    if (digitCount == 0) return readNumber(text);
    // Both operands are exact, so the one division rounds correctly, as a decimal reader does.
    const double magnitude = static_cast<double>(digits) / exactPowersOfTen[decimals];
    // Example: "-12.25 " gives digits 1225 and decimals 2, so 1225 / 100 = 12.25, which is then
    // negated.
    return negative ? -magnitude : magnitude;
}

}  // namespace zorbelix
