// What the record form takes in each field.

#include "maintenance/field_check.h"

#include <gtest/gtest.h>

namespace zorbelix {
namespace {

TEST(FieldCheck, EachFieldTakesWhatItsLineWillBeReadAs) {
    struct Case {
        int field;  // 0 date, 1-5 the values
        const char* entry;
        std::optional<std::string_view> refusal;
    };
    const Case cases[] = {
        // Dates as the form shows them.
        {0, "12/12/26", std::nullopt},
        {0, "01/31/26", std::nullopt},
        {0, "1 /5 /84", std::nullopt},
        {0, " 1/ 5/84", std::nullopt},
        {0, "01-05-84", std::nullopt},
        {0, "12.31.99", std::nullopt},
        {0, "02/29/24", std::nullopt},  // a leap year
        {0, "02/29/00", std::nullopt},
        {0, "04/30/26", std::nullopt},
        // Not calendar dates.
        {0, "13/45/26", notADate},
        {0, "00/10/26", notADate},
        {0, "10/00/26", notADate},
        {0, "02/29/26", notADate},
        {0, "02/30/24", notADate},
        {0, "04/31/26", notADate},
        {0, "12/32/26", notADate},
        // Laid out so that the line would not read back as typed.
        {0, "1/5/84", notADate},      // day "/8", year ""
        {0, "01/05/1984", notADate},  // the form would keep "01/05/19"
        {0, "01/05/84   ", std::nullopt},
        {0, "01/5/84 ", notADate},
        {0, "01/05/8 ", notADate},  // a one-digit year
        {0, "0105/84 ", notADate},
        {0, "01 05 84", notADate},
        {0, "  /05/84", notADate},
        {0, "ab/cd/ef", notADate},
        {0, "", notADate},
        // Values: numbers as line entry reads them.
        {1, "1200", std::nullopt},
        {2, "12.5", std::nullopt},
        {3, "-3", std::nullopt},
        {4, "1E3", std::nullopt},
        {5, ".25", std::nullopt},
        {5, " 1 2", std::nullopt},
        {1, "", std::nullopt},  // read as 0, as line entry reads it
        {1, "abc", notANumber},
        {2, "12x", notANumber},
        {3, "1.2.3", notANumber},
        {4, "-", notANumber},
        {5, "________", notANumber},      // the default, only when typed over something else
        {1, "1234567890", std::nullopt},  // kept as its first 8 characters
        {2, "1234567x", notANumber},
        {2, "12345678x", std::nullopt},  // the x is cut off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("field ") + std::to_string(c.field) + ": \"" + c.entry + "\"");
        EXPECT_EQ(fieldRefusal(c.field, c.entry), c.refusal);
    }
}

}  // namespace
}  // namespace zorbelix
