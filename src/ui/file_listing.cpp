#include "ui/file_listing.h"

#include <optional>
#include <string>
#include <vector>

namespace zorbelix {
namespace {

// The width of one shown name ("XYZ     .STK") and of a name and its blank.
constexpr int shownNameWidth = 12;
constexpr int listingColumnWidth = 13;

}  // namespace

bool listFiles(Screen& screen, const Disk& disk, std::string_view pattern) {
    const std::optional<std::vector<std::string>> names = disk.matchingNames(pattern);
    if (!names) return false;
    for (const std::string& name : *names) {
        screen.putCharacters(name);
        // Room for one more name and its blank: columns printColumn .. printColumn + 12.
        if (screen.printColumn() + listingColumnWidth - 1 <= screen.lineWidth())
            screen.putCharacters(" ");
        else
            screen.endLine();
    }
    if (screen.printColumn() != 1) screen.endLine();
    static_assert(shownNameWidth + 1 == listingColumnWidth);
    return true;
}

}  // namespace zorbelix
