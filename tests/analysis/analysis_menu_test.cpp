/*
 * Tests the analysis menu and its two number prompts by running the real code against scripted
 * keys and the test screen. The menu loops until F10, so most tests let the script run out and
 * take the ScriptExhausted throw as their end; tests that end on F10 see the menu return normally.
 * Entry sets the plotted periods to the record count and the moving-average length to 1, and these
 * settings hold across F7, F1 and the prompts until the menu is entered again. ChartSnapshots
 * collects each chart so a test can compare it after dismissChart has cleared the screen.
 */
#include "analysis/analysis_menu.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "analysis/analysis_fixture.h"
#include "analysis/series_analysis.h"
#include "platform/scripted_keys.h"
#include "support/screen_dump.h"

namespace zorbelix {
namespace {

using testing::bitmapCrop;
using testing::ChartSnapshots;
using testing::loadRecords;
using testing::prices;
using testing::screenRows;
using testing::TestAnalysis;

// The analysis menu of the test history and settings.
void enter(TestAnalysis& t) { enterAnalysisMenu(t.machine, t.history(), t.settings); }

// The banner and key box exactly as rows 7 to 19 hold them, one line per row; row 6 above it is
// blank.
const std::string menuBox =
    "                                ┌─────────────┐\n"
    "                                │ANALYSIS MENU│\n"
    "           ┌────┬───────────────┴──────┬────┬─┴────────────────────┐\n"
    "           │ F1 │ LAST ANALYSIS        │ F2 │ ON BALANCE VOLUME    │\n"
    "           ├────┼──────────────────────┼────┼──────────────────────┤\n"
    "           │ F3 │ HIGH ANALYSIS        │ F4 │ AVG HIGH/LOW ANALYSIS│\n"
    "           ├────┼──────────────────────┼────┼──────────────────────┤\n"
    "           │ F5 │ VOLUME ANALYSIS      │ F6 │ CHANGE ANALYSIS      │\n"
    "           ├────┼──────────────────────┼────┼──────────────────────┤\n"
    "           │ F7 │ COMPOSITE ANALYSIS   │ F8 │ SET MOVING AVERAGE   │\n"
    "           ├────┼──────────────────────┼────┼──────────────────────┤\n"
    "           │ F9 │ SET NUM. OF PERIODS  │ F10│ EXIT TO MAIN MENU    │\n"
    "           └────┴──────────────────────┴────┴──────────────────────┘";

class AnalysisMenu : public ::testing::Test {
  protected:
    // `count` records with rising prices, so that every chart has something to show.
    void loadRising(int count) {
        std::vector<StockRecord> records;
        for (int k = 0; k < count; ++k) {
            const float price = 10.0f + static_cast<float>(k);
            records.push_back(prices(price + 1, price - 1, price, 100.0f * (k + 1), 1));
        }
        loadRecords(t.table, records);
    }
    // Runs the menu until the script runs dry (the menu itself never returns without F10).
    // The menu drops what its first poll finds; a script starts after it.
    void startScript() { t.keys.pause(); }
    // EXPECT_THROW both checks that the menu was still polling when the keys ran out and absorbs
    // the throw that ends it.
    void runUntilScriptEnds() { EXPECT_THROW(enter(t), ScriptExhausted); }
    // Row 20 from column 36 for eight characters, where the entry test finds the clock after 35
    // blanks.
    std::string clockText() const { return t.screen.rowText(20).substr(35, 8); }

