/*
 * Tests the 63-column record line. formatRecordLine lays six texts at columns 1, 10, 20, 30, 40
 * and 50, and recordLinePieces cuts them back out. parseRecordLine reads three date parts and five
 * single-precision values, and readFieldNumber is checked bit for bit against readNumber.
 */
#include "storage/record_line.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/number_text.h"
#include "storage/field_number.h"

namespace zorbelix {
namespace {

// The all-blank line: what six empty texts format to and what parses as an all-zero record.
const std::string blanks63(63, ' ');

TEST(FormatRecordLine, LaysEachTextAtItsColumn) {
    struct Case {
        const char* name;
        FieldTexts texts;
        const char* line;  // 63 characters
    };
    // Texts start at columns 1, 10, 20, 30, 40 and 50, and columns 58-63 stay blank. In the first
    // case "01/05/84" fills 1-8, "1200" starts at 10 and "12.5" at 20.
    const Case cases[] = {
        {"six typed fields",
         {"01/05/84", "1200", "12.5", "12", "12.25", ".25"},
         "01/05/84 1200      12.5      12        12.25     .25           "},
        {"empty change leaves columns 50-57 blank",
         {"12/31/99", "5", "1", "1", "1", ""},
         "12/31/99 5         1         1         1                       "},
        {"all empty gives the placeholder line", {"", "", "", "", "", ""}, ""},
        {"a text longer than 8 is cut to 8",
         {"01/05/1984", "123456789", "", "", "", "-1234.5678"},
         "01/05/19 12345678                                -1234.56      "},
        {"the entry form's underscores are stored as they are",
         {"__/__/__", "________", "________", "________", "________", "________"},
         "__/__/__ ________  ________  ________  ________  ________      "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty expected line means blanks63.
        const std::string expected = *c.line ? c.line : blanks63;
        const std::string line = formatRecordLine(c.texts);
        EXPECT_EQ(line.size(), 63u);
        EXPECT_EQ(line, expected);
    }
}

TEST(RecordLinePieces, CutsColumns1_10_20_30_40_50UpTo8Characters) {
    struct Case {
        const char* name;
        std::string line;
        FieldTexts pieces;
    };
    // Each piece runs from its start column for 8 characters or to the line's end. "12/31/99 5   "
    // has 13 characters, so its second piece is columns 10-13, "5   ", and the rest are empty.
    const Case cases[] = {
        {"a full line keeps the blanks after each text",
         "01/05/84 1200      12.5      12        12.25     .25           ",
         {"01/05/84", "1200    ", "12.5    ", "12      ", "12.25   ", ".25     "}},
        {"a short line gives a shorter piece and empty ones",
         "12/31/99 5   ",
         {"12/31/99", "5   ", "", "", "", ""}},
        {"an empty line gives six empty pieces", "", {"", "", "", "", "", ""}},
        {"column 9 and 58-63 belong to no piece",
         "ABCDEFGHXVVVVVVVVxxHHHHHHHHxxLLLLLLLLxxCCCCCCCCxxDDDDDDDDxxxxxxZZZ",
         {"ABCDEFGH", "VVVVVVVV", "HHHHHHHH", "LLLLLLLL", "CCCCCCCC", "DDDDDDDD"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(recordLinePieces(c.line), c.pieces);
    }
}

TEST(ParseRecordLine, ReadsDatePartsAndValuesByTheReadingRule) {
    struct Case {
        const char* name;
        std::string line;
        StockRecord record;
    };
    // Date parts come from columns 1-2, 4-5 and 7-8, and values from the pieces. In "1/5/84   100"
    // the parts read "1/", "/8" and two blanks, giving 1, 0, 0, and column 10 gives volume 100.
    const Case cases[] = {
        {"placeholder line of a new file", blanks63, {}},
        {"empty line", "", {}},
        {"typed record",
         "01/05/84 1200      12.5      12        12.25     .25           ",
         {1, 5, 84, 1200.0f, 12.5f, 12.0f, 12.25f, 0.25f}},
        {"date without leading zeros reads only columns 1-2, 4-5 and 7-8",
         "1/5/84   100       ",
         {1, 0, 0, 100.0f, 0, 0, 0, 0}},
        {"underscores read as 0",
         "__/__/__ ________  ________  ________  ________  ________      ",
         {}},
        {"a short line fills what it reaches", "12/31/99 5", {12, 31, 99, 5.0f, 0, 0, 0, 0}},
        {"date parts round halves away from zero", ".5/.5/.5", {1, 1, 1, 0, 0, 0, 0, 0}},
        {"separators are never read", "07x04y76", {7, 4, 76, 0, 0, 0, 0, 0}},
        {"negative change",
         "02/01/85 3         1         1         1         -2.5",
         {2, 1, 85, 3, 1, 1, 1, -2.5f}},
        {"blanks inside a field are skipped", "01/01/01 1 2       ", {1, 1, 1, 12.0f, 0, 0, 0, 0}},
        {"hexadecimal field", "01/01/01 &H1F      ", {1, 1, 1, 31.0f, 0, 0, 0, 0}},
        {"text after a number stops the reading",
         "01/01/01 12abc     7x",
         {1, 1, 1, 12.0f, 7.0f, 0, 0, 0}},
        {"columns 58-63 are never read",
         "01/01/01 1         1         1         1         1       999999",
         {1, 1, 1, 1, 1, 1, 1, 1}},
        {"a value beyond single precision is held as the largest single",
         "01/01/01 9E99      -9E99     ",
         {1, 1, 1, FLT_MAX, -FLT_MAX, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseRecordLine(c.line), c.record);
    }
}

TEST(ParseRecordLine, NeverFailsOnBinaryBytes) {
    std::string line;
    // One line holds every byte value once and is read from every seventh offset, so each field
    // meets a different mix of control, digit and high bytes; only finiteness is checked.
    for (int byte = 0; byte < 256; ++byte) line += static_cast<char>(byte);
    for (std::size_t start = 0; start < line.size(); start += 7) {
        const StockRecord record = parseRecordLine(std::string_view(line).substr(start));
        EXPECT_TRUE(std::isfinite(record.volume) && std::isfinite(record.change));
    }
}

TEST(ParseRecordLine, FormattedTextsReadBackAsTheirNumbers) {
    // 34.125, 33.5 and -.375 are exact in binary, so format then parse must give these floats
    // exactly.
    const std::string line =
        formatRecordLine({"03/15/87", "2500", "34.125", "33.5", "34", "-.375"});
    EXPECT_EQ(parseRecordLine(line), (StockRecord{3, 15, 87, 2500, 34.125f, 33.5f, 34, -0.375f}));
}

// The shortcut for plain decimals must read every text exactly as readNumber does.
TEST(ReadFieldNumber, AgreesWithTheGeneralReader) {
    // The cases cover signs, blanks and tabs, E and D exponents, & forms, underscores, too many
    // digits, values beyond single precision, and decimals such as 0.1 that binary cannot hold
    // exactly.
    const char* texts[] = {
        "",
        " ",
        "12",
        "12.25   ",
        "-3",
        "+7",
        ".5",
        "-.5",
        "-0",
        "0.0",
        "00012",
        "1 2",
        "1.2.3",
        "12abc",
        "1E3",
        "1e-2",
        "1D2",
        "&H1F",
        "&17",
        "________",
        "-",
        ".",
        "  42  ",
        "99999999",
        "0.1",
        "0.3",
        "123456.7",
        "4.35",
        "1234567890123456789",
        "0.000000000000001234",
        "\t5",
        "5\t",
        "- 5",
        "12345.678",
        "9E99",
        "-9E99",
        "1/",
        "/8",
        "  ",
        "8 ",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(std::string("text \"") + text + "\"");
        const double expected = readNumber(text);
        const double actual = readFieldNumber(text);
        // memcmp compares bit patterns, so -0 and 0 differ here, unlike with EXPECT_EQ on doubles.
        EXPECT_EQ(std::memcmp(&expected, &actual, sizeof expected), 0)
            << expected << " vs " << actual;
    }
}

}  // namespace
}  // namespace zorbelix
