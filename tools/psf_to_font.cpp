// Turns 8x8 console fonts (PSF1 or PSF2, gzip-compressed or not) with Unicode tables
// into a C++ header: the glyph of every single Unicode character the fonts map, sorted
// by code point, one byte per row of points (bit 7 the leftmost point). A character
// mapped by several fonts takes its glyph from the first of them.
//
//   psf_to_font build/.../chart_font_glyphs.h FullGreek-VGA8.psf.gz Uni2-VGA8.psf.gz
//
// Built and run at build time; the font itself is never checked in.

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes readGzipOrPlain(const std::string& path) {
    gzFile file = gzopen(path.c_str(), "rb");  // reads plain files unchanged too
    if (!file) throw std::runtime_error(path + ": cannot open");
    Bytes data;
    std::uint8_t chunk[65536];
    int count;
    while ((count = gzread(file, chunk, sizeof chunk)) > 0)
        data.insert(data.end(), chunk, chunk + count);
    const bool failed = count < 0;
    gzclose(file);
    if (failed) throw std::runtime_error(path + ": cannot decompress");
    return data;
}

std::uint32_t little32(const Bytes& data, std::size_t offset) {
    if (offset + 4 > data.size()) throw std::runtime_error("font file cut short");
    return data[offset] | data[offset + 1] << 8 | data[offset + 2] << 16 |
           static_cast<std::uint32_t>(data[offset + 3]) << 24;
}

struct Font {
    unsigned width = 0, height = 0, glyphBytes = 0;
    std::size_t glyphStart = 0;
    std::map<char32_t, unsigned> glyphOf;  // the first glyph that maps a character
};

// PSF1: 4-byte header; Unicode table of 16-bit values, 0xFFFE starts a sequence of
// combined characters (skipped), 0xFFFF ends a glyph's entry.
Font readPsf1(const Bytes& data) {
    Font font;
    const unsigned mode = data[2];
    const unsigned count = (mode & 0x01) ? 512 : 256;
    if (!(mode & 0x02)) throw std::runtime_error("the font has no Unicode table");
    font.width = 8;
    font.height = font.glyphBytes = data[3];
    font.glyphStart = 4;
    std::size_t offset = font.glyphStart + std::size_t{count} * font.glyphBytes;
    unsigned glyph = 0;
    bool inSequence = false;
    while (glyph < count && offset + 2 <= data.size()) {
        const unsigned value = data[offset] | data[offset + 1] << 8;
        offset += 2;
        if (value == 0xFFFF) {
            ++glyph;
            inSequence = false;
        } else if (value == 0xFFFE) {
            inSequence = true;
        } else if (!inSequence) {
            font.glyphOf.emplace(static_cast<char32_t>(value), glyph);
        }
    }
    return font;
}

// PSF2: 32-byte header; Unicode table of UTF-8 characters, 0xFE starts a sequence,
// 0xFF ends a glyph's entry.
Font readPsf2(const Bytes& data) {
    Font font;
    const std::uint32_t headerSize = little32(data, 8), flags = little32(data, 12);
    const std::uint32_t count = little32(data, 16);
    font.glyphBytes = little32(data, 20);
    font.height = little32(data, 24);
    font.width = little32(data, 28);
    if (!(flags & 0x01)) throw std::runtime_error("the font has no Unicode table");
    font.glyphStart = headerSize;
    std::size_t offset = headerSize + std::size_t{count} * font.glyphBytes;
    unsigned glyph = 0;
    bool inSequence = false;
    while (glyph < count && offset < data.size()) {
        const std::uint8_t lead = data[offset];
        if (lead == 0xFF) {
            ++glyph;
            inSequence = false;
            ++offset;
            continue;
        }
        if (lead == 0xFE) {
            inSequence = true;
            ++offset;
            continue;
        }
        const unsigned length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t character = length == 1 ? lead : lead & (0x7F >> length);
        for (unsigned i = 1; i < length && offset + i < data.size(); ++i)
            character = character << 6 | (data[offset + i] & 0x3F);
        offset += length;
        if (!inSequence) font.glyphOf.emplace(character, glyph);
    }
    return font;
}

struct LoadedFont {
    std::string name;
    Bytes data;
    Font font;
};

LoadedFont loadFont(const std::string& path) {
    LoadedFont loaded{path.substr(path.find_last_of('/') + 1), readGzipOrPlain(path), {}};
    const Bytes& data = loaded.data;
    if (data.size() >= 4 && data[0] == 0x36 && data[1] == 0x04)
        loaded.font = readPsf1(data);
    else if (data.size() >= 32 && little32(data, 0) == 0x864AB572)
        loaded.font = readPsf2(data);
    else
        throw std::runtime_error(path + ": not a PSF font");
    const Font& font = loaded.font;
    if (font.width != 8 || font.height != 8 || font.glyphBytes != 8)
        throw std::runtime_error(path + ": the glyphs are not 8 x 8 points");
    for (const auto& [character, glyph] : font.glyphOf)
        if (font.glyphStart + std::size_t{glyph} * 8 + 8 > data.size())
            throw std::runtime_error(path + ": font file cut short");
    return loaded;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: psf_to_font OUTPUT.h FONT.psf[.gz]...\n";
        return 2;
    }
    try {
        std::vector<LoadedFont> fonts;
        for (int i = 2; i < argc; ++i) fonts.push_back(loadFont(argv[i]));
        // character -> (font, glyph); the first font that maps a character wins.
        std::map<char32_t, std::pair<std::size_t, unsigned>> chosen;
        std::string names;
        for (std::size_t f = 0; f < fonts.size(); ++f) {
            names += (f ? ", " : "") + fonts[f].name;
            for (const auto& [character, glyph] : fonts[f].font.glyphOf)
                chosen.emplace(character, std::pair{f, glyph});
        }

        std::ofstream out(argv[1]);
        out << "// Generated at build time by tools/psf_to_font.cpp from " << names
            << "; do not edit.\n#pragma once\n#include <cstdint>\n\n"
            << "namespace zorbelix::chartfont {\n\n"
            << "struct Glyph {\n    char32_t character;\n"
            << "    std::uint8_t rows[8];  // top row first; bit 7 is the leftmost point\n};\n\n"
            << "// Sorted by character.\ninline constexpr Glyph glyphs[] = {\n";
        for (const auto& [character, place] : chosen) {
            const LoadedFont& font = fonts[place.first];
            const std::size_t start = font.font.glyphStart + std::size_t{place.second} * 8;
            char line[96];
            std::snprintf(line, sizeof line, "    {0x%04X, {", static_cast<unsigned>(character));
            out << line;
            for (unsigned row = 0; row < 8; ++row) {
                std::snprintf(line, sizeof line, "0x%02X%s", font.data[start + row],
                              row < 7 ? ", " : "}},\n");
                out << line;
            }
        }
        out << "};\n\n}  // namespace zorbelix::chartfont\n";
        if (!out) throw std::runtime_error(std::string(argv[1]) + ": cannot write");
    } catch (const std::exception& error) {
        std::cerr << "psf_to_font: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
