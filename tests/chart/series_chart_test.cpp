#include "chart/series_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "support/screen_dump.h"

namespace zorbelix {
namespace {

using testing::bitmapCrop;
using testing::screenRows;

// A crop row of `count` set points.
std::string setPoints(int count) { return std::string(static_cast<std::size_t>(count), '#'); }

// A crop column of `count` set points.
std::string setColumn(int count) {
    std::string column;
    for (int i = 0; i < count; ++i) column += i == 0 ? "#" : "\n#";
    return column;
}

// The y of every point set in column x between y0 and y1.
std::vector<int> pointsInColumn(const Screen& screen, int x, int y0, int y1) {
    std::vector<int> ys;
    for (int y = y0; y <= y1; ++y) {
        if (screen.point(x, y)) ys.push_back(y);
    }
    return ys;
}

// Eight columns of the value label on `row`, from column 70.
std::string valueLabel(const Screen& screen, int row) { return screen.rowText(row).substr(69, 8); }

class SeriesChart : public ::testing::Test {
  protected:
    // The values as the chart's window, every period dated 1 JAN 84.
    void setValues(const std::vector<float>& newValues) {
        values = newValues;
        const std::size_t n = values.size();
        months.assign(n, 1);
        days.assign(n, 1);
        years.assign(n, 84);
        input.values = values;
        input.dates = {months, days, years};
        input.chartTitle = "T";
        input.chartSubtitle = " ";
        input.axisCaption = "CLOSING PRICE";
    }
    void draw() { scale = drawSeriesChart(screen, input); }

