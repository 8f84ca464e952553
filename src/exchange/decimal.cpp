/*
 * Does the arithmetic and text conversion behind Decimal. parseDecimal reads text into a
 * digits-and-exponent value, and scaled, rounded and difference work on those digit strings
 * without binary floating point. fieldText, plainFieldText and plainText write values back out.
 * Results pass through normalised, so zero and equal values each have one form. The digit helpers
 * take equal-length strings, most significant digit first, aligned to a common exponent.
 */
#include "exchange/decimal.h"

#include <algorithm>

namespace zorbelix {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Drops leading zeros and moves trailing zeros into the exponent: digits "01200" with exponent -3
// become "12" with exponent -1 (1.2). All zeros, or no digits, give the zero Decimal, which also
// clears a minus sign.
Decimal normalised(Decimal value) {
    const std::size_t first = value.digits.find_first_not_of('0');
    if (first == std::string::npos) return {};
    value.digits.erase(0, first);
    const std::size_t last = value.digits.find_last_not_of('0');
    value.exponent += static_cast<int>(value.digits.size() - 1 - last);
    value.digits.erase(last + 1);
    return value;
}

// Strips spaces and tabs from both ends; text of only blanks becomes empty.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The magnitude's digits padded with zeros down to the place 10^exponent.
std::string digitsDownTo(const Decimal& value, int exponent) {
    // Requires value.exponent >= exponent: digits "125" with exponent 0, written down to -2, give
    // "12500".
    return value.digits + std::string(static_cast<std::size_t>(value.exponent - exponent), '0');
}

// a - b for digit strings of equal length with a >= b.
std::string subtractDigits(const std::string& a, const std::string& b) {
    std::string result(a.size(), '0');
    int borrow = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        int d = (a[i] - '0') - (b[i] - '0') - borrow;
        borrow = d < 0;
        if (d < 0) d += 10;
        result[i] = static_cast<char>('0' + d);
    }
    return result;
}

// a + b for digit strings of equal length.
std::string addDigits(const std::string& a, const std::string& b) {
    std::string result(a.size(), '0');
    int carry = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        const int d = (a[i] - '0') + (b[i] - '0') + carry;
        carry = d / 10;
        result[i] = static_cast<char>('0' + d % 10);
    }
    // A final carry makes the result one digit longer than its inputs: "95" + "05" gives "100".
    return carry ? "1" + result : result;
}

}  // namespace

std::optional<Decimal> parseDecimal(std::string_view text, char comma) {
    text = trimmed(text);
    std::size_t at = 0;
    Decimal value;
    // The sign is read before the digits; "-0" parses but normalises to a zero that is not
    // negative.
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        value.negative = text[at++] == '-';
    bool markSeen = false;
    int fractionDigits = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (isDigit(c)) {
            value.digits += c;
            if (markSeen) ++fractionDigits;
        } else if ((c == '.' || c == comma) && !markSeen) {
            markSeen = true;
        } else {
            break;
        }
    }
    // A lone mark or a lone sign has no digit and is no number.
    if (value.digits.empty()) return std::nullopt;
    int exponent = 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool negativeExponent = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            negativeExponent = text[at++] == '-';
        const std::size_t start = at;
        // Reads up to five digits, so that a fifth one is seen and refused; leading zeros count
        // toward the four allowed.
        while (at < text.size() && isDigit(text[at]) && at - start < 5) {
            exponent = exponent * 10 + (text[at++] - '0');
        }
        if (at == start || at - start > 4) return std::nullopt;
        if (negativeExponent) exponent = -exponent;
    }
    if (at != text.size()) return std::nullopt;
    // "12.50" gives digits "1250", two fraction digits and exponent -2; normalised makes that
    // "125" with exponent -1.
    value.exponent = exponent - fractionDigits;
    return normalised(std::move(value));
}

Decimal scaled(Decimal value, int power) {
    // Zero keeps exponent 0 so that it stays normalised.
    if (!value.isZero()) value.exponent += power;
    return value;
}

Decimal rounded(const Decimal& value, int fractionDigits) {
    if (value.exponent >= -fractionDigits) return value;
    // dropped counts the digits below the kept place and kept those above it. For 123.456789
    // (digits "123456789", exponent -6) at 4 places, 2 are dropped and 7 kept; the first dropped
    // digit, 8, rounds "1234567" up to 123.4568.
    const long dropped = static_cast<long>(-fractionDigits) - value.exponent;
    const long kept = static_cast<long>(value.digits.size()) - dropped;
    // The first digit lies two or more places below the last kept one, so the value is under half
    // of that place and rounds to zero.
    if (kept < 0) return {};
    Decimal result{value.negative, value.digits.substr(0, static_cast<std::size_t>(kept)),
                   -fractionDigits};
    // Because digits are normalised, the first dropped digit alone decides: 5 or more means at
    // least a half.
    if (value.digits[static_cast<std::size_t>(kept)] >= '5') {
        // Halves away from zero: the magnitude goes up by one in the last kept place.
        std::string one(result.digits.size(), '0');
        // Nothing was kept: 0.05 at 1 place becomes 0 plus 1 in the last place, which is 0.1.
        if (one.empty()) {
            result.digits = "0";
            one = "1";
        } else {
            one.back() = '1';
        }
        result.digits = addDigits(result.digits, one);
    }
    return normalised(std::move(result));
}

