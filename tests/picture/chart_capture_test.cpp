/*
 * Tests how the graphics screen is saved as files. writeScreenPng turns a Screen's 640×200 points
 * and its text cells into a one-bit grey PNG. textLayer gives the text cells as 25 UTF-8 lines.
 * ChartCapture writes numbered chart-NNNN.png and .txt pairs into a directory. Each PNG is read
 * back through libpng's simplified API into a Picture of grey bytes, so a test can compare single
 * pixels or whole 8×8 text cells. The fixture switches its screen to graphics mode before any
 * drawing, and each picture() call overwrites the same SCREEN.PNG.
 */
#include "picture/chart_capture.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/program_failure.h"
#include "platform/screen.h"
#include "support/temp_directory.h"

namespace zorbelix {
namespace {

namespace fs = std::filesystem;
using testing::TempDirectory;

// One-bit pixels decode to 8-bit grey as either 0 or 255.
constexpr std::uint8_t white = 255;
constexpr std::uint8_t black = 0;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> grey;  // one byte per pixel, rows top to bottom

    // The index is row-major: at(100, 50) in a 640-wide picture is 50 × 640 + 100 = 32100.
    std::uint8_t at(int x, int y) const { return grey[static_cast<std::size_t>(y) * width + x]; }
    // The 64 pixels of a text cell (row, column from 1), row by row.
    std::vector<std::uint8_t> cell(int row, int column) const {
        // A text cell covers x from (column − 1) × 8 and y from (row − 1) × 8. For example,
        // cell(2, 3) is x 16 to 23 and y 8 to 15. Index i = dy × 8 + dx, so i < 32 is the top four
        // rows and i % 8 < 4 the left four columns.
        std::vector<std::uint8_t> pixels;
        for (int dy = 0; dy < 8; ++dy)
            for (int dx = 0; dx < 8; ++dx)
                pixels.push_back(at((column - 1) * 8 + dx, (row - 1) * 8 + dy));
        return pixels;
    }
};

Picture readPng(const fs::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Picture picture;
    // If the file cannot be opened, a test failure is added and a picture of width 0 and no pixels
    // is returned, rather than aborting.
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        ADD_FAILURE() << "cannot read " << file << ": " << image.message;
        return picture;
    }
    // The format is set after the header is read and before PNG_IMAGE_SIZE, since the buffer size
    // depends on it. libpng then converts whatever depth is stored to 8-bit grey.
    image.format = PNG_FORMAT_GRAY;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.grey.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows are packed at the image width.
    if (!png_image_finish_read(&image, nullptr, picture.grey.data(), 0, nullptr))
        ADD_FAILURE() << "cannot decode " << file << ": " << image.message;
    return picture;
}

int whiteCount(const std::vector<std::uint8_t>& pixels) {
    int count = 0;
    for (std::uint8_t p : pixels) {
        // Every pixel must be pure black or white; no grey shade is allowed.
        EXPECT_TRUE(p == white || p == black) << int(p);
        count += p == white;
    }
    return count;
}

class ChartCaptureTest : public ::testing::Test {
  protected:
    // Every test draws on a screen already switched to graphics mode.
    ChartCaptureTest() { screen.graphicsMode(); }
    void writeAt(int row, int column, std::string_view cp437) {
        screen.moveCursor(row, column);
        screen.putCharacters(cp437);
    }
    Picture picture() {
        writeScreenPng(screen, dir.path() / "SCREEN.PNG");
        return readPng(dir.path() / "SCREEN.PNG");
    }

    TempDirectory dir;
    Screen screen;
};

TEST_F(ChartCaptureTest, PointsAreWhiteOnBlack) {
    // The opposite corners (0, 0) and (639, 199) check that the picture is exactly 640×200.
    screen.plotPoint(0, 0);
    screen.plotPoint(639, 199);
    screen.drawLine(100, 50, 103, 50);
    const Picture p = picture();
    ASSERT_EQ(p.width, 640);
    ASSERT_EQ(p.height, 200);
    EXPECT_EQ(p.at(0, 0), white);
    EXPECT_EQ(p.at(639, 199), white);
    for (int x = 100; x <= 103; ++x) EXPECT_EQ(p.at(x, 50), white) << x;
    EXPECT_EQ(p.at(99, 50), black);
    EXPECT_EQ(p.at(104, 50), black);
    EXPECT_EQ(p.at(1, 0), black);
    // Two points plus the four of the line make six white pixels and no others.
    EXPECT_EQ(whiteCount(p.grey), 6);
}

