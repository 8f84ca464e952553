/*
 * Turns a Screen into a 640 x 200 grey picture and an 80-column text layer, and writes both as
 * numbered files. screenPixels lays the lit points down first, then draws each text cell over them
 * with glyphs from cp437Glyphs. Both files are written through writeFile, which turns any open,
 * write, flush or close failure into a program failure naming the file.
 */
#include "platform/chart_capture.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/chart_font_glyphs.h"  // generated at build time from the console fonts
#include "platform/cp437.h"
#include "platform/program_failure.h"
#include "platform/screen.h"

namespace zorbelix {

namespace {

namespace fs = std::filesystem;

using GlyphRows = std::array<std::uint8_t, 8>;  // top row first; bit 7 the leftmost point

constexpr std::uint8_t pointOn = 255;
constexpr std::uint8_t pointOff = 0;
constexpr int cellPoints = 8;

// Characters of code page 437 the console fonts do not map: near equivalents they do
// map, or glyphs drawn here.
constexpr std::pair<char32_t, char32_t> equivalents[] = {
    {U'\u25BA', U'\u25B6'},  // ► as ▶
    {U'\u25C4', U'\u25C0'},  // ◄ as ◀
};
// Eight rows per glyph, top first, bit 7 the leftmost pixel; glyphRows uses them only when the
// font has no glyph for the character.
constexpr std::pair<char32_t, GlyphRows> drawnGlyphs[] = {
    {U'\u20A7', {0xE0, 0x94, 0x9E, 0xE4, 0x84, 0x85, 0x82, 0x00}},  // ₧
    {U'\u2310', {0x00, 0x00, 0x00, 0x7E, 0x40, 0x40, 0x00, 0x00}},  // ⌐
    {U'\u221E', {0x00, 0x00, 0x66, 0x99, 0x99, 0x66, 0x00, 0x00}},  // ∞
    {U'\u2229', {0x00, 0x3C, 0x66, 0x66, 0x66, 0x66, 0x66, 0x00}},  // ∩
    {U'\u2261', {0x00, 0x7E, 0x00, 0x7E, 0x00, 0x7E, 0x00, 0x00}},  // ≡
};

// A binary search, so chartfont::glyphs must be sorted by character; null when the character is
// absent.
const chartfont::Glyph* fontGlyph(char32_t character) {
    const auto* begin = std::begin(chartfont::glyphs);
    const auto* end = std::end(chartfont::glyphs);
    const auto* found = std::lower_bound(
        begin, end, character,
        [](const chartfont::Glyph& glyph, char32_t c) { return glyph.character < c; });
    return found != end && found->character == character ? found : nullptr;
}

std::optional<GlyphRows> glyphRows(char32_t character) {
    for (const auto& [from, to] : equivalents)
        if (character == from) character = to;
    if (const chartfont::Glyph* glyph = fontGlyph(character)) {
        GlyphRows rows{};
        std::copy(std::begin(glyph->rows), std::end(glyph->rows), rows.begin());
        return rows;
    }
    for (const auto& [drawn, rows] : drawnGlyphs)
        if (character == drawn) return rows;
    return std::nullopt;
}

// The glyph of every CP437 byte; a character no font has shows as '?'.
const std::array<GlyphRows, 256>& cp437Glyphs() {
    // Built once, on the first call, and shared by every later capture.
    static const std::array<GlyphRows, 256> table = [] {
        std::array<GlyphRows, 256> glyphs{};
        // If even '?' has no glyph, unknown characters come out blank.
        const GlyphRows unknown = glyphRows(U'?').value_or(GlyphRows{});
        for (int byte = 1; byte < 256; ++byte)
            glyphs[byte] =
                glyphRows(cp437ToUnicode(static_cast<std::uint8_t>(byte))).value_or(unknown);
        return glyphs;  // byte 0 stays blank
    }();
    return table;
}

// A cell shows text (instead of the points under it) when text was written there; on
// the text screen every cell does.
bool showsText(const Screen& screen, int row, int column) {
    return screen.mode() == DisplayMode::Text || screen.cell(row, column).written;
}

// Runs `write` on a freshly opened file and throws through failWithErrno on any failure. The 'e'
// in the mode asks for close-on-exec, a glibc extension.
void writeFile(const fs::path& file, const std::function<bool(std::FILE*)>& write) {
    const std::string name = file.filename().string();  // the place of a failure
    std::FILE* stream = std::fopen(file.c_str(), "wbe");
    if (!stream) failWithErrno(errno, name);
    // Cleared so that errno afterwards comes from write, fflush or ferror; it is saved before
    // fclose can change it.
    errno = 0;
    const bool written = write(stream) && std::fflush(stream) == 0 && !std::ferror(stream);
    const int error = errno;
    // A failed write reports its own saved error; if only fclose failed, fclose's errno is
    // reported.
    if (std::fclose(stream) != 0 || !written)
        failWithErrno(written ? errno : error, name);  // 0: DeviceIoError
}

}  // namespace

// Points first, then text: a cell that shows text replaces its whole 8 x 8 block, lit and unlit
// pixels alike. Cell (row 2, column 3) covers y 8-15 and x 16-23.
std::vector<std::uint8_t> screenPixels(const Screen& screen) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(Screen::width) * Screen::height,
                                     pointOff);
    for (int y = 0; y < Screen::height; ++y)
        for (int x = 0; x < Screen::width; ++x)
            if (screen.point(x, y))
                pixels[static_cast<std::size_t>(y) * Screen::width + x] = pointOn;
    const auto& glyphs = cp437Glyphs();
    for (int row = 1; row <= Screen::rows; ++row) {
        for (int column = 1; column <= Screen::columns; ++column) {
            if (!showsText(screen, row, column)) continue;
            const GlyphRows& glyph = glyphs[screen.cell(row, column).glyph];
            for (int dy = 0; dy < cellPoints; ++dy) {
                std::uint8_t* line =
                    &pixels[static_cast<std::size_t>((row - 1) * cellPoints + dy) * Screen::width +
                            (column - 1) * cellPoints];
                for (int dx = 0; dx < cellPoints; ++dx)
                    line[dx] = (glyph[dy] & (0x80 >> dx)) ? pointOn : pointOff;
            }
        }
    }
    return pixels;
}

