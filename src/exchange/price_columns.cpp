/*
 * Maps a price file's column title to the PriceColumn it stands for, and words each column for
 * reports. columnNamed folds the title with comparable and compares it with each comma-separated
 * name in columnWords' English, German, French and Spanish lists. Each list name is folded the
 * same way, so a title matches regardless of case, blanks, punctuation or these accents.
 */
#include "exchange/price_columns.h"

#include <string>

namespace zorbelix {

namespace {

// UTF-8 letters with accents that the names use, and their plain letters.
constexpr std::pair<std::string_view, std::string_view> accented[] = {
    {"\xC3\xA0", "a"}, {"\xC3\xA1", "a"},  {"\xC3\xA2", "a"}, {"\xC3\xA4", "a"}, {"\xC3\x84", "a"},
    {"\xC3\x81", "a"}, {"\xC3\xA7", "c"},  {"\xC3\x87", "c"}, {"\xC3\xA8", "e"}, {"\xC3\xA9", "e"},
    {"\xC3\xAA", "e"}, {"\xC3\xAB", "e"},  {"\xC3\x89", "e"}, {"\xC3\x88", "e"}, {"\xC3\xAD", "i"},
    {"\xC3\xAE", "i"}, {"\xC3\xAF", "i"},  {"\xC3\x8D", "i"}, {"\xC3\xB1", "n"}, {"\xC3\x91", "n"},
    {"\xC3\xB3", "o"}, {"\xC3\xB4", "o"},  {"\xC3\xB6", "o"}, {"\xC3\x96", "o"}, {"\xC3\x93", "o"},
    {"\xC3\x94", "o"}, {"\xC3\xBA", "u"},  {"\xC3\xBB", "u"}, {"\xC3\xBC", "u"}, {"\xC3\x9C", "u"},
    {"\xC3\x9A", "u"}, {"\xC3\x9F", "ss"},
};

// The title as the lists write names: lower case, no blanks, dots, dashes, underscores,
// asterisks or quotes, accents dropped.
std::string comparable(std::string_view title) {
    std::string name;
    for (std::size_t at = 0; at < title.size();) {
        const char c = title[at];
        if (c == ' ' || c == '.' || c == '-' || c == '_' || c == '*' || c == '"' || c == '\'') {
            ++at;
            continue;
        }
        bool folded = false;
        // Accents are folded before the ASCII lower-casing below, which cannot reach multi-byte
        // letters. That is why the table holds upper-case accented letters too. A sequence not in
        // the table passes through byte by byte. For example, "Schluß-Kurs" becomes "schlusskurs".
        for (const auto& [letter, plain] : accented) {
            if (title.substr(at).starts_with(letter)) {
                name += plain;
                at += letter.size();
                folded = true;
                break;
            }
        }
        if (folded) continue;
        name += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        ++at;
    }
    return name;
}

bool listHolds(std::string_view list, std::string_view name) {
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        // For the last name, comma is npos, so substr takes the rest of the list.
        if (comparable(list.substr(0, comma)) == name) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

}  // namespace

PriceColumn columnNamed(std::string_view title) {
    const std::string name = comparable(title);
    // A title of nothing but blanks or punctuation folds to empty. Returning here keeps it from
    // matching an empty list entry such as one between two commas.
    if (name.empty()) return PriceColumn::Other;
    // The first entry of columnWords holding the name decides the column.
    for (const ColumnWords& words : columnWords) {
        if (listHolds(words.english, name) || listHolds(words.german, name) ||
            listHolds(words.french, name) || listHolds(words.spanish, name))
            return words.column;
    }
    return PriceColumn::Other;
}

std::string_view columnMeaning(PriceColumn column) {
    switch (column) {
        case PriceColumn::Date:
            return "the date";
        case PriceColumn::High:
            return "the high";
        case PriceColumn::Low:
            return "the low";
        case PriceColumn::Close:
            return "the close";
        case PriceColumn::Volume:
            return "the volume";
        case PriceColumn::Change:
            return "the change";
        case PriceColumn::Open:
            return "the open";
        case PriceColumn::AdjustedClose:
            return "the adjusted close";
        case PriceColumn::ChangePercent:
            return "a change in percent";
        case PriceColumn::Other:
            break;
    }
    // Reached for Other and for any value the switch does not name.
    return "a column this program does not know";
}

}  // namespace zorbelix
