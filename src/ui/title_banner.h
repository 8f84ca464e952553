#pragma once
// The title banner that heads every text screen, and the centring rule.
//
// Rows 1-5: a double rule, the file name with the program title, the version, the owner
// line and a closing double rule, each centred. Row 25: when records are held, the
// status line activityText + "NUMBER OF ENTRIES IN MEMORY = " + the record count, centred,
// in blue on yellow. Everything else is yellow on blue.

#include <string_view>

namespace zorbelix {

struct Program;

// The column where a text of `length` characters starts when centred on the 80-column
// screen: 40 - floor(length / 2). 40 characters start at 20, 11 at 35, 37 at 22.
int centredColumn(int length);

// Writes `text` (CP437 bytes, like every text inside the program) at `row`, centred, without ending
// the line.
void writeCentred(Program& program, int row, std::string_view text);

// Switches to the text screen, clears it and draws the banner (and the status line);
// leaves the colours at 14 on 1 and the print position after the last text written.
void showTitleBanner(Program& program);

// The owner line of the banner (row 4) and of the contribution notice (34 characters).
extern const std::string_view ownerLine;

}  // namespace zorbelix
