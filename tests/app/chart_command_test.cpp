/*
 * Checks that the chart command outside the menus draws what the interactive program draws.
 * runChartCommand must write the same PNG that the capture hook records when the same chart is
 * chosen through the analysis menu with scripted keys. Further tests cover the refusals
 * drawCommandChart raises, a name beyond ASCII, the braille terminal view of a Screen, the fitted
 * scale, and SVG output read back with libxml2 and compared point by point with the screen. The
 * last tests cover the output endings accepted and periods taken over a file longer than a loaded
 * table holds.
 */
#include "app/commands/chart_command.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "app/commands/export_command.h"
#include "app/commands/history_name.h"
#include "app/startup.h"
#include "picture/chart_capture.h"
#include "platform/scripted_keys.h"
#include "storage/record_line.h"
#include "support/screen_dump.h"
#include "support/temp_directory.h"
#include "support/test_program.h"

namespace zorbelix {
namespace {

using testing::TempDirectory;
using testing::TestProgram;

// 60 records from 12/01/99 into 2000, prices and volumes that rise and fall, changes of
// both signs.
std::string sampleHistory() {
    std::string bytes;
    for (int k = 0; k < 60; ++k) {
        // The day runs 1 to 28 and then starts again, so k = 30 gives day 3 of month 1, year 0,
        // the record "01/03/00".
        const int day = k % 28 + 1;
        // Records 0-27 fall in December, 28-55 in January and 56-59 in February.
        const int month = k < 28 ? 12 : (k < 56 ? 1 : 2);
        const int year = k < 28 ? 99 : 0;
        char date[16];
        std::snprintf(date, sizeof date, "%02d/%02d/%02d", month, day, year);
        // The two terms rise and fall with different cycles: k = 0 gives 20, k = 6 gives 24.5, k =
        // 10 gives 17.
        const double last = 20 + (k % 7) * 1.5 - (k % 11) * 0.75;
        // Fields in record order: date, volume (100 to 349), high (last + 2), low (last - 1.5),
        // last, and change (-2 to 2).
        bytes += formatRecordLine({date, std::to_string(100 + (k * 37) % 250),
                                   std::to_string(last + 2), std::to_string(last - 1.5),
                                   std::to_string(last), std::to_string((k % 5) - 2.0)}) +
                 "\r\n";
    }
    return bytes;
}

// One chart as both routes choose it: the command's ChartKind and the menu key that picks the same
// chart.
struct Case {
    ChartKind kind;
    int menuKey;  // F1-F7 of the analysis menu
    // Left empty, F8 or F9 is not pressed and the command gets no value either, so both routes
    // keep their defaults.
    std::optional<int> movingAverage;
    std::optional<int> periods;
};

// The chart drawn by the interactive program with --capture: the file chosen, F4 for the
// analysis menu, F8 and F9 answered when given, then the chart's key.
std::string capturedPicture(const Case& c, const std::string& history) {
    TestProgram t;
    // An empty first line in the hand-over file settles on the current drive, so the only question
    // asked is the file name.
    t.dir.write("ZORBELIX.INF", "\r\n");
    t.dir.write("XYZ.STK", history);
    // Pictures go to the captures directory, numbered from chart-0001.png.
    ChartCapture capture(t.dir.path() / "captures");
    t.machine.capture = &capture;
    t.keys.type("XYZ\r");
    // Each menu takes one waiting key away as it is drawn: a pause before each key.
    t.keys.pause();
    t.keys.pressFunction(4);
    t.keys.pause();
    if (c.movingAverage) {
        t.keys.pressFunction(8);
        // The number typed, then Enter, answers the question that F8 opens; F9 below takes its
        // answer the same way.
        t.keys.type(std::to_string(*c.movingAverage) + "\r");
        t.keys.pause();
    }
    if (c.periods) {
        t.keys.pressFunction(9);
        t.keys.type(std::to_string(*c.periods) + "\r");
        t.keys.pause();
    }
    t.keys.pressFunction(c.menuKey);
    // One more key after the chart's key, so that the chart is drawn before the script runs out.
    t.keys.type(" ");
    // The interactive program does not end by itself: it stops when it waits for a key the script
    // no longer holds.
    EXPECT_THROW(startProgram(t.program), ScriptExhausted);
    // On a count other than one, the whole screen is printed to show where the program stopped.
    EXPECT_EQ(capture.count(), 1) << testing::screenRows(t.screen, 1, Screen::rows);
    return t.dir.read("captures/chart-0001.png");
}

TEST(ChartCommand, DrawsThePictureCaptureWritesForTheSameChart) {
    // The last case takes the limits the command accepts: a moving average of 650 and 2 periods.
    const Case cases[] = {
        {ChartKind::Close, 1, {}, {}},     {ChartKind::OnBalanceVolume, 2, {}, {}},
        {ChartKind::High, 3, {}, {}},      {ChartKind::Midpoint, 4, {}, {}},
        {ChartKind::Volume, 5, {}, {}},    {ChartKind::Change, 6, {}, {}},
        {ChartKind::Composite, 7, {}, {}}, {ChartKind::Close, 1, 5, 40},
        {ChartKind::Composite, 7, 3, 30},  {ChartKind::OnBalanceVolume, 2, 650, 2},
    };
    const std::string history = sampleHistory();
    for (const Case& c : cases) {
        // The trace shows 1 for an absent moving average and 0 for absent periods; these values
        // only label the case.
        SCOPED_TRACE("F" + std::to_string(c.menuKey) + " ma " +
                     std::to_string(c.movingAverage.value_or(1)) + " periods " +
                     std::to_string(c.periods.value_or(0)));
        TempDirectory dir;
        dir.write("XYZ.STK", history);
        ChartArguments arguments;
        arguments.name = "XYZ";
        arguments.kind = c.kind;
        arguments.movingAverage = c.movingAverage;
        arguments.periods = c.periods;
        arguments.outputFile = (dir.path() / "chart.png").string();
        const Disk disk(dir.path());
        // Any message the command prints goes to stdout; the status must be present and 0.
        const Expected<int, FileRefusal> status = runChartCommand(arguments, disk, stdout);
        ASSERT_TRUE(status);
        EXPECT_EQ(*status, 0);
        // The bytes are compared with == so that a mismatch does not print two binary pictures.
        EXPECT_TRUE(dir.read("chart.png") == capturedPicture(c, history)) << "pictures differ";
    }
}

TEST(ChartCommand, RefusesWhatTheAnalysisMenuRefusesWithItsMessages) {
    struct Refusal {
        const char* history;
        std::optional<int> movingAverage;
        std::optional<int> periods;
        const char* message;
        bool usage;  // UsageError (else ChartRefused)
    };
    // Three records with every field 1: a history too short for 4 periods.
    const std::string three = "01/02/24 1 1 1 1 1\r\n01/03/24 1 1 1 1 1\r\n01/04/24 1 1 1 1 1\r\n";
    // The moving average must lie from 1 to 650 and the periods from 2 up to the records held. The
    // first three cases fail as UsageError on their arguments alone, even though their file holds
    // one record. The last two fail as ChartRefused because of the history.
    const Refusal refusals[] = {
        {"", 0, {}, "--ma 0: MAXIMUN NUMBER OF PERIODS IS 650", true},
        {"", 651, {}, "--ma 651: MAXIMUN NUMBER OF PERIODS IS 650", true},
        {"", {}, 1, "--periods 1: MINIMUM NUMBER OF PERIODS IS 2", true},
        {"3", {}, 4, "--periods 4: MAXIMUN NUMBER OF PERIODS IS 3", false},
        {"placeholder", {}, {}, "A CHART NEEDS AT LEAST 2 RECORDS IN MEMORY", false},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.message);
        TempDirectory dir;
        // Every case except "3" gets a file of a single blank record of 63 spaces, which loads as
        // one record.
        dir.write("XYZ.STK", std::string(r.history) == "3" ? three : std::string(63, ' ') + "\r\n");
        ChartArguments arguments;
        arguments.name = "XYZ";
        arguments.movingAverage = r.movingAverage;
        arguments.periods = r.periods;
        Screen screen;
        try {
            (void)drawCommandChart(arguments, Disk(dir.path()), screen);
            // Reached only when nothing was thrown.
            ADD_FAILURE() << "drawn";
        } catch (const UsageError& error) {
            EXPECT_TRUE(r.usage);
            EXPECT_EQ(std::string(error.what()), r.message);
        } catch (const ChartRefused& error) {
            EXPECT_FALSE(r.usage);
            EXPECT_EQ(std::string(error.what()), r.message);
        }
    }
    // A missing file is neither thrown nor drawn. It comes back as a FileRefusal of Missing that
    // names the file, with the .STK ending added.
    TempDirectory dir;
    Screen screen;
    ChartArguments none;
    none.name = "NONE";
    const Expected<void, FileRefusal> drawn = drawCommandChart(none, Disk(dir.path()), screen);
    ASSERT_FALSE(drawn);
    EXPECT_EQ(drawn.error().reason, FileRefusal::Missing);
    EXPECT_EQ(drawn.error().file, "NONE.STK");
}

// A name of letters beyond ASCII names the same file whether the chart loads the table or
// reads the whole file.
TEST(ChartCommand, AnAccentedNameIsFoundEitherWay) {
    TempDirectory dir;
    dir.write("\u00c9t\u00e9.STK", sampleHistory());
    const Disk disk(dir.path());
    ChartArguments arguments;
    arguments.name = "\u00c9t\u00e9";
    // Day periods load the table, and week periods read the whole file: both routes must find the
    // accented name.
    for (const PeriodLength every : {PeriodLength::Day, PeriodLength::Week}) {
        arguments.span.every = every;
        Screen screen;
        // On failure the message shows the path that whole-file reading used.
        EXPECT_TRUE(drawCommandChart(arguments, disk, screen)) << arguments.wholeFile();
    }
}

// The screen is 80 by 25 cells of 8 by 8 points. Each braille dot in a cell stands for a block 4
// points wide and 2 high.
TEST(ChartCommand, TheTerminalViewShowsTextAndBrailleCells) {
    Screen screen;
    screen.graphicsMode();
    screen.moveCursor(1, 3);
    screen.putCharacters("AB");
    screen.plotPoint(0, 0);     // row 1, column 1: dot 1
    // Point 23 lies in column 3 (23 / 8 = 2), where "A" was written, so that cell shows the
    // letter.
    screen.plotPoint(23, 7);    // row 1, column 3 under the text: the text wins
    // 15 % 8 = 7 falls in the right half and 199 % 8 = 7 in the bottom pair of rows, which makes
    // dot 8 of column 2, row 25.
    screen.plotPoint(15, 199);  // row 25, column 2: dot 8 (right, bottom)
    const std::string view = terminalView(screen);
    // Row 1: the dot, the blank column 2, the text in columns 3-4, then blanks out to 80 columns.
    std::string expected = "\u2801 AB" + std::string(76, ' ') + "\n";
    for (int row = 2; row <= 24; ++row) expected += std::string(80, ' ') + "\n";
    expected += " \u2880" + std::string(78, ' ') + "\n";
    EXPECT_EQ(view, expected);
}

// --scale fit: the value labels of the fitted scale, the chart otherwise the same.
TEST(ChartCommand, TheFittedScale) {
    TempDirectory dir;
    dir.write("XYZ.STK", sampleHistory());
    const Disk disk(dir.path());
    for (const ChartKind kind : {ChartKind::Close, ChartKind::Composite}) {
        SCOPED_TRACE(std::string(chartKindRow(kind).commandName));
        ChartArguments arguments;
        arguments.name = "XYZ";
        arguments.kind = kind;
        Screen classic;
        ASSERT_TRUE(drawCommandChart(arguments, disk, classic));
        arguments.scale = ScaleStyle::Fit;
        Screen fitted;
        ASSERT_TRUE(drawCommandChart(arguments, disk, fitted));
        // The lowest value label sits on row 22 of the close chart and on row 20 of the composite
        // chart.
        const int lowestRow = kind == ChartKind::Close ? 22 : 20;
        // Columns 70 onward hold the scale's value labels, which the fitted scale must change.
        EXPECT_NE(fitted.rowText(lowestRow).substr(69), classic.rowText(lowestRow).substr(69));
        EXPECT_EQ(fitted.rowText(1), classic.rowText(1)) << "the same title";
    }
}

// What an SVG shows, read back with an XML parser: the set points of its rectangles and its
// texts by row (from their baselines).
struct SvgContent {
    // One string of 640 points for each of the 200 point rows, and one of 80 columns for each of
    // the 25 text rows, blank until read.
    std::vector<std::string> points = std::vector<std::string>(200, std::string(640, ' '));
    std::vector<std::string> texts = std::vector<std::string>(25, std::string(80, ' '));
    std::string size;  // width x height
};

int numberAttribute(xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    // A missing attribute gives -1, and a value that is not a number gives 0 from atoi.
    const int number = value ? std::atoi(reinterpret_cast<const char*>(value)) : -1;
    xmlFree(value);
    return number;
}

void readSvgNode(xmlNode* node, SvgContent& content) {
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) continue;
        const std::string name = reinterpret_cast<const char*>(node->name);
        // Only rectangles one point high are taken as points; each one sets its width of points
        // from x along row y.
        if (name == "rect" && numberAttribute(node, "height") == 1) {
            const int x = numberAttribute(node, "x"), y = numberAttribute(node, "y");
            for (int k = 0; k < numberAttribute(node, "width"); ++k)
                content.points.at(y).at(x + k) = '#';
        } else if (name == "text") {
            xmlChar* text = xmlNodeGetContent(node);
            // Baseline 7 gives (7 + 1) / 8 = 1, row 1, and baseline 15 gives row 2. The column is
            // x / 8, counted from 0.
            const int row = (numberAttribute(node, "y") + 1) / 8;  // baselines 7, 15, ...
            content.texts.at(row - 1).replace(numberAttribute(node, "x") / 8,
                                              std::strlen(reinterpret_cast<const char*>(text)),
                                              reinterpret_cast<const char*>(text));
            xmlFree(text);
        }
        // The walk goes into children, so elements nested in groups are read as well.
        readSvgNode(node->children, content);
    }
}

