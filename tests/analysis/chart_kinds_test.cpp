// The README's list of chart kinds is the table's: the same rows, in the same order.

#include "analysis/chart_kinds.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace zorbelix {
namespace {

// Returns the README rows that start with "| `" in the table headed "| KIND |". It skips "|---"
// separator lines and stops at the first other line after the header. If the README cannot be
// read, it returns no rows.
std::vector<std::string> readmeKindRows() {
    std::ifstream readme(ZORBELIX_README);
    std::vector<std::string> rows;
    bool inTable = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.starts_with("| KIND |")) {
            inTable = true;
        } else if (inTable && line.starts_with("| `")) {
            rows.push_back(line);
        } else if (inTable && !line.starts_with("|---")) {
            break;
        }
    }
    return rows;
}

TEST(ChartKinds, TheReadmeListsEveryKindAsTheTableHasIt) {
    std::vector<std::string> expected;
    for (const ChartKindRow& row : chartKinds()) {
        std::string_view title = row.title;
        // Titles carry a leading blank so they follow a file name, as in "B:XYZ TREND OF …"; the
        // README row has no such blank.
        title.remove_prefix(1);  // the blank after the file name
        // Builds each row as "| `name` | F<key> | label | title |", in the table's order.
        expected.push_back("| `" + std::string(row.commandName) + "` | F" +
                           std::to_string(row.menuKey) + " | " + std::string(row.label) + " | " +
                           std::string(title) + " |");
    }
    EXPECT_EQ(readmeKindRows(), expected);
}

// Case is ignored, but the whole name must match: a trailing blank or an empty name finds no row.
TEST(ChartKinds, NamesAreFoundInAnyCase) {
    const struct {
        const char* name;
        std::optional<ChartKind> kind;
    } cases[] = {
        {"close", ChartKind::Close},
        {"OBV", ChartKind::OnBalanceVolume},
        {"Midpoint", ChartKind::Midpoint},
        {"composite", ChartKind::Composite},
        {"last", std::nullopt},
        {"", std::nullopt},
        {"close ", std::nullopt},
    };
    for (const auto& c : cases) {
        const ChartKindRow* row = chartKindNamed(c.name);
        // A missing row maps to nullopt, so found and not-found cases compare the same way.
        EXPECT_EQ(row ? std::optional(row->kind) : std::nullopt, c.kind) << '"' << c.name << '"';
    }
}

}  // namespace
}  // namespace zorbelix
