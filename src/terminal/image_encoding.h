#pragma once
// The chart as the escape sequence that shows it on a pixel terminal, with its top-left
// corner at the cursor: the screen picture scaled for the layout (scaledPicture, two
// colours) and encoded here, with nothing but the standard library and libpng.
//
//   Sixel  a DCS string with a palette of two entries, black and white:
//            ESC P 0;1;0 q " 1;1;W;H #0;2;0;0;0 #1;2;100;100;100
//          then one band of 6 pixel rows after another: the whole band black ("#0!W~"),
//          back to its start ("$"), the white pixels ("#1" and sixels, runs as "!n"),
//          the next band ("-"); ESC \ at the end. After it the cursor is wherever the
//          terminal puts it, so the caller places it again.
//   Kitty  the picture as a 1-bit grey PNG (f=100), in base64 chunks of at most 4096
//          characters: ESC _ G q=2,C=1,a=T,f=100,c=COLUMNS,r=ROWS,m=1 ; ... ESC \, ... m=0.
//          No answer is asked for (q=2, an answer would come in as keys) and the cursor
//          stays where it was (C=1: moving it down by the picture's rows would scroll a
//          picture that reaches the last row).
//
//   encodeChartImage(screenPicture(screen), pictureLayout(80, 25, {10, 20}, ImageProtocol::Kitty))
//     -> "\e_Gq=2,C=1,a=T,f=100,c=80,r=25,m=1;iVBORw0KGgo...\e\\...\e_Gm=0;...\e\\"

#include <string>
#include <string_view>

#include "terminal/grey_picture.h"
#include "terminal/picture_layout.h"

namespace zorbelix {

// The 640 x 200 screen picture (screenPicture; another size throws
// std::invalid_argument) scaled for `layout` and encoded in its protocol. Decoded, it is
// scaledPicture(screen, layout) pixel for pixel.
std::string encodeChartImage(const GreyPicture& screen, const PictureLayout& layout);

// Kitty keeps images apart from the text: this takes every image on the screen away
// (and frees it), as the chart ends or before it is drawn again. Sixel pixels belong to
// the cells they cover and go when text is written over them.
inline constexpr std::string_view kittyDeleteImages = "\x1b_Ga=d,d=A,q=2\x1b\\";

}  // namespace zorbelix
