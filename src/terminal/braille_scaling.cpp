/*
 * Scales the 640 x 200 graphics screen into a braille chart sized for the window. brailleSize
 * picks the chart's cells, dotSpans maps each dot along an axis to the points it shows, and
 * shownPoints drops points under written text. scaledBraille raises each dot in two passes, first
 * across each point row and then down each dot row, and marks second-line cells. It calls
 * placeText last, so text replaces whatever braille lies in its chart cell.
 */
#include "terminal/braille_scaling.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/cp437.h"

namespace zorbelix {

namespace {

// Bit of braille dot (dx, dy) of a cell, dx 0..1, dy 0..3.
constexpr unsigned brailleBits[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};

struct Span {
    int first;  // points first..last, both included
    int last;
};

// The points of each of `dots` dots along an axis of `points` points (see the header).
std::vector<Span> dotSpans(int dots, int points) {
    std::vector<Span> spans(static_cast<std::size_t>(dots));
    for (int dot = 0; dot < dots; ++dot) {
        // These are the points p with floor(p dots / points) equal to dot. Worked for 240 dots
        // down over 200 points: dot 4 is {4, 4}; dot 5 comes out empty (first 5, last 4) and falls
        // back to point 4; dot 6 is {5, 5}.
        int first = (dot * points + dots - 1) / dots;           // ceil(dot P / D)
        int last = ((dot + 1) * points + dots - 1) / dots - 1;  // ceil((dot+1) P / D) - 1
        if (last < first) first = last = dot * points / dots;   // finer than the points
        spans[static_cast<std::size_t>(dot)] = {first, last};
    }
    return spans;
}

// The points as the chart shows them: set, and not under a cell with text.
std::vector<bool> shownPoints(const Screen& screen) {
    std::vector<bool> shown(static_cast<std::size_t>(Screen::width) * Screen::height);
    for (int y = 0; y < Screen::height; ++y) {
        for (int x = 0; x < Screen::width; ++x) {
            // A written text cell hides its whole 8 x 8 block of points.
            const bool underText = screen.cell(y / 8 + 1, x / 8 + 1).written;
            shown[static_cast<std::size_t>(y) * Screen::width + x] =
                !underText && screen.point(x, y);
        }
    }
    return shown;
}

void placeText(const Screen& screen, BrailleChart& chart) {
    const BrailleSize size = chart.size();
    for (int row = 1; row <= Screen::rows; ++row) {
        // Consecutive written cells on a row take consecutive chart columns from the scaled place
        // of the first. At 133 columns a run starting at column 41 lands at 66, 67 and so on. An
        // unwritten cell ends the run.
        const int chartRow = (row - 1) * size.rows / Screen::rows;
        int chartColumn = 0;
        bool inRun = false;
        for (int column = 1; column <= Screen::columns; ++column) {
            const Cell& cell = screen.cell(row, column);
            if (!cell.written) {
                inRun = false;
                continue;
            }
            chartColumn = inRun ? chartColumn + 1 : (column - 1) * size.columns / Screen::columns;
            inRun = true;
            BrailleCell& shown = chart.at(chartRow, chartColumn);
            // The whole cell is replaced, which clears any braille and second-line mark that
            // scaledBraille left there.
            shown = BrailleCell{.text = true, .glyph = cell.glyph, .braille = 0};
        }
    }
}

}  // namespace

BrailleSize brailleSize(int windowColumns, int windowRows) {
    if (windowColumns < Screen::columns || windowRows < Screen::rows)
        throw std::invalid_argument("a braille chart needs at least 80 x 25 cells, not " +
                                    std::to_string(windowColumns) + " x " +
                                    std::to_string(windowRows));
    // Worked for 160 x 50: rows = max(25, min(50, 60)) = 50, and columns = max(80, min(160, 401 /
    // 3 = 133)) = 133. The + 1 rounds 8 rows / 3 to the nearest whole number.
    const int rows = std::max(Screen::rows, std::min(windowRows, 3 * windowColumns / 8));
    const int columns = std::max(Screen::columns, std::min(windowColumns, (8 * rows + 1) / 3));
    return {columns, rows};
}

char32_t shownCharacter(const BrailleCell& cell) {
    if (cell.text) return cp437ToUnicode(cell.glyph);
    return cell.braille == 0 ? U' ' : cell.braille;
}

BrailleChart::BrailleChart(BrailleSize size)
    : size_(size), cells_(static_cast<std::size_t>(size.columns) * size.rows) {}

const BrailleCell& BrailleChart::at(int row, int column) const {
    if (row < 0 || row >= size_.rows || column < 0 || column >= size_.columns)
        throw std::out_of_range("braille cell off the chart");
    return cells_[static_cast<std::size_t>(row) * size_.columns + column];
}

BrailleCell& BrailleChart::at(int row, int column) {
    // Forwards to the const overload, so the bounds check lives in one place.
    return const_cast<BrailleCell&>(std::as_const(*this).at(row, column));
}

BrailleChart scaledBraille(const Screen& screen, int windowColumns, int windowRows) {
    const BrailleSize size = brailleSize(windowColumns, windowRows);
    const int dotsAcross = 2 * size.columns;
    const int dotsDown = 4 * size.rows;
    const std::vector<Span> across = dotSpans(dotsAcross, Screen::width);
    const std::vector<Span> down = dotSpans(dotsDown, Screen::height);
    const std::vector<bool> shown = shownPoints(screen);

    // raisedInRow[y * dotsAcross + dot]: a point of row y within the dot's span is shown.
    std::vector<bool> raisedInRow(static_cast<std::size_t>(Screen::height) * dotsAcross);
    // Computed once, so the pass down each dot row tests one entry per point row instead of
    // rescanning every point of the dot's span.
    for (int y = 0; y < Screen::height; ++y) {
        for (int dot = 0; dot < dotsAcross; ++dot) {
            const Span& span = across[static_cast<std::size_t>(dot)];
            bool raised = false;
            for (int x = span.first; x <= span.last && !raised; ++x)
                raised = shown[static_cast<std::size_t>(y) * Screen::width + x];
            raisedInRow[static_cast<std::size_t>(y) * dotsAcross + dot] = raised;
        }
    }

    // A screen with no second-line point skips the per-dot search below.
    bool secondLine = false;
    for (int y = 0; y < Screen::height && !secondLine; ++y)
        for (int x = 0; x < Screen::width && !secondLine; ++x)
            secondLine = screen.secondLinePoint(x, y);

    BrailleChart chart(size);
    for (int dotRow = 0; dotRow < dotsDown; ++dotRow) {
        const Span& span = down[static_cast<std::size_t>(dotRow)];
        for (int dot = 0; dot < dotsAcross; ++dot) {
            bool raised = false;
            for (int y = span.first; y <= span.last && !raised; ++y)
                raised = raisedInRow[static_cast<std::size_t>(y) * dotsAcross + dot];
            if (!raised) continue;
            BrailleCell& cell = chart.at(dotRow / 4, dot / 2);
            cell.braille =
                (cell.braille == 0 ? 0x2800 : cell.braille) | brailleBits[dot % 2][dotRow % 4];
            if (!secondLine || cell.secondLine) continue;
            const Span& columns = across[static_cast<std::size_t>(dot)];
            // Only a shown point in this dot's own span can mark the cell. Once the cell is
            // marked, later dots of that cell skip the search.
            for (int y = span.first; y <= span.last && !cell.secondLine; ++y)
                for (int x = columns.first; x <= columns.last && !cell.secondLine; ++x)
                    cell.secondLine = screen.secondLinePoint(x, y) &&
                                      shown[static_cast<std::size_t>(y) * Screen::width + x];
        }
    }
    placeText(screen, chart);
    return chart;
}

}  // namespace zorbelix