TEST_F(ChartCaptureTest, TextCellsShowTheirGlyphInsteadOfThePoints) {
    // Points under row 2, column 3 (x 16..23, y 8..15), then text over them.
    screen.drawLine(16, 8, 23, 15);
    writeAt(2, 3, "\xdb");  // full block: every point of the cell
    writeAt(3, 1, "\xdf");  // upper half block: the top four rows of points
    writeAt(4, 1, "\xdd");  // left half block: the left four columns of points
    // This line lies under cell (4, 6), x 40 to 47 and y 24 to 31, which the blank then covers.
    screen.drawLine(40, 24, 47, 31);
    writeAt(4, 6, " ");  // a written blank hides the points under it
    const Picture p = picture();
    // All 64 pixels are white, with no gap where the line's black pixels would otherwise show.
    EXPECT_EQ(whiteCount(p.cell(2, 3)), 64);
    const std::vector<std::uint8_t> upper = p.cell(3, 1);
    const std::vector<std::uint8_t> left = p.cell(4, 1);
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(upper[i], i < 32 ? white : black) << i;
        EXPECT_EQ(left[i], i % 8 < 4 ? white : black) << i;
    }
    EXPECT_EQ(whiteCount(p.cell(4, 6)), 0);
}

TEST_F(ChartCaptureTest, EveryCodePage437CharacterHasItsOwnGlyph) {
    // The bytes 1-255 in rows 1-4; the font's glyph for '?' stands in for a character
    // it lacks, so no other character may look like it.
    for (int byte = 1; byte < 256; ++byte)
        writeAt(1 + (byte - 1) / 64, 1 + (byte - 1) % 64, std::string(1, static_cast<char>(byte)));
    // Byte b is at row 1 + (b − 1) / 64 and column 1 + (b − 1) % 64. '?' (63) lands at row 1,
    // column 63, and 'A' (65) at row 2, column 1.
    const Picture p = picture();
    const auto questionMark = p.cell(1 + ('?' - 1) / 64, 1 + ('?' - 1) % 64);
    EXPECT_GT(whiteCount(questionMark), 0);
    for (int byte = 1; byte < 256; ++byte) {
        const int row = 1 + (byte - 1) / 64, column = 1 + (byte - 1) % 64;
        // A byte is skipped if the screen stored it as a different glyph.
        if (screen.cell(row, column).glyph != byte || byte == '?')
            continue;  // the screen treats this byte as a control
        SCOPED_TRACE(byte);
        const auto glyph = p.cell(row, column);
        EXPECT_NE(glyph, questionMark);
        const char32_t character = cp437ToUnicode(static_cast<std::uint8_t>(byte));
        // Only space and no-break space may be empty; every other character must light at least
        // one pixel.
        const bool blank = character == U' ' || character == U'\u00A0';
        EXPECT_EQ(whiteCount(glyph) == 0, blank);
    }
    EXPECT_NE(p.cell(2, 1), p.cell(2, 2));  // 'A' and 'B'
}

TEST_F(ChartCaptureTest, TextLayerHoldsTheWrittenTextAsUtf8) {
    screen.plotPoint(300, 100);
    writeAt(3, 10, "PRICE");
    writeAt(24, 1, toCp437("╔═╗"));
    const std::string text = textLayer(screen);
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The text is split at each LF; start ends just past the last LF found.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "the last line ends with LF";
    ASSERT_EQ(lines.size(), 25u);
    const std::string blankLine(80, ' ');
    EXPECT_EQ(lines[0], blankLine);
    // "PRICE" written at column 10 is preceded by 9 blanks.
    EXPECT_EQ(lines[2], std::string(9, ' ') + "PRICE" + std::string(66, ' '));
    // The point at y = 100 falls in text row 13 (y 96 to 103), index 12, which stays blank.
    EXPECT_EQ(lines[12], blankLine) << "points are not text";
    // The box characters go through toCp437 and come back as UTF-8. Each takes one column, which
    // leaves 77 blanks.
    EXPECT_EQ(lines[23], "╔═╗" + std::string(77, ' '));
    EXPECT_EQ(lines[24], blankLine);
}

