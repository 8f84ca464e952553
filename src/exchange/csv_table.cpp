/*
 * Reads CSV text one record at a time, either from bytes held whole or from a buffer that a
 * callback fills piece by piece. start drops a byte-order mark and a final byte 26, refuses binary
 * starts, picks the delimiter from the header line and builds kinds_, the per-byte table the cell
 * readers scan with. Each read that may pass the bytes loaded so far goes through have(), which
 * fetches more until the wanted byte is there. Cells are views into the bytes, or into the
 * record's unescaped string for quoted cells that held "" or a line end.
 */
#include "exchange/csv_table.h"

#include <algorithm>
#include <cstdio>

namespace zorbelix {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr char endOfFileByte = 26;
// A picture or an archive shows a control byte within its first bytes.
constexpr std::size_t binaryLookAhead = 4096;

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

bool isControl(unsigned char c) {
    return (c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7f;
}

std::string notTextReason(unsigned char c) {
    char reason[48];
    std::snprintf(reason, sizeof reason, "not a text file (byte 0x%02X)", c);
    return reason;
}

// The control byte in the first bytes that shows the file is not text, with its line.
void refuseBinaryStart(std::string_view bytes) {
    long line = 1;
    const std::size_t end = std::min(bytes.size(), binaryLookAhead);
    for (std::size_t i = 0; i < end; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        // CR LF counts as one line end and a lone CR as one, as in skipLineEnd, so the line in the
        // message agrees with the record lines.
        if (c == '\n' || (c == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) {
            ++line;
        } else if (isControl(c)) {
            throw BadInput({line, notTextReason(c)});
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

CsvReader::CsvReader(std::string_view bytes) : bytes_(bytes) { start(); }

CsvReader::CsvReader(std::string& buffer, std::function<bool(std::string&)> more)
    : bytes_(buffer), buffer_(&buffer), more_(std::move(more)) {
    start();
}

void CsvReader::start() {
    // Fetches the binary look-ahead before refuseBinaryStart reads bytes_. For a short streamed
    // file this reaches the end and clears more_, so the test below drops its final byte 26 too.
    have(binaryLookAhead + byteOrderMark.size());
    if (bytes_.starts_with(byteOrderMark)) {
        skipped_ = byteOrderMark.size();
        bytes_.remove_prefix(skipped_);
    }
    // While more of a streamed file is still to come, its last byte is unknown; atEndOfFileByte
    // drops a byte 26 later, when it is reached at the very end.
    if (!more_ && !bytes_.empty() && bytes_.back() == endOfFileByte) {
        bytes_.remove_suffix(1);
        endByteDropped_ = true;
    }
    refuseBinaryStart(bytes_);

    // The header is the first line that is not blank; its delimiter is the file's.
    while (skipBlankLine()) {
    }
    if (atEnd()) throw BadInput({1, "the file is empty"});
    // This scan only makes have() pull the whole header line into bytes_, quoted line ends
    // included, because headerDelimiter reads bytes_ alone and fetches nothing.
    std::size_t lineEnd = position_;
    for (bool quoted = false; have(lineEnd) && (quoted || !isLineEnd(bytes_[lineEnd])); ++lineEnd)
        quoted = quoted != (bytes_[lineEnd] == '"');
    delimiter_ = headerDelimiter(bytes_.substr(position_));
    // One lookup per byte serves the cell loops: a control byte is refused, while a line end or
    // the delimiter ends a plain cell. Tab is no control byte, so when it is the delimiter it
    // becomes Stop.
    for (int c = 0; c < 256; ++c) {
        const auto byte = static_cast<unsigned char>(c);
        kinds_[byte] = isControl(byte)                                      ? Control
                       : isLineEnd(static_cast<char>(c)) || c == delimiter_ ? Stop
                                                                            : Plain;
    }
    CsvRecord header;
    readRecord(header);
    if (!header.fault.empty()) throw BadInput({header.line, header.fault});
    headerLine_ = header.line;
    header_.assign(header.cells.begin(), header.cells.end());
    // Saved for rewind, which can go back because every byte read stays in bytes_ or the buffer.
    firstRecord_ = position_;
    firstRecordLine_ = line_;
}

bool CsvReader::next(CsvRecord& record) {
    while (skipBlankLine()) {
    }
    if (atEnd()) return false;
    readRecord(record);
    return true;
}

void CsvReader::rewind() {
    position_ = firstRecord_;
    line_ = firstRecordLine_;
}

bool CsvReader::have(std::size_t at) {
    // Each call to more_ appends a piece to the buffer's end, so bytes_ is rebuilt from the buffer
    // past the mark. The reserved capacity keeps earlier bytes in place.
    while (at >= bytes_.size()) {
        if (!more_) return false;
        if (!more_(*buffer_)) {
            more_ = nullptr;
            bytes_ = std::string_view(*buffer_).substr(std::min(skipped_, buffer_->size()));
            return at < bytes_.size();
        }
        bytes_ = std::string_view(*buffer_).substr(std::min(skipped_, buffer_->size()));
    }
    return true;
}

bool CsvReader::atEndOfFileByte() {
    if (endByteDropped_ || peek() != endOfFileByte || have(position_ + 1)) return false;
    bytes_.remove_suffix(1);
    endByteDropped_ = true;
    return true;
}

void CsvReader::skipLineEnd() {
    if (atEnd()) return;
    // CR LF is one line end. have() fetches the next piece when the CR is the last byte read so
    // far, so a pair split between pieces still counts once.
    if (bytes_[position_] == '\r' && have(position_ + 1) && bytes_[position_ + 1] == '\n')
        ++position_;
    ++position_;
    ++line_;
}

void CsvReader::skipBlanks() {
    while (!atEnd() && isBlank(peek())) ++position_;
}

// Whether the current line holds nothing but blanks (then skipped, line end included).
bool CsvReader::skipBlankLine() {
    if (atEnd()) return false;
    std::size_t at = position_;
    while (have(at) && isBlank(bytes_[at])) ++at;
    if (have(at) && !isLineEnd(bytes_[at])) return false;
    position_ = at;
    skipLineEnd();
    return true;
}

void CsvReader::skipRestOfLine() {
    while (!atEnd() && !isLineEnd(peek())) {
        if (kinds_[static_cast<unsigned char>(peek())] == Control) {
            if (atEndOfFileByte()) break;
            refuseByte(peek());
        }
        ++position_;
    }
    skipLineEnd();
}

void CsvReader::refuseByte(char c) const {
    throw BadInput({line_, notTextReason(static_cast<unsigned char>(c))});
}

void CsvReader::readRecord(CsvRecord& record) {
    record.line = line_;
    record.cells.clear();
    record.fault.clear();
    record.unescaped.clear();
    unescapedCells_.clear();
    for (;;) {
        skipBlanks();
        if (!atEnd() && peek() == '"') {
            readQuotedCell(record);
            skipBlanks();
            // After a closing quote, only blanks may come before the delimiter or the line end.
            // Input like "a"b sets the fault and skips the rest of the line, so the next record
            // starts on the next line.
            if (!atEnd() && peek() != delimiter_ && !isLineEnd(peek())) {
                record.fault = "text after a closing quote";
                skipRestOfLine();
                return;
            }
        } else {
            record.cells.push_back(plainCell());
        }
        if (!atEnd() && peek() == delimiter_) {
            ++position_;
            continue;
        }
        skipLineEnd();
        break;
    }
    // The cells kept in `unescaped` get their views once the record is whole: the string
    // may move while it grows.
    std::string_view rest = record.unescaped;
    for (const auto& [cell, length] : unescapedCells_) {
        record.cells[cell] = rest.substr(0, length);
        rest.remove_prefix(length);
    }
}

void CsvReader::readQuotedCell(CsvRecord& record) {
    const long openedOn = line_;
    ++position_;
    const std::size_t start = position_;
    // Most quoted cells hold neither "" nor a line end: a view of the bytes will do.
    for (;;) {
        if (atEnd()) throw BadInput({openedOn, "a quote opened here is never closed"});
        const char c = peek();
        if (c == '"') {
            // A doubled quote here, or a line end below, means the cell must be rewritten: the
            // view is given up and the bytes scanned so far are copied.
            if (have(position_ + 1) && bytes_[position_ + 1] == '"') break;
            // With no "" and no line end, the cell is a view of the bytes between the quotes:
            // "12,5" in quotes gives 12,5.
            record.cells.push_back(bytes_.substr(start, position_ - start));
            ++position_;
            return;
        }
        if (isLineEnd(c)) break;
        if (kinds_[static_cast<unsigned char>(c)] == Control) {
            if (atEndOfFileByte()) continue;  // then at the end: the quote is never closed
            refuseByte(c);
        }
        ++position_;
    }
    const std::size_t before = record.unescaped.size();
    record.unescaped.append(bytes_.substr(start, position_ - start));
    for (;;) {
        if (atEnd()) throw BadInput({openedOn, "a quote opened here is never closed"});
        const char c = peek();
        if (c == '"') {
            ++position_;
            if (atEnd() || peek() != '"') break;
            record.unescaped += '"';
            ++position_;
        } else if (isLineEnd(c)) {
            record.unescaped += '\n';
            skipLineEnd();
        } else {
            if (kinds_[static_cast<unsigned char>(c)] == Control) {
                if (atEndOfFileByte()) continue;
                refuseByte(c);
            }
            record.unescaped += c;
            ++position_;
        }
    }
    unescapedCells_.emplace_back(record.cells.size(), record.unescaped.size() - before);
    record.cells.emplace_back();
}

std::string_view CsvReader::plainCell() {
    const std::size_t start = position_;
    for (;;) {
        // The inner loop tests the size directly and fetches nothing. When it runs out, atEnd()
        // reads more, and a Plain byte that arrives sends the scan on.
        while (position_ < bytes_.size() &&
               kinds_[static_cast<unsigned char>(bytes_[position_])] == Plain)
            ++position_;
        if (atEnd()) break;
        const ByteKind kind = kinds_[static_cast<unsigned char>(peek())];
        if (kind == Plain) continue;  // more of the file came
        if (kind == Stop || atEndOfFileByte()) break;
        refuseByte(peek());
    }
    std::string_view cell = bytes_.substr(start, position_ - start);
    while (!cell.empty() && isBlank(cell.back())) cell.remove_suffix(1);
    return cell;
}

}  // namespace zorbelix
