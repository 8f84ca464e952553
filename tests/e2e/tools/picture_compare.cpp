// picture_compare: whether a screenshot of a terminal shows a chart as the --capture
// picture of that chart says it should look.
//
//   picture_compare SHOT.png CAPTURE.png COLUMNS ROWS CELL_WIDTH CELL_HEIGHT LEFT TOP OUT_DIR
//
// The capture (640 x 200) is laid out and scaled as the program does for a sixel terminal
// of COLUMNS x ROWS cells of CELL_WIDTH x CELL_HEIGHT pixels (terminal/picture_layout.h);
// that picture must be in the screenshot with its top-left corner at (LEFT, TOP), the
// corner of the terminal's text area. The screenshot's picture is searched for within a
// few pixels of that corner, so that a picture drawn at the wrong place says where it is.
// Pixel for pixel, the screenshot may differ from the scaled picture by the sixel
// palette's steps (a few greys) and, on the edges of lines, by what the scaling's
// rounding gives a pixel either side; more than 0.5 % of the pixels further apart than
// that fails. Writes OUT_DIR/expected.png and OUT_DIR/difference.png to look at.
// Exit status 0 when the chart is there, 1 when not, 2 on bad arguments.

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "terminal/grey_picture.h"
#include "terminal/picture_layout.h"

using namespace zorbelix;

namespace {

GreyPicture readPng(const std::string& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        throw std::runtime_error(file + ": " + image.message);
    image.format = PNG_FORMAT_GRAY;
    GreyPicture picture(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr))
        throw std::runtime_error(file + ": " + image.message);
    return picture;
}

void writePng(const GreyPicture& picture, const std::string& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_GRAY;
    if (!png_image_write_to_file(&image, file.c_str(), 0, picture.pixels.data(), 0, nullptr))
        throw std::runtime_error(file + ": " + image.message);
}

constexpr int greyTolerance = 40;
constexpr double allowedShare = 0.005;
constexpr int searchRadius = 6;

// Pixels of `expected` further than the tolerance from the screenshot at (left, top).
long differing(const GreyPicture& shot, const GreyPicture& expected, int left, int top,
               GreyPicture* difference = nullptr) {
    long count = 0;
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            const int sx = left + x;
            const int sy = top + y;
            const int seen =
                sx >= 0 && sy >= 0 && sx < shot.width && sy < shot.height ? shot.at(sx, sy) : -255;
            const bool off = std::abs(seen - expected.at(x, y)) > greyTolerance;
            count += off;
            if (difference) difference->at(x, y) = off ? 255 : expected.at(x, y) / 4;
        }
    }
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 10) {
        std::fprintf(stderr, "usage: %s SHOT CAPTURE COLUMNS ROWS CELL_W CELL_H LEFT TOP OUT_DIR\n",
                     argv[0]);
        return 2;
    }
    try {
        const GreyPicture shot = readPng(argv[1]);
        const GreyPicture capture = readPng(argv[2]);
        const PictureLayout layout =
            pictureLayout(std::atoi(argv[3]), std::atoi(argv[4]),
                          {std::atoi(argv[5]), std::atoi(argv[6])}, ImageProtocol::Sixel);
        const int left = std::atoi(argv[7]);
        const int top = std::atoi(argv[8]);
        const std::string out = argv[9];
        const GreyPicture expected = scaledPicture(capture, layout);
        writePng(expected, out + "/expected.png");

        long best = -1;
        int bestLeft = left;
        int bestTop = top;
        for (int dy = -searchRadius; dy <= searchRadius; ++dy) {
            for (int dx = -searchRadius; dx <= searchRadius; ++dx) {
                const long count = differing(shot, expected, left + dx, top + dy);
                if (best < 0 || count < best) {
                    best = count;
                    bestLeft = left + dx;
                    bestTop = top + dy;
                }
            }
        }
        GreyPicture difference(expected.width, expected.height);
        const long atCorner = differing(shot, expected, left, top, &difference);
        writePng(difference, out + "/difference.png");
        const long total = static_cast<long>(expected.pixels.size());
        std::printf(
            "picture %dx%d; best match at (%d, %d): %ld of %ld pixels differ; "
            "at (%d, %d): %ld differ\n",
            expected.width, expected.height, bestLeft, bestTop, best, total, left, top, atCorner);
        return static_cast<double>(atCorner) <= allowedShare * static_cast<double>(total) ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "picture_compare: %s\n", e.what());
        return 2;
    }
}
