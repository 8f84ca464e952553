/*
 * Tests splitCommandWords, which breaks a command line into words at blanks and tabs. Quotes and
 * backslashes work much as a shell's do, but nothing is ever expanded. Unbalanced text makes it
 * throw std::invalid_argument, and the message names the problem.
 */
#include "platform/command_words.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zorbelix {
namespace {

using Words = std::vector<std::string>;

TEST(CommandWords, SplitAtBlanksWithQuotesAndBackslashes) {
    const struct Case {
        const char* text;
        Words words;
    } cases[] = {
        {"", {}},
        {" \t ", {}},
        {"lp", {"lp"}},
        {"  lp   -d\tOffice  ", {"lp", "-d", "Office"}},
        {"lp -d 'Office Laser' -o cpi=10", {"lp", "-d", "Office Laser", "-o", "cpi=10"}},
        {R"(lp -t "Tom's \"list\" \\ \x")", {"lp", "-t", R"(Tom's "list" \ \x)"}},
        {R"('a\b' "")", {R"(a\b)", ""}},
        {R"(a\ b \'c)", {"a b", "'c"}},
        {R"(x'y z'"w")", {"xy zw"}},
        // Nothing is expanded: no shell sees the words.
        {"lp $HOME ~/x *.STK a;b `id` $(id)",
         {"lp", "$HOME", "~/x", "*.STK", "a;b", "`id`", "$(id)"}},
    };
    // From these cases: single quotes keep a backslash literal. Inside double quotes a backslash
    // escapes only a quote or a backslash, so \x stays \x. Outside quotes a backslash escapes any
    // character. Quoted pieces that touch join into one word, and empty quotes give an empty word.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(splitCommandWords(c.text), c.words);
    }
}

TEST(CommandWords, TextThatCannotBeSplitSaysWhy) {
    const struct Case {
        const char* text;
        const char* problem;
    } cases[] = {
        {"lp -d 'Office", "unmatched ' quote"},
        {R"(lp -t "list)", "unmatched \" quote"},
        {R"(lp -t "list\")", "unmatched \" quote"},
        {R"(lp \)", "a backslash at the end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // ADD_FAILURE marks the case if no exception comes; an exception of another type escapes
        // the loop and fails the whole test.
        try {
            splitCommandWords(c.text);
            ADD_FAILURE() << "split without a problem";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.problem);
        }
    }
}

}  // namespace
}  // namespace zorbelix
