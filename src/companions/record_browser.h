#pragma once
// ZORBELXF, the records on screen: every line of the history file in use as a scrolling
// table under the banner, with the record numbers that modify, insert and delete ask for,
// and a mark on the lines the main program holds in memory. Read-only.
//
//   row 7      "  RECORD  DATE      VOLUME    HIGH      LOW       LAST      CHANGE"
//   rows 8-22  a page of 15 lines: the number right-aligned in columns 1-8, "*" in column 9
//              on the lines held in memory, ">" in column 10 on the line jumped to, the
//              line as the file holds it from column 11
//   row 23     "LINES 1 TO 15 OF 5040 - * THE NEWEST 1301 (3740 TO 5040) ARE IN MEMORY"
//   row 24     "GO TO RECORD NUMBER OR DATE (MM/DD/YY): " and what is typed, or a message
//   row 25     the keys, in the banner's status colours
//
// Keys: Up and Down a line, PgUp and PgDn a page, Home the first page, End the last; digits
// and '/' type a record number or a date, Enter goes there (a date: the first line of
// that date or the first after it), Backspace and Esc edit what is typed; Esc with nothing
// typed, or F10, leaves.

#include <string>
#include <string_view>

#include "companions/line_index.h"
#include "platform/key.h"
#include "platform/machine.h"
#include "storage/current_file.h"

namespace zorbelix {

inline constexpr int browserPageRows = 15;

// Where the browser stands: the line at the top of the page, the line jumped to, what is
// being typed and the message of the last jump that failed.
struct BrowserView {
    long top = 1;
    long target = 0;  // 0: none
    std::string typed;
    std::string message;
};

enum class BrowserStep { Stay, Leave };

// The view after `key` over a file of `index.lineCount()` lines.
//   {top 1}, PgDn over 5040 lines -> {top 16};  End -> {top 5026}
//   typed "2500", Enter -> {top 2500, target 2500}
//   typed "01/05/84", Enter -> top and target the first line dated 01/05/84 or later
BrowserStep applyBrowserKey(BrowserView& view, const Key& key, const LineIndex& index);

// Draws the whole browser screen for `view`; `fileName` is the history's currentFileName.
void drawBrowser(Screen& screen, const BrowserView& view, const LineIndex& index,
                 std::string_view fileName);

// The browser on `file` until it is left. No history file in use (F6 at the file-name
// question), or one that cannot be read (missing, or not a history file), is said on row
// 12 until a key is pressed.
void runRecordBrowser(Machine& machine, const CurrentFile& file);

}  // namespace zorbelix
