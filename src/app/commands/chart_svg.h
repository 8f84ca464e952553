#pragma once
// A chart as SVG (zorbelix chart -o FILE.svg): the graphics screen as lines and text,
// crisp at any size, for reports and web pages. The 640 x 200 points are drawn at the
// shape the screen was shown (4:3, 640 x 480 units: a point 1 wide and 2.4 tall); each
// horizontal run of set points is one rectangle, white on a black background; the text
// layer is text (a monospace font, each cell 8 points wide), where the points under it are
// not drawn, as in the pictures.
//
//   <svg xmlns="http://www.w3.org/2000/svg" width="640" height="480" viewBox="0 0 640 200"
//        preserveAspectRatio="none">
//     <rect width="640" height="200" fill="black"/>
//     <g fill="white"><rect x="70" y="12" width="481" height="1"/>...</g>
//     <g fill="white" font-family="monospace" font-size="8"><text x="0" y="7" ...>CLOSING</text>...

#include <string>

#include "platform/screen.h"

namespace zorbelix {

std::string chartSvg(const Screen& screen);

}  // namespace zorbelix
