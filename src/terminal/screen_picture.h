#pragma once
// The graphics screen as the chart pictures of --capture draw it (see
// picture/chart_capture.h): 640 x 200 pixels, one per point, 255 where a point is set
// or a text glyph's dot is lit, 0 elsewhere; a cell with text shows only its glyph.

#include "platform/screen.h"
#include "terminal/grey_picture.h"

namespace zorbelix {

// screenPicture(screen).at(x, y) == 255 for a point plotted at (x, y) outside text cells.
GreyPicture screenPicture(const Screen& screen);

}  // namespace zorbelix
