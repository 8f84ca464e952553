/*
 * Tests dismissChart. It reads one key while the graphics chart is still shown with the cursor at
 * row 1, column 1, then switches to the text screen with THINKING centred on row 12. When the
 * machine has a recorder, the finished chart is handed to it exactly once, before the key is read.
 */
#include "analysis/dismiss_chart.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/chart_recorder.h"
#include "platform/screen.h"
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
    // Takes the cursor position and display mode at the moment the key is read.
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
    // THINKING -- THINKING starts after 29 blanks, so its 20 letters fill columns 30 to 49 and the
    // cursor ends at column 50.
    EXPECT_EQ(screenRows(t.screen, 1, 25), std::string(11, '\n') + std::string(29, ' ') +
                                               "THINKING -- THINKING" + std::string(13, '\n'));
    EXPECT_EQ(t.screen.cursorRow(), 12);
    EXPECT_EQ(t.screen.cursorColumn(), 50);
}

// What a recorder was handed: how many charts, and whether the last one was the graphics
// screen with the point at (5, 5).
struct RecordedCharts : ChartRecorder {
    void capture(const Screen& screen) override {
        ++count;
        lastHadThePoint = screen.mode() == DisplayMode::Graphics && screen.point(5, 5);
    }
    int count = 0;
    bool lastHadThePoint = false;
};

TEST(DismissChart, WithCaptureTheFinishedChartIsHandedOverBeforeTheWait) {
    TestMachine t;
    RecordedCharts recorder;
    t.machine.capture = &recorder;
    t.screen.graphicsMode();
    t.screen.plotPoint(5, 5);
    int capturedBeforeWait = -1;
    // The count is taken when the key is read; 1 there shows the capture came before the wait.
    t.keys.onRead([&] { capturedBeforeWait = recorder.count; });
    t.keys.type(" ");
    dismissChart(t.machine);
    EXPECT_EQ(capturedBeforeWait, 1);
    EXPECT_EQ(recorder.count, 1);
    EXPECT_TRUE(recorder.lastHadThePoint);
}

}  // namespace
}  // namespace zorbelix