TEST(ChartCommand, SvgForSvgPngForPngOtherEndingsRefused) {
    TempDirectory dir;
    dir.write("XYZ.STK", sampleHistory());
    Disk disk(dir.path());
    ChartArguments arguments;
    arguments.name = "XYZ";
    arguments.kind = ChartKind::Close;
    arguments.movingAverage = 5;

    arguments.outputFile = (dir.path() / "xyz.svg").string();
    ASSERT_TRUE(runChartCommand(arguments, disk, stdout));
    const std::string svg = dir.read("xyz.svg");
    xmlDoc* document = xmlReadMemory(svg.data(), static_cast<int>(svg.size()), "xyz.svg", nullptr,
                                     XML_PARSE_NONET);
    ASSERT_NE(document, nullptr) << "well-formed XML";
    xmlNode* root = xmlDocGetRootElement(document);
    EXPECT_STREQ(reinterpret_cast<const char*>(root->name), "svg");
    SvgContent content;
    readSvgNode(root->children, content);
    xmlFreeDoc(document);

    // The same points and texts as the chart drawn on the screen.
    Screen screen;
    ASSERT_TRUE(drawCommandChart(arguments, disk, screen));
    int differing = 0;
    for (int y = 0; y < Screen::height; ++y)
        for (int x = 0; x < Screen::width; ++x) {
            // A point counts as shown only where its cell holds no written text, as in the
            // terminal view, because the SVG leaves out points under text.
            const bool shown = screen.point(x, y) && !screen.cell(y / 8 + 1, x / 8 + 1).written;
            differing += shown != (content.points[y][x] == '#');
        }
    EXPECT_EQ(differing, 0);
    for (int row = 1; row <= Screen::rows; ++row)
        EXPECT_EQ(content.texts[row - 1], screen.rowUtf8(row)) << "row " << row;

    // The ending is matched regardless of case: .PNG is accepted.
    arguments.outputFile = (dir.path() / "xyz.PNG").string();
    ASSERT_TRUE(runChartCommand(arguments, disk, stdout));
    // The file must begin with the PNG signature.
    EXPECT_TRUE(dir.read("xyz.PNG").starts_with("\x89PNG"));

    // A foreign ending, no ending, and a bare "svg" without a dot are all refused as usage errors,
    // and no file is left behind.
    for (const char* name : {"xyz.jpg", "xyz", "svg"}) {
        arguments.outputFile = (dir.path() / name).string();
        EXPECT_THROW((void)runChartCommand(arguments, disk, stdout), UsageError) << name;
        EXPECT_FALSE(std::filesystem::exists(dir.path() / name)) << name;
    }
}

