/*
 * Writes a Screen as SVG in two layers. The first is white rectangles one point tall, one for each
 * horizontal run of set points outside written text cells. The second is one text element for each
 * run of written cells, stretched with textLength to exactly the cells it covers. The 640 x 200
 * viewBox is stretched to 640 x 480 with the aspect ratio not preserved.
 */
#include "app/commands/chart_svg.h"

#include "platform/cp437.h"

namespace zorbelix {

namespace {

constexpr int cellPoints = 8;

bool underText(const Screen& screen, int x, int y) {
    // Cells are eight points on each side and numbered from 1: point (17, 9) lies in row 2, column
    // 3.
    return screen.cell(y / cellPoints + 1, x / cellPoints + 1).written;
}

// Only &, < and > are escaped, because the text goes into element content and never into an
// attribute.
void appendEscaped(std::string& out, char32_t character) {
    switch (character) {
        case U'&':
            out += "&amp;";
            return;
        case U'<':
            out += "&lt;";
            return;
        case U'>':
            out += "&gt;";
            return;
        default:
            break;
    }
    // Control characters have no place in XML (CP437's glyphs for them are not control
    // characters; a NUL or another that maps to one is a blank).
    appendUtf8(out, character < U' ' || character == 0x7F ? U' ' : character);
}

}  // namespace

std::string chartSvg(const Screen& screen) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"640\" height=\"480\" "
        "viewBox=\"0 0 640 200\" preserveAspectRatio=\"none\">\n"
        "<rect width=\"640\" height=\"200\" fill=\"black\"/>\n<g fill=\"white\">\n";
    for (int y = 0; y < Screen::height; ++y) {
        for (int x = 0; x < Screen::width;) {
            if (!screen.point(x, y) || underText(screen, x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < Screen::width && screen.point(x, y) && !underText(screen, x, y)) ++x;
            out += "<rect x=\"" + std::to_string(start) + "\" y=\"" + std::to_string(y) +
                   "\" width=\"" + std::to_string(x - start) + "\" height=\"1\"/>\n";
        }
    }
    out += "</g>\n<g fill=\"white\" font-family=\"monospace\" font-size=\"8\">\n";
    for (int row = 1; row <= Screen::rows; ++row) {
        for (int column = 1; column <= Screen::columns;) {
            if (!screen.cell(row, column).written) {
                ++column;
                continue;
            }
            const int start = column;
            std::string text;
            for (; column <= Screen::columns && screen.cell(row, column).written; ++column)
                appendEscaped(text, cp437ToUnicode(screen.cell(row, column).glyph));
            const int length = column - start;
            // x is the cell's left edge and y the cell's bottom point row, used as the baseline:
            // row 1, column 1 gives x 0, y 7; textLength is eight units per cell.
            out += "<text x=\"" + std::to_string((start - 1) * cellPoints) + "\" y=\"" +
                   std::to_string(row * cellPoints - 1) + "\" textLength=\"" +
                   std::to_string(length * cellPoints) +
                   "\" lengthAdjust=\"spacingAndGlyphs\" xml:space=\"preserve\">" + text +
                   "</text>\n";
        }
    }
    out += "</g>\n</svg>\n";
    return out;
}

}  // namespace zorbelix
