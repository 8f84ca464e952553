/*
 * Writes a text centred on a screen row, cut to the row's width.
 */
#include "platform/centring.h"

namespace zorbelix {

void writeCentred(Screen& screen, int row, std::string_view text) {
    screen.moveCursor(row, centredColumn(text.size()));
    screen.putCharacters(text.substr(0, Screen::columns));
}

}  // namespace zorbelix
