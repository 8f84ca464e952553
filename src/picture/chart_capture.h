#pragma once
// Chart pictures: with --capture DIR every finished chart is also written as
// DIR/chart-NNNN.png (640 x 200, one pixel per point, white on black, text cells drawn
// with an 8 x 8 CP437 font) and DIR/chart-NNNN.txt (its text layer: 25 lines of exactly
// 80 characters, UTF-8, LF, blanks where no text was written). NNNN goes on from the
// highest chart-NNNN.png already in DIR (0001 in an empty one), so earlier pictures stay.
// Both files are made anew (never through a link, never waiting on a FIFO): a number whose
// .png or .txt name is taken by anything is passed over. Numbers end at
// highestCaptureNumber.
//
// The PNG is 1-bit grey: a point is white (1) or black (0), nothing between.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/chart_recorder.h"

namespace zorbelix {

class Screen;

// The screen's 640 x 200 points were shown 4:3, each point 2.4 times as tall as wide.
// Points: one pixel per point (640 x 200). SquarePixels: 640 x 480, the points' rows
// repeated 2 or 3 times (12 picture rows for each 5 point rows, nearest row), so the
// picture has the shape the screen had; picture row r shows point row r * 200 / 480.
enum class PictureShape { Points, SquarePixels };
inline constexpr int squarePictureHeight = 480;

// The graphics screen as a picture (points, and text cells drawn with their glyph
// instead of the points under them): 200 rows of 80 bytes, bit 7 of a byte the leftmost
// point, 1 white.
inline constexpr int pictureRowBytes = 80;
std::vector<std::uint8_t> screenPictureRows(const Screen& screen);

// That picture written as a PNG, to a file or an open stream (stdout, say).
void writeScreenPng(const Screen& screen, const std::filesystem::path& file,
                    PictureShape shape = PictureShape::Points);
void writeScreenPng(const Screen& screen, std::FILE* stream, PictureShape shape);
// The same picture one byte per point: 640 x 200 bytes, row by row, 255 where a point or a
// glyph's dot is lit, 0 elsewhere.
std::vector<std::uint8_t> screenPixels(const Screen& screen);
// The text layer of the graphics screen: 25 lines of 80 characters, each ended by LF.
std::string textLayer(const Screen& screen);

inline constexpr int highestCaptureNumber = 999999;

// The highest NNNN of the chart-NNNN.png files in `directory` (any number of digits, up to
// highestCaptureNumber: a higher one is none of the capture's); 0 when there is none or
// the directory cannot be read.
int highestChartNumber(const std::filesystem::path& directory);

class ChartCapture : public ChartRecorder {
  public:
    explicit ChartCapture(std::filesystem::path directory);
    // Writes the next chart-NNNN.png and chart-NNNN.txt. When every number up to
    // highestCaptureNumber is used, ProgramFailure(DiskFull) naming the last.
    void capture(const Screen& screen) override;
    // The pictures written by this capture so far.
    int count() const { return count_; }

  private:
    std::filesystem::path directory_;
    int count_ = 0;
    int lastNumber_ = 0;  // the NNNN of the last picture written
};

}  // namespace zorbelix
