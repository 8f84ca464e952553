#include "app/contribution_notice.h"

#include <string_view>

#include "platform/centring.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "ui/title_banner.h"

namespace zorbelix {

namespace {

constexpr int boxInside = 59;  // characters between the two side rules

// The seventeen content lines, rows 2-18 of the box. The layout is fixed: the appeal on
// rows 2-3 (row 3 fills the width), who makes the program on rows 5-7 after 21 blanks,
// the terms' introduction on rows 9-10 after 2 blanks, then three numbered terms.
constexpr std::array<std::string_view, 17> contentLines = {
    " zorbelix is free software. If it serves you well, please",
    "give back: report a fault, share an idea, or mend something",
    "",
    "                     The zorbelix developers",
    "                     Source, news and changes come",
    "                     with the README of your copy",
    "",
    "  You may copy and pass on this program freely, on the",
    "  following terms:",
    "    1. Pass it on whole: the program, its sources and",
    "       its README, unchanged or with your changes marked.",
    "    2. Ask nothing for it beyond the cost of the copy and",
    "       of the medium it travels on; the program is given",
    "       as it is, without any warranty.",
    "    3. Keep this notice in every copy, so that the next",
    "       user knows where it came from and how to give",
    "       back.",
};

std::string repeated(std::string_view utf8, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += utf8;
    return text;
}

std::array<std::string, 21> buildLines() {
    std::array<std::string, 21> lines;
    lines[0] = toCp437("╔" + repeated("═", boxInside) + "╗");
    for (std::size_t i = 0; i < contentLines.size(); ++i) {
        std::string inside(contentLines[i]);
        inside.resize(boxInside, ' ');
        lines[i + 1] = toCp437("║") + inside + toCp437("║");
    }
    lines[18] = toCp437("╚" + repeated("═", boxInside) + "╝");
    lines[19] = std::string(ownerLine);
    lines[20] = "Press any key to continue";
    return lines;
}

}  // namespace

const std::array<std::string, 21>& contributionNoticeLines() {
    static const std::array<std::string, 21> lines = buildLines();
    return lines;
}

void showContributionNotice(Screen& screen, Keyboard& keyboard) {
    const auto& lines = contributionNoticeLines();
    for (int i = 0; i < 19; ++i) writeCentred(screen, i + 1, lines[i]);
    // Row 20 stays as it was.
    writeCentred(screen, 21, lines[19]);
    writeCentred(screen, 22, lines[20]);
    keyboard.waitKey();
}

}  // namespace zorbelix
