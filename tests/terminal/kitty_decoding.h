#pragma once
// Test helper: the kitty graphics escapes taken apart as the terminal does.

#include <glib.h>

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zorbelix {

struct KittyImage {
    std::map<std::string, std::string> keys;  // of the first chunk
    std::string data;                         // all chunks decoded
    int chunks = 0;
};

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
        const std::string payload(body.substr(semicolon + 1));
        gsize length = 0;
        guchar* decoded = g_base64_decode(payload.c_str(), &length);
        image.data.append(reinterpret_cast<const char*>(decoded), length);
        g_free(decoded);
    }
    return image;
}

}  // namespace zorbelix
