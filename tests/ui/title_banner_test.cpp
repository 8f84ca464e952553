/*
 * Checks what showTitleBanner writes to a fresh TestMachine screen, given a file name, an activity
 * text and a record count. The banner has a double-ruled box top on row 1, the centred title on
 * row 2, the version on row 3 and further centred lines below. Row 25 holds a reversed-colour
 * status line only when there are records. Each test reads rows back as text or as cell colours.
 */
#include "ui/title_banner.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/centring.h"
#include "support/test_machine.h"

namespace zorbelix {
namespace {

using testing::TestMachine;

// Drops trailing blanks so expectations need not spell out padding to the row's end.
std::string trimRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Column (from 1) of the first non-blank character of a screen row.
int firstColumn(const Screen& screen, int row) {
    const std::string text = screen.rowText(row);
    return static_cast<int>(text.find_first_not_of(' ')) + 1;
}

TEST(TitleBanner, BeforeAFileIsChosenRowTwoIsEightBlanksAndTheTitle) {
    TestMachine t;
    showTitleBanner(t.screen, {"        ", "", 0});
    EXPECT_EQ(
        t.row(1), std::string(19, ' ') + "╔" + [] {
            std::string rule;
            for (int i = 0; i < 38; ++i) rule += "═";
            return rule;
        }() + "╗" + std::string(21, ' '));
    // 8 blanks + " ZORBELIX TREND ANALYSIS" is 32 characters from column 24: the
    // visible text starts after the 8 + 1 blanks, at column 33.
    EXPECT_EQ(trimRight(t.row(2)), std::string(32, ' ') + "ZORBELIX TREND ANALYSIS");
    EXPECT_EQ(firstColumn(t.screen, 3), 35);
    EXPECT_EQ(trimRight(t.row(3)), std::string(34, ' ') + "VERSION 1.2");
    EXPECT_EQ(firstColumn(t.screen, 4), centredColumn(ownerLine.size()));
    EXPECT_EQ(firstColumn(t.screen, 5), 20);
    EXPECT_EQ(trimRight(t.row(25)), "") << "no records, no status line";
}

TEST(TitleBanner, OddLengthTitleTakesTheHalfColumnUp) {
    TestMachine t;
    showTitleBanner(t.screen, {"A:XYZ", "", 0});
    // The name and title together are 29 characters, so (80 - 29) / 2 gives 25 blanks and the text
    // starts at column 26.
    EXPECT_EQ(firstColumn(t.screen, 2), 26);
    EXPECT_EQ(trimRight(t.row(2)), std::string(25, ' ') + "A:XYZ ZORBELIX TREND ANALYSIS");
}

TEST(TitleBanner, StatusLineShowsActivityAndCountInReversedColours) {
    TestMachine t;
    showTitleBanner(t.screen, {"B:XYZ", "APPENDING DATA TO FILE-", 25});
    const std::string status = "APPENDING DATA TO FILE-NUMBER OF ENTRIES IN MEMORY =  25";
    // The 23-character activity, the 29-character count label and "  25" make 56 characters.
    ASSERT_EQ(status.size(), 56u);
    EXPECT_EQ(trimRight(t.row(25)), std::string(11, ' ') + status);
    for (int column = 1; column <= 80; ++column) {
        SCOPED_TRACE(column);
        const Cell& cell = t.screen.cell(25, column);
        // The 11 leading blanks plus 56 characters end at column 67, so only the status text is
        // reversed.
        const bool reversed = column >= 12 && column <= 67;
        EXPECT_EQ(cell.foreground, reversed ? 1 : 14);
        EXPECT_EQ(cell.background, reversed ? 14 : 1);
    }
    // After the status line is drawn, the screen's current colours are back to 14 on 1.
    EXPECT_EQ(t.screen.foreground(), 14);
    EXPECT_EQ(t.screen.background(), 1);
}

TEST(TitleBanner, OneRecordInTheMainMenu) {
    TestMachine t;
    showTitleBanner(t.screen, {"        ", "", 1});
    EXPECT_EQ(trimRight(t.row(25)), std::string(23, ' ') + "NUMBER OF ENTRIES IN MEMORY =  1");
}

TEST(TitleBanner, LeavesAChartForTheTextScreen) {
    TestMachine t;
    // Leaves a plotted graphics screen so the banner has to switch back to text.
    t.screen.graphicsMode();
    t.screen.plotPoint(10, 10);
    showTitleBanner(t.screen, {"XYZ", "", 0});
    EXPECT_EQ(t.screen.mode(), DisplayMode::Text);
    EXPECT_EQ(t.screen.cell(3, 1).background, 1);
}

TEST(TitleBanner, ANameTooLongToCentreIsCutToTheRow) {
    TestMachine t;
    const std::string name = "B:" + std::string(70, 'N');
    showTitleBanner(t.screen, {name, "", 0});
    EXPECT_EQ(t.screen.rowText(2).substr(0, 4), "B:NN");
    // Row 3 still holds only the version, so the overlong row 2 was cut, not wrapped.
    EXPECT_EQ(trimRight(t.row(3)), std::string(34, ' ') + "VERSION 1.2") << "row 2 did not spill";
}

}  // namespace
}  // namespace zorbelix
