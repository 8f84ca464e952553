/*
 * Checks the notice that asks users to give back. contributionNoticeLines gives 19 box lines of 61
 * code page 437 characters, followed by a 34-character banner line and a key prompt.
 * showContributionNotice draws the box centred at column 10, leaves row 20 as it found it, puts
 * the last two lines on rows 21 and 22, and then waits for one key.
 */
#include "app/contribution_notice.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "support/screen_dump.h"
#include "support/test_program.h"
#include "ui/title_banner.h"

namespace zorbelix {
namespace {

using testing::screenRows;
using testing::TestProgram;

TEST(ContributionNotice, LinesHaveTheirFixedWidthsAndRoles) {
    const auto& lines = contributionNoticeLines();
    // 61 characters: a border on each side around 59 inside.
    for (int i = 0; i < 19; ++i) {
        SCOPED_TRACE(i + 1);
        ASSERT_EQ(lines[i].size(), 61u);
    }
    // Box characters are compared after conversion to UTF-8, since the lines hold code page 437
    // bytes.
    EXPECT_EQ(cp437ToUtf8(lines[0].substr(0, 2)), "╔═");
    EXPECT_EQ(cp437ToUtf8(lines[18].substr(59)), "═╝");
    for (int i = 1; i <= 17; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(cp437ToUtf8(lines[i].substr(0, 1)), "║");
        EXPECT_EQ(cp437ToUtf8(lines[i].substr(60)), "║");
    }
    // Row 3 (the contribution asked for) fills all 59 positions.
    EXPECT_NE(lines[2][1], ' ');
    EXPECT_NE(lines[2][59], ' ');
    // Rows 5-7 start after 21 blanks, rows 9-10 after 2, terms after 4 and 7.
    const struct {
        int row;
        std::string start;
    } indents[] = {{5, std::string(21, ' ')},
                   {6, std::string(21, ' ')},
                   {7, std::string(21, ' ')},
                   {9, "  "},
                   {10, "  "},
                   {11, "    1. "},
                   {12, std::string(7, ' ')},
                   {13, "    2. "},
                   {14, std::string(7, ' ')},
                   {15, std::string(7, ' ')},
                   {16, "    3. "},
                   {17, std::string(7, ' ')},
                   {18, std::string(7, ' ')}};
    for (const auto& c : indents) {
        SCOPED_TRACE(c.row);
        // The 59 characters between the borders.
        const std::string inside = lines[c.row - 1].substr(1, 59);
        EXPECT_EQ(inside.substr(0, c.start.size()), c.start);
        // The next character must not be blank, so each indent is exact rather than a minimum.
        EXPECT_NE(inside[c.start.size()], ' ');
    }
    EXPECT_EQ(lines[19].size(), 34u);
    EXPECT_EQ(lines[20], "Press any key to continue");
}

TEST(ContributionNotice, DrawsOverTheScreenAtItsPlacesAndWaitsForAnyKey) {
    TestProgram t;
    t.screen.moveCursor(20, 1);
    t.screen.putCharacters("ROW TWENTY STAYS");
    // F3 serves as the key because no key is bound yet, so any key ends the wait.
    t.keys.pressFunction(3);  // no keys are bound yet: any key ends the wait
    showContributionNotice(t.screen, t.program.machine.keyboard);
    // The key was read: the notice waited for it and took it.
    EXPECT_TRUE(t.keys.empty());
    // Rows 1-19 centred (column 10), row 20 as it was, rows 21 and 22 centred.
    EXPECT_EQ(screenRows(t.screen, 1, 22),
              R"(         ╔═══════════════════════════════════════════════════════════╗
         ║ zorbelix is free software. If it serves you well, please  ║
         ║give back: report a fault, share an idea, or mend something║
         ║                                                           ║
         ║                     The zorbelix developers               ║
         ║                     Source, news and changes come         ║
         ║                     with the README of your copy          ║
         ║                                                           ║
         ║  You may copy and pass on this program freely, on the     ║
         ║  following terms:                                         ║
         ║    1. Pass it on whole: the program, its sources and      ║
         ║       its README, unchanged or with your changes marked.  ║
         ║    2. Ask nothing for it beyond the cost of the copy and  ║
         ║       of the medium it travels on; the program is given   ║
         ║       as it is, without any warranty.                     ║
         ║    3. Keep this notice in every copy, so that the next    ║
         ║       user knows where it came from and how to give       ║
         ║       back.                                               ║
         ╚═══════════════════════════════════════════════════════════╝
ROW TWENTY STAYS
                      OPEN SOURCE - BY THE ZORBELIX TEAM
                           Press any key to continue)");
}

}  // namespace
}  // namespace zorbelix
