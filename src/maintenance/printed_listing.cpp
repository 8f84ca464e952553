#include "maintenance/printed_listing.h"

#include <chrono>
#include <optional>
#include <string>

#include "maintenance/history_file_in_use.h"
#include "platform/centring.h"
#include "storage/record_line.h"
#include "storage/stock_file.h"
#include "ui/title_banner.h"

namespace zorbelix {

namespace {

constexpr std::int16_t headerLines = 4;
constexpr std::int16_t fullPage = 55;  // 51 record lines after the header's count of 4

void printRecordLine(PrintTarget& printer, int recordNumber, const std::string& line) {
    const StockRecord record = parseRecordLine(line);
    // The date as stored: the 8 characters of its slot (fewer on a short line).
    const std::string date = line.substr(0, std::min<std::size_t>(line.size(), fieldWidth));
    printItems(printer, {recordNumber, TabStop{9}, date, TabStop{20}, record.volume, TabStop{31},
                         record.high, TabStop{42}, record.low, TabStop{52}, record.last,
                         TabStop{62}, record.change, EndLine{}});
}

// The main menu stays on the screen while it prints; rows 22 and 23, free under its
// clock, say what went wrong and where the listing went, until a key is pressed.
void showPrintingFailure(Machine& machine, const std::string& problem) {
    const std::string file = machine.printer.file().filename().string();
    writeCentred(machine.screen, 22, "PRINTING FAILED: " + problem);
    writeCentred(machine.screen, 23,
                 "THE LISTING WAS ADDED TO " + file + " - PRESS ANY KEY TO CONTINUE");
    machine.keyboard.waitKey();
}

// The printer took nothing more: row 23, free under the main menu's clock, says why for
// a moment (or until a key).
void showPrinterRefusal(Machine& machine, PrinterRefusal refusal) {
    const std::string file = machine.printer.file().filename().string();
    const std::string why = refusal == PrinterRefusal::NotAFile
                                ? file + " IS A DIRECTORY - NOTHING WAS PRINTED"
                                : "THE PRINTER (" + file + ") DOES NOT ANSWER";
    Screen& screen = machine.screen;
    screen.moveCursor(23, 1);
    screen.putCharacters(std::string(79, ' '));
    writeCentred(screen, 23, why);
    machine.keyboard.pollKey(std::chrono::seconds(3));
}

}  // namespace

void printPageHeader(PrintTarget& printer, std::string_view currentFileName,
                     ListingPosition& position) {
    const std::string title = "RECORDS ON FILE FOR " + std::string(currentFileName);
    printItems(printer,
               {std::string(55, '-') + " PAGE ", position.pageNumber,
                TabStop{centredColumn(title.size())}, title, EndLine{},
                std::string("RECORD              VOLUME") + std::string(46, ' '), EndLine{},
                std::string("NUMBER    DATE     HUNDREDS    HIGH       LOW       LAST    CHANGE  "),
                EndLine{}, std::string(69, '-'), EndLine{}});
    position.lineCounter = headerLines;
}

Expected<void, FileRefusal> printListing(Machine& machine, const CurrentFile& file) {
    if (!historyFileInUse(file)) return {};
    Expected<InputFile, FileRefusal> opened = openHistoryFile(machine.disk, *file.name);
    if (!opened) return unexpected(opened.error());
    InputFile& history = *opened;
    Printer& printer = machine.printer;
    const std::string fileName = file.name->shown();

    ListingPosition position;
    printPageHeader(printer, fileName, position);
    int recordNumber = 0;
    while (!history.atEnd()) {
        ++recordNumber;
        const std::string line = history.readLine();
        printRecordLine(printer, recordNumber, line);
        if (++position.lineCounter == fullPage) {
            ++position.pageNumber;
            printItems(printer, {std::string("\x0c"), EndLine{}});
            printPageHeader(printer, fileName, position);
        }
    }
    history.close();
    Keyboard& keyboard = machine.keyboard;
    const PrintJobResult result = printer.endJob([&keyboard] { keyboard.pollKey(); });
    if (const std::optional<PrinterRefusal> refused = printer.takeRefusal())
        showPrinterRefusal(machine, *refused);
    else if (!result.printed)
        showPrintingFailure(machine, result.problem);
    return {};
}

}  // namespace zorbelix