// --every and --from over the whole file, not only the records a load holds.
TEST(ChartCommand, PeriodsOverTheWholeFile) {
    TempDirectory dir;
    std::string history;
    // The newest 1301 days begin near July 1990, so a load alone would leave out January 1990.
    for (int k = 0; k < 1500; ++k) {  // 1500 days from 1 January 1990: more than 1301
        const std::chrono::sys_days day =
            std::chrono::sys_days(std::chrono::year(1990) / 1 / 1) + std::chrono::days(k);
        const std::chrono::year_month_day date(day);
        char text[16];
        // Each date is written in the file's mm/dd/yy form.
        std::snprintf(text, sizeof text, "%02u/%02u/%02d", unsigned(date.month()),
                      unsigned(date.day()), int(date.year()) % 100);
        history +=
            formatRecordLine({text, "10", "12", "8", std::to_string(10 + k % 3), "0"}) + "\r\n";
    }
    dir.write("XYZ.STK", history);
    Disk disk(dir.path());
    ChartArguments arguments;
    arguments.name = "XYZ";
    Screen screen;
    arguments.span.every = PeriodLength::Month;
    ASSERT_TRUE(drawCommandChart(arguments, disk, screen));
    // Row 23 holds the date labels, and January 1990 is labelled by its last day.
    EXPECT_NE(screen.rowText(23).find("31 JAN 90"), std::string::npos)
        << "the oldest month, dated by its last day";
    // Day periods from 1 January 1993 (yyyymmdd) with no end date. The same screen is drawn over
    // again.
    arguments.span = {PeriodLength::Day, 19930101, {}};
    ASSERT_TRUE(drawCommandChart(arguments, disk, screen));
    EXPECT_NE(screen.rowText(23).find(" 1 JAN 93"), std::string::npos);
}

}  // namespace
}  // namespace zorbelix