    TestAnalysis t;
};

TEST_F(AnalysisMenu, EntryResetsTheSettingsAndDrawsBannerBoxAndClock) {
    loadRising(37);
    // Values unlike the entry results, so the test shows that entry overwrites them with 37 and 1.
    t.settings = {5, 9};
    std::vector<int> liveWhileWaiting;
    t.keys.onRead([&] {
        // The live keys are taken from the first read that finds any key live, and are not taken
        // again later.
        if (!liveWhileWaiting.empty()) return;
        for (int key = 1; key <= 10; ++key)
            if (t.keyboard.isLive(key)) liveWhileWaiting.push_back(key);
    });
    runUntilScriptEnds();
    EXPECT_EQ(t.settings.periodsToPlot, 37);
    EXPECT_EQ(t.settings.movingAverageLength, 1);
    EXPECT_EQ(screenRows(t.screen, 6, 19), "\n" + menuBox);
    // No clock advance is scripted here, so the clock still shows the test machine's starting
    // time.
    EXPECT_EQ(screenRows(t.screen, 20, 20), std::string(35, ' ') + "09:30:00");
    EXPECT_FALSE(t.screen.cursorShape().visible);
    // The status line has no activity text.
    EXPECT_EQ(screenRows(t.screen, 25, 25),
              std::string(23, ' ') + "NUMBER OF ENTRIES IN MEMORY =  37");
    // All ten function keys are live while the menu waits, F10 included.
    EXPECT_EQ(liveWhileWaiting, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(AnalysisMenu, TheClockIsRewrittenOnEveryPoll) {
    loadRising(3);
    std::vector<std::string> shown;
    t.keys.onRead([&] {
        // Each read records the clock and then moves the test clock on by one, so the next poll
        // has a new time to write.
        shown.push_back(clockText());
        t.clock.advance(1);
    });
    runUntilScriptEnds();
    // The first two readings are skipped, and a few repeats are allowed among the rest. If every
    // poll rewrote the clock, almost every reading would be distinct.
    const std::set<std::string> distinct(shown.begin() + 2, shown.end());
    EXPECT_GE(distinct.size(), shown.size() - 3);
    // The clock has moved past its starting time but is still in the same hour.
    EXPECT_EQ(clockText().substr(0, 3), "09:");
    EXPECT_NE(clockText(), "09:30:00");
}

TEST_F(AnalysisMenu, ALetterDrawsTheWholeMenuAgain) {
    loadRising(3);
    const struct Case {
        const char* name;
        bool letter;
        const char* row22;
    } cases[] = {{"a letter", true, ""}, {"no key", false, "SCRIBBLE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestAnalysis fresh;
        loadRecords(fresh.table, {prices(1, 1, 1, 1), prices(2, 2, 2, 2)});
        // The first pause fills the poll whose key the menu drops; the second gives one idle read
        // before the third.
        fresh.keys.pause();
        fresh.keys.pause();
        // Scribble on the menu at the third read; a letter then redraws it.
        int reads = 0;
        // The callback runs as the key is read, so SCRIBBLE is on the screen before the letter or
        // the pause is handled.
        fresh.keys.onRead([&] {
            if (++reads == 3) {
                fresh.screen.moveCursor(22, 1);
                fresh.screen.putCharacters("SCRIBBLE");
            }
        });
        if (c.letter) {
            fresh.keys.type("A");
        } else {
            fresh.keys.pause();
        }
        EXPECT_THROW(enter(fresh), ScriptExhausted);
        // A letter clears row 22 by redrawing the whole menu, while an idle poll leaves the
        // scribble in place.
        EXPECT_EQ(screenRows(fresh.screen, 22, 22), c.row22);
        // find returns 0 because the box starts with blanks, so rows 7 to 19 are compared with the
        // whole box in both cases.
        EXPECT_EQ(screenRows(fresh.screen, 7, 19), menuBox.substr(menuBox.find("   ")));
    }
}

TEST_F(AnalysisMenu, F10ClearsTheScreenAndReturns) {
    loadRising(3);
    startScript();
    t.keys.pressFunction(10);
    enter(t);
    // All 25 rows are blank: 25 empty rows joined by 24 line breaks.
    EXPECT_EQ(screenRows(t.screen, 1, 25), std::string(24, '\n'));
}

TEST_F(AnalysisMenu, SettingsLastUntilTheMenuIsEnteredAgain) {
    loadRising(37);
    ChartSnapshots snapshots(t);
    startScript();
    t.keys.pressFunction(8);
    t.keys.type("10\r");
    t.keys.pressFunction(9);
    t.keys.type("20\r");
    t.keys.pressFunction(7);
    t.keys.type(" ");
    t.keys.pressFunction(1);
    t.keys.type(" ");
    t.keys.pressFunction(10);
    enter(t);
    // One chart comes from F7 (composite) and one from F1 (closing price); each is dismissed by
    // its space.
    ASSERT_EQ(snapshots.charts().size(), 2u);
    // The closing-price chart of the newest 20 periods with a 10-period average.
    EXPECT_EQ(snapshots.last().rowText(1),
              std::string(8, ' ') +
                  "         TREND OF LAST(CLOSING) PRICE  10 PERIOD MOVING AVERAGE" +
                  std::string(9, ' '));
    // The expected chart is drawn directly from the table with the settings 20 and 10. The eight
    // blanks stand where the title row shows them in front of TREND.
    SeriesValues values;
    fillSeriesValues(t.table, SeriesKind::Last, values);
    Screen expected;
    drawSeriesWindow(expected,
                     seriesChartInput(t.table, "        ", {20, 10}, SeriesKind::Last, values), 10);
    // The crop covers the whole 640 × 200 graphics bitmap.
    EXPECT_EQ(bitmapCrop(snapshots.last(), 0, 0, 639, 199), bitmapCrop(expected, 0, 0, 639, 199));
    EXPECT_EQ(t.settings.periodsToPlot, 20);
    EXPECT_EQ(t.settings.movingAverageLength, 10);

    // A new entry again drops its first poll, so the second script needs its own pause.
    t.keys.pause();
    t.keys.pressFunction(10);
    enter(t);
    EXPECT_EQ(t.settings.periodsToPlot, 37);
    EXPECT_EQ(t.settings.movingAverageLength, 1);
}

TEST_F(AnalysisMenu, AFunctionKeyDuringAChartStartsItsOwnOperation) {
    loadRising(5);
    ChartSnapshots snapshots(t);
    startScript();
    t.keys.pressFunction(1);
    // F2 both dismisses the waiting chart and starts the on-balance chart, so only one space is
    // needed for the two charts.
    t.keys.pressFunction(2);  // while the closing-price chart waits
    t.keys.type(" ");
    t.keys.pressFunction(10);
    enter(t);
    ASSERT_EQ(snapshots.charts().size(), 2u);
    // The caption runs down column 80 one letter per row: 17 rows for the 17 letters.
    std::string caption;  // column 80, rows 4..20, of the second chart
    for (int row = 4; row <= 20; ++row)
        caption += static_cast<char>(snapshots.charts()[1].cell(row, 80).glyph);
    EXPECT_EQ(caption, "ON BALANCE VOLUME");
    EXPECT_EQ(t.settings.periodsToPlot, 5);
}

TEST_F(AnalysisMenu, WithFewerThanTwoRecordsEveryChartKeyAnswersWithAMessage) {
    for (const int count : {0, 1}) {
        SCOPED_TRACE(count);
        TestAnalysis fresh;
        ChartSnapshots snapshots(fresh);
        std::vector<StockRecord> records(static_cast<std::size_t>(count), prices(1, 1, 1, 1));
        loadRecords(fresh.table, records);
        fresh.keys.pause();
        // F1 to F7 and F9 are each followed by one space, and F8 is left out. The run ends on F10
        // without a throw, so each key used exactly its one space.
        for (int key = 1; key <= 9; ++key) {
            if (key == 8) continue;
            fresh.keys.pressFunction(key);
            fresh.keys.type(" ");
        }
        fresh.keys.pressFunction(10);
        ASSERT_NO_THROW(enter(fresh));
        EXPECT_TRUE(snapshots.charts().empty());
        // Entry sets the periods to the record count even when that count is 0 or 1.
        EXPECT_EQ(fresh.settings.periodsToPlot, count);
    }
}

class PeriodsPrompt : public ::testing::Test {
  protected:
    PeriodsPrompt() {
        std::vector<StockRecord> records(37, prices(1, 1, 1, 1));
        loadRecords(t.table, records);
        // The periods already equal the record count of 37, and the moving-average length is 1.
        t.settings = {37, 1};
    }
    TestAnalysis t;
};

TEST_F(PeriodsPrompt, AnswersAboveTheRecordCountOrBelowTwoAreAskedAgain) {
    // The prompt is written again over its place with the earlier answer wiped, so the
    // row shows what is read.
    const struct Case {
        const char* typed;
        int periods;
        const char* row12Answer;
        const char* row14;
    } cases[] = {
        {"37\r", 37, "37", ""},
        {"2\r", 2, "2", ""},
        {"38\r37\r", 37, "37", "MAXIMUN NUMBER OF PERIODS IS  37"},
        {"1\r20\r", 20, "20", "MINIMUM NUMBER OF PERIODS IS  2"},
        {"0\r-4\r20\r", 20, "20", "MINIMUM NUMBER OF PERIODS IS  2"},
        {"38\r1\r5\r", 5, "5", "MINIMUM NUMBER OF PERIODS IS  2"},  // covers the longer one
        {"1\r38\r5\r", 5, "5", "MAXIMUN NUMBER OF PERIODS IS  37"},
    };
    // The same machine and screen are used for every case. The cases with no refusal come first,
    // before any case has written row 14.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        t.keys.type(c.typed);
        askPeriodsToPlot(t.machine, t.history(), t.settings);
        EXPECT_EQ(t.settings.periodsToPlot, c.periods);
        EXPECT_EQ(screenRows(t.screen, 12, 12),
                  std::string(18, ' ') + "INPUT NUMBER OF PERIODS BACK TO PLOT:? " + c.row12Answer);
        // An empty expected text means row 14 was never written; otherwise row 14 holds only the
        // last refusal, starting after 18 blanks.
        EXPECT_EQ(screenRows(t.screen, 14, 14),
                  *c.row14 ? std::string(18, ' ') + c.row14 : std::string());
        EXPECT_NE(t.screen.rowText(25).find("SETING NUMBER OF PERIODS FOR ANALYSIS - NUMBER"),
                  std::string::npos);
    }
}

TEST_F(PeriodsPrompt, WithFewerThanTwoRecordsThereIsNothingToAsk) {
    loadRecords(t.table, {prices(1, 1, 1, 1)});
    t.settings = {1, 1};
    t.keys.type(" ");
    // With one record, the prompt shows the message and waits for a key instead of asking, and the
    // settings stay as they were.
    askPeriodsToPlot(t.machine, t.history(), t.settings);
    EXPECT_EQ(t.settings.periodsToPlot, 1);
    EXPECT_EQ(screenRows(t.screen, 12, 12),
              std::string(18, ' ') + "A CHART NEEDS AT LEAST 2 RECORDS IN MEMORY");
    // The single space was used to dismiss the message.
    EXPECT_TRUE(t.keys.empty());
}

// "?Redo from start" asks on the next rows; the refusal written over them sends the
// question back to row 12, where the letters typed first are gone.
TEST_F(PeriodsPrompt, AfterRedoFromStartTheQuestionAtRow12ShowsOnlyTheNewAnswer) {
    t.keys.type("abc\r1\r3\r");
    askPeriodsToPlot(t.machine, t.history(), t.settings);
    EXPECT_EQ(t.settings.periodsToPlot, 3);
    // Row 14 keeps the first 18 letters of the question asked again. The refusal starts at column
    // 19 and covers the rest of it.
    EXPECT_EQ(screenRows(t.screen, 12, 14),
              R"(                  INPUT NUMBER OF PERIODS BACK TO PLOT:? 3
?Redo from start
INPUT NUMBER OF PEMINIMUM NUMBER OF PERIODS IS  2)");
}

TEST(MovingAveragePrompt, AnswersOutsideOneTo650AreAskedAgain) {
    const struct Case {
        const char* typed;
        int length;
        const char* row12Answer;
        const char* row14;
    } cases[] = {
        {"1\r", 1, "1", ""},
        {"650\r", 650, "650", ""},
        {"0\r-5\r651\r650\r", 650, "650", "MAXIMUN NUMBER OF PERIODS IS  650"},
        {"651\r3\r", 3, "3", "MAXIMUN NUMBER OF PERIODS IS  650"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case gets a fresh machine with two records, so the prompt asks instead of answering
        // with the too-few-records message.
        TestAnalysis t;
        loadRecords(t.table, {prices(1, 1, 1, 1), prices(2, 2, 2, 2)});
        t.keys.type(c.typed);
        askMovingAverageLength(t.machine, t.history(), t.settings);
        EXPECT_EQ(t.settings.movingAverageLength, c.length);
        EXPECT_EQ(
            screenRows(t.screen, 12, 12),
            std::string(18, ' ') + "INPUT NUMBER OF PERIODS FOR MOVING AVERAGE:? " + c.row12Answer);
        // The limit of 650 does not depend on the two records. Row 14 shows the last refusal,
        // which is the maximum one after 651, even though 0 and -5 were refused before it.
        EXPECT_EQ(screenRows(t.screen, 14, 14),
                  *c.row14 ? std::string(18, ' ') + c.row14 : std::string());
        EXPECT_NE(t.screen.rowText(25).find("SETTING MOVING AVERAGE - NUMBER OF ENTRIES"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace zorbelix
