/*
 * Splits a line into words in one pass. A word stays open while inWord is set, so '' yields an
 * empty word. Blanks close the open word; quotes and backslashes only add characters to it.
 */
#include "platform/command_words.h"

#include <stdexcept>

namespace zorbelix {

std::vector<std::string> splitCommandWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;  // a word has begun (it may still be empty: '')
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t') {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == '\\') {
            // A backslash escapes the next character, whatever it is, even a blank.
            if (++i == text.size()) throw std::invalid_argument("a backslash at the end");
            word += text[i];
        } else if (c == '\'' || c == '"') {
            const char quote = c;
            for (++i;; ++i) {
                if (i == text.size())
                    throw std::invalid_argument(std::string("unmatched ") + quote + " quote");
                if (text[i] == quote) break;
                if (quote == '"' && text[i] == '\\' && i + 1 < text.size() &&
                    (text[i + 1] == '"' || text[i + 1] == '\\'))
                    ++i;
                word += text[i];
            }
        } else {
            word += c;
        }
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

}  // namespace zorbelix
