#include "terminal/curses_presenter.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "terminal/braille.h"
#include "terminal/braille_scaling.h"
#include "terminal/image_encoding.h"
#include "terminal/kitty_decoding.h"
#include "terminal/picture_layout.h"
#include "terminal/screen_picture.h"

namespace zorbelix {
namespace {

// A curses screen of a given size writing to /dev/null; the cells are read back from
// stdscr, the pictures from what the presenter hands its output.
class CursesScreen {
  public:
    CursesScreen(int rows, int columns) {
        std::setlocale(LC_ALL, "C.UTF-8");
        out_ = std::fopen("/dev/null", "w");
        in_ = std::fopen("/dev/null", "r");
        screen_ = newterm("xterm-256color", out_, in_);
        resizeterm(rows, columns);
        start_color();
    }
    ~CursesScreen() {
        endwin();
        delscreen(screen_);
        std::fclose(out_);
        std::fclose(in_);
    }
    CursesScreen(const CursesScreen&) = delete;
    CursesScreen& operator=(const CursesScreen&) = delete;

    // Window row `row` (from 0) as UTF-8, trailing blanks kept.
    static std::string row(int row) {
        std::u32string text;
        for (int x = 0; x < COLS; ++x) {
            cchar_t cell;
            mvwin_wch(stdscr, row, x, &cell);
            wchar_t characters[CCHARW_MAX + 1];
            attr_t attributes;
            short pair;
            getcchar(&cell, characters, &attributes, &pair, nullptr);
            text += static_cast<char32_t>(characters[0]);
        }
        std::string utf8;
        for (char32_t c : text) utf8 += toUtf8(c);
        return utf8;
    }
    static char32_t at(int row, int column) {
        cchar_t cell;
        mvwin_wch(stdscr, row, column, &cell);
        wchar_t characters[CCHARW_MAX + 1];
        attr_t attributes;
        short pair;
        getcchar(&cell, characters, &attributes, &pair, nullptr);
        return static_cast<char32_t>(characters[0]);
    }

