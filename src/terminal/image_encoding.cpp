/*
 * Turns a grey chart picture into terminal output for sixel or kitty graphics, whichever the
 * layout's protocol names. encodeChartImage builds one ScaledRows over the picture, and the chosen
 * encoder reads the scaled rows through it in top-to-bottom order. Sixel output is written
 * directly as black-and-white bands six pixel rows high. Kitty output is a 1-bit PNG built in
 * memory with libpng, base64-encoded and split into chunks.
 */
#include "terminal/image_encoding.h"

#include <png.h>

#include <array>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace zorbelix {

namespace {

constexpr int sixelBand = 6;

// "!n" and the sixel for a run of `count` equal sixels (a single one as itself; two or
// three written out are no longer than the repeat).
void appendSixelRun(std::string& out, char sixel, int count) {
    // Runs of 3 "@" stay "@@@", while 5 give "!5@".
    if (count <= 3) {
        out.append(static_cast<std::size_t>(count), sixel);
        return;
    }
    out += '!';
    out += std::to_string(count);
    out += sixel;
}

std::string sixelImage(ScaledRows& rows) {
    const PictureLayout& layout = rows.layout();
    const int width = layout.width;
    std::string out = "\x1bP0;1;0q\"1;1;" + std::to_string(width) + ";" +
                      std::to_string(layout.height) + "#0;2;0;0;0#1;2;100;100;100";
    out.reserve(out.size() + static_cast<std::size_t>(layout.height) * 8);
    // Each band first paints every column black with a full sixel, then goes back to the band's
    // start and switches to white. The last three characters do the return and the switch.
    const std::string blackBand = "#0!" + std::to_string(width) + "~$#1";
    // One sixel value per column, cleared and rebuilt for each band.
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(width));
    for (int top = 0; top < layout.height; top += sixelBand) {
        std::fill(bits.begin(), bits.end(), 0);
        bool lit = false;
        // Row top+bit sets bit `bit`, so the band's top row is the lowest bit. The last band stops
        // at the picture's height and may hold fewer than six rows.
        for (int bit = 0; bit < sixelBand && top + bit < layout.height; ++bit) {
            const std::uint8_t* row = rows.row(top + bit);
            for (int x = 0; x < width; ++x) bits[static_cast<std::size_t>(x)] |= row[x] << bit;
        }
        // Every band after the first starts with the move down to the next band.
        if (top > 0) out += '-';
        out += blackBand;
        // The white sixels, without the black run that ends the band.
        int end = width;
        while (end > 0 && bits[static_cast<std::size_t>(end - 1)] == 0) --end;
        // Columns with values 2, 0, 2 become "A?A". Equal neighbours collapse into one run.
        for (int x = 0; x < end;) {
            const std::uint8_t value = bits[static_cast<std::size_t>(x)];
            int run = 1;
            while (x + run < end && bits[static_cast<std::size_t>(x + run)] == value) ++run;
            // A sixel character is '?' plus the six-bit value.
            appendSixelRun(out, static_cast<char>('?' + value), run);
            x += run;
            lit = true;
        }
        if (!lit) out.resize(out.size() - 3);  // no "$#1" for a band without white
    }
    out += "\x1b\\";
    return out;
}

// A PNG made in memory.
struct PngBytes {
    std::string bytes;
};

// libpng's write callback appends each block it emits to the PngBytes handed to png_set_write_fn.
void appendPngBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<PngBytes*>(png_get_io_ptr(png));
    out->bytes.append(reinterpret_cast<const char*>(data), length);
}

// Errors inside libpng surface as std::runtime_error carrying libpng's message.
void pngError(png_structp, png_const_charp message) { throw std::runtime_error(message); }