    std::vector<float> values;
    std::vector<std::int16_t> months, days, years;
    SeriesChartInput input;
    Screen screen;
    ChartScale scale;
};

TEST_F(SeriesChart, TenPeriodsAtOneHundred) {
    setValues(std::vector<float>(10, 100.0f));
    draw();

    EXPECT_EQ(screen.mode(), DisplayMode::Graphics);
    EXPECT_EQ(scale.axisMin, 75.0f);
    EXPECT_EQ(scale.axisMax, 130.0f);
    const char* labels[] = {"   75.00", "   80.50", "   86.00", "   91.50", "   97.00", "  102.50",
                            "  108.00", "  113.50", "  119.00", "  124.50", "  130.00"};
    for (int k = 1; k <= 11; ++k) {
        const int row = 22 - 2 * (k - 1);
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(valueLabel(screen, row), labels[k - 1]);
    }
    // A straight line at y = 99 across the whole plot width, nothing just above or below.
    EXPECT_EQ(bitmapCrop(screen, 70, 99, 550, 99), setPoints(481));
    EXPECT_EQ(bitmapCrop(screen, 71, 98, 549, 98), std::string(479, '.'));
    EXPECT_EQ(bitmapCrop(screen, 71, 100, 549, 100), std::string(479, '.'));
}

TEST_F(SeriesChart, AllZeroValuesLieAtY118OnMinusFiveToTen) {
    setValues({0, 0, 0});
    draw();
    EXPECT_EQ(scale.axisMin, -5.0f);
    EXPECT_EQ(scale.axisMax, 10.0f);
    const char* labels[] = {"   -5.00", "   -3.50", "   -2.00", "   -0.50", "    1.00", "    2.50",
                            "    4.00", "    5.50", "    7.00", "    8.50", "   10.00"};
    for (int k = 1; k <= 11; ++k) {
        const int row = 22 - 2 * (k - 1);
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(valueLabel(screen, row), labels[k - 1]);
    }
    EXPECT_EQ(bitmapCrop(screen, 70, 118, 550, 118), setPoints(481));
}

TEST_F(SeriesChart, FrameAndGridAroundTheSecondVerticalLineAtTheBottom) {
    setValues(std::vector<float>(10, 100.0f));
    draw();
    // x 186..194, y 150..172: the dotted line at x = 190 (y = 151, 156, 161, 166), its
    // bottom tick 167..171, the frame at y = 171 and the dots of the grid line y = 155 at
    // x = 186 and 193 (74 + 7k).
    EXPECT_EQ(bitmapCrop(screen, 186, 150, 194, 172),
              ".........\n"
              "....#....\n"
              ".........\n"
              ".........\n"
              ".........\n"
              "#......#.\n"
              "....#....\n"
              ".........\n"
              ".........\n"
              ".........\n"
              ".........\n"
              "....#....\n"
              ".........\n"
              ".........\n"
              ".........\n"
              ".........\n"
              "....#....\n"
              "....#....\n"
              "....#....\n"
              "....#....\n"
              "....#....\n"
              "#########\n"
              ".........");
}

TEST_F(SeriesChart, FrameTicksAndGridLevels) {
    setValues(std::vector<float>(10, 100.0f));
    draw();
    EXPECT_EQ(bitmapCrop(screen, 70, 12, 550, 12), setPoints(481));
    EXPECT_EQ(bitmapCrop(screen, 70, 171, 550, 171), setPoints(481));
    EXPECT_EQ(bitmapCrop(screen, 70, 12, 70, 171), bitmapCrop(screen, 550, 12, 550, 171));
    EXPECT_EQ(pointsInColumn(screen, 550, 0, 199).size(), 160u);

    // The ten horizontal levels: ticks at both ends and a dot every 7 points from x = 74.
    for (const int y : {171, 155, 139, 123, 107, 92, 76, 60, 44, 28}) {
        SCOPED_TRACE("y = " + std::to_string(y));
        EXPECT_EQ(bitmapCrop(screen, 70, y, 74, y), "#####");
        EXPECT_EQ(bitmapCrop(screen, 546, y, 550, y), "#####");
        for (int x = 74; x <= 550; x += 7) EXPECT_TRUE(screen.point(x, y)) << x;
    }
    EXPECT_FALSE(screen.point(81, 91));
    EXPECT_FALSE(screen.point(81, 93));

    // The four vertical lines: a dot every 5 points from y = 16 to 166, ticks at both ends.
    for (const int x : {190, 310, 430}) {
        SCOPED_TRACE("x = " + std::to_string(x));
        std::vector<int> expected = {12, 13, 14, 15, 16};
        for (int y = 21; y <= 166; y += 5) expected.push_back(y);
        for (const int y : {28, 44, 60, 76, 92, 107, 123, 139, 155}) {
            if ((x - 74) % 7 == 0) expected.push_back(y);  // a horizontal dot on the line
        }
        expected.push_back(99);  // the series line
        for (const int y : {167, 168, 169, 170, 171}) expected.push_back(y);
        std::sort(expected.begin(), expected.end());
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        EXPECT_EQ(pointsInColumn(screen, x, 0, 199), expected);
    }
}

TEST_F(SeriesChart, FourPeriodsStandAtX70_230_390_550) {
    // Scale 5..30: 10 at y = 139.2, 20 at y = 75.6.
    setValues({10, 20, 10, 20});
    draw();
    EXPECT_EQ(scale.axisMin, 5.0f);
    EXPECT_EQ(scale.axisMax, 30.0f);
    EXPECT_EQ(pointsInColumn(screen, 230, 13, 170), std::vector<int>{76});
    EXPECT_EQ(pointsInColumn(screen, 390, 13, 170), std::vector<int>{139});
    EXPECT_TRUE(screen.point(70, 139));
    EXPECT_TRUE(screen.point(550, 76));
    // The pen starts at the bottom-left corner: the first segment runs up the left edge.
    EXPECT_EQ(bitmapCrop(screen, 70, 139, 70, 171), setColumn(33));
}

TEST_F(SeriesChart, TitleSubtitleCaptionAndDateLabels) {
    setValues({10, 20});
    input.chartTitle = "ABCDEFGHIJKLMNOPQRSTUVWXY";  // 25 characters
    input.chartSubtitle = "  5 PERIOD MOVING AVERAGE";
    draw();
    EXPECT_EQ(screenRows(screen, 1, 1), std::string(27, ' ') + "ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(screenRows(screen, 25, 25), std::string(27, ' ') + "  5 PERIOD MOVING AVERAGE");
    const std::string caption = "CLOSING PRICE";
    for (int row = 1; row <= 25; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        const char expected = row >= 6 && row <= 18 ? caption[row - 6] : ' ';
        EXPECT_EQ(static_cast<char>(screen.cell(row, 80).glyph), expected);
    }
    EXPECT_EQ(screenRows(screen, 23, 23),
              "     1 JAN 84       1 JAN 84       1 JAN 84       1 JAN 84       1 JAN 84");
}

TEST_F(SeriesChart, OneBlankSubtitleIsWrittenAtColumnForty) {
    setValues({10, 20});
    draw();
    EXPECT_TRUE(screen.cell(25, 40).written);
    EXPECT_FALSE(screen.cell(25, 39).written);
    EXPECT_FALSE(screen.cell(25, 41).written);
}

TEST_F(SeriesChart, TitleOfEightyOrMoreStartsAtColumnOneAndIsCutThere) {
    setValues({10, 20});
    std::string title;
    for (int i = 0; i < 100; ++i) title += static_cast<char>('A' + i % 26);
    input.chartTitle = title;
    draw();
    EXPECT_EQ(screen.rowText(1), title.substr(0, 80));
    EXPECT_EQ(screen.rowText(2).substr(0, 69), std::string(69, ' '));
}

TEST_F(SeriesChart, ASecondLineIsDrawnOnTheScaleOfTheFirst) {
    setValues(std::vector<float>(10, 100.0f));
    draw();
    const std::vector<float> second(10, 80.0f);
    plotSeriesLine(screen, seriesLayout(), scale, second);
    EXPECT_EQ(scale.axisMin, 75.0f);
    EXPECT_EQ(scale.axisMax, 130.0f);
    // 80 on 75..130: 171 - 159 x 5 / 55 = 156.5 -> 157; the first line stays.
    EXPECT_EQ(bitmapCrop(screen, 70, 157, 550, 157), setPoints(481));
    EXPECT_EQ(bitmapCrop(screen, 70, 99, 550, 99), setPoints(481));
}

TEST_F(SeriesChart, TwoPeriodsMakeOneSegmentAcrossThePlot) {
    setValues({10, 20});
    draw();
    // Scale 5..30: 10 at y = 139.2, 20 at y = 75.6; one segment from (70, 139) to
    // (550, 76), which at x = 250 passes y = 115.375.
    EXPECT_TRUE(screen.point(70, 139));
    EXPECT_TRUE(screen.point(550, 76));
    EXPECT_EQ(pointsInColumn(screen, 250, 13, 170), std::vector<int>{115});
}

// Any values at all: nothing is drawn outside the frame and nothing overflows.
TEST_F(SeriesChart, ExtremeValuesStayInsideTheFrame) {
    constexpr float infinity = std::numeric_limits<float>::infinity();
    const struct Case {
        const char* name;
        std::vector<float> values;
    } cases[] = {
        {"near the largest real", {3e38f, -3e38f, 0}},
        {"one huge value", {1, 2, 1e37f}},
        {"infinite", {infinity, 0, -infinity}},
        {"not a number", {std::numeric_limits<float>::quiet_NaN(), 5, 6}},
        {"one period", {42}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setValues(c.values);
        ASSERT_NO_THROW(draw());
        EXPECT_TRUE(std::isfinite(scale.axisMax - scale.axisMin));
        for (int y = 0; y < Screen::height; ++y) {
            for (int x = 0; x < Screen::width; ++x) {
                if (x >= 70 && x <= 550 && y >= 12 && y <= 171) continue;
                ASSERT_FALSE(screen.point(x, y)) << x << ", " << y;
            }
        }
        for (int row = 1; row <= 25; ++row) {
            EXPECT_EQ(screen.rowText(row).size(), 80u);
        }
    }
}

}  // namespace
}  // namespace zorbelix
