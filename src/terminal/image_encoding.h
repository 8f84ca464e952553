#pragma once
// A picture as the escape sequence that shows it on a pixel terminal, encoded by
// libchafa: sixel (a DCS string, ESC P ... q ... ESC \) or the kitty graphics protocol
// (APC strings, ESC _ G ... ESC \, the pixels as 32-bit RGBA in base64 chunks). Either
// shows the picture with its top-left corner at the cursor. The kitty picture leaves the
// cursor where it was and asks for no answer (q=2, C=1); after a sixel picture the cursor
// is wherever the terminal puts it, so the caller places it again.
//
//   encodeChartImage(picture, pictureLayout(80, 25, {8, 16}, ImageProtocol::Kitty))
//     -> "\e_Gq=2,C=1,a=T,f=32,s=640,v=400,c=80,r=25,m=1\e\\\e_Gm=1;AAAA/wAA...\e\\...\e_Gm=0\e\\"

#include <string>
#include <string_view>

#include "terminal/grey_picture.h"
#include "terminal/picture_layout.h"

namespace zorbelix {

// The picture (scaledPicture for `layout`; another size throws std::invalid_argument)
// in the layout's protocol, for its area of cells. The pixels go out unscaled and
// undithered. Kitty carries them exactly (32-bit RGBA, opaque). Sixel has a palette:
// black stays black, white comes back as 99 % or more (colours are whole percents), and
// the greys of the edges share libchafa's palette of up to 256 colours, within a few
// percent of themselves.
std::string encodeChartImage(const GreyPicture& picture, const PictureLayout& layout);

// Kitty keeps images apart from the text: this takes every image on the screen away
// (and frees it), as the chart ends or before it is drawn again. Sixel pixels belong to
// the cells they cover and go when text is written over them.
inline constexpr std::string_view kittyDeleteImages = "\x1b_Ga=d,d=A,q=2\x1b\\";

}  // namespace zorbelix
