/*
 * Recognises the terminal's answers to terminalQueries in raw input bytes. terminalAnswerScan
 * classifies the bytes after one Esc while keys are still arriving. answersComplete tells whether
 * a DA1 answer has come. parseTerminalAnswers walks the collected bytes and tries each answer
 * shape at every Esc. The helpers return the index just past a match, and bytes that match no
 * shape are kept in order as `other`.
 */
#include "terminal/terminal_answers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace zorbelix {

using namespace std::string_view_literals;

namespace {

constexpr char escape = '\x1b';

struct Found {
    std::size_t end;  // just past the sequence
};

// ESC [ ? digits and semicolons `final`, starting at `at`.
std::optional<Found> privateAnswerAt(std::string_view bytes, std::size_t at, char final,
                                     std::vector<int>* numbers) {
    // The final byte must follow the digits and semicolons directly, so an answer cut off at the
    // end of `bytes` gives nullopt.
    if (bytes.substr(at, 3) != "\x1b[?") return std::nullopt;
    std::size_t end = at + 3;
    while (end < bytes.size() &&
           (std::isdigit(static_cast<unsigned char>(bytes[end])) || bytes[end] == ';'))
        ++end;
    if (end >= bytes.size() || bytes[end] != final) return std::nullopt;
    if (numbers) {
        numbers->clear();
        const std::string_view list = bytes.substr(at + 3, end - at - 3);
        // Splitting on ';' keeps `start <= size` so the last field is read too, e.g. "63;4" gives
        // 63 and then 4. Empty fields, and numbers from_chars cannot fit in an int, are skipped,
        // so "1;;2" gives {1, 2}.
        for (std::size_t start = 0; start <= list.size();) {
            std::size_t stop = list.find(';', start);
            if (stop == std::string_view::npos) stop = list.size();
            int value = 0;
            const std::string_view number = list.substr(start, stop - start);
            if (!number.empty() &&
                std::from_chars(number.data(), number.data() + number.size(), value).ec ==
                    std::errc{})
                numbers->push_back(value);
            start = stop + 1;
        }
    }
    // One past the final byte.
    return Found{end + 1};
}

// ESC _ G ... ESC \, starting at `at`; `body` gets what lies between G and ESC \.
std::optional<Found> graphicsAnswerAt(std::string_view bytes, std::size_t at,
                                      std::string_view* body) {
    if (bytes.substr(at, 3) != "\x1b_G") return std::nullopt;
    const std::size_t stop = bytes.find("\x1b\\", at + 3);
    if (stop == std::string_view::npos) return std::nullopt;
    *body = bytes.substr(at + 3, stop - at - 3);
    return Found{stop + 2};
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// ESC [ 6 ; height ; width t, starting at `at`; `numbers` gets {height, width}.
std::optional<Found> cellSizeAnswerAt(std::string_view bytes, std::size_t at,
                                      std::vector<int>* numbers) {
    // Each field takes at most six digits, so the value cannot overflow an int. A seventh digit
    // fails the following ';' or 't' check.
    if (bytes.substr(at, 4) != "\x1b[6;") return std::nullopt;
    numbers->clear();
    std::size_t end = at + 4;
    for (int field = 0; field < 2; ++field) {
        int value = 0;
        const std::size_t start = end;
        while (end < bytes.size() && isDigit(bytes[end]) && end - start < 6)
            value = value * 10 + (bytes[end++] - '0');
        // An empty field, or bytes that end before the separator, means no whole answer.
        if (end == start || end >= bytes.size()) return std::nullopt;
        numbers->push_back(value);
        if (bytes[end] != (field == 0 ? ';' : 't')) return std::nullopt;
        ++end;
    }
    return Found{end};
}

}  // namespace

AnswerScan terminalAnswerScan(std::string_view afterEscape) {
    if (afterEscape.starts_with("_")) {
        return afterEscape.find("\x1b\\") == std::string_view::npos ? AnswerScan::Partial
                                                                    : AnswerScan::Whole;
    }
    if (afterEscape.starts_with("[?")) {
        // The caller scans again after each byte it adds, so the first byte that is neither a
        // digit nor ';' is the final byte just read.
        for (std::size_t at = 2; at < afterEscape.size(); ++at)
            if (!isDigit(afterEscape[at]) && afterEscape[at] != ';') return AnswerScan::Whole;
        return AnswerScan::Partial;
    }
    // ESC [ 6 ; digits ; digits t, told from keys such as ESC [ 6 ; 5 ~ by its final t.
    if ("[6;"sv.starts_with(afterEscape.substr(0, 3))) {
        int semicolons = 0;
        for (std::size_t at = 1; at < afterEscape.size(); ++at) {
            const char c = afterEscape[at];
            if (c == ';') {
                if (++semicolons > 2) return AnswerScan::NotAnswer;
            } else if (c == 't') {
                return semicolons == 2 && at + 1 == afterEscape.size() ? AnswerScan::Whole
                                                                       : AnswerScan::NotAnswer;
            } else if (!isDigit(c)) {
                return AnswerScan::NotAnswer;
            }
        }
        // Until the second ';' the bytes may still be a key, so the escape-key reading goes on.
        // From then on the caller waits longer for answer bytes.
        return semicolons == 2 ? AnswerScan::Partial : AnswerScan::NotAnswer;
    }
    return AnswerScan::NotAnswer;
}

TerminalAnswers parseTerminalAnswers(std::string_view bytes) {
    TerminalAnswers answers;
    for (std::size_t at = 0; at < bytes.size();) {
        if (bytes[at] == escape) {
            std::vector<int> numbers;
            // A later DA1 answer overwrites an earlier one.
            if (const auto found = privateAnswerAt(bytes, at, 'c', &numbers)) {
                answers.deviceAttributes = true;
                answers.attributes = numbers;
                // Skipping the first number ignores the class, so {4} is no sixel and {63, 1, 4}
                // is.
                answers.sixel = numbers.size() > 1 &&
                                std::find(numbers.begin() + 1, numbers.end(), 4) != numbers.end();
                at = found->end;
                continue;
            }
            if (const auto found = privateAnswerAt(bytes, at, 'S', &numbers)) {
                // 2 (the graphics geometry); 0 (success); width; height
                if (numbers.size() == 4 && numbers[0] == 2 && numbers[1] == 0 &&
                    numbers[2] >= answers.largestSixel.width &&
                    numbers[3] >= answers.largestSixel.height) {
                    answers.largestSixel = {numbers[2], numbers[3]};
                }
                at = found->end;
                continue;
            }
            if (const auto found = cellSizeAnswerAt(bytes, at, &numbers)) {
                // The answer gives height first, and PictureLimit takes width first.
                answers.cell = {numbers[1], numbers[0]};
                at = found->end;
                continue;
            }
            std::string_view body;
            if (const auto found = graphicsAnswerAt(bytes, at, &body)) {
                // "i=31;OK", keys in any order before the ';'.
                const std::size_t semicolon = body.find(';');
                const std::string_view keys = body.substr(0, semicolon);
                const std::string_view message =
                    semicolon == std::string_view::npos ? "" : body.substr(semicolon + 1);
                // Wrapping the keys in commas matches i=31 only as a whole key, so "i=310" is not
                // ours. Answers that are not ours leave kittyGraphics unchanged.
                const bool ours =
                    ("," + std::string(keys) + ",").find(",i=31,") != std::string::npos;
                if (ours) answers.kittyGraphics = message == "OK";
                at = found->end;
                continue;
            }
        }
        // A byte that starts no complete answer, including a lone Esc or a cut-off answer, is
        // added to `other`, and the scan moves on by one byte.
        answers.other += bytes[at++];
    }
    return answers;
}

bool answersComplete(std::string_view bytes) {
    // Each Esc is tried in turn. A null list skips the number parsing.
    for (std::size_t at = bytes.find(escape); at != std::string_view::npos;
         at = bytes.find(escape, at + 1))
        if (privateAnswerAt(bytes, at, 'c', nullptr)) return true;
    return false;
}

}  // namespace zorbelix
