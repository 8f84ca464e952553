#include "terminal/colours.h"

#include <gtest/gtest.h>

namespace zorbelix {
namespace {

TEST(ColoursTest, CgaToAnsiSwapsRedAndBlue) {
    // CGA counts blue as 1 and red as 4, ANSI the other way round; cyan and yellow (brown)
    // swap with them. Green, magenta, black, grey and white keep their numbers.
    const int ansiOfCga[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int cga = 0; cga < 16; ++cga) {
        SCOPED_TRACE(cga);
        EXPECT_EQ(ansiColor(cga), ansiOfCga[cga]);
    }
}

TEST(ColoursTest, FewerColoursFallBack) {
    struct Case {
        const char* name;
        int foreground;  // CGA
        int background;  // CGA
        ColourSupport support;
        TerminalColours shown;
    };
    using enum ColourSupport;
    const Case cases[] = {
        // Sixteen colours: the map, nothing else.
        {"yellow on blue", 14, 1, Sixteen, {11, 4}},
        {"white on black", 15, 0, Sixteen, {15, 0}},
        {"blue on yellow", 1, 14, Sixteen, {4, 11}},
        {"grey on black", 7, 0, Sixteen, {7, 0}},
        // Eight: a bright foreground is its dark colour in bold; a bright background is
        // just its dark colour.
        {"yellow on blue, eight", 14, 1, Eight, {3, 4, true}},
        {"white on black, eight", 15, 0, Eight, {7, 0, true}},
        {"dark grey is bold black", 8, 1, Eight, {0, 4, true}},
        {"blue on yellow, eight", 1, 14, Eight, {4, 3}},
        {"grey on black, eight", 7, 0, Eight, {7, 0}},
        {"black on grey, eight", 0, 7, Eight, {0, 7}},
        // None: as with eight, and a black foreground on another background is reversed.
        {"black on grey, none", 0, 7, None, {0, 7, false, true}},
        {"black on bright white, none", 0, 15, None, {0, 7, false, true}},
        {"black on black, none", 0, 0, None, {0, 0}},
        {"yellow on blue, none", 14, 1, None, {3, 4, true}},
        {"dark grey on grey, none: bold and reversed", 8, 7, None, {0, 7, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(terminalColours(c.foreground, c.background, c.support), c.shown);
    }
}

}  // namespace
}  // namespace zorbelix
