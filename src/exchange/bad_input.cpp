/*
 * Quotes a cell for a message. A cell longer than longestQuotedCell bytes is cut back to a point
 * where no UTF-8 sequence is split, and gets "..." before the closing quote.
 */
#include "exchange/bad_input.h"

namespace zorbelix {

std::string quotedCell(std::string_view cell) {
    constexpr std::size_t longest = longestQuotedCell;
    if (cell.size() <= longest) return "\"" + std::string(cell) + "\"";
    std::size_t cut = longest;
    // Not inside a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(cell[cut]) & 0xC0) == 0x80) --cut;
    return "\"" + std::string(cell.substr(0, cut)) + "...\"";
}

}  // namespace zorbelix