  private:
    static std::string toUtf8(char32_t c) {
        std::string out;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        return out;
    }
    FILE* out_;
    FILE* in_;
    SCREEN* screen_;
};

// A small chart: a frame, a diagonal, a label beside the frame, a title on row 1.
Screen chartScreen() {
    Screen screen;
    screen.graphicsMode();
    screen.drawLine(64, 8, 560, 8);
    screen.drawLine(64, 8, 64, 176);
    screen.drawLine(64, 176, 560, 176);
    screen.drawLine(560, 8, 560, 176);
    screen.drawLine(64, 176, 560, 8);
    screen.moveCursor(1, 30);
    screen.putCharacters("SAMPLE TREND");
    screen.moveCursor(2, 72);
    screen.putCharacters("123.45");
    return screen;
}

// Braille in windows of several sizes through the presenter: at 80 x 25 every cell is
// the one-cell-per-block braille of today; larger windows get the chart spread over the
// cells brailleSize gives, the labels whole, nothing beyond the chart.
TEST(CursesPresenterTest, BrailleFillsTheWindow) {
    const struct {
        int columns;
        int rows;
        BrailleSize chart;
    } cases[] = {{80, 25, {80, 25}}, {160, 50, {133, 50}}, {200, 60, {160, 60}}};
    const Screen screen = chartScreen();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
        CursesScreen curses(c.rows, c.columns);
        CursesPresenter presenter(GraphicsWay::Braille, true, [](std::string_view) {
            ADD_FAILURE() << "braille writes no picture";
        });
        presenter.presentFrame({screen, {c.rows, c.columns}, true});
        const BrailleChart chart = scaledBraille(screen, c.columns, c.rows);
        ASSERT_EQ(chart.size(), c.chart);
        int differing = 0;
        for (int row = 0; row < c.rows; ++row) {
            for (int column = 0; column < c.columns; ++column) {
                const bool inside = row < c.chart.rows && column < c.chart.columns;
                const char32_t expected = inside ? shownCharacter(chart.at(row, column)) : U' ';
                differing += CursesScreen::at(row, column) != expected;
            }
        }
        EXPECT_EQ(differing, 0);
        if (c.columns == 80) {
            for (int row = 2; row <= 25; ++row)
                for (int column = 1; column <= 80; ++column)
                    if (!screen.cell(row, column).written) {
                        const char32_t braille = brailleForCell(screen, row, column);
                        ASSERT_EQ(CursesScreen::at(row - 1, column - 1), braille ? braille : U' ');
                    }
        }
        // The labels read whole at their scaled places.
        bool title = false;
        bool label = false;
        for (int row = 0; row < c.rows; ++row) {
            title = title || CursesScreen::row(row).find("SAMPLE TREND") != std::string::npos;
            label = label || CursesScreen::row(row).find("123.45") != std::string::npos;
        }
        EXPECT_TRUE(title);
        EXPECT_TRUE(label);
    }
}

// A window of 24 rows shows the whole program: the status line of row 25 in the place of a
// blank row 24; in graphics mode the text of row 25 over row 24.
TEST(CursesPresenterTest, TwentyFourRows) {
    Screen text;
    text.moveCursor(1, 10);
    text.putCharacters("BANNER");
    text.moveCursor(25, 20);
    text.putCharacters("NUMBER OF ENTRIES IN MEMORY =  1");
    Screen chart = chartScreen();
    chart.moveCursor(25, 10);
    chart.putCharacters("3 MAR 84");
    chart.plotPoint(320, 185);  // row 24, column 41
    CursesScreen curses(24, 80);
    CursesPresenter presenter(GraphicsWay::Braille, true, [](std::string_view) {});

    presenter.presentFrame({text, {24, 80}, true});
    EXPECT_EQ(CursesScreen::row(0).substr(9, 6), "BANNER");
    EXPECT_EQ(CursesScreen::row(23).substr(19, 32), "NUMBER OF ENTRIES IN MEMORY =  1");

    presenter.presentFrame({chart, {24, 80}, true});
    EXPECT_NE(CursesScreen::row(0).find("SAMPLE TREND"), std::string::npos);
    EXPECT_EQ(CursesScreen::row(23).substr(9, 8), "3 MAR 84");
    EXPECT_EQ(CursesScreen::at(23, 40), brailleForCell(chart, 24, 41)) << "row 24's points";
}

// The kitty image of a frame (after "ESC [ H", before the cursor is placed again).
GreyPicture kittyPictureOf(std::string bytes, KittyImage* image) {
    EXPECT_TRUE(bytes.starts_with("\x1b[H")) << "from the top-left corner";
    bytes.erase(0, 3);
    const std::size_t cursor = bytes.rfind("\x1b[");
    EXPECT_NE(cursor, std::string::npos);
    EXPECT_EQ(bytes.substr(cursor).back(), 'H') << "the cursor placed again";
    *image = decodeKitty(bytes.substr(0, cursor));
    return decodePng(image->data);
}

// Kitty through the presenter: the picture goes out once per change of the model, at the
// top-left corner, and is the screen's picture scaled to the window's cells (80 x 25, or
// all of a larger window); when the chart ends the images are deleted.
TEST(CursesPresenterTest, KittyPictureOncePerChange) {
    struct Case {
        const char* name;
        WindowSize window;
        int columns, rows;  // the picture's cells
    };
    const Case cases[] = {
        {"80 x 25", {25, 80, 800, 500}, 80, 25},
        {"a larger window: filled", {40, 120, 1200, 800}, 120, 40},
        {"a larger window without its pixels: 10 x 20 assumed", {40, 120, 0, 0}, 120, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CursesScreen curses(c.window.rows, c.window.columns);
        std::vector<std::string> written;
        CursesPresenter presenter(GraphicsWay::Kitty, true, [&written](std::string_view bytes) {
            written.emplace_back(bytes);
        });
        Screen screen = chartScreen();
        presenter.presentFrame({screen, c.window, true});
        ASSERT_EQ(written.size(), 1u);
        KittyImage image;
        const GreyPicture seen = kittyPictureOf(written[0], &image);
        EXPECT_EQ(image.keys.at("c"), std::to_string(c.columns));
        EXPECT_EQ(image.keys.at("r"), std::to_string(c.rows));
        const PictureLayout layout =
            pictureLayout(c.columns, c.rows, {10, 20}, ImageProtocol::Kitty);
        const GreyPicture expected = scaledPicture(screenPicture(screen), layout);
        ASSERT_EQ(seen.width, expected.width);
        ASSERT_EQ(seen.height, expected.height);
        EXPECT_EQ(seen.pixels, expected.pixels);
        EXPECT_EQ(CursesScreen::at(c.window.rows - 1, c.window.columns - 1), U' ')
            << "the cells under the picture are blank";

        presenter.presentFrame({screen, c.window, false});
        EXPECT_EQ(written.size(), 1u) << "an unchanged chart is not encoded again";

        screen.textMode();
        presenter.presentFrame({screen, c.window, false});
        ASSERT_EQ(written.size(), 2u);
        EXPECT_EQ(written[1], kittyDeleteImages);
    }
}

// Sixel in a larger window: as large as the terminal's largest sixel picture allows, one
// row short of the window.
TEST(CursesPresenterTest, SixelPictureAsLargeAsTheTerminalAllows) {
    struct Case {
        const char* name;
        PictureLimit largest;
        int width, height;  // of the picture
    };
    const Case cases[] = {
        {"no limit said", {}, 1200, 780},
        {"xterm's 1000 x 1000", {1000, 1000}, 1000, 780},
        {"800 x 480", {800, 480}, 800, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CursesScreen curses(40, 120);
        std::vector<std::string> written;
        CursesPresenter presenter(
            GraphicsWay::Sixel, true,
            [&written](std::string_view bytes) { written.emplace_back(bytes); }, c.largest);
        const Screen screen = chartScreen();
        presenter.presentFrame({screen, {40, 120, 1200, 800}, true});
        ASSERT_EQ(written.size(), 1u);
        const std::string raster =
            "\"1;1;" + std::to_string(c.width) + ";" + std::to_string(c.height) + "#";
        EXPECT_NE(written[0].find(raster), std::string::npos) << written[0].substr(0, 60);
    }
}

}  // namespace
}  // namespace zorbelix
