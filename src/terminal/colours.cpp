/*
 * Maps a cell's CGA colours to ANSI numbers through a fixed table, then lowers them to what an
 * eight-colour or monochrome terminal can show.
 */
#include "terminal/colours.h"

#include <array>
#include <cstddef>

namespace zorbelix {

namespace {

constexpr std::array<int, 16> cgaToAnsi{0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

}  // namespace

// The mask keeps any input inside the table, so 17 reads entry 1.
int ansiColor(int cga) { return cgaToAnsi[static_cast<std::size_t>(cga) & 15]; }

TerminalColours terminalColours(int cgaForeground, int cgaBackground, ColourSupport support) {
    TerminalColours colours{ansiColor(cgaForeground), ansiColor(cgaBackground)};
    if (support == ColourSupport::Sixteen) return colours;
    // A bright ANSI foreground (8-15) becomes bold plus its dark colour: 11 becomes 3 and bold.
    if (colours.foreground >= 8) colours.bold = true;
    colours.foreground &= 7;
    colours.background &= 7;
    if (support == ColourSupport::None) {
        colours.reverse = colours.background != 0 && colours.foreground == 0;
    }
    return colours;
}

}  // namespace zorbelix
