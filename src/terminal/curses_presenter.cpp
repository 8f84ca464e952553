#include "terminal/curses_presenter.h"

#include <curses.h>

#include <algorithm>
#include <string>
#include <utility>

#include "terminal/image_encoding.h"
#include "terminal/picture_layout.h"
#include "terminal/screen_picture.h"

namespace zorbelix {

namespace {

constexpr int smallestRows = Screen::rows - 1;

bool showsPictures(GraphicsWay way) {
    return way == GraphicsWay::Sixel || way == GraphicsWay::Kitty;
}

}  // namespace

CursesPresenter::CursesPresenter(GraphicsWay way, bool unicode, Output output,
                                 PictureLimit largestSixel)
    : way_(way),
      painter_(unicode, way == GraphicsWay::Ascii),
      output_(std::move(output)),
      largestSixel_(largestSixel) {}

void CursesPresenter::setGraphics(GraphicsWay way, PictureLimit largestSixel, PixelSize cell) {
    if (way == way_ && largestSixel == largestSixel_ && cell == cellPixels_) return;
    takePictureAway();
    way_ = way;
    painter_.setAsciiPoints(way == GraphicsWay::Ascii);
    largestSixel_ = largestSixel;
    cellPixels_ = cell;
    shownVersion_ = 0;
    plainCellsShown_ = false;
}

void CursesPresenter::presentFrame(const Frame& frame) {
    const Screen& screen = frame.screen;
    if (frame.window.rows < smallestRows || frame.window.columns < Screen::columns) {
        if (frame.redrawAll) {
            takePictureAway();
            showSizeNotice(frame.window);
            shownCursor_ = 0;  // the notice hides it
        }
        painter_.invalidate();
        plainCellsShown_ = false;
        shownVersion_ = screen.version() - 1;  // paint again once large enough
        refresh();
        return;
    }
    if (!frame.redrawAll && screen.version() == shownVersion_) {
        placeCursor(screen);
        refresh();
        return;
    }
    if (frame.redrawAll) {
        clearok(curscr, TRUE);
        shownCursor_ = -1;  // the terminal was taken back: set it again
    }
    const bool hadPicture = pictureShown_;
    takePictureAway();
    const WindowRows previousRows = rows_;
    rows_ = windowRows(screen, frame.window.rows);
    const bool picture = screen.mode() == DisplayMode::Graphics && showsPictures(way_);
    // Text cells over text cells, the same rows: only the cells that changed are painted
    // (an idle menu's clock is a few characters a second). Anything else starts afresh.
    const bool sameRows = rows_.count == previousRows.count && rows_.shown == previousRows.shown &&
                          rows_.statusOverRow24 == previousRows.statusOverRow24;
    const bool plainCells = !picture && !scaledChart(screen, frame.window);
    if (frame.redrawAll || hadPicture || !plainCells || !plainCellsShown_ || !sameRows) {
        erase();
        painter_.invalidate();
    }
    plainCellsShown_ = plainCells;
    if (picture) {
        painter_.paintBlank(stdscr,
                            frame.window.rows >= Screen::rows ? frame.window.rows : rows_.count,
                            frame.window.columns);
    } else {
        paintCells(screen, frame.window);
    }
    shownVersion_ = screen.version();
    placeCursor(screen);
    refresh();
    if (picture) showPicture(screen, frame.window);
}

void CursesPresenter::takePictureAway() {
    if (!pictureShown_) return;
    if (way_ == GraphicsWay::Kitty) output_(kittyDeleteImages);
    clearok(curscr, TRUE);  // sixel pixels go with the cells they cover
    pictureShown_ = false;
}

bool CursesPresenter::scaledChart(const Screen& screen, WindowSize window) const {
    const bool larger = window.rows > Screen::rows || window.columns > Screen::columns;
    return screen.mode() == DisplayMode::Graphics && larger && window.rows >= Screen::rows;
}

void CursesPresenter::paintCells(const Screen& screen, WindowSize window) {
    if (scaledChart(screen, window)) {
        painter_.paint(stdscr, scaledBraille(screen, window.columns, window.rows));
    } else {
        painter_.paint(stdscr, screen, rows_);
    }
}

CursesPresenter::Area CursesPresenter::pictureArea(WindowSize window) const {
    const bool sixel = way_ == GraphicsWay::Sixel;
    // A larger window gets the whole of it; 80 x 24 the rows windowRows chose.
    int columns = std::max(window.columns, static_cast<int>(Screen::columns));
    int rows = window.rows >= Screen::rows ? window.rows : rows_.count;
    // A sixel picture stops one row short of the window's last: reaching it scrolls the
    // screen or gets the picture cut on some terminals (xterm among them).
    if (sixel) --rows;
    const PixelSize cell = pictureCell(window);
    if (sixel && largestSixel_.width > 0)
        columns = std::clamp(largestSixel_.width / cell.width, 1, columns);
    if (sixel && largestSixel_.height > 0)
        rows = std::clamp(largestSixel_.height / cell.height, 1, rows);
    return {columns, rows};
}

PixelSize CursesPresenter::pictureCell(WindowSize window) const {
    if (window.widthPixels == 0 && cellPixels_.width > 0) return cellPixels_;
    return cellPixels(window.columns, window.rows, window.widthPixels, window.heightPixels);
}

void CursesPresenter::showPicture(const Screen& screen, WindowSize window) {
    const bool sixel = way_ == GraphicsWay::Sixel;
    const Area area = pictureArea(window);
    const PictureLayout layout = pictureLayout(area.columns, area.rows, pictureCell(window),
                                               sixel ? ImageProtocol::Sixel : ImageProtocol::Kitty);
    // Sixel: without sixel scrolling (DECSDM set) the picture starts at the top-left
    // corner and a picture that reaches the last row does not scroll the screen.
    std::string bytes = sixel ? "\x1b[H\x1b[?80h" : "\x1b[H";
    bytes += encodeChartImage(screenPicture(screen), layout);
    if (sixel) bytes += "\x1b[?80l";
    // Back to where curses left the cursor, which it takes to be there.
    int y = 0;
    int x = 0;
    getyx(stdscr, y, x);
    bytes += "\x1b[" + std::to_string(y + 1) + ";" + std::to_string(x + 1) + "H";
    output_(bytes);
    pictureShown_ = true;
}

void CursesPresenter::showSizeNotice(WindowSize window) {
    erase();
    attrset(A_NORMAL);
    const std::string lines[] = {
        "zorbelix needs a terminal of at least 80 x 24.",
        "This one is " + std::to_string(window.columns) + " x " + std::to_string(window.rows) + ".",
        "Please make the window larger.",
    };
    int y = window.rows / 2 - 1;
    for (const std::string& line : lines) {
        const int length = static_cast<int>(line.size());
        const int x = window.columns > length ? (window.columns - length) / 2 : 0;
        mvaddnstr(std::max(y, 0), x, line.c_str(), window.columns);
        ++y;
    }
    curs_set(0);
}

void CursesPresenter::placeCursor(const Screen& screen) {
    const CursorShape& shape = screen.cursorShape();
    const bool visible = shape.visible && screen.mode() == DisplayMode::Text;
    const bool block = shape.startLine <= 1 && shape.stopLine >= 6;
    const int visibility = visible ? (block ? 2 : 1) : 0;
    if (visibility != shownCursor_) {
        curs_set(visibility);
        shownCursor_ = visibility;
    }
    const int shownRow = windowRowOf(rows_, std::clamp(screen.cursorRow(), 1, Screen::rows));
    const int row = shownRow == 0 ? rows_.count : shownRow;
    const int column = std::clamp(screen.cursorColumn(), 1, Screen::columns);
    move(row - 1, column - 1);
}

}  // namespace zorbelix
