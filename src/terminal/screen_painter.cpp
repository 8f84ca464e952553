/*
 * Chooses what each cell shows and writes it to a curses window in runs. paintedCell picks the
 * character and CGA colours from the display mode and the cell. ScreenPainter turns those colours
 * into curses pairs and attributes, caching both. It writes each row's run with one curses call.
 * Painting the screen model keeps a copy of what it wrote, so later frames of the same rows write
 * only the cells that changed. Painting a braille chart or blanks makes that copy stale, so the
 * next screen paint writes every cell.
 */
#include "terminal/screen_painter.h"

#include <algorithm>
#include <vector>

#include "platform/cp437.h"
#include "terminal/braille.h"

namespace zorbelix {

namespace {

// The graphics screen's two colours: white points and text on black; the cells of a
// chart's second line in yellow.
constexpr int graphicsForeground = 15;
constexpr int graphicsBackground = 0;
constexpr int secondLineForeground = 14;

ColourSupport cursesColourSupport() {
    // COLORS is set by start_color, which the painter expects to have been called.
    if (!has_colors()) return ColourSupport::None;
    return COLORS >= 16 ? ColourSupport::Sixteen : ColourSupport::Eight;
}

}  // namespace

PaintedCell paintedCell(const Screen& screen, int row, int column) {
    const Cell& cell = screen.cell(row, column);
    if (screen.mode() != DisplayMode::Graphics) {
        return {cp437ToUnicode(cell.glyph), cp437ToAscii(cell.glyph), cell.foreground,
                cell.background};
    }
    // In graphics mode, text keeps its character but always takes the fixed white on black, not
    // the cell's own colours.
    if (cell.written) {
        return {cp437ToUnicode(cell.glyph), cp437ToAscii(cell.glyph), graphicsForeground,
                graphicsBackground};
    }
    const char32_t braille = brailleForCell(screen, row, column);
    // The second-line colour is only asked for when the cell has points; an empty cell stays a
    // white space.
    const bool second = braille != 0 && secondLineInCell(screen, row, column);
    return {braille == 0 ? U' ' : braille, asciiForBraille(braille),
            second ? secondLineForeground : graphicsForeground, graphicsBackground};
}

ScreenPainter::ScreenPainter(bool unicode, bool asciiPoints)
    : unicode_(unicode), asciiPoints_(asciiPoints), support_(cursesColourSupport()) {}

ScreenPainter::Look ScreenPainter::look(int foreground, int background) {
    // Only CGA colours 0-15 are cached, in the foreground * 16 + background slot. Any other pair
    // is worked out afresh on every call and never stored.
    const bool cga = foreground >= 0 && foreground < 16 && background >= 0 && background < 16;
    const auto index = static_cast<std::size_t>(cga ? foreground * 16 + background : 0);
    if (cga && looks_[index]) return *looks_[index];
    const Look found = findLook(foreground, background);
    // A pair that could not be made is asked for again next time.
    if (cga && (found.pair != 0 || support_ == ColourSupport::None)) looks_[index] = found;
    return found;
}

ScreenPainter::Look ScreenPainter::findLook(int foreground, int background) {
    const TerminalColours colours = terminalColours(foreground, background, support_);
    attr_t attributes = A_NORMAL;
    if (colours.bold) attributes |= A_BOLD;
    if (colours.reverse) attributes |= A_REVERSE;
    if (support_ == ColourSupport::None) return {0, attributes};
    // Pairs are keyed by terminal colours, not CGA ones, so CGA pairs that map to the same
    // terminal colours share one curses pair. Numbers are handed out from 1 upward. Once
    // COLOR_PAIRS is reached, or init_pair fails, the slot stays 0 and the cell uses the default
    // colours.
    short& pair = pairs_[static_cast<std::size_t>(colours.foreground * 16 + colours.background)];
    if (pair == 0 && nextPair_ < COLOR_PAIRS) {
        if (init_pair(nextPair_, static_cast<short>(colours.foreground),
                      static_cast<short>(colours.background)) == OK) {
            pair = nextPair_++;
        }
    }
    return {pair, attributes};
}

void ScreenPainter::paintRow(WINDOW* window, int y, int x, const PaintedCell* cells, int count) {
    const auto size = static_cast<std::size_t>(count);
    if (unicode_) {
        // The row buffers are kept as members so repeated paints reuse their memory instead of
        // allocating again.
        std::vector<cchar_t>& row = wideRow_;
        row.resize(size);
        for (int i = 0; i < count; ++i) {
            const Look colours = look(cells[i].foreground, cells[i].background);
            const wchar_t text[2] = {static_cast<wchar_t>(cells[i].unicode), L'\0'};
            setcchar(&row[static_cast<std::size_t>(i)], text, colours.attributes, colours.pair,
                     nullptr);
        }
        // mvwadd_wchnstr writes the run without moving the cursor or wrapping at the window's
        // edge.
        mvwadd_wchnstr(window, y, x, row.data(), count);
    } else {
        std::vector<chtype>& row = narrowRow_;
        row.resize(size);
        for (int i = 0; i < count; ++i) {
            const Look colours = look(cells[i].foreground, cells[i].background);
            // The byte goes through unsigned char so a value above 127 is not sign-extended into
            // the attribute bits.
            row[static_cast<std::size_t>(i)] =
                static_cast<chtype>(static_cast<unsigned char>(cells[i].ascii)) |
                colours.attributes | COLOR_PAIR(colours.pair);
        }
        mvwaddchnstr(window, y, x, row.data(), count);
    }
}

int ScreenPainter::paint(WINDOW* window, const Screen& screen) {
    return paint(window, screen, windowRows(screen, Screen::rows));
}

int ScreenPainter::paint(WINDOW* window, const Screen& screen, const WindowRows& rows) {
    const bool graphics = screen.mode() == DisplayMode::Graphics;
    // The saved cells are only compared when they are valid and were painted for exactly the same
    // rows. Otherwise every cell is written.
    const bool sameRows = shownValid_ && rows.count == shownRows_.count &&
                          rows.shown == shownRows_.shown &&
                          rows.statusOverRow24 == shownRows_.statusOverRow24;
    int painted = 0;
    auto shown = shown_.begin();
    for (int y = 0; y < rows.count; ++y) {
        // On the status row, any column where the last screen row has text shows that row instead
        // of the one chosen for it.
        const bool status = rows.statusOverRow24 && y == Screen::rows - 2;
        // The changed cells of the row go out in one piece, from the first to the last.
        const auto rowStart = shown;
        int first = Screen::columns;
        int last = -1;
        for (int column = 1; column <= Screen::columns; ++column, ++shown) {
            int row = rows.shown[y];
            if (status && screen.cell(Screen::rows, column).written) row = Screen::rows;
            PaintedCell cell = paintedCell(screen, row, column);
            if (graphics && asciiPoints_ && !screen.cell(row, column).written)
                cell.unicode = static_cast<unsigned char>(cell.ascii);
            // Unchanged cells are skipped, but the run still goes from the first change to the
            // last and rewrites unchanged cells between them. painted counts only the changed
            // cells.
            if (sameRows && *shown == cell) continue;
            *shown = cell;
            first = std::min(first, column - 1);
            last = column - 1;
            ++painted;
        }
        // shown_ already holds this row's new cells, so the run is passed to curses straight from
        // it.
        if (last >= first) paintRow(window, y, first, &*(rowStart + first), last - first + 1);
    }
    shownRows_ = rows;
    shownValid_ = true;
    return painted;
}

void ScreenPainter::paint(WINDOW* window, const BrailleChart& chart) {
    shownValid_ = false;
    std::vector<PaintedCell> line;
    for (int row = 0; row < chart.size().rows; ++row) {
        line.clear();
        for (int column = 0; column < chart.size().columns; ++column) {
            const BrailleCell& cell = chart.at(row, column);
            PaintedCell& painted = line.emplace_back(
                shownCharacter(cell), cp437ToAscii(cell.glyph),
                cell.secondLine ? secondLineForeground : graphicsForeground, graphicsBackground);
            if (!cell.text) painted.ascii = asciiForBraille(cell.braille);
            if (!cell.text && asciiPoints_)
                painted.unicode = static_cast<unsigned char>(painted.ascii);
        }
        paintRow(window, row, 0, line.data(), static_cast<int>(line.size()));
    }
}

void ScreenPainter::paintBlank(WINDOW* window, int rows, int columns) {
    shownValid_ = false;
    const std::vector<PaintedCell> line(static_cast<std::size_t>(std::max(columns, 0)),
                                        {U' ', ' ', graphicsForeground, graphicsBackground});
    for (int row = 0; row < rows; ++row)
        paintRow(window, row, 0, line.data(), static_cast<int>(line.size()));
}

}  // namespace zorbelix
