/*
 * Decides how charts are drawn from the user's setting, the environment and the terminal's
 * answers. requestedGraphics resolves the option and the environment variable into one setting.
 * graphicsNeedProbe says whether to ask the terminal. chooseGraphics then picks the way, falling
 * back to braille cells, or to ASCII without UTF-8.
 */
#include "terminal/graphics_choice.h"

namespace zorbelix {

std::optional<GraphicsSetting> parseGraphicsSetting(std::string_view text) {
    if (text == "auto") return GraphicsSetting::Auto;
    if (text == "sixel") return GraphicsSetting::Sixel;
    if (text == "kitty") return GraphicsSetting::Kitty;
    if (text == "braille") return GraphicsSetting::Braille;
    if (text == "ascii") return GraphicsSetting::Ascii;
    return std::nullopt;
}

bool insideMultiplexer(std::string_view tmux, std::string_view sty, std::string_view term) {
    // Prefix tests also catch variants such as "screen-256color" or "tmux-256color".
    return !tmux.empty() || !sty.empty() || term.starts_with("screen") || term.starts_with("tmux");
}

GraphicsSetting requestedGraphics(std::optional<GraphicsSetting> option,
                                  std::string_view environment) {
    if (option) return *option;
    // An explicit option wins even when the variable is set; an unknown variable value falls back
    // to Auto.
    return parseGraphicsSetting(environment).value_or(GraphicsSetting::Auto);
}

bool graphicsNeedProbe(GraphicsSetting requested, bool inMultiplexer) {
    return requested == GraphicsSetting::Auto && !inMultiplexer;
}

GraphicsWay chooseGraphics(GraphicsSetting requested, bool inMultiplexer, bool utf8Locale,
                           const TerminalAnswers& answers) {
    // The cell fallback used by braille, by a multiplexer and by an unanswered auto probe.
    const GraphicsWay cells = utf8Locale ? GraphicsWay::Braille : GraphicsWay::Ascii;
    switch (requested) {
        case GraphicsSetting::Sixel:
            return GraphicsWay::Sixel;
        case GraphicsSetting::Kitty:
            return GraphicsWay::Kitty;
        case GraphicsSetting::Braille:
            return cells;
        case GraphicsSetting::Ascii:
            return GraphicsWay::Ascii;
        case GraphicsSetting::Auto:
            break;
    }
    // A multiplexer overrides any answers. When both protocols answered, kitty is preferred over
    // sixel.
    if (inMultiplexer) return cells;
    if (answers.kittyGraphics) return GraphicsWay::Kitty;
    if (answers.sixel) return GraphicsWay::Sixel;
    return cells;
}

}  // namespace zorbelix
