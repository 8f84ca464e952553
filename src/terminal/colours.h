#pragma once
// How a cell's CGA colours (0-15) are shown on a terminal, without curses: the colour map,
// and what a terminal with fewer colours gets instead.
//
// The map, CGA -> ANSI: 0->0 1->4 2->2 3->6 4->1 5->5 6->3 7->7 8->8 9->12 10->10 11->14
// 12->9 13->13 14->11 15->15 (CGA counts blue as 1, ANSI red).
//   terminalColours(14, 1, ColourSupport::Sixteen) -> {11, 4}          yellow on blue
//   terminalColours(14, 1, ColourSupport::Eight)   -> {3, 4, bold}     bright by bold
//   terminalColours(0, 7, ColourSupport::None)     -> {0, 7, reverse}  black on grey
// Without colours only a dark-on-light cell (black foreground, other background) is
// shown reversed; everything else is plain.

namespace zorbelix {

// The ANSI colour number of a CGA colour (0-15).
int ansiColor(int cga);

enum class ColourSupport {
    None,     // a monochrome terminal
    Eight,    // ANSI 0-7
    Sixteen,  // ANSI 0-15
};

struct TerminalColours {
    int foreground;  // ANSI
    int background;  // ANSI
    bool bold = false;
    bool reverse = false;
    bool operator==(const TerminalColours&) const = default;
};

// Eight colours (and none): a bright foreground is drawn bold and loses its brightness; a
// bright background loses its brightness. No colours: additionally, a black foreground on
// any other background is shown reversed.
TerminalColours terminalColours(int cgaForeground, int cgaBackground, ColourSupport support);

}  // namespace zorbelix
