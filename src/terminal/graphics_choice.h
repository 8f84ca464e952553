#pragma once
// How charts are shown: the user's setting (--graphics, else ZORBELIX_GRAPHICS, else
// auto) and, for auto, what the terminal answered.
//
//   auto     kitty when the kitty query was answered OK, else sixel when the device
//            attributes include 4, else braille; braille without asking inside tmux or
//            screen (they keep pictures to themselves) and when nothing answered
//   sixel, kitty, braille, ascii   that way, whatever the terminal says
// Braille needs a UTF-8 locale; without one braille becomes ascii (the stand-ins of
// today's presenter). Text screens are text in every way.

#include <optional>
#include <string_view>

#include "terminal/terminal_answers.h"

namespace zorbelix {

enum class GraphicsSetting { Auto, Sixel, Kitty, Braille, Ascii };
enum class GraphicsWay { Sixel, Kitty, Braille, Ascii };

// "auto", "sixel", "kitty", "braille" or "ascii" (exactly); anything else nullopt, for
// the option parser to refuse.
std::optional<GraphicsSetting> parseGraphicsSetting(std::string_view text);

// tmux or screen is between the program and the terminal: TMUX or STY is set and not
// empty, or TERM starts with "screen" or "tmux". Pass "" for an unset variable.
bool insideMultiplexer(std::string_view tmux, std::string_view sty, std::string_view term);

// The setting in force: the option when given, else the environment variable's value
// when it is one of the five words (another value is ignored), else auto.
//   requestedGraphics(nullopt, "kitty") -> Kitty
//   requestedGraphics(Braille, "kitty") -> Braille      requestedGraphics(nullopt, "x") -> Auto
GraphicsSetting requestedGraphics(std::optional<GraphicsSetting> option,
                                  std::string_view environment);

// Whether the terminal is asked (terminal/terminal_answers.h): only for auto outside tmux
// and screen.
bool graphicsNeedProbe(GraphicsSetting requested, bool inMultiplexer);

// The way charts are shown. `answers`: what the terminal answered (empty when it was not
// asked, or before its answers came).
GraphicsWay chooseGraphics(GraphicsSetting requested, bool inMultiplexer, bool utf8Locale,
                           const TerminalAnswers& answers);

}  // namespace zorbelix
