#pragma once
// The curses presenter: the 80 x 25 model fills the top-left of the terminal (see
// terminal/screen_painter.h for what each cell shows), the cursor as the model sets it
// (visible only in text mode; a block when it covers lines 1-6 of the cell).
//
// Charts (graphics mode) are shown the way chosen at start (terminal/graphics_choice.h):
//   Sixel, Kitty    the picture --capture draws, scaled to the whole window (80 x 24 in a
//                   window of 24 rows; sixel one row less, and no larger than the
//                   terminal's largest sixel picture) at the 4:3 shape, as large as fits,
//                   each point whole pixels (terminal/picture_layout.h), written after
//                   curses' own output; the cells under it are black. It is encoded once
//                   per change of the model.
//   Braille, Ascii  braille characters (or their ASCII stand-ins); a window larger than
//                   80 x 25 gets the chart spread over its cells (terminal/braille_scaling.h)
// When anything changes after a picture, the picture is taken away (kitty: deleted;
// sixel: the screen cleared) and the screen drawn afresh, so no stray pixel stays.
//
// A window of 24 rows shows the rows terminal/window_rows.h chooses. A window smaller than
// 80 x 24 shows a notice, centred, until it is large enough:
//   zorbelix needs a terminal of at least 80 x 24.
//   This one is 70 x 20.
//   Please make the window larger.
// Text after text in the same rows paints only the cells that changed since the last frame
// (an idle menu's clock sends a few characters a second); a redraw, a picture, a chart
// spread over a larger window or other rows paint everything afresh.
// Needs curses set up (initscr, start_color when the terminal has colours).

#include <cstdint>
#include <functional>
#include <string_view>

#include "terminal/graphics_choice.h"
#include "terminal/picture_layout.h"
#include "terminal/presenter.h"
#include "terminal/screen_painter.h"
#include "terminal/window_rows.h"

namespace zorbelix {

class CursesPresenter : public Presenter {
  public:
    // Bytes written straight to the terminal, after curses has written its own.
    using Output = std::function<void(std::string_view)>;

    // `unicode`: the locale is UTF-8 (else ASCII stand-ins are painted). `output` takes
    // the pictures (only Sixel and Kitty use it). `largestSixel`: what the terminal said
    // of its largest sixel picture; the picture then covers only the whole cells within it
    // (xterm as a VT340 shows 800 x 480 pixels: 24 rows of a 20-pixel font).
    CursesPresenter(GraphicsWay way, bool unicode, Output output, PictureLimit largestSixel = {});

    void presentFrame(const Frame& frame) override;

    // The way charts are shown from now on (the terminal's answers may come after the
    // first frames), the largest sixel picture, and the cell's size in pixels for a
    // window whose pixels the terminal does not give ({0, 0}: 10 x 20 is assumed). A
    // change takes any picture away and draws the next frame afresh.
    void setGraphics(GraphicsWay way, PictureLimit largestSixel, PixelSize cell = {0, 0});

  private:
    void showSizeNotice(WindowSize window);
    void takePictureAway();
    // Whether a chart is spread over a window larger than 80 x 25.
    bool scaledChart(const Screen& screen, WindowSize window) const;
    void paintCells(const Screen& screen, WindowSize window);
    void showPicture(const Screen& screen, WindowSize window);
    // The cells the picture covers, from the top-left corner.
    struct Area {
        int columns;
        int rows;
    };
    Area pictureArea(WindowSize window) const;
    PixelSize pictureCell(WindowSize window) const;
    void placeCursor(const Screen& screen);

    GraphicsWay way_;
    ScreenPainter painter_;
    Output output_;
    PictureLimit largestSixel_;
    PixelSize cellPixels_{0, 0};
    WindowRows rows_;
    std::uint64_t shownVersion_ = 0;  // of the model last painted
    bool pictureShown_ = false;       // a picture is on the terminal
    int shownCursor_ = -1;            // curs_set's 0, 1 or 2 as last set; -1 unknown
    bool plainCellsShown_ = false;    // the last frame was the model's cells, 80 columns
};

}  // namespace zorbelix
