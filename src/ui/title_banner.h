#pragma once
// The title banner that heads every text screen.
//
// Rows 1-5: a double rule, the file name with the program title, the version, the owner
// line and a closing double rule, each centred. Row 25: when records are held, the
// status line activityText + "NUMBER OF ENTRIES IN MEMORY = " + the record count, centred,
// in blue on yellow. Everything else is yellow on blue.
//
//   showTitleBanner(screen, {"XYZ", "APPENDING DATA TO FILE-", 12});
//   row 2:  "XYZ ZORBELIX TREND ANALYSIS" from column 27
//   row 25: "APPENDING DATA TO FILE-NUMBER OF ENTRIES IN MEMORY =  12" from column 12

#include <string_view>

#include "platform/screen.h"

namespace zorbelix {

// The colours of every text screen: yellow text on blue; the status line the other way round.
inline constexpr int textForeground = 14;  // yellow
inline constexpr int textBackground = 1;   // blue

// What the banner shows besides its fixed lines.
struct BannerState {
    // currentFileName: 8 blanks while a file is being chosen.
    std::string_view fileName;
    // The status-line prefix, set by the operation that shows the banner.
    std::string_view activityText;
    // Records held; 0 hides the status line.
    int recordCount = 0;
};

// Switches to the text screen, clears it and draws the banner (and the status line);
// leaves the colours at 14 on 1 and the print position after the last text written.
void showTitleBanner(Screen& screen, const BannerState& state);

// The owner line of the banner (row 4) and of the contribution notice (34 characters).
extern const std::string_view ownerLine;

}  // namespace zorbelix