void writeScreenPng(const Screen& screen, const fs::path& file) {
    const std::vector<std::uint8_t> pixels = screenPixels(screen);
    // libpng's simplified API: a zeroed png_image with version, size and format set; a row stride
    // of 0 lets libpng compute the stride itself.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = Screen::width;
    image.height = Screen::height;
    image.format = PNG_FORMAT_GRAY;
    writeFile(file, [&](std::FILE* stream) {
        const bool written =
            png_image_write_to_stdio(&image, stream, 0, pixels.data(), 0, nullptr) != 0;
        png_image_free(&image);
        return written;
    });
}

// Each line holds 80 characters, but a non-ASCII byte becomes several UTF-8 bytes, so the reserved
// size is only an estimate.
std::string textLayer(const Screen& screen) {
    std::string text;
    text.reserve(Screen::rows * (Screen::columns + 1));
    for (int row = 1; row <= Screen::rows; ++row) {
        for (int column = 1; column <= Screen::columns; ++column) {
            const std::uint8_t glyph = screen.cell(row, column).glyph;
            if (!showsText(screen, row, column) || glyph == 0)
                text += ' ';
            else
                text += cp437ToUtf8(std::string(1, static_cast<char>(glyph)));
        }
        text += '\n';
    }
    return text;
}

ChartCapture::ChartCapture(fs::path directory) : directory_(std::move(directory)) {}

void ChartCapture::capture(const Screen& screen) {
    std::error_code error;
    fs::create_directories(directory_, error);
    if (error) throw ProgramFailure(failureFromErrno(error.value()), directory_.string());
    // Counted before naming, so the first pair is chart-0001; %04d pads to four digits, and a
    // larger count simply gets more digits.
    ++count_;
    char stem[32];
    std::snprintf(stem, sizeof stem, "chart-%04d", count_);
    writeScreenPng(screen, directory_ / (std::string(stem) + ".png"));
    const std::string text = textLayer(screen);
    writeFile(directory_ / (std::string(stem) + ".txt"), [&](std::FILE* stream) {
        return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    });
}

}  // namespace zorbelix
