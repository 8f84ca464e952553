#include "terminal/screen_painter.h"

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
    if (cell.written) {
        return {cp437ToUnicode(cell.glyph), cp437ToAscii(cell.glyph), graphicsForeground,
                graphicsBackground};
    }
    const char32_t braille = brailleForCell(screen, row, column);
    const bool second = braille != 0 && secondLineInCell(screen, row, column);
    return {braille == 0 ? U' ' : braille, asciiForBraille(braille),
            second ? secondLineForeground : graphicsForeground, graphicsBackground};
}

ScreenPainter::ScreenPainter(bool unicode, bool asciiPoints)
    : unicode_(unicode), asciiPoints_(asciiPoints), support_(cursesColourSupport()) {}

ScreenPainter::Look ScreenPainter::look(int foreground, int background) {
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
    short& pair = pairs_[static_cast<std::size_t>(colours.foreground * 16 + colours.background)];
    if (pair == 0 && nextPair_ < COLOR_PAIRS) {
        if (init_pair(nextPair_, static_cast<short>(colours.foreground),
                      static_cast<short>(colours.background)) == OK) {
            pair = nextPair_++;
        }
    }
    return {pair, attributes};
}

void ScreenPainter::setCell(WINDOW* window, int y, int x, const PaintedCell& cell) {
    const Look colours = look(cell.foreground, cell.background);
    if (unicode_) {
        const wchar_t text[2] = {static_cast<wchar_t>(cell.unicode), L'\0'};
        cchar_t painted;
        setcchar(&painted, text, colours.attributes, colours.pair, nullptr);
        mvwadd_wch(window, y, x, &painted);
    } else {
        const chtype attributes = colours.attributes | COLOR_PAIR(colours.pair);
        mvwaddch(window, y, x,
                 static_cast<chtype>(static_cast<unsigned char>(cell.ascii)) | attributes);
    }
}

int ScreenPainter::paint(WINDOW* window, const Screen& screen) {
    return paint(window, screen, windowRows(screen, Screen::rows));
}

int ScreenPainter::paint(WINDOW* window, const Screen& screen, const WindowRows& rows) {
    const bool graphics = screen.mode() == DisplayMode::Graphics;
    const bool sameRows = shownValid_ && rows.count == shownRows_.count &&
                          rows.shown == shownRows_.shown &&
                          rows.statusOverRow24 == shownRows_.statusOverRow24;
    int painted = 0;
    auto shown = shown_.begin();
    for (int y = 0; y < rows.count; ++y) {
        const bool status = rows.statusOverRow24 && y == Screen::rows - 2;
        for (int column = 1; column <= Screen::columns; ++column, ++shown) {
            int row = rows.shown[y];
            if (status && screen.cell(Screen::rows, column).written) row = Screen::rows;
            PaintedCell cell = paintedCell(screen, row, column);
            if (graphics && asciiPoints_ && !screen.cell(row, column).written)
                cell.unicode = static_cast<unsigned char>(cell.ascii);
            if (sameRows && *shown == cell) continue;
            setCell(window, y, column - 1, cell);
            *shown = cell;
            ++painted;
        }
    }
    shownRows_ = rows;
    shownValid_ = true;
    return painted;
}

void ScreenPainter::paint(WINDOW* window, const BrailleChart& chart) {
    shownValid_ = false;
    for (int row = 0; row < chart.size().rows; ++row) {
        for (int column = 0; column < chart.size().columns; ++column) {
            const BrailleCell& cell = chart.at(row, column);
            PaintedCell painted{shownCharacter(cell), cp437ToAscii(cell.glyph),
                                cell.secondLine ? secondLineForeground : graphicsForeground,
                                graphicsBackground};
            if (!cell.text) painted.ascii = asciiForBraille(cell.braille);
            if (!cell.text && asciiPoints_)
                painted.unicode = static_cast<unsigned char>(painted.ascii);
            setCell(window, row, column, painted);
        }
    }
}

void ScreenPainter::paintBlank(WINDOW* window, int rows, int columns) {
    shownValid_ = false;
    const PaintedCell blank{U' ', ' ', graphicsForeground, graphicsBackground};
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) setCell(window, row, column, blank);
}

}  // namespace zorbelix
