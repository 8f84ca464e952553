/*
 * Wraps the screen's pixels, as screenPixels gives them, in a grey picture of the screen's size.
 */
#include "terminal/screen_picture.h"

#include "picture/chart_capture.h"

namespace zorbelix {

GreyPicture screenPicture(const Screen& screen) {
    GreyPicture picture(Screen::width, Screen::height);
    picture.pixels = screenPixels(screen);
    return picture;
}

}  // namespace zorbelix
