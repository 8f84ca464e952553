/*
 * Checks the exchange code's decimal numbers. parseDecimal reads number text with a chosen decimal
 * mark, and plainText prints a value with no exponent or trailing zeros. fieldText fits a value
 * into 8 characters, and plainFieldText gives the same text straight from the digits where it can.
 * difference, scaled and rounded give exact results: 0.1 - 0.3 comes out as exactly -0.2.
 */
#include "exchange/decimal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zorbelix {
namespace {

// The comma argument is the file's decimal mark. With ',' both "12,5" and "12.5" read as 12.5,
// while with '.' a comma is refused. Grouping, hex, "inf", a bare sign or point, an exponent with
// no digits and one as large as e99999 all give no number.
TEST(Decimal, ReadsNumberTextsExactly) {
    struct Case {
        const char* text;
        char comma;
        const char* plain;  // nullptr: no number
    };
    const Case cases[] = {
        {"12.5", '.', "12.5"},
        {" 012.50 ", '.', "12.5"},
        {"-.25", '.', "-0.25"},
        {"+7", '.', "7"},
        {"1e3", '.', "1000"},
        {"1.5E-05", '.', "0.000015"},
        {"-0", '.', "0"},
        {"0.000", '.', "0"},
        {"2.675", '.', "2.675"},
        {"12,5", ',', "12.5"},
        {"12.5", ',', "12.5"},  // a point is still a point in a semicolon file
        {"12,5", '.', nullptr},
        {"1.234,5", ',', nullptr},  // no thousands separators
        {"1,234,567", '.', nullptr},
        {"", '.', nullptr},
        {"-", '.', nullptr},
        {".", '.', nullptr},
        {"12abc", '.', nullptr},
        {"1 2", '.', nullptr},
        {"&H1F", '.', nullptr},
        {"1e", '.', nullptr},
        {"1e99999", '.', nullptr},
        {"inf", '.', nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Decimal> value = parseDecimal(c.text, c.comma);
        // A null expected text marks input that must not parse, so only the absence of a value is
        // checked.
        if (!c.plain) {
            EXPECT_FALSE(value);
            continue;
        }
        // ASSERT ends this case before an empty optional would be dereferenced.
        ASSERT_TRUE(value);
        EXPECT_EQ(plainText(*value), c.plain);
    }
}

// A leading zero is dropped and the sign takes a character, so "-123.45675" keeps 3 decimals and
// rounds half away from zero to -123.457. "99999999.5" rounds to 100000000, nine digits, so no
// text. At seven decimals 0.00000004 rounds to nothing. 99.999999999 carries to 100 with the zeros
// gone.
TEST(Decimal, FieldTextIsTheShortestThatKeepsTheMostDigits) {
    struct Case {
        const char* value;
        const char* text;  // nullptr: does not fit 8 characters
    };
    const Case cases[] = {
        {"12.5", "12.5"},
        {"12.50000", "12.5"},
        {"0.5", ".5"},
        {"-0.25", "-.25"},
        {"100", "100"},
        {"0", "0"},
        {"123.456789", "123.4568"},
        {"123.45665", "123.4567"},   // a half goes away from zero
        {"-123.45675", "-123.457"},  // the sign takes a character: 3 decimals
        {"0.123456789", ".1234568"},
        {"-0.123456789", "-.123457"},
        {"12345678", "12345678"},
        {"12345678.4", "12345678"},
        {"1234567.96", "1234568"},
        {"99999999.4", "99999999"},
        {"99999999.5", nullptr},  // rounds to nine digits
        {"123456789", nullptr},
        {"-12345678", nullptr},
        {"-1234567", "-1234567"},
        {"0.00000123", ".0000012"},
        {"0.00000005", ".0000001"},
        {"0.00000004", nullptr},  // no digit would be left
        {"99.999999999", "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::optional<std::string> text = fieldText(*parseDecimal(c.value));
        if (c.text) {
            EXPECT_EQ(text, std::optional<std::string>(c.text));
        } else {
            // The streamed *text is evaluated only when the check fails, that is only when text
            // holds a value.
            EXPECT_FALSE(text) << *text;
        }
    }
}

// The plain reading is a shortcut: where it answers, it answers as fieldText does.
TEST(Decimal, PlainFieldTextIsFieldTextWithoutArithmetic) {
    // number holds unsigned digits with its decimal mark; the sign arrives separately through
    // negative.
    struct Case {
        const char* number;
        char mark;
        bool negative;
        const char* text;  // nullptr: no shortcut, fieldText decides
    };
    const Case cases[] = {
        {"020.3700", '.', false, "20.37"},
        {"0,5", ',', false, ".5"},
        {"0.25", '.', true, "-.25"},
        {"0", '.', true, "0"},
        {"000.000", '.', false, "0"},
        {"100", '.', false, "100"},
        {"12.", '.', false, "12"},
        {".5", '.', false, ".5"},
        {"12345678", '.', false, "12345678"},
        {"1234567", '.', true, "-1234567"},
        {"1234.5678", '.', false, nullptr},  // nine characters: fieldText rounds
        {"123456789", '.', false, nullptr},
        {"1e3", '.', false, nullptr},
        {"1.234,5", ',', false, nullptr},  // a grouping: not plain
        {"12.5", ',', false, nullptr},
        {"", '.', false, nullptr},
        {".", '.', false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const std::optional<std::string> text = plainFieldText(c.number, c.mark, c.negative);
        if (!c.text) {
            EXPECT_FALSE(text) << *text;
            continue;
        }
        EXPECT_EQ(text, std::optional<std::string>(c.text));
        // Each shortcut answer is checked against the full path. The sign is put back and a comma
        // mark becomes a point, so fieldText of the parsed text must give the same string.
        std::string written = (c.negative ? "-" : "") + std::string(c.number);
        if (c.mark == ',') written[written.find(',')] = '.';
        EXPECT_EQ(fieldText(*parseDecimal(written)), text);
    }
}

// difference is a minus b, e.g. 1e3 - 0.001 = 999.999. scaled moves the point by a power of ten:
// 12.5 by 2 is 1250 and 150 by -2 is 1.5. rounded keeps the given decimals, with halves going away
// from zero, so -1.5 gives -2 and 9.995 at two decimals carries to 10.
TEST(Decimal, DifferenceAndScalingAreExact) {
    struct Case {
        const char* a;
        const char* b;
        const char* difference;
    };
    const Case cases[] = {
        {"12.35", "12.1", "0.25"},   {"12.1", "12.35", "-0.25"}, {"0.1", "0.3", "-0.2"},
        {"-5", "-7.5", "2.5"},       {"-5", "2.5", "-7.5"},      {"5", "-2.5", "7.5"},
        {"100", "100", "0"},         {"0", "3", "-3"},           {"3", "0", "3"},
        {"1e3", "0.001", "999.999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " - " + c.b);
        EXPECT_EQ(plainText(difference(*parseDecimal(c.a), *parseDecimal(c.b))), c.difference);
    }
    EXPECT_EQ(plainText(scaled(*parseDecimal("12.5"), 2)), "1250");
    EXPECT_EQ(plainText(scaled(*parseDecimal("150"), -2)), "1.5");
    EXPECT_EQ(plainText(rounded(*parseDecimal("1.5"), 0)), "2");
    EXPECT_EQ(plainText(rounded(*parseDecimal("-1.5"), 0)), "-2");
    EXPECT_EQ(plainText(rounded(*parseDecimal("0.49"), 0)), "0");
    EXPECT_EQ(plainText(rounded(*parseDecimal("0.5"), 0)), "1");
    EXPECT_EQ(plainText(rounded(*parseDecimal("0.0049"), 2)), "0");
    EXPECT_EQ(plainText(rounded(*parseDecimal("9.995"), 2)), "10");
}

}  // namespace
}  // namespace zorbelix
