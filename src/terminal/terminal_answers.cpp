#include "terminal/terminal_answers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace zorbelix {

namespace {

constexpr char escape = '\x1b';

struct Found {
    std::size_t end;  // just past the sequence
};

// ESC [ ? digits and semicolons `final`, starting at `at`.
std::optional<Found> privateAnswerAt(std::string_view bytes, std::size_t at, char final,
                                     std::vector<int>* numbers) {
    if (bytes.substr(at, 3) != "\x1b[?") return std::nullopt;
    std::size_t end = at + 3;
    while (end < bytes.size() &&
           (std::isdigit(static_cast<unsigned char>(bytes[end])) || bytes[end] == ';'))
        ++end;
    if (end >= bytes.size() || bytes[end] != final) return std::nullopt;
    if (numbers) {
        numbers->clear();
        const std::string_view list = bytes.substr(at + 3, end - at - 3);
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

}  // namespace

TerminalAnswers parseTerminalAnswers(std::string_view bytes) {
    TerminalAnswers answers;
    for (std::size_t at = 0; at < bytes.size();) {
        if (bytes[at] == escape) {
            std::vector<int> numbers;
            if (const auto found = privateAnswerAt(bytes, at, 'c', &numbers)) {
                answers.deviceAttributes = true;
                answers.attributes = numbers;
                answers.sixel = numbers.size() > 1 &&
                                std::find(numbers.begin() + 1, numbers.end(), 4) != numbers.end();
                at = found->end;
                continue;
            }
            if (const auto found = privateAnswerAt(bytes, at, 'S', &numbers)) {
                // 2 (the graphics geometry); 0 (success); width; height
                if (numbers.size() == 4 && numbers[0] == 2 && numbers[1] == 0) {
                    answers.largestSixel = {numbers[2], numbers[3]};
                }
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
                const bool ours =
                    ("," + std::string(keys) + ",").find(",i=31,") != std::string::npos;
                if (ours) answers.kittyGraphics = message == "OK";
                at = found->end;
                continue;
            }
        }
        answers.other += bytes[at++];
    }
    return answers;
}

bool answersComplete(std::string_view bytes) {
    for (std::size_t at = bytes.find(escape); at != std::string_view::npos;
         at = bytes.find(escape, at + 1))
        if (privateAnswerAt(bytes, at, 'c', nullptr)) return true;
    return false;
}

}  // namespace zorbelix
