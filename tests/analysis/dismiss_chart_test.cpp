#include "analysis/dismiss_chart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/chart_capture.h"
#include "support/screen_dump.h"
#include "support/test_machine.h"

namespace zorbelix {
namespace {

using testing::screenRows;
using testing::TestMachine;

TEST(DismissChart, WaitsWithTheCursorHomeThenThinkingOnTheTextScreen) {
    TestMachine t;
    t.screen.graphicsMode();
    t.screen.drawLine(0, 0, 639, 199);
    int waitRow = 0, waitColumn = 0;
    DisplayMode waitMode = DisplayMode::Text;
    t.keys.onRead([&] {
        waitRow = t.screen.cursorRow();
        waitColumn = t.screen.cursorColumn();
        waitMode = t.screen.mode();
    });
    t.keys.type("X");
    dismissChart(t.machine);
    EXPECT_EQ(waitRow, 1);
    EXPECT_EQ(waitColumn, 1);
    EXPECT_EQ(waitMode, DisplayMode::Graphics);
    EXPECT_TRUE(t.keys.empty());
    EXPECT_EQ(t.screen.mode(), DisplayMode::Text);
    EXPECT_EQ(screenRows(t.screen, 1, 25), std::string(11, '\n') + std::string(29, ' ') +
                                               "THINKING -- THINKING" + std::string(13, '\n'));
    EXPECT_EQ(t.screen.cursorRow(), 12);
    EXPECT_EQ(t.screen.cursorColumn(), 50);
}

TEST(DismissChart, WithCaptureTheFinishedChartIsWrittenBeforeTheWait) {
    TestMachine t;
    ChartCapture capture(t.dir.path());
    t.machine.capture = &capture;
    t.screen.graphicsMode();
    t.screen.plotPoint(5, 5);
    int capturedBeforeWait = -1;
    t.keys.onRead([&] { capturedBeforeWait = capture.count(); });
    t.keys.type(" ");
    dismissChart(t.machine);
    EXPECT_EQ(capturedBeforeWait, 1);
    EXPECT_TRUE(std::filesystem::exists(t.dir.path() / "chart-0001.png"));
    EXPECT_TRUE(std::filesystem::exists(t.dir.path() / "chart-0001.txt"));
}

}  // namespace
}  // namespace zorbelix
