#pragma once
// Print items: the one way text reaches the screen, the printer and files, with the
// classic rules for zones, tab stops and fitting.
//
//   printItems(screen, {"TOTAL", ZoneStep{}, 1300, EndLine{}});
//   // "TOTAL" at the print position, then column 15, then " 1300 ", then the next row.
//
// Number items are written as their number text followed by one blank. Texts are CP437
// bytes, written unchanged.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace zorbelix {

struct ZoneStep {};  // to the next 14-column zone (1, 15, 29, 43, 57, ...)
// Blanks up to `column`; past it, a new line first. A column below 1 counts as 1; on a
// limited line a column beyond its end wraps round (90 on an 80-column line is 10).
struct TabStop {
    int column;
};
struct EndLine {};  // new row on the screen; CR LF on the printer and in files

// A single-precision real item (prices, volumes); `double` is a double-precision item.
using PrintItem =
    std::variant<std::string, std::int16_t, int, float, double, ZoneStep, TabStop, EndLine>;

// Something items can be printed on: the screen, the printer, an open output file.
class PrintTarget {
  public:
    virtual ~PrintTarget() = default;
    // 80 on the screen and on the printer; 0 for files, whose lines have no limit.
    virtual int lineWidth() const = 0;
    // The column (from 1) where the next character goes.
    virtual int printColumn() const = 0;
    // Writes the characters at the print position and moves it on. On the screen a
    // character past column 80 continues on the next row.
    virtual void putCharacters(std::string_view cp437) = 0;
    virtual void endLine() = 0;
};

// Writes the items in order. Before a text or number item, if it does not fit in the
// rest of the line and the print position is not at column 1, the line is ended first
// (a number item's length counts its trailing blank: " 12 " fits from column 77 of 80,
// not from 78).
// Zone steps: when the next zone would leave fewer than 14 columns before the end of a
// limited line, the line is ended instead.
void printItems(PrintTarget& target, std::initializer_list<PrintItem> items);

// The text a number item writes: number text and one blank (" 5 ", "-2.5 ").
std::string numberItemText(const PrintItem& number);

}  // namespace zorbelix
