#include "picture/chart_capture.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "host/file_descriptor.h"
#include "picture/chart_font_glyphs.h"  // generated at build time from the console fonts
#include "platform/cp437.h"
#include "platform/program_failure.h"
#include "platform/screen.h"

namespace zorbelix {

namespace {

namespace fs = std::filesystem;

using GlyphRows = std::array<std::uint8_t, 8>;  // top row first; bit 7 the leftmost point

constexpr int cellPoints = 8;

// Characters of code page 437 the console fonts do not map: near equivalents they do
// map, or glyphs drawn here.
constexpr std::pair<char32_t, char32_t> equivalents[] = {
    {U'\u25BA', U'\u25B6'},  // ► as ▶
    {U'\u25C4', U'\u25C0'},  // ◄ as ◀
};
constexpr std::pair<char32_t, GlyphRows> drawnGlyphs[] = {
    {U'\u20A7', {0xE0, 0x94, 0x9E, 0xE4, 0x84, 0x85, 0x82, 0x00}},  // ₧
    {U'\u2310', {0x00, 0x00, 0x00, 0x7E, 0x40, 0x40, 0x00, 0x00}},  // ⌐
    {U'\u221E', {0x00, 0x00, 0x66, 0x99, 0x99, 0x66, 0x00, 0x00}},  // ∞
    {U'\u2229', {0x00, 0x3C, 0x66, 0x66, 0x66, 0x66, 0x66, 0x00}},  // ∩
    {U'\u2261', {0x00, 0x7E, 0x00, 0x7E, 0x00, 0x7E, 0x00, 0x00}},  // ≡
};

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
    static const std::array<GlyphRows, 256> table = [] {
        std::array<GlyphRows, 256> glyphs{};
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

// The owner of an open stream: it closes the stream when it goes (a failure to close
// is not reported then; writeAndClose reports it).
struct StreamCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};
using Stream = std::unique_ptr<std::FILE, StreamCloser>;

// Writes `stream` through `write` and closes it; a failure is ProgramFailure naming `name`.
void writeAndClose(Stream stream, const std::string& name,
                   const std::function<bool(std::FILE*)>& write) {
    errno = 0;
    const bool written =
        write(stream.get()) && std::fflush(stream.get()) == 0 && !std::ferror(stream.get());
    const int error = errno;
    if (std::fclose(stream.release()) != 0 || !written)
        failWithErrno(written ? errno : error, name);  // 0: DeviceIoError
}

void writeFile(const fs::path& file, const std::function<bool(std::FILE*)>& write) {
    const std::string name = file.filename().string();  // the place of a failure
    Stream stream(std::fopen(file.c_str(), "wbe"));
    if (!stream) failWithErrno(errno, name);
    writeAndClose(std::move(stream), name, write);
}

// A capture file made anew: never an existing name, never through a symbolic link, never
// waiting on a FIFO. Null when the name is taken (by anything); other failures throw.
Stream createNew(const fs::path& file) {
    FileDescriptor made(::open(
        file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
    if (!made.isOpen()) {
        if (errno == EEXIST) return nullptr;
        failWithErrno(errno, file.filename().string());
    }
    Stream stream(::fdopen(made.get(), "wb"));
    if (!stream) failWithErrno(errno, file.filename().string());
    made.release();  // the stream closes it now
    return stream;
}

std::string chartStem(int number) {
    char stem[32];
    std::snprintf(stem, sizeof stem, "chart-%04d", number);
    return stem;
}

extern "C" void quietPngWarning(png_structp, png_const_charp) {}

// A 1-bit grey PNG (0 black, 1 white) of `height` rows of width / 8 bytes each, bit 7 the
// leftmost point. False when libpng fails (errno tells a write error). No C++ object
// lives in this frame, since a libpng error returns by longjmp.
bool writeBilevelPng(std::FILE* stream, int width, int height, const std::uint8_t* const* rows) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, quietPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, stream);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 1,
                 PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Rows of one bit per point gain nothing from filtering; leaving it out is faster.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    // Runs of equal bytes make most of a chart: run-length matching is several times
    // faster than the default search and loses little.
    png_set_compression_strategy(png, Z_RLE);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::vector<std::uint8_t> screenPictureRows(const Screen& screen) {
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(pictureRowBytes) * Screen::height, 0);
    for (int y = 0; y < Screen::height; ++y)
        screen.pointRow(y, &rows[static_cast<std::size_t>(y) * pictureRowBytes]);
    // A cell is 8 points wide and starts on a whole byte: its glyph row is that byte.
    const auto& glyphs = cp437Glyphs();
    for (int row = 1; row <= Screen::rows; ++row) {
        for (int column = 1; column <= Screen::columns; ++column) {
            if (!showsText(screen, row, column)) continue;
            const GlyphRows& glyph = glyphs[screen.cell(row, column).glyph];
            for (int dy = 0; dy < cellPoints; ++dy)
                rows[static_cast<std::size_t>((row - 1) * cellPoints + dy) * pictureRowBytes +
                     (column - 1)] = glyph[dy];
        }
    }
    return rows;
}

std::vector<std::uint8_t> screenPixels(const Screen& screen) {
    const std::vector<std::uint8_t> rows = screenPictureRows(screen);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(Screen::width) * Screen::height);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] =
            (rows[i / 8] & (0x80 >> (i % 8))) ? 255 : 0;  // 640 points: 80 whole bytes a row
    return pixels;
}

