#pragma once
// F3, the printed listing: every line of the history file on the printer with its record
// number, 51 records to a page under a five-line header.
//
//   ------------------------------------------------------- PAGE  1
//                              RECORDS ON FILE FOR DEMO
//   RECORD              VOLUME
//   NUMBER    DATE     HUNDREDS    HIGH       LOW       LAST    CHANGE
//   ---------------------------------------------------------------------
//    1      12/12/26    1300       12.5       11.75     12.25    -3
//
// The record line: the record number at column 1, then tab stops to 9 (the date slot as
// stored), 20, 31, 42, 52 and 62 for volume, high, low, last and change.
//
// Each value is read from its slot by the text-to-number rule and printed as number text
// (012.50 as 12.5, "________" as 0). Pages after the first start with a form feed and a
// line end; none follows the last page. The history file is only read.

#include <cstdint>
#include <string_view>

#include "platform/expected.h"
#include "platform/machine.h"
#include "platform/print_items.h"
#include "storage/current_file.h"
#include "storage/file_refusal.h"

namespace zorbelix {

// Where the listing stands: the page being printed and the lines used on it.
struct ListingPosition {
    std::int16_t pageNumber = 1;
    // Set to 4 by every page header and raised by 1 for each record line; the page is
    // full when it reaches 55 (51 records).
    std::int16_t lineCounter = 0;
};

// Prints the listing of the history file in use on the machine's printer and ends the
// job there: the bytes go to the printer file, or as one job to the print command when
// one is set. A print command that fails leaves the job in the printer file and its
// one-line reason on row 22 (the main menu still on the screen), with "THE LISTING WAS
// ADDED TO LPT1.TXT - PRESS ANY KEY TO CONTINUE" on row 23 until a key is pressed. A
// printer that refuses the listing (platform/printer.h) is said on row 23 for a moment
// (or until a key): "LPT1.TXT IS A DIRECTORY - NOTHING WAS PRINTED", "THE PRINTER
// (LPT1.TXT) DOES NOT ANSWER". Refused (Missing) when the history file is gone, nothing
// printed; a printer file that cannot be written throws its ProgramFailure. Does nothing
// when no history file is in use.
Expected<void, FileRefusal> printListing(Machine& machine, const CurrentFile& file);

// The five header lines of page position.pageNumber for `currentFileName`; sets
// position.lineCounter to 4. The title is centred by a tab stop, which ends the page line.
void printPageHeader(PrintTarget& printer, std::string_view currentFileName,
                     ListingPosition& position);

}  // namespace zorbelix
