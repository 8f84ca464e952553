/*
 * Checks the key that orders history lines by date: how a two-digit year becomes four digits, what
 * key lines of any shape get, and that a stable sort by that key puts a history spanning 2000 in
 * order.
 */
#include "storage/date_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zorbelix {
namespace {

TEST(DateOrder, TwoDigitYearsFrom1969To2068) {
    // 69 is the first year read as 19xx and 68 the last read as 20xx.
    const int cases[][2] = {{69, 1969}, {84, 1984}, {99, 1999}, {0, 2000}, {26, 2026}, {68, 2068}};
    for (const auto& c : cases) EXPECT_EQ(fourDigitYear(c[0]), c[1]) << c[0];
}

TEST(DateOrder, KeyOfALine) {
    struct Case {
        std::string line;
        double key;
    };
    // The key is year × 10000 + month × 100 + day, each field read as a number and not rounded, so
    // ".5/.5/.5" gives 2000.5 × 10000 + 50 + 0.5 = 20005050.5.
    const Case cases[] = {
        {"12/31/99 100       1         1         1         0", 19991231},
        {"01/01/00 100", 20000101},
        {"12/12/26", 20261212},
        {"01/01/69", 19690101},
        {"12/31/68", 20681231},
        {"01-05-84", 19840105},  // the separators are never read
        {"__/__/__ ________  ________", 0},
        {std::string(63, ' '), 0},
        {"", 0},
        {"1/5/84", 100},  // month "1/", day "/8", no year: no date, before every dated line
        {"05/17/87 1200      12.5", 19870517},
        {" 5/ 7/87", 19870507},  // blanks are skipped
        {"12", 1200},            // a short line: no day, no year
        {"05/17/8", 20080517},   // year from column 7 alone
        {"AB/CD/EF", 0},
        {"1./2./3.", 20030102},
        {".5/.5/.5", 20005050.5},  // read, not rounded
    };
    for (const Case& c : cases) EXPECT_EQ(dateOrderKey(c.line), c.key) << '"' << c.line << '"';
}

TEST(DateOrder, AStableSortByKeyPutsAHistoryAcross2000InOrder) {
    const std::vector<std::string> lines = {
        "01/01/00 a", "12/12/26 b", "__/__/__ c", "12/31/99 d",
        "06/30/84 e", "12/31/99 f", "        g",
    };
    std::vector<std::string> sorted = lines;
    // A strict < leaves equal keys where they were, so both key-0 lines and both 12/31/99 lines
    // keep their input order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
        return dateOrderKey(a) < dateOrderKey(b);
    });
    const std::vector<std::string> expected = {
        "__/__/__ c", "        g",  "06/30/84 e", "12/31/99 d",
        "12/31/99 f", "01/01/00 a", "12/12/26 b",
    };
    EXPECT_EQ(sorted, expected);
}

}  // namespace
}  // namespace zorbelix