int pictureHeight(PictureShape shape) {
    return shape == PictureShape::SquarePixels ? squarePictureHeight : Screen::height;
}

int pictureSourceRow(PictureShape shape, int pictureRow) {
    if (shape == PictureShape::Points) return pictureRow;
    return pictureRow * Screen::height / squarePictureHeight;
}

namespace {

// The screen's picture in `shape` as a 1-bit PNG on `stream`; false when libpng fails.
bool writePicture(const Screen& screen, std::FILE* stream, PictureShape shape) {
    const std::vector<std::uint8_t> rows = screenPictureRows(screen);
    const int height = pictureHeight(shape);
    std::vector<const std::uint8_t*> rowPointers(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        rowPointers[static_cast<std::size_t>(y)] =
            &rows[static_cast<std::size_t>(pictureSourceRow(shape, y)) * pictureRowBytes];
    return writeBilevelPng(stream, Screen::width, height, rowPointers.data());
}

}  // namespace

void writeScreenPng(const Screen& screen, std::FILE* stream, PictureShape shape) {
    if (!writePicture(screen, stream, shape)) failWithErrno(errno, "PNG");  // 0: DeviceIoError
}

void writeScreenPng(const Screen& screen, const fs::path& file, PictureShape shape) {
    writeFile(file, [&](std::FILE* stream) { return writePicture(screen, stream, shape); });
}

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

int highestChartNumber(const fs::path& directory) {
    int highest = 0;
    std::error_code error;
    for (fs::directory_iterator entry(directory, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        constexpr std::string_view prefix = "chart-";
        constexpr std::string_view suffix = ".png";
        if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
            !name.ends_with(suffix))
            continue;
        const std::string_view digits = std::string_view(name).substr(
            prefix.size(), name.size() - prefix.size() - suffix.size());
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        int number = 0;
        const auto [stop, problem] =
            std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // Numbers past the last one the capture writes are not its pictures.
        if (problem == std::errc() && stop == digits.data() + digits.size() &&
            number <= highestCaptureNumber)
            highest = std::max(highest, number);
    }
    return highest;
}

ChartCapture::ChartCapture(fs::path directory) : directory_(std::move(directory)) {}

void ChartCapture::capture(const Screen& screen) {
    std::error_code error;
    fs::create_directories(directory_, error);
    if (error) throw ProgramFailure(failureFromErrno(error.value()), directory_.string());
    if (count_ == 0) lastNumber_ = highestChartNumber(directory_);
    const std::string text = textLayer(screen);
    // A number whose picture or text name is taken by anything (a file, a link, a FIFO)
    // is passed over.
    for (int number = lastNumber_ + 1; number <= highestCaptureNumber; ++number) {
        const fs::path picture = directory_ / (chartStem(number) + ".png");
        Stream pictureStream = createNew(picture);
        if (!pictureStream) continue;
        const fs::path textFile = directory_ / (chartStem(number) + ".txt");
        Stream textStream;
        try {
            textStream = createNew(textFile);
        } catch (...) {
            pictureStream.reset();
            ::unlink(picture.c_str());
            throw;
        }
        if (!textStream) {
            pictureStream.reset();
            ::unlink(picture.c_str());  // made just now by this capture
            continue;
        }
        writeAndClose(
            std::move(pictureStream), picture.filename().string(),
            [&](std::FILE* stream) { return writePicture(screen, stream, PictureShape::Points); });
        writeAndClose(std::move(textStream), textFile.filename().string(), [&](std::FILE* stream) {
            return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
        });
        lastNumber_ = number;
        ++count_;
        return;
    }
    throw ProgramFailure(Failure::DiskFull,
                         (directory_ / chartStem(highestCaptureNumber)).string() +
                             ": the last chart number is taken");
}

}  // namespace zorbelix
