/*
 * Turns numbers into display text and text back into numbers. realText reshapes a printf
 * scientific rendering. NumberScanner and the read helpers parse a prefix that skips blanks
 * anywhere, returning a value and whether any digit was seen. toInteger narrows rounded values to
 * 16 bits. maskText rounds the shortest decimal text of a value with digit-string arithmetic
 * rather than on the binary value.
 */
#include "platform/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

#include "platform/program_failure.h"

namespace zorbelix {

namespace {

// The number text of a real at `digits` significant digits; `exponentLetter` is E for
// singles and D for doubles.
std::string realText(double value, int digits, char exponentLetter) {
    // The test value != 0 keeps -0 from getting a minus sign; NaN returns before the sign is used.
    const std::string sign = std::signbit(value) && value != 0 ? "-" : " ";
    if (std::isnan(value)) return " NaN";
    if (std::isinf(value)) return sign + "Inf";
    if (value == 0) return " 0";

    // "d.dddddde+XX": the value rounded to `digits` significant digits.
    char buffer[64];
    // Rounding to significant digits is left to printf: 12.5 at 7 digits gives "1.250000e+01", so
    // the mantissa is "1250000", trimmed to "125", and the exponent is 1.
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, std::fabs(value));
    const std::string scientific = buffer;
    const auto e = scientific.find('e');
    std::string mantissa = scientific.substr(0, 1);
    if (digits > 1) mantissa += scientific.substr(2, e - 2);
    const int exponent = std::stoi(scientific.substr(e + 1));
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();

    std::string text = sign;
    // The exponent is taken after rounding, so the double 9999999.5 at 7 digits becomes
    // 1.000000e+07 and goes to exponent form as " 1E+07".
    if (exponent >= digits || exponent < -2) {
        text += mantissa.substr(0, 1);
        if (mantissa.size() > 1) text.append(1, '.').append(mantissa, 1);
        text += exponentLetter;
        text += exponent < 0 ? '-' : '+';
        const std::string exponentDigits = std::to_string(std::abs(exponent));
        if (exponentDigits.size() < 2) text += '0';
        text += exponentDigits;
    } else if (exponent >= 0) {
        const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
        if (mantissa.size() <= wholeDigits) {
            text.append(mantissa).append(wholeDigits - mantissa.size(), '0');
        } else {
            text.append(mantissa, 0, wholeDigits).append(1, '.').append(mantissa, wholeDigits);
        }
    } else {
        text.append(1, '.').append(static_cast<std::size_t>(-exponent - 1), '0').append(mantissa);
    }
    return text;
}

bool isSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Walks a text while skipping blanks, tabs and line feeds wherever they stand.
class NumberScanner {
  public:
    explicit NumberScanner(std::string_view text) : text_(text) {}

    // peek moves past skipped characters before reporting the next byte (-1 at the end). take must
    // therefore follow a peek: it steps over the byte that peek reported, never over a blank.
    int peek() {
        while (position_ < text_.size() && isSkipped(text_[position_])) ++position_;
        return position_ < text_.size() ? static_cast<unsigned char>(text_[position_]) : -1;
    }
    void take() { ++position_; }
    bool atEnd() { return peek() < 0; }

