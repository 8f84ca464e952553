/*
 * Tests the steps that settle how pictures are drawn. parseGraphicsSetting reads one setting word,
 * requestedGraphics picks between the command-line option and the environment's word, and
 * insideMultiplexer decides from three strings whether a terminal multiplexer sits in between.
 * chooseGraphics then joins the setting, the multiplexer flag, UTF-8 support and the terminal's
 * answers into one GraphicsWay. graphicsNeedProbe says whether those answers have to be asked for
 * first, which the cases show happens only for Auto outside a multiplexer.
 */
#include "terminal/graphics_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zorbelix {
namespace {

TEST(GraphicsSettingTest, TheFiveWords) {
    EXPECT_EQ(parseGraphicsSetting("auto"), GraphicsSetting::Auto);
    EXPECT_EQ(parseGraphicsSetting("sixel"), GraphicsSetting::Sixel);
    EXPECT_EQ(parseGraphicsSetting("kitty"), GraphicsSetting::Kitty);
    EXPECT_EQ(parseGraphicsSetting("braille"), GraphicsSetting::Braille);
    EXPECT_EQ(parseGraphicsSetting("ascii"), GraphicsSetting::Ascii);
    // Matching is exact: a capital letter, a trailing blank or an empty string is rejected, and an
    // unknown word gives nullopt rather than a fallback.
    for (const char* other : {"", "Sixel", "pixels", "kitty ", "none"})
        EXPECT_EQ(parseGraphicsSetting(other), std::nullopt) << other;
}

TEST(GraphicsSettingTest, TheOptionWinsOverTheEnvironment) {
    struct Case {
        std::optional<GraphicsSetting> option;
        const char* environment;
        GraphicsSetting expected;
    };
    // A given option always wins, even Auto over a valid environment word; without one, the
    // environment word is used if it parses, and anything else (empty or unknown) gives Auto.
    const Case cases[] = {
        {std::nullopt, "", GraphicsSetting::Auto},
        {std::nullopt, "kitty", GraphicsSetting::Kitty},
        {std::nullopt, "ascii", GraphicsSetting::Ascii},
        {std::nullopt, "pictures", GraphicsSetting::Auto},  // not a setting: ignored
        {GraphicsSetting::Braille, "kitty", GraphicsSetting::Braille},
        {GraphicsSetting::Auto, "sixel", GraphicsSetting::Auto},
        {GraphicsSetting::Sixel, "", GraphicsSetting::Sixel},
    };
    for (const Case& c : cases)
        EXPECT_EQ(requestedGraphics(c.option, c.environment), c.expected) << c.environment;
}

TEST(GraphicsChoiceTest, InsideTmuxOrScreen) {
    struct Case {
        const char* tmux;
        const char* sty;
        const char* term;
        bool inside;
    };
    // The cases show that a non-empty tmux or sty string is enough, and that a term of screen,
    // screen-256color or tmux-256color counts as inside, while xterm-kitty and an empty term do
    // not.
    const Case cases[] = {
        {"", "", "xterm-256color", false},
        {"/tmp/tmux-0/default,123,0", "", "xterm-256color", true},
        {"", "4242.pts-1.host", "xterm", true},
        {"", "", "screen-256color", true},
        {"", "", "screen", true},
        {"", "", "tmux-256color", true},
        {"", "", "xterm-kitty", false},
        {"", "", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(insideMultiplexer(c.tmux, c.sty, c.term), c.inside)
            << c.tmux << " | " << c.sty << " | " << c.term;
}

TEST(GraphicsChoiceTest, TheWayFromTheSettingAndTheAnswers) {
    // none is a terminal that gave no answer; the others differ in their attribute lists (4
    // appears in vt340 and both) and in the third and fourth fields, set for vt340, for kitty, or
    // for both.
    const TerminalAnswers none{};
    const TerminalAnswers vt340{true, {63, 1, 2, 4}, true, false, "", {}, {}};
    const TerminalAnswers vt220{true, {62, 1, 2}, false, false, "", {}, {}};
    const TerminalAnswers kitty{true, {62}, false, true, "", {}, {}};
    const TerminalAnswers both{true, {62, 4}, true, true, "", {}, {}};
    struct Case {
        const char* name;
        GraphicsSetting requested;
        bool inMultiplexer;
        bool utf8;
        const TerminalAnswers& answers;
        GraphicsWay expected;
        bool probe;  // graphicsNeedProbe
    };
    using S = GraphicsSetting;
    using W = GraphicsWay;
    // Auto prefers kitty when both are offered, falls back to braille, or to ascii without UTF-8,
    // and inside a multiplexer ignores even rich answers. An explicit sixel or kitty is honoured
    // whatever the answers, UTF-8 or multiplexer; an explicit braille still drops to ascii without
    // UTF-8.
    const Case cases[] = {
        {"auto, sixel terminal", S::Auto, false, true, vt340, W::Sixel, true},
        {"auto, kitty terminal", S::Auto, false, true, kitty, W::Kitty, true},
        {"auto, both: kitty", S::Auto, false, true, both, W::Kitty, true},
        {"auto, no pictures", S::Auto, false, true, vt220, W::Braille, true},
        {"auto, no answer", S::Auto, false, true, none, W::Braille, true},
        {"auto, no answer, no UTF-8", S::Auto, false, false, none, W::Ascii, true},
        {"auto in tmux", S::Auto, true, true, none, W::Braille, false},
        {"auto in tmux, answers ignored", S::Auto, true, true, both, W::Braille, false},
        {"sixel asked for", S::Sixel, false, true, none, W::Sixel, false},
        {"sixel asked for in tmux", S::Sixel, true, true, none, W::Sixel, false},
        {"kitty asked for", S::Kitty, false, false, vt340, W::Kitty, false},
        {"braille asked for", S::Braille, false, true, both, W::Braille, false},
        {"braille without UTF-8", S::Braille, false, false, none, W::Ascii, false},
        {"ascii asked for", S::Ascii, false, true, both, W::Ascii, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chooseGraphics(c.requested, c.inMultiplexer, c.utf8, c.answers), c.expected);
        // Probing is needed only for Auto outside a multiplexer; any explicit setting, or Auto
        // inside tmux or screen, skips it.
        EXPECT_EQ(graphicsNeedProbe(c.requested, c.inMultiplexer), c.probe);
    }
}

}  // namespace
}  // namespace zorbelix