TEST_F(ChartCaptureTest, CaptureNumbersThePicturesOfARun) {
    // The directory does not exist before the first capture, yet the captures are found in it
    // afterwards.
    const fs::path directory = dir.path() / "captures" / "run";
    ChartCapture capture(directory);
    EXPECT_EQ(capture.count(), 0);
    writeAt(1, 1, "FIRST");
    capture.capture(screen);
    // The text layer is saved before the screen changes, to compare it with the first .txt file.
    const std::string firstText = textLayer(screen);
    writeAt(1, 1, "SECOND");
    capture.capture(screen);
    EXPECT_EQ(capture.count(), 2);
    for (const char* name :
         {"chart-0001.png", "chart-0001.txt", "chart-0002.png", "chart-0002.txt"})
        EXPECT_TRUE(fs::exists(directory / name)) << name;
    EXPECT_FALSE(fs::exists(directory / "chart-0003.png"));
    EXPECT_EQ(dir.read("captures/run/chart-0001.txt"), firstText);
    EXPECT_EQ(dir.read("captures/run/chart-0002.txt"), textLayer(screen));
    EXPECT_EQ(readPng(directory / "chart-0002.png").width, 640);
}

TEST_F(ChartCaptureTest, NumberingGoesOnAfterTheHighestPictureInTheDirectory) {
    struct Case {
        const char* name;
        std::vector<const char*> present;
        const char* next;
    };
    // The next number is the highest number among chart-<digits>.png files, plus one, written with
    // four digits. For example, "chart-12.png" and "chart-00009.png" give 13. A .txt file, a name
    // without digits or with a sign, or an extra suffix does not count.
    const Case cases[] = {
        {"an empty directory", {}, "chart-0001"},
        {"after the highest", {"chart-0001.png", "chart-0007.png", "chart-0002.png"}, "chart-0008"},
        {"any number of digits", {"chart-12.png", "chart-00009.png"}, "chart-0013"},
        {"only pictures count",
         {"chart-0005.txt", "chart-x.png", "chart-.png", "chart-0004.png.bak", "chart-+6.png"},
         "chart-0001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory captures;
        for (const char* name : c.present) captures.write(name, "earlier");
        ChartCapture capture(captures.path());
        capture.capture(screen);
        EXPECT_EQ(capture.count(), 1);
        EXPECT_TRUE(fs::exists(captures.path() / (std::string(c.next) + ".png")));
        EXPECT_TRUE(fs::exists(captures.path() / (std::string(c.next) + ".txt")));
        // The files already present keep their contents.
        for (const char* name : c.present) EXPECT_EQ(captures.read(name), "earlier") << name;
    }
}

// What is already under a capture name is never written through, waited on or replaced:
// the number is passed over.
TEST_F(ChartCaptureTest, TakenNamesArePassedOverNeverWrittenThrough) {
    enum class Kind { Link, Fifo, Directory };
    struct Planted {
        const char* name;
        Kind kind;
        // These entries are planted between the first and second capture, to test names taken
        // after a run has begun.
        bool afterFirst;  // planted between the run's first and second capture
    };
    struct Case {
        const char* name;
        std::vector<const char*> earlier;  // regular files, "earlier"
        std::vector<Planted> planted;
        const char* first;   // the stem of the first capture
        const char* second;  // and of the second
    };
    const Case cases[] = {
        {"a link as the first text",
         {},
         {{"chart-0001.txt", Kind::Link, false}},
         "chart-0002",
         "chart-0003"},
        {"a link as the next picture",
         {},
         {{"chart-0002.png", Kind::Link, true}},
         "chart-0001",
         "chart-0003"},
        {"a FIFO as the first picture",
         {},
         {{"chart-0001.png", Kind::Fifo, false}},
         "chart-0002",
         "chart-0003"},
        {"a FIFO as the next text",
         {},
         {{"chart-0002.txt", Kind::Fifo, true}},
         "chart-0001",
         "chart-0003"},
        {"a directory as the next picture",
         {},
         {{"chart-0002.png", Kind::Directory, true}},
         "chart-0001",
         "chart-0003"},
        {"a text left from another run", {"chart-0001.txt"}, {}, "chart-0002", "chart-0003"},
        {"a number past the last one is not a capture's",
         {"chart-2147483647.png", "chart-1000000.png"},
         {},
         "chart-0001",
         "chart-0002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory captures;
        // "target" is what each planted link points to; its contents must stay "kept".
        captures.write("target", "kept");
        for (const char* name : c.earlier) captures.write(name, "earlier");
        // Called with false before the first capture and with true between the two captures.
        auto plant = [&](bool afterFirst) {
            for (const Planted& planted : c.planted) {
                if (planted.afterFirst != afterFirst) continue;
                const fs::path path = captures.path() / planted.name;
                // A link under a capture name means that number is passed over, with both its .png
                // and its .txt.
                if (planted.kind == Kind::Link)
                    fs::create_symlink(captures.path() / "target", path);
                if (planted.kind == Kind::Fifo) {
                    // Opening a FIFO for writing blocks until a reader opens it, so a capture that
                    // tried to open it would hang the test.
                    EXPECT_EQ(::mkfifo(path.c_str(), 0666), 0);
                }
                if (planted.kind == Kind::Directory) fs::create_directory(path);
            }
        };
        ChartCapture capture(captures.path());
        plant(false);
        capture.capture(screen);
        plant(true);
        capture.capture(screen);
        // symlink_status is used so a link to a regular file does not count as one; each stem must
        // have two real regular files.
        for (const char* stem : {c.first, c.second})
            for (const char* extension : {".png", ".txt"})
                EXPECT_TRUE(fs::is_regular_file(
                    fs::symlink_status(captures.path() / (std::string(stem) + extension))))
                    << stem << extension;
        EXPECT_EQ(captures.read("target"), "kept");
        for (const char* name : c.earlier) EXPECT_EQ(captures.read(name), "earlier") << name;
        // Each planted entry must still be the same kind of entry afterwards, not replaced by a
        // capture.
        for (const Planted& planted : c.planted) {
            const fs::file_status status = fs::symlink_status(captures.path() / planted.name);
            EXPECT_TRUE(planted.kind != Kind::Link || fs::is_symlink(status)) << planted.name;
            EXPECT_TRUE(planted.kind != Kind::Fifo || fs::is_fifo(status)) << planted.name;
            EXPECT_TRUE(planted.kind != Kind::Directory || fs::is_directory(status))
                << planted.name;
        }
    }
}

TEST_F(ChartCaptureTest, TheLastNumberTakenIsAFailureNotAnOverflow) {
    // A picture at highestCaptureNumber leaves no higher number for the next capture.
    dir.write("chart-" + std::to_string(highestCaptureNumber) + ".png", "earlier");
    ChartCapture capture(dir.path());
    try {
        capture.capture(screen);
        ADD_FAILURE() << "captured past the last number";
    } catch (const ProgramFailure& failure) {
        EXPECT_EQ(failure.failure(), Failure::DiskFull);
        EXPECT_NE(failure.place().find("chart-999999"), std::string::npos) << failure.place();
    }
    // A failed capture is not counted.
    EXPECT_EQ(capture.count(), 0);
}

TEST_F(ChartCaptureTest, PicturesAreOneBitGrey) {
    screen.plotPoint(0, 0);
    picture();
    const std::string png = dir.read("SCREEN.PNG");
    ASSERT_GT(png.size(), 26u);
    // In a PNG, IHDR is the first chunk: its type is at bytes 12 to 15, after the 8-byte signature
    // and 4-byte length. The bit depth is at byte 24 and the colour type at byte 25.
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(int(png[24]), 1) << "bit depth";
    EXPECT_EQ(int(png[25]), 0) << "colour type grey";
}

TEST_F(ChartCaptureTest, SquarePixelsRepeatEachRowOfPoints2Or3Times) {
    // A point on every 5th row from row 0: picture rows 0-2, 12-14, 24-26, ... show it.
    for (int y = 0; y < Screen::height; y += 5) screen.plotPoint(100, y);
    // Square pixels stretch 200 point rows to 480 picture rows. Each group of 5 point rows takes
    // 3, 2, 3, 2, 2 picture rows, which is 12 in all.
    writeScreenPng(screen, dir.path() / "SQUARE.PNG", PictureShape::SquarePixels);
    const Picture square = readPng(dir.path() / "SQUARE.PNG");
    ASSERT_EQ(square.width, 640);
    ASSERT_EQ(square.height, 480);
    // Picture rows 0, 1, 2 show point row 0; 3, 4 row 1; 5, 6, 7 row 2; 8, 9 row 3; 10, 11 row 4.
    const char* const firstTwelve = "###.........";
    // Points on every 5th row always fall on the first point row of a group, so picture rows where
    // y % 12 is 0 to 2 are white.
    for (int y = 0; y < square.height; ++y) {
        const bool expected = firstTwelve[y % 12] == '#';
        EXPECT_EQ(square.at(100, y), expected ? white : black) << "row " << y;
        // Column 101 stays black, because the width is not stretched.
        EXPECT_EQ(square.at(101, y), black) << "row " << y;
    }
}

TEST_F(ChartCaptureTest, UnwritableDirectoryFails) {
    dir.write("FILE", "");
    // A regular file where a directory is needed makes the capture throw ProgramFailure.
    ChartCapture capture(dir.path() / "FILE" / "sub");
    EXPECT_THROW(capture.capture(screen), ProgramFailure);
}

}  // namespace
}  // namespace zorbelix
