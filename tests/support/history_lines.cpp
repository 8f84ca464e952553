/*
 * Builds history-file text for tests by hand. recordLine lays out six fields through padded,
 * fileBytes ends each line with CR LF, datedRecords makes records with rising dates, and formKeys
 * makes the keystrokes for the entry form.
 */
#include "support/history_lines.h"

#include <cstdio>

namespace zorbelix::testing {

namespace {

// Cutting to 8 characters and padding with blanks means a long text never moves the next column.
std::string padded(std::string_view text) {
    std::string field(text.substr(0, 8));
    field.resize(8, ' ');
    return field;
}

}  // namespace

std::string recordLine(std::string_view date, std::string_view volume, std::string_view high,
                       std::string_view low, std::string_view last, std::string_view change) {
    // The widths 8+1+8+2+8+2+8+2+8+2+8+6 add up to 63, with fields at columns 1, 10, 20, 30, 40
    // and 50.
    return padded(date) + " " + padded(volume) + "  " + padded(high) + "  " + padded(low) + "  " +
           padded(last) + "  " + padded(change) + "      ";
}

std::string fileBytes(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

std::string placeholderLine() { return std::string(63, ' '); }

std::vector<std::string> datedRecords(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        char date[16];
        // Month is i / 28 % 12 + 1, day is i % 28 + 1 and the year goes up every 336 records. For
        // i = 29 this gives 02/02/10, and for i = 336 it gives 01/01/11.
        std::snprintf(date, sizeof date, "%02d/%02d/%02d", i / 28 % 12 + 1, i % 28 + 1,
                      10 + i / 336);
        lines.push_back(recordLine(date, std::to_string(i + 1)));
    }
    return lines;
}

std::string formKeys(std::initializer_list<std::string_view> fields) {
    std::string keys;
    // Each field is followed by CR, and one more CR accepts the form.
    for (std::string_view field : fields) keys += std::string(field) + "\r";
    return keys + "\r";
}

}  // namespace zorbelix::testing
