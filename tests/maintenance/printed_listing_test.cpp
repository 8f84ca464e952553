// The printed listing: the bytes that reach the printer file.

#include "maintenance/printed_listing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <utility>

#include "maintenance/maintenance_fixture.h"
#include "platform/program_failure.h"
#include "support/screen_dump.h"

namespace zorbelix::testing {
namespace {

// A printed line: each text placed at its column (from 1), blanks before it; CR LF after.
std::string printed(std::initializer_list<std::pair<int, std::string>> pieces) {
    std::string line;
    for (const auto& [column, text] : pieces) {
        line.resize(static_cast<std::size_t>(column - 1), ' ');
        line += text;
    }
    return line + "\r\n";
}

// The five header lines of a page for the file XYZ: the title "RECORDS ON FILE FOR XYZ"
// has 23 characters and is centred at column 40 - 11 = 29.
std::string header(int page) {
    return std::string(55, '-') + " PAGE  " + std::to_string(page) + " \r\n" +
           printed({{29, "RECORDS ON FILE FOR XYZ"}}) + "RECORD              VOLUME" +
           std::string(46, ' ') + "\r\n" +
           "NUMBER    DATE     HUNDREDS    HIGH       LOW       LAST    CHANGE  \r\n" +
           std::string(69, '-') + "\r\n";
}

const std::string formFeed = "\x0c\r\n";

// The printed line of a record whose slots hold the date 01/02/26 and the volume `n`,
// the other values empty (printed as 0): number text at the tab columns 20, 31, 42, 52
// and 62.
std::string simpleLine(int number) {
    return printed({{1, " " + std::to_string(number) + " "},
                    {9, "01/02/26"},
                    {20, " " + std::to_string(number) + " "},
                    {31, " 0 "},
                    {42, " 0 "},
                    {52, " 0 "},
                    {62, " 0 "}});
}

std::vector<std::string> simpleRecords(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back(recordLine("01/02/26", std::to_string(i)));
    return lines;
}

std::string printListingOf(const std::vector<std::string>& lines) {
    MaintenanceProgram m;
    m.useHistoryFile(fileBytes(lines), static_cast<int>(lines.size()));
    EXPECT_TRUE(printListing(m.machine, m.file));
    EXPECT_EQ(m.disk.openFileCount(), 0);
    return m.dir.read("LPT1.TXT");
}

TEST(PrintedListing, PagesOf51RecordsWithRunningRecordNumbers) {
    struct Case {
        const char* name;
        int records;
        std::string expected;
    };
    auto lines = [](int first, int last) {
        std::string bytes;
        for (int i = first; i <= last; ++i) bytes += simpleLine(i);
        return bytes;
    };
    const Case cases[] = {
        {"an empty file prints the header of page 1 only", 0, header(1)},
        {"one record", 1, header(1) + lines(1, 1)},
        {"51 records fill page 1; page 2 has its header and nothing under it", 51,
         header(1) + lines(1, 51) + formFeed + header(2)},
        {"52 records: record 52 is the first of page 2", 52,
         header(1) + lines(1, 51) + formFeed + header(2) + lines(52, 52)},
        {"103 records: record 103 opens page 3", 103,
         header(1) + lines(1, 51) + formFeed + header(2) + lines(52, 102) + formFeed + header(3) +
             lines(103, 103)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(printListingOf(simpleRecords(c.records)), c.expected);
    }
}

TEST(PrintedListing, ValuesArePrintedAsNumberTextOfWhatTheirSlotsHold) {
    struct Case {
        const char* name;
        std::string line;
        std::string expected;  // the record line as printed
    };
    const Case cases[] = {
        {"numbers with leading and trailing zeros, negative and seven digits",
         recordLine("01/05/84", "1234567", "012.50", "11.75", "-3", ".5"),
         printed({{1, " 1 "},
                  {9, "01/05/84"},
                  {20, " 1234567 "},
                  {31, " 12.5 "},
                  {42, " 11.75 "},
                  {52, "-3 "},
                  {62, " .5 "}})},
        {"underscores and blanks print as 0; the date slot as stored",
         recordLine("__/__/__", "________", "", "abc", "________", "________"),
         printed({{1, " 1 "},
                  {9, "__/__/__"},
                  {20, " 0 "},
                  {31, " 0 "},
                  {42, " 0 "},
                  {52, " 0 "},
                  {62, " 0 "}})},
        {"the placeholder of a new file", std::string(63, ' '),
         printed({{1, " 1 "},
                  {9, "        "},
                  {20, " 0 "},
                  {31, " 0 "},
                  {42, " 0 "},
                  {52, " 0 "},
                  {62, " 0 "}})},
        {"a short line: a short date and zeros", "1/5/84",
         printed({{1, " 1 "},
                  {9, "1/5/84"},
                  {20, " 0 "},
                  {31, " 0 "},
                  {42, " 0 "},
                  {52, " 0 "},
                  {62, " 0 "}})},
        // 12345678 needs the exponent form, " 1.234568E+07 " (columns 20-33), which
        // passes column 31: that tab stop ends the line and the high starts the next
        // one at column 31.
        {"a value past the next tab column ends the printed line",
         recordLine("01/05/84", "12345678", "1", "2", "3", "4"),
         printed({{1, " 1 "}, {9, "01/05/84"}, {20, " 1.234568E+07 "}}) +
             printed({{31, " 1 "}, {42, " 2 "}, {52, " 3 "}, {62, " 4 "}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(printListingOf({c.line}), header(1) + c.expected);
    }
}

TEST(PrintedListing, PageHeaderSetsTheLineCounterAndNamesTheFile) {
    MaintenanceProgram m;
    ListingPosition position;
    position.pageNumber = 12;
    position.lineCounter = 55;
    printPageHeader(m.printer, "B:LONGNAME", position);
    m.printer.flush();
    EXPECT_EQ(position.lineCounter, 4);
    // "RECORDS ON FILE FOR B:LONGNAME": 30 characters, centred at column 25.
    const std::string expected =
        std::string(55, '-') + " PAGE  12 \r\n" + printed({{25, "RECORDS ON FILE FOR B:LONGNAME"}});
    EXPECT_EQ(m.dir.read("LPT1.TXT").substr(0, expected.size()), expected);
}

TEST(PrintedListing, LeavesTheHistoryFileAsItWas) {
    MaintenanceProgram m;
    const std::string bytes = fileBytes(simpleRecords(3)) + "\x1a";
    m.useHistoryFile(bytes, 3);
    EXPECT_TRUE(printListing(m.machine, m.file));
    EXPECT_EQ(m.historyBytes(), bytes);
    EXPECT_FALSE(m.temporaryFileExists());
}

TEST(PrintedListing, AMissingHistoryFilePrintsNothing) {
    MaintenanceProgram m;
    m.useHistoryFile("", 0);
    std::filesystem::remove(m.dir.path() / "XYZ.STK");
    const Expected<void, FileRefusal> printed = printListing(m.machine, m.file);
    ASSERT_FALSE(printed);
    EXPECT_EQ(printed.error().reason, FileRefusal::Missing);
    EXPECT_FALSE(m.dir.exists("LPT1.TXT"));
}

TEST(PrintedListing, APrinterFileThatCannotBeWrittenEndsTheProgramWithItsFailure) {
    MaintenanceProgram m;
    const std::string bytes = fileBytes(simpleRecords(60));
    m.useHistoryFile(bytes, 60);
    Printer printer("/dev/full");
    Machine machine{m.screen, m.keyboard, m.disk, printer, m.clock, m.runner, nullptr};
    try {
        (void)printListing(machine, m.file);
        ADD_FAILURE() << "the listing reported success";
    } catch (const ProgramFailure& failure) {
        EXPECT_EQ(failure.failure(), Failure::DiskFull);
    }
    EXPECT_EQ(m.historyBytes(), bytes);
    EXPECT_EQ(m.disk.openFileCount(), 0);
}

// A printer file that is a directory, or a FIFO nobody reads, refuses the listing: row 23
// says so under the main menu, the program goes on, and the history is as it was.
TEST(PrintedListing, APrinterThatRefusesTheListingIsSaidOnRow23) {
    struct Case {
        const char* name;
        void (*make)(const std::filesystem::path& file);
        std::string row23;
    };
    const Case cases[] = {
        {"a name taken by a directory",
         [](const std::filesystem::path& file) { std::filesystem::create_directory(file); },
         "                 LPT1.TXT IS A DIRECTORY - NOTHING WAS PRINTED"},
        {"a FIFO nobody reads",
         [](const std::filesystem::path& file) { ::mkfifo(file.c_str(), 0600); },
         "                    THE PRINTER (LPT1.TXT) DOES NOT ANSWER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MaintenanceProgram m;
        const std::string bytes = fileBytes(simpleRecords(60));
        m.useHistoryFile(bytes, 60);
        c.make(m.dir.path() / "LPT1.TXT");
        EXPECT_TRUE(printListing(m.machine, m.file));
        EXPECT_EQ(m.screen.rowText(23).substr(0, c.row23.size()), c.row23);
        EXPECT_EQ(m.historyBytes(), bytes);
        EXPECT_EQ(m.disk.openFileCount(), 0);
        // The next listing tries the printer file again.
        std::filesystem::remove(m.dir.path() / "LPT1.TXT");
        EXPECT_TRUE(printListing(m.machine, m.file));
        EXPECT_TRUE(m.dir.exists("LPT1.TXT"));
    }
}

TEST(PrintedListing, WithAPrintCommandTheListingIsOneJobForIt) {
    MaintenanceProgram m;
    m.useHistoryFile(fileBytes(simpleRecords(52)), 52);
    m.printer.setPrintCommand({"sh", "-c", "cat > \"$0\"", (m.dir.path() / "job").string()});
    EXPECT_TRUE(printListing(m.machine, m.file));
    EXPECT_EQ(
        m.dir.read("job"), header(1) +
                               [] {
                                   std::string bytes;
                                   for (int i = 1; i <= 51; ++i) bytes += simpleLine(i);
                                   return bytes;
                               }() +
                               formFeed + header(2) + simpleLine(52));
    EXPECT_FALSE(m.dir.exists("LPT1.TXT"));
    EXPECT_EQ(screenRows(m.screen, 22, 23), "\n");
}

// The main menu stays on the screen while the listing prints (here a blank screen):
// rows 22 and 23 say why printing failed and where the listing went, until a key.
TEST(PrintedListing, APrintCommandThatFailsLeavesItsReasonOnTheScreenAndTheListingInTheFile) {
    MaintenanceProgram m;
    m.useHistoryFile(fileBytes(simpleRecords(1)), 1);
    m.printer.setPrintCommand(
        {"sh", "-c", "echo 'lp: Destination \"X\" is not accepting jobs.' >&2; exit 1"});
    // The key comes once the message is up: keys pressed while the command runs are not
    // meant for it.
    bool pressed = false;
    m.keys.onRead([&] {
        if (!pressed && m.row(23).find("PRESS ANY KEY") != std::string::npos) {
            m.keys.type("x");
            pressed = true;
        }
    });
    EXPECT_TRUE(printListing(m.machine, m.file));
    EXPECT_TRUE(pressed);
    EXPECT_EQ(screenRows(m.screen, 21, 24), R"(
          PRINTING FAILED: lp: Destination "X" is not accepting jobs.
         THE LISTING WAS ADDED TO LPT1.TXT - PRESS ANY KEY TO CONTINUE
)");
    EXPECT_FALSE(m.keyboard.pollKey());  // the key that ended the message was taken
    EXPECT_EQ(m.dir.read("LPT1.TXT"), header(1) + simpleLine(1));
    EXPECT_EQ(m.historyBytes(), fileBytes(simpleRecords(1)));
}

}  // namespace
}  // namespace zorbelix::testing
