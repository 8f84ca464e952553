/*
 * Checks that importPreview keeps a set number of lines from each end of a plan's content and
 * counts the lines between them without showing any line twice, and that previewText turns a
 * preview into the dry-run report.
 */
#include "exchange/import_preview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorbelix {
namespace {

// A plan whose history holds `count` lines "line 1" ... "line N".
ImportPlan planOf(int count) {
    ImportPlan plan;
    plan.summary = {count, count, 0, count, {}, 0, {"column 1 \"Date\": the date"}};
    // Each line ends in CRLF, yet the expected previews hold a bare "line N", so the line ends are
    // dropped.
    for (int i = 1; i <= count; ++i) plan.content += "line " + std::to_string(i) + "\r\n";
    return plan;
}

TEST(ImportPreview, ShowsTheFirstAndTheLastLinesOnce) {
    struct Case {
        int lines;
        std::vector<std::string> first;
        long between;
        std::vector<std::string> last;
    };
    const Case cases[] = {
        {0, {}, 0, {}},
        {1, {"line 1"}, 0, {}},
        {3, {"line 1", "line 2"}, 0, {"line 3"}},
        {4, {"line 1", "line 2"}, 0, {"line 3", "line 4"}},
        {7, {"line 1", "line 2"}, 3, {"line 6", "line 7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        const ImportPreview preview = importPreview(planOf(c.lines), 2);
        EXPECT_EQ(preview.firstLines, c.first);
        EXPECT_EQ(preview.linesBetween, c.between);
        EXPECT_EQ(preview.lastLines, c.last);
    }
}

TEST(ImportPreview, TextSaysNothingWasWritten) {
    const std::vector<std::string> expected = {
        "dry run: nothing written",
        "7 rows read, 7 lines added, 0 lines replaced, 7 lines in the file",
        "column 1 \"Date\": the date",
        "the history file as it would be written:",
        "line 1",
        "... 5 more lines ...",
        "line 7",
    };
    // One line per end leaves 7-1-1 = 5 lines, which the report shows as a single gap line.
    EXPECT_EQ(previewText(importPreview(planOf(7), 1)), expected);
}

}  // namespace
}  // namespace zorbelix
