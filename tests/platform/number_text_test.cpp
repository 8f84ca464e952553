/*
 * Tests the text form of numbers: integerText, singleText and doubleText put a blank or a minus
 * before the digits and drop trailing zeros. readNumber reads as much of a string as forms a
 * number, and isWholeNumberText asks that all of it does. The rounding functions convert to 16-bit
 * integers and fail with Overflow outside that range, and maskText lays a value out to a mask of #
 * digit positions.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/program_failure.h"

namespace zorbelix {
namespace {

// The first character is a blank for zero and positive values and a minus sign for negative ones;
// the digits follow with no padding.
TEST(IntegerText, BlankBeforeNonNegativeMinusBeforeNegative) {
    struct Case {
        long value;
        const char* text;
    };
    const Case cases[] = {
        {1300, " 1300"}, {-3, "-3"}, {0, " 0"}, {32767, " 32767"}, {-32768, "-32768"}, {7, " 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(integerText(c.value), c.text);
    }
}

TEST(SingleText, SevenSignificantDigitsRounded) {
    struct Case {
        const char* name;
        float value;
        const char* text;
    };
    // Seven significant digits, rounded. More than seven digits before the point switches to E
    // form with a two-digit exponent: 99999999 rounds to 1.000000E+08, and the trailing zeros are
    // dropped, leaving 1E+08. Values from 0.01 up are shown plainly; smaller ones use E form.
    const Case cases[] = {
        {"zero", 0.0f, " 0"},
        {"negative zero shows as zero", -0.0f, " 0"},
        {"half has no zero before the point", 0.5f, " .5"},
        {"twelve and a half", 12.5f, " 12.5"},
        {"minus two and a half", -2.5f, "-2.5"},
        {"whole value has no point", 1300.0f, " 1300"},
        {"seven digits before the point", 1234567.0f, " 1234567"},
        {"rounded to seven digits", 1234567.625f, " 1234568"},
        {"eight digits go to exponent form", 12345678.0f, " 1.234568E+07"},
        {"rounding up to eight digits goes to exponent form", 99999999.0f, " 1E+08"},
        {"large whole power of ten", 1e20f, " 1E+20"},
        {"twenty over three", 6.6666667f, " 6.666667"},
        {"a third", 1.0f / 3.0f, " .3333333"},
        {"minus a third", -1.0f / 3.0f, "-.3333333"},
        {"two thirds rounds the last digit up", 2.0f / 3.0f, " .6666667"},
        {"a tenth has no trailing digits", 0.1f, " .1"},
        {"no trailing zeros", 123.45f, " 123.45"},
        {"a hundredth is still plain", 0.01f, " .01"},
        {"below a hundredth is exponent form", 0.001f, " 1E-03"},
        {"small value with digits", 0.000123456f, " 1.23456E-04"},
        {"small negative value", -1.5e-5f, "-1.5E-05"},
        {"largest single", 3.4e38f, " 3.4E+38"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(singleText(c.value), c.text);
    }
}

TEST(SingleText, ValuesThatAreNotNumbersStayReadable) {
    // Infinities and NaN keep the same sign column as numbers.
    EXPECT_EQ(singleText(std::numeric_limits<float>::infinity()), " Inf");
    EXPECT_EQ(singleText(-std::numeric_limits<float>::infinity()), "-Inf");
    EXPECT_EQ(singleText(std::numeric_limits<float>::quiet_NaN()), " NaN");
}

TEST(DoubleText, SixteenSignificantDigitsAndDExponent) {
    struct Case {
        const char* name;
        double value;
        const char* text;
    };
    // Doubles show sixteen significant digits, use D instead of E, and widen the exponent to three
    // digits when it needs them.
    const Case cases[] = {
        {"zero", 0.0, " 0"},
        {"a tenth", 0.1, " .1"},
        {"a third", 1.0 / 3.0, " .3333333333333333"},
        {"minus two and a half", -2.5, "-2.5"},
        {"sixteen digits before the point", 1234567890123456.0, " 1234567890123456"},
        {"seventeen digits go to exponent form", 12345678901234567.0, " 1.234567890123457D+16"},
        {"below a hundredth", 0.001, " 1D-03"},
        {"three exponent digits", 1e100, " 1D+100"},
        {"a date key", 19990512.0, " 19990512"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(doubleText(c.value), c.text);
    }
}

TEST(ReadNumber, FollowsTheReadingRule) {
    struct Case {
        const char* text;
        double value;
    };
    // Whitespace anywhere is skipped, even between the sign and the digits. Reading stops at the
    // first character that cannot continue the number and keeps what was read ("1,5" gives 1), and
    // text with no digits gives 0. &H reads hex, while &O or a bare & reads octal, where 8 stops
    // the digits ("&18" gives 1). An exponent with no digits is ignored, and a point ends the
    // exponent ("3E2.5" gives 300).
    const Case cases[] = {
        {" 1 2", 12},      {"1 2 . 5", 12.5}, {"\t-\n4", -4},
        {"-3.5E2", -350},  {"2.5e-1", 0.25},  {"1D3", 1000},
        {"1d+2", 100},     {"&H1F", 31},      {"&h1f", 31},
        {"&O17", 15},      {"&o17", 15},      {"&17", 15},
        {"&18", 1},        {"&H", 0},         {"&HFFFF", 65535},
        {"12.5abc", 12.5}, {"", 0},           {"abc", 0},
        {"________", 0},   {"+5", 5},         {".5", 0.5},
        {"5.", 5},         {"0123", 123},     {"1E", 1},
        {"1E+", 1},        {"3E2.5", 300},    {"1,5", 1},
        {"12/05/99", 12},  {"--5", 0},        {"-", 0},
        {".", 0},          {"1e-400", 0},     {"  36.25  ", 36.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_DOUBLE_EQ(readNumber(c.text), c.value);
    }
}

TEST(ReadNumber, HugeExponentGivesInfinityWithItsSign) {
    // An exponent too large gives infinity with the sign of the number, but a zero mantissa stays
    // 0 whatever its exponent.
    EXPECT_EQ(readNumber("1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(readNumber("-1e400"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(readNumber("1e999999999999999999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(readNumber("0e999999"), 0);
}

TEST(ReadNumber, ReadsExactlyLikeTheTypedDecimal) {
    EXPECT_EQ(readNumber("0.1"), 0.1);
    EXPECT_EQ(static_cast<float>(readNumber("36.125")), 36.125f);
    // 400 nines times 10^-400 is 1 - 10^-400, whose nearest double is 1.0, so the whole decimal
    // must be rounded once rather than built digit by digit.
    EXPECT_EQ(readNumber(std::string(400, '9') + "e-400"), 1.0);
}

TEST(IsWholeNumberText, CompleteNumbersOnly) {
    struct Case {
        const char* text;
        bool whole;
    };
    // All of the text after blanks must form the number; empty and all-blank text counts as whole,
    // while a lone sign, a lone point or &H with no digit does not.
    const Case cases[] = {
        {"12", true},   {" 1 2 ", true},  {"", true},       {"   ", true},  {"-5", true},
        {"+5", true},   {"1.5", true},    {"1E3", true},    {"&H1F", true}, {"12x", false},
        {"x", false},   {"-", false},     {".", false},     {"&H", false},  {"&HG", false},
        {"1,2", false}, {"1 2 x", false}, {"\"5\"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(isWholeNumberText(c.text), c.whole);
    }
}

TEST(Rounding, HalvesGoAwayFromZero) {
    struct Case {
        double value;
        int rounded;
    };
    const Case cases[] = {
        {9.5, 10}, {-2.5, -3}, {-0.5, -1}, {91.5, 92},       {27.5, 28},         {2.5, 3},
        {0.4, 0},  {-0.4, 0},  {2.49, 2},  {32767.4, 32767}, {-32768.4, -32768}, {-32768.0, -32768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Both functions must round halves away from zero: -2.5 gives -3 and 2.5 gives 3; -32768.0
        // is still in range.
        EXPECT_EQ(roundHalfAway(c.value), c.rounded);
        EXPECT_EQ(roundToInteger(c.value), c.rounded);
    }
}

TEST(Rounding, FloorAndTruncation) {
    struct Case {
        double value;
        int floor;
        int truncated;
    };
    const Case cases[] = {
        {2.7, 2, 2}, {-0.5, -1, 0},           {-2.7, -3, -2},
        {5.0, 5, 5}, {32767.9, 32767, 32767}, {-32767.5, -32768, -32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // floorToInteger rounds toward minus infinity and truncateToInteger toward zero, so
        // -32767.5 floors to -32768, which is in range, and truncates to -32767.
        EXPECT_EQ(floorToInteger(c.value), c.floor);
        EXPECT_EQ(truncateToInteger(c.value), c.truncated);
    }
}

TEST(Rounding, ResultsOutsideSixteenBitsAreOverflow) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        // All three converters share this signature, so each case tries one of them in the same
        // way.
        std::int16_t (*convert)(double);
        double value;
    };
    // A result outside -32768 to 32767 fails with Overflow, and so do NaN and infinity: 32767.5
    // rounds to 32768, and -32768.5 floors to -32769.
    const Case cases[] = {
        {"round 32767.5", roundToInteger, 32767.5},
        {"round -32768.5", roundToInteger, -32768.5},
        {"round 1e10", roundToInteger, 1e10},
        {"round NaN", roundToInteger, nan},
        {"floor -32768.5", floorToInteger, -32768.5},
        {"floor 32768", floorToInteger, 32768.0},
        {"truncate 32768", truncateToInteger, 32768.0},
        {"truncate -32769", truncateToInteger, -32769.0},
        {"truncate infinity", truncateToInteger, std::numeric_limits<double>::infinity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.convert(c.value);
            ADD_FAILURE() << "no failure";
        } catch (const ProgramFailure& failure) {
            EXPECT_EQ(failure.failure(), Failure::Overflow);
        }
    }
}

TEST(MaskText, RoundsRightAlignsAndMarksValuesTooWide) {
    struct Case {
        const char* mask;
        double value;
        const char* text;
    };
    // The value is rounded to the mask's decimals and right-aligned to the mask's width; a minus
    // sign takes a digit position. When the result is too wide, % is put before the full text:
    // with "##", -5 fits as "-5", but -10 needs three characters and becomes "%-10". 99999.995
    // rounds to 100000.00, nine characters for an eight-character mask. -0.001 rounds to 0.00 and
    // loses its minus sign. 1.005 must give 1.01, though the double nearest 1.005 lies just below
    // it.
    const Case cases[] = {
        {"#####.##", 12.5, "   12.50"},
        {"#####.##", 123000, "%123000.00"},
        {"#####.##", -5, "   -5.00"},
        {"#####.##", 0, "    0.00"},
        {"#####.##", 99999.994, "99999.99"},
        {"#####.##", 99999.995, "%100000.00"},
        {"#####.##", -9999.5, "-9999.50"},
        {"#####.##", -99999, "%-99999.00"},
        {"#####.##", 0.125, "    0.13"},
        {"#####.##", -0.125, "   -0.13"},
        {"#####.##", 1.005, "    1.01"},
        {"#####.##", -0.001, "    0.00"},
        {"####.##", 130, " 130.00"},
        {"####.##", -5, "  -5.00"},
        {"####.##", 12.345, "  12.35"},
        {"####.##", 0.285f, "   0.29"},
        {"####.##", 36.125f, "  36.13"},
        {"####.##", 9999.999, "%10000.00"},
        {"##", 5, " 5"},
        {"##", 15, "15"},
        {"##", 100, "%100"},
        {"##", 0, " 0"},
        {"##", 2.5, " 3"},
        {"##", -2.5, "-3"},
        {"##", -5, "-5"},
        {"##", -10, "%-10"},
        {"##", 99.5, "%100"},
        {"#.##", -0.5, "-.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " " + std::to_string(c.value));
        EXPECT_EQ(maskText(c.mask, c.value), c.text);
    }
}

TEST(MaskText, AMaskWithoutDigitPositionsIsIllegal) {
    // An empty mask, a mask with no # before the point, one with a character other than # and the
    // point, or one with two points fails with IllegalFunctionCall.
    for (const char* mask : {"", ".##", "#x#", "##.#.#"}) {
        SCOPED_TRACE(mask);
        try {
            maskText(mask, 1);
            ADD_FAILURE() << "no failure";
        } catch (const ProgramFailure& failure) {
            EXPECT_EQ(failure.failure(), Failure::IllegalFunctionCall);
        }
    }
}

}  // namespace
}  // namespace zorbelix