// The picture as a 1-bit grey PNG. Rows repeat where the picture grows, so each row is
// filtered against the one above (PNG's "up" filter): a repeated row is all zeros, which
// the run-length deflate takes for almost nothing.
std::string pngImage(ScaledRows& rows) {
    const PictureLayout& layout = rows.layout();
    PngBytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, nullptr);
    if (png == nullptr) throw std::runtime_error("libpng cannot start");
    png_infop info = png_create_info_struct(png);
    // Declared before the info check, so the write struct is destroyed on every return or throw
    // once it exists.
    struct Cleanup {
        png_structp* png;
        png_infop* info;
        ~Cleanup() { png_destroy_write_struct(png, info); }
    } cleanup{&png, &info};
    if (info == nullptr) throw std::runtime_error("libpng cannot start");
    png_set_write_fn(png, &out, appendPngBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(layout.width),
                 static_cast<png_uint_32>(layout.height), 1, PNG_COLOR_TYPE_GRAY,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 6);
    png_set_compression_strategy(png, 3);  // Z_RLE
    png_write_info(png, info);
    // One bit per pixel, rounded up to whole bytes, so width 10 takes 2 bytes.
    std::vector<png_byte> packed(static_cast<std::size_t>((layout.width + 7) / 8));
    for (int y = 0; y < layout.height; ++y) {
        const std::uint8_t* row = rows.row(y);
        // While repeated() reports true past the first row, packed still holds the previous row's
        // bits and is written again unchanged.
        if (rows.repeated() && y > 0) {
            png_write_row(png, packed.data());
            continue;
        }
        std::fill(packed.begin(), packed.end(), 0);
        // Pixel x lands in byte x/8, most significant bit first, so x 9 sets bit 6 of byte 1.
        for (int x = 0; x < layout.width; ++x)
            packed[static_cast<std::size_t>(x >> 3)] |=
                static_cast<png_byte>(row[x] << (7 - (x & 7)));
        png_write_row(png, packed.data());
    }
    png_write_end(png, nullptr);
    return std::move(out.bytes);
}

constexpr char base64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Five bytes give one full group of 4 digits, then 3 digits and one '=' for the last two, 8
// characters in all, which matches the reserve of (5+2)/3*4.
std::string base64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned value = static_cast<unsigned char>(bytes[i]) << 16 |
                               static_cast<unsigned char>(bytes[i + 1]) << 8 |
                               static_cast<unsigned char>(bytes[i + 2]);
        out += base64Digits[value >> 18];
        out += base64Digits[(value >> 12) & 63];
        out += base64Digits[(value >> 6) & 63];
        out += base64Digits[value & 63];
    }
    // One leftover byte yields two digits and "==". Two leftover bytes yield three digits and "=".
    if (i < bytes.size()) {
        const bool two = i + 1 < bytes.size();
        const unsigned value = static_cast<unsigned char>(bytes[i]) << 16 |
                               (two ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0u);
        out += base64Digits[value >> 18];
        out += base64Digits[(value >> 12) & 63];
        out += two ? base64Digits[(value >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Base64 characters in one kitty chunk (a multiple of 4, as the protocol asks).
constexpr std::size_t kittyChunk = 4096;

// The PNG is encoded in full first, so the chunk count is known before anything is written.
std::string kittyImage(ScaledRows& rows) {
    const PictureLayout& layout = rows.layout();
    const std::string payload = base64(pngImage(rows));
    std::string out;
    out.reserve(payload.size() + payload.size() / kittyChunk * 16 + 64);
    // The `at == 0` test makes even an empty payload send one chunk.
    for (std::size_t at = 0; at < payload.size() || at == 0; at += kittyChunk) {
        // A payload of 10000 characters gives chunks at 0, 4096 and 8192, and only the last one is
        // marked m=0. append stops at the payload's end.
        const bool last = at + kittyChunk >= payload.size();
        out += "\x1b_G";
        // Only the first chunk carries the picture's keys and its size in cells; later chunks
        // carry just m.
        if (at == 0)
            out += "q=2,C=1,a=T,f=100,c=" + std::to_string(layout.columns) +
                   ",r=" + std::to_string(layout.rows) + ",";
        out += last ? "m=0;" : "m=1;";
        out.append(payload, at, kittyChunk);
        out += "\x1b\\";
    }
    return out;
}

}  // namespace

std::string encodeChartImage(const GreyPicture& screen, const PictureLayout& layout) {
    ScaledRows rows(screen, layout);
    // Any protocol other than Sixel goes to kitty.
    return layout.protocol == ImageProtocol::Sixel ? sixelImage(rows) : kittyImage(rows);
}

}  // namespace zorbelix
