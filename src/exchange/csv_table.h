#pragma once
// The cells of a CSV file: a header row and records, each with the line it starts on.
//
//   readCsvTable("\xEF\xBB\xBFDate;Close\r\n2024-01-05;\"12,5\"\r\n")
//   -> delimiter ';', header {"Date", "Close"} on line 1,
//      records {{line 2, {"2024-01-05", "12,5"}}}
//
// Read as RFC 4180 has it, with what real files add: the delimiter (comma, semicolon or
// tab) is the one the header row uses most outside quotes (tab, then semicolon, then
// comma on a tie; comma when it uses none); a cell in double quotes may hold delimiters,
// line ends and doubled quotes ("" for one "); blanks around a cell are dropped; lines end
// with CR LF, LF or CR; a UTF-8 byte-order mark at the start and a byte 26 at the very end
// are ignored. Blank lines (before the header too) are no records.

#include <string>
#include <string_view>
#include <vector>

#include "exchange/bad_input.h"

namespace zorbelix {

struct CsvRecord {
    long line = 0;  // where the record starts, from 1
    std::vector<std::string> cells;
    // Not empty when the record breaks the quoting rule in a way that ends at its own line
    // end (text after a closing quote); its cells are then not to be used.
    std::string fault;
};

struct CsvTable {
    char delimiter = ',';
    long headerLine = 0;
    std::vector<std::string> header;
    std::vector<CsvRecord> records;
};

// Throws BadInput for a file that is no CSV text: empty (or blank) "the file is empty",
// a control byte other than tab, CR and LF "not a text file (byte 0x00)", or a quote left
// open to the end "a quote opened here is never closed".
CsvTable readCsvTable(std::string_view bytes);

}  // namespace zorbelix
