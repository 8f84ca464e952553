#pragma once
// The cells of a CSV file, read one record at a time: a header row, then records, each with
// the line it starts on. Nothing but the record being read is held, so a file of any length
// is read in the memory of its longest record, and a fault is found where it is.
//
//   CsvReader reader("\xEF\xBB\xBFDate;Close\r\n2024-01-05;\"12,5\"\r\n");
//   reader.delimiter() -> ';'     reader.header() -> {"Date", "Close"}, reader.headerLine() -> 1
//   CsvRecord record;
//   reader.next(record) -> true, record {line 2, cells {"2024-01-05", "12,5"}}
//   reader.next(record) -> false
//
// Read as RFC 4180 has it, with what real files add: the delimiter (comma, semicolon or
// tab) is the one the header row uses most outside quotes (tab, then semicolon, then
// comma on a tie; comma when it uses none); a cell in double quotes may hold delimiters,
// line ends (read as LF) and doubled quotes ("" for one "); blanks around a cell are
// dropped; lines end with CR LF, LF or CR; a UTF-8 byte-order mark at the start and a byte
// 26 at the very end are ignored. Blank lines (before the header too) are no records.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exchange/bad_input.h"

namespace zorbelix {

struct CsvRecord {
    long line = 0;  // where the record starts, from 1
    // Views into the file's bytes, or into `unescaped`: valid until the record is read into
    // again. The record's buffers are reused, so a stream of records allocates nothing once
    // the longest has been read.
    std::vector<std::string_view> cells;
    // Not empty when the record breaks the quoting rule in a way that ends at its own line
    // end (text after a closing quote); its cells are then not to be used.
    std::string fault;
    std::string unescaped;  // the quoted cells that held "" or a line end, as read
};

class CsvReader {
  public:
    // Reads up to the header. Throws BadInput for a file that is no CSV text: empty (or
    // blank) "the file is empty", a control byte other than tab, CR and LF "not a text
    // file (byte 0x00)" (looked for in the first 4 KiB at once, so that a picture or an
    // archive is told as such, and in the rest as it is read), or a quote left open to the
    // end "a quote opened here is never closed" (with the line it opened on).
    explicit CsvReader(std::string_view bytes);

    // The bytes of a file read a piece at a time, as the records need them: `more` appends
    // the next piece to `buffer` and says false at the end of the file. `buffer` must
    // have the capacity for the whole file (reserve): its bytes never move, so that the
    // cells of a record stay valid, and a file refused on its line 2 is never read whole.
    CsvReader(std::string& buffer, std::function<bool(std::string&)> more);

    char delimiter() const { return delimiter_; }
    long headerLine() const { return headerLine_; }
    const std::vector<std::string>& header() const { return header_; }

    // The next record that is not blank; false at the end of the file. Throws BadInput as
    // the constructor does, for the bytes it reads.
    bool next(CsvRecord& record);

    // Back to the first record after the header, for another pass over the file.
    void rewind();

  private:
    enum ByteKind : std::uint8_t { Plain, Stop, Control };

    void start();
    // Whether byte `at` is there, reading more of the file when needed.
    bool have(std::size_t at);
    bool atEnd() { return !have(position_); }
    // Whether the control byte at the position is the byte 26 that ends the file; it is then
    // dropped.
    bool atEndOfFileByte();
    char peek() const { return bytes_[position_]; }
    void skipLineEnd();
    bool isBlank(char c) const { return c == ' ' || (c == '\t' && delimiter_ != '\t'); }
    void skipBlanks();
    bool skipBlankLine();
    void skipRestOfLine();
    [[noreturn]] void refuseByte(char c) const;
    void readRecord(CsvRecord& record);
    void readQuotedCell(CsvRecord& record);
    std::string_view plainCell();

    std::string_view bytes_;  // from after a byte-order mark
    std::string* buffer_ = nullptr;
    std::size_t skipped_ = 0;  // the byte-order mark's length, when the file has one
    std::function<bool(std::string&)> more_;
    bool endByteDropped_ = false;  // a byte 26 that ended the file, left out
    char delimiter_ = ',';
    std::array<ByteKind, 256> kinds_{};
    std::size_t position_ = 0;
    long line_ = 1;
    long headerLine_ = 0;
    std::vector<std::string> header_;
    std::size_t firstRecord_ = 0;
    long firstRecordLine_ = 0;
    std::vector<std::pair<std::size_t, std::size_t>> unescapedCells_;  // cell, length
};

}  // namespace zorbelix
