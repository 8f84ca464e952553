/*
 * Draws the banner on a cleared text screen: five centred lines on rows 1 to 5. When records are
 * held, it also draws a status line on row 25 in swapped colours. The normal colours are then
 * restored for whatever is written next.
 */
#include "ui/title_banner.h"

#include <string>

#include "platform/centring.h"
#include "platform/cp437.h"
#include "platform/number_text.h"
#include "platform/version.h"

namespace zorbelix {

const std::string_view ownerLine = "OPEN SOURCE - BY THE ZORBELIX TEAM";

namespace {

const std::string& doubleRule(bool top) {
    // Both rules are converted once and kept in function-local statics.
    static const std::string topRule = toCp437("╔══════════════════════════════════════╗");
    static const std::string bottomRule = toCp437("╚══════════════════════════════════════╝");
    return top ? topRule : bottomRule;
}

}  // namespace

void showTitleBanner(Screen& screen, const BannerState& state) {
    screen.textMode();
    screen.setColors(textForeground, textBackground);
    screen.clearScreen();
    writeCentred(screen, 1, doubleRule(true));
    writeCentred(screen, 2, std::string(state.fileName) + " ZORBELIX TREND ANALYSIS");
    writeCentred(screen, 3, "VERSION " + std::string(programVersion));
    writeCentred(screen, 4, ownerLine);
    writeCentred(screen, 5, doubleRule(false));
    // With no records, row 25 stays blank.
    if (state.recordCount != 0) {
        const std::string status =
            std::string(state.activityText) +
            "NUMBER OF ENTRIES IN MEMORY = " + integerText(state.recordCount);
        // Only the status line uses blue text on yellow; the following line restores yellow on
        // blue.
        screen.setColors(textBackground, textForeground);
        writeCentred(screen, 25, status);
    }
    screen.setColors(textForeground, textBackground);
}

}  // namespace zorbelix
