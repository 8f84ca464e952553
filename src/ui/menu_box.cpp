/*
 * Builds the thirteen rows of the function-key box as CP437 strings and writes each at column 12,
 * filling rows 7 to 19. The title tab sits 21 columns in. Five pairs of key rows follow, F1/F2
 * through F9/F10, each followed by a separator. The last separator is then replaced by the bottom
 * border.
 */
#include "ui/menu_box.h"

#include <string>

#include "platform/cp437.h"

namespace zorbelix {

namespace {

constexpr int boxColumn = 12;
constexpr int boxFirstRow = 7;
constexpr std::size_t labelWidth = 21;

std::string keyCell(int key) {
    std::string cell = " F" + std::to_string(key) + " ";
    // " F3 " is already 4 characters; " F10 " is cut to " F10".
    cell.resize(4);  // " F10" has no room for the closing blank
    return cell;
}

std::string labelCell(std::string_view label) {
    // A label longer than 21 characters is cut and a shorter one is padded. The leading blank then
    // makes the 22-column cell that fills the rule between the bars.
    std::string cell(label.substr(0, labelWidth));
    cell.resize(labelWidth, ' ');
    return " " + cell;
}

}  // namespace

void drawMenuBox(Screen& screen, std::string_view title,
                 const std::array<std::string_view, 10>& labels) {
    const std::string separator =
        toCp437("├────┼──────────────────────┼────┼──────────────────────┤");
    const std::string bar = toCp437("│");
    std::array<std::string, 13> rows;
    rows[0] = std::string(21, ' ') + toCp437("┌─────────────┐") + " ";
    rows[1] = std::string(21, ' ') + bar + std::string(title) + bar + " ";
    rows[2] = toCp437("┌────┬───────────────┴──────┬────┬─┴────────────────────┐");
    for (int pair = 0; pair < 5; ++pair) {
        // Pair 0 gives F1 and F2, and pair 4 gives F9 and F10. Labels are indexed by key minus 1.
        const int left = 2 * pair + 1, right = left + 1;
        rows[3 + 2 * pair] = bar + keyCell(left) + bar + labelCell(labels[left - 1]) + bar +
                             keyCell(right) + bar + labelCell(labels[right - 1]) + bar;
        rows[4 + 2 * pair] = separator;
    }
    rows[12] = toCp437("└────┴──────────────────────┴────┴──────────────────────┘");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        screen.moveCursor(boxFirstRow + static_cast<int>(i), boxColumn);
        screen.putCharacters(rows[i]);
    }
}

}  // namespace zorbelix