Decimal difference(const Decimal& a, const Decimal& b) {
    // A zero operand skips the alignment; with a zero, the result is -b.
    if (b.isZero()) return a;
    Decimal negatedB = b;
    negatedB.negative = !b.negative;
    if (a.isZero()) return negatedB;
    // Both magnitudes are written down to the smaller exponent and padded on the left to one
    // width, so plain string comparison orders them.
    const int exponent = std::min(a.exponent, b.exponent);
    std::string x = digitsDownTo(a, exponent);
    std::string y = digitsDownTo(b, exponent);
    const std::size_t width = std::max(x.size(), y.size());
    x.insert(0, width - x.size(), '0');
    y.insert(0, width - y.size(), '0');
    Decimal result;
    result.exponent = exponent;
    if (a.negative != b.negative) {
        // a - b with opposite signs: the magnitudes add, a's sign stays.
        result.negative = a.negative;
        result.digits = addDigits(x, y);
    } else if (x >= y) {
        result.negative = a.negative;
        result.digits = subtractDigits(x, y);
    } else {
        result.negative = !a.negative;
        result.digits = subtractDigits(y, x);
    }
    // Equal values leave all zeros, which normalised turns into a zero that is not negative.
    return normalised(std::move(result));
}

std::optional<std::string> fieldText(const Decimal& value, int width) {
    if (value.isZero()) return "0";
    // room is what the digits and the point may use once a minus sign is counted; wholeDigits is 0
    // for values below 1.
    const int room = width - (value.negative ? 1 : 0);
    const int wholeDigits = std::max(0, static_cast<int>(value.digits.size()) + value.exponent);
    if (wholeDigits > room) return std::nullopt;
    // The point and at least one digit after it must fit for any fraction to be kept.
    const int fractionDigits = std::max(0, room - wholeDigits - 1);
    // For 123.456789 in 8 characters, 3 whole digits leave 4 places after the point, giving
    // 123.4568; 0.5 gets 7 places.
    const Decimal shown = rounded(value, fractionDigits);
    // A value too small for the last place, such as 0.000000001 in 8 characters, would show as 0
    // and is refused.
    if (shown.isZero()) return std::nullopt;
    std::string text = plainText(shown);
    const std::size_t zero = shown.negative ? 1 : 0;
    // Drops the zero that plainText puts before the point, after any minus sign: "-0.25" becomes
    // "-.25".
    if (text.compare(zero, 2, "0.") == 0) text.erase(zero, 1);
    if (static_cast<int>(text.size()) > width) return std::nullopt;  // 99999999.7 -> 100000000
    return text;
}

std::optional<std::string> plainFieldText(std::string_view number, char mark, bool negative,
                                          int width) {
    // Splits at the first mark only; a second mark lands in the fraction and fails the digit
    // check.
    const std::size_t markAt = number.find(mark);
    std::string_view whole = number.substr(0, markAt);
    std::string_view fraction =
        markAt == std::string_view::npos ? std::string_view() : number.substr(markAt + 1);
    // A lone mark, or empty text, holds no digit and is not a number.
    if (whole.empty() && fraction.empty()) return std::nullopt;
    for (std::string_view part : {whole, fraction})
        for (char c : part)
            if (!isDigit(c)) return std::nullopt;
    while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
    // Any all-zero text gives "0" with no sign, whatever `negative` says.
    if (whole.empty() && fraction.empty()) return "0";
    // For "020.3700", "20" and "37" are kept and the length is 5; the point is counted only when a
    // fraction remains.
    const std::size_t length =
        (negative ? 1 : 0) + whole.size() + (fraction.empty() ? 0 : 1 + fraction.size());
    if (length > static_cast<std::size_t>(width)) return std::nullopt;
    std::string text;
    text.reserve(length);
    if (negative) text += '-';
    text += whole;
    if (!fraction.empty()) text.append(1, '.').append(fraction);
    return text;
}

std::string plainText(const Decimal& value) {
    if (value.isZero()) return "0";
    std::string text = value.negative ? "-" : "";
    const long length = static_cast<long>(value.digits.size());
    const long pointAt = length + value.exponent;  // digits before the point
    // There are three layouts. Zeros are appended to the whole digits ("125" with exponent 2 gives
    // "12500"). The point falls inside the digits ("125" with -1 gives "12.5"). Or the point comes
    // before them with zeros filled in ("5" with -3 gives "0.005").
    if (value.exponent >= 0) {
        text += value.digits;
        text.append(static_cast<std::size_t>(value.exponent), '0');
    } else if (pointAt > 0) {
        text.append(value.digits, 0, static_cast<std::size_t>(pointAt));
        text += '.';
        text.append(value.digits, static_cast<std::size_t>(pointAt));
    } else {
        text += "0.";
        text.append(static_cast<std::size_t>(-pointAt), '0');
        text += value.digits;
    }
    return text;
}

}  // namespace zorbelix
