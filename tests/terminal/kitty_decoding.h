#pragma once
// Test helper: the kitty graphics escapes taken apart as the terminal does.

#include <png.h>

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "terminal/grey_picture.h"

namespace zorbelix {

struct KittyImage {
    std::map<std::string, std::string> keys;  // of the first chunk
    std::string data;                         // all chunks decoded
    int chunks = 0;
};

// Standard base64, as the terminal reads it ('=' ends the data).
inline std::string decodeBase64(std::string_view text) {
    static constexpr std::string_view digits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned value = 0;
    int bits = 0;
    for (const char c : text) {
        if (c == '=') break;
        const std::size_t digit = digits.find(c);
        if (digit == std::string_view::npos) throw std::runtime_error("not base64");
        value = (value << 6) | static_cast<unsigned>(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

// Splits the kitty escapes (ESC _ G keys ; base64 ESC \); each chunk's base64 is decoded
// on its own, as the terminal does.
inline KittyImage decodeKitty(std::string_view bytes) {
    KittyImage image;
    while (!bytes.empty()) {
        if (!bytes.starts_with("\x1b_G")) throw std::runtime_error("not a kitty escape");
        const std::size_t end = bytes.find("\x1b\\");
        if (end == std::string_view::npos) throw std::runtime_error("unterminated escape");
        const std::string_view body = bytes.substr(3, end - 3);
        bytes.remove_prefix(end + 2);
        const std::size_t semicolon = body.find(';');
        const std::string_view keys = body.substr(0, semicolon);
        if (image.chunks++ == 0) {
            for (std::size_t at = 0; at < keys.size();) {
                std::size_t comma = keys.find(',', at);
                if (comma == std::string_view::npos) comma = keys.size();
                const std::string_view pair = keys.substr(at, comma - at);
                const std::size_t equals = pair.find('=');
                image.keys[std::string(pair.substr(0, equals))] =
                    std::string(pair.substr(equals + 1));
                at = comma + 1;
            }
        }
        if (semicolon == std::string_view::npos) continue;
        image.data += decodeBase64(body.substr(semicolon + 1));
    }
    return image;
}

// The picture of a kitty image sent as PNG (f=100), in grey.
inline GreyPicture decodePng(std::string_view bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        throw std::runtime_error(image.message);
    image.format = PNG_FORMAT_GRAY;
    GreyPicture picture(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr))
        throw std::runtime_error(image.message);
    return picture;
}

}  // namespace zorbelix