  private:
    std::string_view text_;
    std::size_t position_ = 0;
};

struct Reading {
    double value = 0;
    bool hasDigits = false;
};

int digitValue(int c, int base) {
    int digit = -1;
    if (c >= '0' && c <= '9') {
        digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        digit = c - 'A' + 10;
    }
    // A character that is no digit at all gives -1, which is below any base. A digit too large for
    // the base, such as 8 or 9 in octal, also ends the number.
    return digit < base ? digit : -1;
}

Reading readBased(NumberScanner& scanner) {
    // Octal is the default, so the letter O is optional. No sign is read, and the digits
    // accumulate in a double with no range check.
    int base = 8;
    const int letter = scanner.peek();
    if (letter == 'H' || letter == 'h') {
        base = 16;
        scanner.take();
    } else if (letter == 'O' || letter == 'o') {
        scanner.take();
    }
    Reading reading;
    for (int digit; (digit = digitValue(scanner.peek(), base)) >= 0; scanner.take()) {
        reading.value = reading.value * base + digit;
        reading.hasDigits = true;
    }
    return reading;
}

// The decimal magnitude (power of ten of the first significant digit) of digits that
// from_chars found out of range: decides between infinity and zero.
long magnitude(const std::string& whole, const std::string& fraction, long exponent) {
    // Only called when some digit is non-zero. Whole "123" with exponent 400 gives 2 + 400, which
    // is positive, so infinity. Whole "0" with fraction "0001" and exponent -400 gives -4 - 400,
    // so zero.
    const auto firstWhole = whole.find_first_not_of('0');
    if (firstWhole != std::string::npos) {
        return static_cast<long>(whole.size() - firstWhole) - 1 + exponent;
    }
    const auto firstFraction = fraction.find_first_not_of('0');
    return -static_cast<long>(firstFraction) - 1 + exponent;
}

Reading readDecimal(NumberScanner& scanner) {
    bool negative = false;
    if (scanner.peek() == '+' || scanner.peek() == '-') {
        negative = scanner.peek() == '-';
        scanner.take();
    }
    std::string whole;
    std::string fraction;
    for (int c; (c = scanner.peek()) >= '0' && c <= '9'; scanner.take()) whole += char(c);
    if (scanner.peek() == '.') {
        scanner.take();
        for (int c; (c = scanner.peek()) >= '0' && c <= '9'; scanner.take()) fraction += char(c);
    }
    Reading reading;
    reading.hasDigits = !whole.empty() || !fraction.empty();
    // A sign with no digits after it is consumed but gives 0 with no digits, which
    // isWholeNumberText rejects.
    if (!reading.hasDigits) return reading;

    long exponent = 0;
    const int letter = scanner.peek();
    if (letter == 'E' || letter == 'e' || letter == 'D' || letter == 'd') {
        scanner.take();
        bool negativeExponent = false;
        if (scanner.peek() == '+' || scanner.peek() == '-') {
            negativeExponent = scanner.peek() == '-';
            scanner.take();
        }
        for (int c; (c = scanner.peek()) >= '0' && c <= '9'; scanner.take()) {
            // Digits past the cap are consumed but ignored. This keeps the exponent below a
            // million and the long from overflowing; such an exponent already lies far outside
            // double range.
            if (exponent < 100000) exponent = exponent * 10 + (c - '0');
        }
        if (negativeExponent) exponent = -exponent;
    }

    // All-zero digits return a signed zero before from_chars. This also keeps magnitude from
    // searching for a non-zero digit that is not there.
    if (whole.find_first_not_of('0') == std::string::npos &&
        fraction.find_first_not_of('0') == std::string::npos) {
        reading.value = negative ? -0.0 : 0.0;
        return reading;
    }
    // from_chars gets no sign and only "e": an empty side becomes "0", so ".5D2" is rebuilt as
    // "0.5e2", and the sign is applied afterwards.
    std::string plain = (whole.empty() ? "0" : whole) + "." + (fraction.empty() ? "0" : fraction) +
                        "e" + std::to_string(exponent);
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    (void)end;
    // On out-of-range input from_chars leaves `value` untouched, so it is set here from the
    // decimal magnitude: infinity above the range, zero below it.
    if (error == std::errc::result_out_of_range) {
        value = magnitude(whole, fraction, exponent) > 0 ? std::numeric_limits<double>::infinity()
                                                         : 0.0;
    }
    reading.value = negative ? -value : value;
    return reading;
}

Reading readPrefix(NumberScanner& scanner) {
    if (scanner.peek() == '&') {
        scanner.take();
        return readBased(scanner);
    }
    return readDecimal(scanner);
}

std::int16_t toInteger(double whole) {
    // Written as a negated range test so that NaN also counts as overflow.
    if (!(whole >= -32768.0 && whole <= 32767.0)) throw ProgramFailure(Failure::Overflow);
    return static_cast<std::int16_t>(whole);
}

// The shortest decimal text (no exponent) that reads back as `value`: as a single when
// the value is one, so that a price typed as .285 rounds like the text the user typed.
std::string shortestDecimal(double magnitudeValue) {
    char buffer[512];
    std::to_chars_result result;
    const auto single = static_cast<float>(magnitudeValue);
    // A value that is exactly a float gets the float's shortest text: 0.285f is stored as about
    // 0.28499999642 but prints as "0.285", which then rounds up at two decimals.
    if (std::isfinite(single) && static_cast<double>(single) == magnitudeValue) {
        result = std::to_chars(buffer, buffer + sizeof buffer, single, std::chars_format::fixed);
    } else {
        result =
            std::to_chars(buffer, buffer + sizeof buffer, magnitudeValue, std::chars_format::fixed);
    }
    return std::string(buffer, result.ptr);
}

// Adds one to the last digit of a digit string, carrying; may grow by one digit.
void incrementDigits(std::string& digits) {
    // "0999" becomes "1000" in place; "999" becomes "1000" through the inserted leading digit.
    for (auto i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

std::string integerText(long value) {
    std::string text = value < 0 ? "" : " ";
    text += std::to_string(value);
    return text;
}

std::string singleText(float value) { return realText(value, 7, 'E'); }

std::string doubleText(double value) { return realText(value, 16, 'D'); }

double readNumber(std::string_view text) {
    NumberScanner scanner(text);
    return readPrefix(scanner).value;
}

bool isWholeNumberText(std::string_view text) {
    NumberScanner scanner(text);
    if (scanner.atEnd()) return true;
    const Reading reading = readPrefix(scanner);
    return reading.hasDigits && scanner.atEnd();
}

double roundHalfAway(double value) { return std::round(value); }

std::int16_t roundToInteger(double value) { return toInteger(std::round(value)); }

std::int16_t floorToInteger(double value) { return toInteger(std::floor(value)); }

std::int16_t truncateToInteger(double value) { return toInteger(std::trunc(value)); }

std::string maskText(std::string_view mask, double value) {
    const auto point = mask.find('.');
    const std::string_view wholeMask = mask.substr(0, point);
    const std::string_view fractionMask =
        point == std::string_view::npos ? std::string_view{} : mask.substr(point + 1);
    const auto isDigitMask = [](std::string_view part) {
        return part.find_first_not_of('#') == std::string_view::npos;
    };
    // A mask of only "#" is allowed, and so is an empty part after the point ("##."). A leading
    // point, an empty mask or any other character fails.
    if (wholeMask.empty() || !isDigitMask(wholeMask) || !isDigitMask(fractionMask)) {
        throw ProgramFailure(Failure::IllegalFunctionCall);
    }
    const std::size_t decimals = fractionMask.size();

    if (!std::isfinite(value)) {
        std::string text = "%";
        // Infinity and NaN go through single text after "%", with its leading blank dropped unless
        // the value is negative: "%Inf", "%-Inf", "%NaN".
        text += realText(value, 7, 'E').substr(value < 0 ? 0 : 1);
        return text;
    }

    // Round the decimal text of the value to the mask's decimals, halves away from zero.
    const std::string decimal = shortestDecimal(std::fabs(value));
    const auto decimalPoint = decimal.find('.');
    std::string whole = decimal.substr(0, decimalPoint);
    std::string fraction =
        decimalPoint == std::string::npos ? std::string{} : decimal.substr(decimalPoint + 1);
    // Only the first dropped digit decides, which is exact on decimal text. For 9.996 at two
    // decimals, "99" rounds up through "999" to "1000", which splits into whole "10" and fraction
    // "00".
    const bool roundUp = fraction.size() > decimals && fraction[decimals] >= '5';
    fraction.resize(decimals, '0');
    if (roundUp) {
        std::string digits = whole + fraction;
        incrementDigits(digits);
        whole = digits.substr(0, digits.size() - decimals);
        fraction = digits.substr(digits.size() - decimals);
    }
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.empty()) whole.push_back('0');

    const bool isZero = whole == "0" && fraction.find_first_not_of('0') == std::string::npos;
    const std::string sign = value < 0 && !isZero ? "-" : "";
    std::string wholeText = sign;
    wholeText += whole;
    // Without room for the zero before the point, it is left out ("-.50" in "##.##").
    if (wholeText.size() > wholeMask.size() && whole == "0" && decimals > 0) wholeText = sign;
    std::string fractionText;
    if (point != std::string_view::npos) fractionText.append(1, '.').append(fraction);
    // The overflow form writes `whole` in full: 1234.5 in "##.#" gives "%1234.5".
    if (wholeText.size() > wholeMask.size()) {
        std::string text = "%";
        text.append(sign).append(whole).append(fractionText);
        return text;
    }
    return std::string(wholeMask.size() - wholeText.size(), ' ') + wholeText + fractionText;
}

}  // namespace zorbelix
