#include "terminal/image_encoding.h"

#include <chafa.h>

#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace zorbelix {

namespace {

struct ConfigDeleter {
    void operator()(ChafaCanvasConfig* config) const { chafa_canvas_config_unref(config); }
};
struct CanvasDeleter {
    void operator()(ChafaCanvas* canvas) const { chafa_canvas_unref(canvas); }
};
struct TermInfoDeleter {
    void operator()(ChafaTermInfo* info) const { chafa_term_info_unref(info); }
};
struct TextDeleter {
    void operator()(GString* text) const { g_string_free(text, TRUE); }
};

// The sequences chafa writes the images with: its fallback set for a modern terminal,
// which has both the sixel and the kitty sequences.
ChafaTermInfo* termInfo() {
    static const std::unique_ptr<ChafaTermInfo, TermInfoDeleter> info(
        chafa_term_db_get_fallback_info(chafa_term_db_get_default()));
    return info.get();
}

std::string chafaEncode(const GreyPicture& picture, const PictureLayout& layout) {
    std::vector<std::uint8_t> rgb(picture.pixels.size() * 3);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        rgb[3 * i] = rgb[3 * i + 1] = rgb[3 * i + 2] = picture.pixels[i];

    std::unique_ptr<ChafaCanvasConfig, ConfigDeleter> config(chafa_canvas_config_new());
    chafa_canvas_config_set_canvas_mode(config.get(), CHAFA_CANVAS_MODE_TRUECOLOR);
    chafa_canvas_config_set_pixel_mode(config.get(), layout.protocol == ImageProtocol::Sixel
                                                         ? CHAFA_PIXEL_MODE_SIXELS
                                                         : CHAFA_PIXEL_MODE_KITTY);
    chafa_canvas_config_set_geometry(config.get(), layout.columns, layout.rows);
    chafa_canvas_config_set_cell_geometry(config.get(), layout.cell.width, layout.cell.height);
    chafa_canvas_config_set_dither_mode(config.get(), CHAFA_DITHER_MODE_NONE);
    chafa_canvas_config_set_preprocessing_enabled(config.get(), FALSE);

    std::unique_ptr<ChafaCanvas, CanvasDeleter> canvas(chafa_canvas_new(config.get()));
    chafa_canvas_draw_all_pixels(canvas.get(), CHAFA_PIXEL_RGB8, rgb.data(), picture.width,
                                 picture.height, picture.width * 3);
    std::unique_ptr<GString, TextDeleter> text(chafa_canvas_print(canvas.get(), termInfo()));
    return std::string(text->str, text->len);
}

// libchafa encodes each kitty chunk as base64 of its own. Some versions (1.12 among them)
// end a chunk whose bytes leave two over with the second byte's low four bits as they
// are instead of shifted left by two: bytes 00 FF come out "APP=" for "AP8=", and the
// terminal reads 00 F3 (in our pictures every 128th pixel a little transparent).
constexpr std::string_view base64Digits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The third character of the payload of the last chunk ending in one '=' (or 0).
char lastTwoByteTail(std::string_view escapes) {
    const std::size_t end = escapes.rfind("=\x1b\\");
    return end == std::string_view::npos || end < 1 ? 0 : escapes[end - 1];
}

bool chafaShiftsTailsWrongly() {
    static const bool wrong = [] {
        GreyPicture white(2, 1);  // RGBA FF FF FF FF FF FF FF FF: the tail is FF FF
        white.pixels = {255, 255};
        const PictureLayout layout{ImageProtocol::Kitty, 1, 1, {2, 1}, 2, 1, 0, 0, 2, 1};
        return lastTwoByteTail(chafaEncode(white, layout)) == 'P';  // not '8'
    }();
    return wrong;
}

void repairKittyTails(std::string& escapes) {
    for (std::size_t end = escapes.find("=\x1b\\"); end != std::string::npos;
         end = escapes.find("=\x1b\\", end + 1)) {
        if (end < 2 || escapes[end - 1] == '=') continue;  // one byte over: "xx=="
        char& third = escapes[end - 1];
        const std::size_t value = base64Digits.find(third);
        if (value != std::string_view::npos && value < 16) third = base64Digits[value << 2];
    }
}

// The first kitty escape gets q=2 (the terminal sends no answer, which would come in as
// keys) and C=1 (the cursor stays where it was: moving it down by the picture's rows
// would scroll a picture that reaches the last row).
constexpr std::string_view kittyStart = "\x1b_G";
constexpr std::string_view kittyQuietInPlace = "q=2,C=1,";

}  // namespace

std::string encodeChartImage(const GreyPicture& picture, const PictureLayout& layout) {
    if (picture.width != layout.width || picture.height != layout.height)
        throw std::invalid_argument("the picture is not of its layout's size");
    std::string escapes = chafaEncode(picture, layout);
    if (layout.protocol == ImageProtocol::Kitty && chafaShiftsTailsWrongly())
        repairKittyTails(escapes);
    if (layout.protocol == ImageProtocol::Kitty && escapes.starts_with(kittyStart))
        escapes.insert(kittyStart.size(), kittyQuietInPlace);
    return escapes;
}

}  // namespace zorbelix
