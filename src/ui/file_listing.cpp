#include "ui/file_listing.h"

#include <string>

namespace zorbelix {
namespace {

// The width of one shown name ("XYZ     .STK") and of a name and its blank.
constexpr int shownNameWidth = 12;
constexpr int listingColumnWidth = 13;

}  // namespace

void listFiles(Screen& screen, const Disk& disk, std::string_view pattern) {
    for (const std::string& name : disk.matchingNames(pattern)) {
        screen.putCharacters(name);
        // Room for one more name and its blank: columns printColumn .. printColumn + 12.
        if (screen.printColumn() + listingColumnWidth - 1 <= screen.lineWidth())
            screen.putCharacters(" ");
        else
            screen.endLine();
    }
    if (screen.printColumn() != 1) screen.endLine();
    static_assert(shownNameWidth + 1 == listingColumnWidth);
}

}  // namespace zorbelix
