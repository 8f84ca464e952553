#include "terminal/window_rows.h"

#include <gtest/gtest.h>

#include <functional>

namespace zorbelix {
namespace {

// Which model rows a window of 24 or 25 rows shows, for each kind of screen.
TEST(WindowRowsTest, TheRowsShown) {
    const auto write = [](int row) {
        return [row](Screen& screen) {
            screen.moveCursor(row, 5);
            screen.putCharacters("TEXT");
        };
    };
    const struct Case {
        const char* name;
        std::function<void(Screen&)> draw;
        int windowRows;
        int first;     // the model row on window row 1
        int row24;     // the model row on window row 24
        bool overlay;  // graphics: row 25's text over row 24
    } cases[] = {
        {"25 rows: all as they are", write(24), 25, 1, 24, false},
        {"row 25 blank", write(24), 24, 1, 24, false},
        {"row 24 blank: the status line in its place", write(25), 24, 1, 25, false},
        {"both hold text: the view moves up a row", [&](Screen& s) { write(24)(s), write(25)(s); },
         24, 2, 25, false},
        {"graphics: row 25's text over row 24",
         [&](Screen& s) { s.graphicsMode(), s.plotPoint(0, 190), write(25)(s); }, 24, 1, 24, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen;
        c.draw(screen);
        const WindowRows rows = windowRows(screen, c.windowRows);
        EXPECT_EQ(rows.count, c.windowRows);
        EXPECT_EQ(rows.shown[0], c.first);
        EXPECT_EQ(rows.shown[23], c.row24);
        EXPECT_EQ(rows.statusOverRow24, c.overlay);
        EXPECT_EQ(windowRowOf(rows, c.row24), 24);
    }
}

}  // namespace
}  // namespace zorbelix
