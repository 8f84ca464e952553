#pragma once
// Chart pictures: with --capture DIR every finished chart is also written as
// DIR/chart-NNNN.png (640 x 200, one pixel per point, white on black, text cells drawn
// with an 8 x 8 CP437 font) and DIR/chart-NNNN.txt (its text layer: 25 lines of exactly
// 80 characters, UTF-8, LF, blanks where no text was written). NNNN counts from 0001
// within a run.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zorbelix {

class Screen;

// The graphics screen as a picture (points and text cells): 640 x 200 bytes, row by row,
// 255 where a point or a glyph's dot is lit, 0 elsewhere.
std::vector<std::uint8_t> screenPixels(const Screen& screen);
// That picture written as a PNG.
void writeScreenPng(const Screen& screen, const std::filesystem::path& file);
// The text layer of the graphics screen: 25 lines of 80 characters, each ended by LF.
std::string textLayer(const Screen& screen);

class ChartCapture {
  public:
    explicit ChartCapture(std::filesystem::path directory);
    // Writes the next chart-NNNN.png and chart-NNNN.txt.
    void capture(const Screen& screen);
    int count() const { return count_; }

  private:
    std::filesystem::path directory_;
    int count_ = 0;
};

}  // namespace zorbelix
