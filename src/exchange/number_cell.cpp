#include "exchange/number_cell.h"

#include <string>

namespace zorbelix {

namespace {

constexpr std::string_view minusSign = "\xE2\x88\x92";  // U+2212
// Grouping characters that are never a decimal mark: blank, no-break spaces, apostrophes.
constexpr std::string_view neutralGroupings[] = {" ", "\xC2\xA0", "\xE2\x80\xAF", "'",
                                                 "\xE2\x80\x99"};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Blanks, tabs and no-break spaces at both ends dropped.
std::string_view trimmed(std::string_view text) {
    for (;;) {
        if (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
            text.remove_prefix(1);
        } else if (text.starts_with("\xC2\xA0")) {
            text.remove_prefix(2);
        } else if (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
            text.remove_suffix(1);
        } else if (text.ends_with("\xC2\xA0")) {
            text.remove_suffix(2);
        } else {
            return text;
        }
    }
}

bool takeSign(std::string_view& text, bool& negative) {
    if (text.starts_with('+') || text.starts_with('-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
        return true;
    }
    if (text.starts_with(minusSign)) {
        negative = true;
        text.remove_prefix(minusSign.size());
        return true;
    }
    return false;
}

// The longest currency sign or code at the start (or the end) of the text.
std::string_view currencyAt(std::string_view text, bool atEnd) {
    // Most cells begin and end with a digit: no sign to look for.
    if (text.empty() || isDigit(atEnd ? text.back() : text.front())) return {};
    std::string_view found;
    for (std::string_view sign : currencySigns) {
        const bool there = atEnd ? text.ends_with(sign) : text.starts_with(sign);
        if (there && sign.size() > found.size()) found = sign;
    }
    return found;
}

std::size_t digitRun(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && isDigit(text[end])) ++end;
    return end - at;
}

// The grouping character at `at` (the other mark or a neutral one), or empty.
std::string_view groupingAt(std::string_view text, std::size_t at, char otherMark) {
    if (at >= text.size()) return {};
    if (text[at] == otherMark) return text.substr(at, 1);
    for (std::string_view grouping : neutralGroupings)
        if (text.substr(at).starts_with(grouping)) return grouping;
    return {};
}

// Whether the number holds no grouping (nothing but digits, `mark` and an exponent), so
// that parseDecimal reads it as it stands.
bool isPlain(std::string_view number, char mark) {
    for (char c : number)
        if (!isDigit(c) && c != mark && c != 'e' && c != 'E' && c != '+' && c != '-') return false;
    return true;
}

// The number read with `mark` as its decimal mark, as the plain text parseDecimal takes
// ("1234567.5e3"), or nullopt.
std::optional<std::string> plainNumber(std::string_view text, char mark) {
    const char otherMark = mark == '.' ? ',' : '.';
    std::string plain;
    std::size_t at = 0;
    std::size_t run = digitRun(text, at);
    plain.append(text.substr(at, run));
    at += run;
    if (const std::string_view grouping = groupingAt(text, at, otherMark); !grouping.empty()) {
        if (run < 1 || run > 3 || text[0] == '0') return std::nullopt;
        while (text.substr(at).starts_with(grouping)) {
            at += grouping.size();
            if (digitRun(text, at) != 3) return std::nullopt;
            plain.append(text.substr(at, 3));
            at += 3;
        }
        if (!groupingAt(text, at, otherMark).empty()) return std::nullopt;  // two kinds
    }
    std::size_t digits = plain.size();
    if (at < text.size() && text[at] == mark) {
        ++at;
        run = digitRun(text, at);
        plain += '.';
        plain.append(text.substr(at, run));
        at += run;
        digits += run;
    }
    if (digits == 0) return std::nullopt;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        const std::size_t start = at++;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        run = digitRun(text, at);
        if (run < 1 || run > 4) return std::nullopt;
        at += run;
        plain.append(text.substr(start, at - start));
    }
    if (at != text.size()) return std::nullopt;
    return plain;
}

}  // namespace

std::optional<NumberCell> splitNumberCell(std::string_view cell, Multipliers multipliers) {
    std::string_view text = trimmed(cell);
    NumberCell split;
    bool signed_ = takeSign(text, split.negative);
    split.currency = currencyAt(text, false);
    if (!split.currency.empty()) {
        text = trimmed(text.substr(split.currency.size()));
        if (!signed_) signed_ = takeSign(text, split.negative);
    }
    if (const std::string_view after = currencyAt(text, true); !after.empty()) {
        if (!split.currency.empty()) return std::nullopt;
        split.currency = after;
        text = trimmed(text.substr(0, text.size() - after.size()));
    }
    if (multipliers == Multipliers::Allowed && !text.empty()) {
        switch (text.back()) {
            case 'K':
            case 'k':
                split.power = 3;
                break;
            case 'M':
            case 'm':
                split.power = 6;
                break;
            case 'B':
            case 'b':
                split.power = 9;
                break;
            default:
                break;
        }
        if (split.power != 0) text.remove_suffix(1);
    }
    if (text.empty() || !(isDigit(text.front()) || text.front() == '.' || text.front() == ','))
        return std::nullopt;
    split.number = text;
    return split;
}

std::optional<Decimal> readNumber(const NumberCell& cell, DecimalMark mark) {
    const char markChar = mark == DecimalMark::Point ? '.' : ',';
    std::optional<Decimal> value;
    if (isPlain(cell.number, markChar)) {
        value = parseDecimal(cell.number, markChar);
    } else {
        const std::optional<std::string> plain = plainNumber(cell.number, markChar);
        if (!plain) return std::nullopt;
        value = parseDecimal(*plain);
    }
    if (!value) return std::nullopt;
    value->negative = cell.negative && !value->isZero();
    return scaled(std::move(*value), cell.power);
}

MarkShown markShown(std::string_view number) {
    // Most numbers are digits with at most one mark: told without reading them twice.
    std::size_t marks = 0, markAt = 0;
    for (std::size_t i = 0; i < number.size(); ++i) {
        if (number[i] == '.' || number[i] == ',') {
            ++marks;
            markAt = i;
        } else if (!isDigit(number[i])) {
            marks = 2;  // an exponent or a grouping: the full reading below
            break;
        }
    }
    if (marks == 0 && !number.empty()) return MarkShown::None;
    if (marks == 1 && number.size() > 1) {
        const bool point = number[markAt] == '.';
        // The mark groups only as "d.ddd", "dd.ddd", "ddd.ddd" without a leading zero.
        const bool groups =
            markAt >= 1 && markAt <= 3 && number.size() - markAt - 1 == 3 && number[0] != '0';
        if (groups) return MarkShown::Either;
        return point ? MarkShown::Point : MarkShown::Comma;
    }
    const bool point = plainNumber(number, '.').has_value();
    const bool comma = plainNumber(number, ',').has_value();
    if (point && comma) {
        return number.find_first_of(".,") == std::string_view::npos ? MarkShown::None
                                                                    : MarkShown::Either;
    }
    if (point) return MarkShown::Point;
    if (comma) return MarkShown::Comma;
    return MarkShown::Neither;
}

}  // namespace zorbelix
