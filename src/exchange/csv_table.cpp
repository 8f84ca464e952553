#include "exchange/csv_table.h"

#include <cstdio>

namespace zorbelix {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr char endOfFileByte = 26;

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// A pass over the bytes that knows the line it is on.
class Cursor {
  public:
    Cursor(std::string_view bytes, char delimiter) : bytes_(bytes), delimiter_(delimiter) {}

    bool atEnd() const { return position_ >= bytes_.size(); }
    char peek() const { return bytes_[position_]; }
    long line() const { return line_; }
    std::size_t position() const { return position_; }

    // Past a CR LF, CR or LF.
    void skipLineEnd() {
        if (atEnd()) return;
        if (bytes_[position_] == '\r' && position_ + 1 < bytes_.size() &&
            bytes_[position_ + 1] == '\n')
            ++position_;
        ++position_;
        ++line_;
    }
    void skipRestOfLine() {
        while (!atEnd() && !isLineEnd(peek())) ++position_;
        skipLineEnd();
    }
    bool isBlank(char c) const { return c == ' ' || (c == '\t' && delimiter_ != '\t'); }
    void skipBlanks() {
        while (!atEnd() && isBlank(peek())) ++position_;
    }
    // Whether the current line holds nothing but blanks (then skipped, line end included).
    bool skipBlankLine() {
        if (atEnd()) return false;
        std::size_t at = position_;
        while (at < bytes_.size() && isBlank(bytes_[at])) ++at;
        if (at < bytes_.size() && !isLineEnd(bytes_[at])) return false;
        position_ = at;
        skipLineEnd();
        return true;
    }

    CsvRecord readRecord() {
        CsvRecord record;
        record.line = line_;
        for (;;) {
            skipBlanks();
            if (!atEnd() && peek() == '"') {
                record.cells.push_back(quotedCell());
                skipBlanks();
                if (!atEnd() && peek() != delimiter_ && !isLineEnd(peek())) {
                    record.fault = "text after a closing quote";
                    skipRestOfLine();
                    return record;
                }
            } else {
                record.cells.push_back(plainCell());
            }
            if (!atEnd() && peek() == delimiter_) {
                ++position_;
                continue;
            }
            skipLineEnd();
            return record;
        }
    }

  private:
    std::string quotedCell() {
        const long openedOn = line_;
        ++position_;
        std::string cell;
        for (;;) {
            if (atEnd()) throw BadInput({openedOn, "a quote opened here is never closed"});
            const char c = peek();
            if (c == '"') {
                ++position_;
                if (atEnd() || peek() != '"') return cell;
                cell += '"';
                ++position_;
            } else if (isLineEnd(c)) {
                cell += '\n';
                skipLineEnd();
            } else {
                cell += c;
                ++position_;
            }
        }
    }

    std::string plainCell() {
        const std::size_t start = position_;
        while (!atEnd() && peek() != delimiter_ && !isLineEnd(peek())) ++position_;
        std::string_view cell = bytes_.substr(start, position_ - start);
        while (!cell.empty() && isBlank(cell.back())) cell.remove_suffix(1);
        return std::string(cell);
    }

    std::string_view bytes_;
    char delimiter_;
    std::size_t position_ = 0;
    long line_ = 1;
};

// The control byte that shows the file is not text, with its line.
void refuseBinary(std::string_view bytes) {
    long line = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '\n' || (c == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) {
            ++line;
        } else if ((c < 0x20 && c != '\t' && c != '\r') || c == 0x7f) {
            char reason[48];
            std::snprintf(reason, sizeof reason, "not a text file (byte 0x%02X)", c);
            throw BadInput({line, reason});
        }
    }
}

// The delimiter the header line uses most outside quotes (tab, semicolon, comma on a tie).
char headerDelimiter(std::string_view bytes) {
    int commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (char c : bytes) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (isLineEnd(c)) break;
        commas += c == ',';
        semicolons += c == ';';
        tabs += c == '\t';
    }
    if (tabs > 0 && tabs >= semicolons && tabs >= commas) return '\t';
    if (semicolons > 0 && semicolons >= commas) return ';';
    return ',';
}

}  // namespace

CsvTable readCsvTable(std::string_view bytes) {
    if (bytes.starts_with(byteOrderMark)) bytes.remove_prefix(byteOrderMark.size());
    if (!bytes.empty() && bytes.back() == endOfFileByte) bytes.remove_suffix(1);
    refuseBinary(bytes);
    if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos)
        throw BadInput({1, "the file is empty"});

    // The header is the first line that is not blank.
    Cursor finder(bytes, ',');
    while (finder.skipBlankLine()) {
    }
    CsvTable table;
    table.delimiter = headerDelimiter(bytes.substr(finder.position()));
    Cursor cursor(bytes, table.delimiter);
    while (cursor.skipBlankLine()) {
    }
    CsvRecord header = cursor.readRecord();
    if (!header.fault.empty()) throw BadInput({header.line, header.fault});
    table.headerLine = header.line;
    table.header = std::move(header.cells);
    while (!cursor.atEnd()) {
        if (cursor.skipBlankLine()) continue;
        table.records.push_back(cursor.readRecord());
    }
    return table;
}

}  // namespace zorbelix
