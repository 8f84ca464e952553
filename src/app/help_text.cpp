/*
 * Builds the --help text by joining the usage text, a fixed main-menu text, an analysis-menu text
 * made from the chart table, and a fixed text on keys and files. The analysis part is generated so
 * that its key numbers and chart names follow chartKinds(). The series charts share one key range
 * and a wrapped list of names; every other chart and each setting key is laid out two to a line.
 */
#include "app/help_text.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "analysis/chart_kinds.h"
#include "app/command_line.h"

namespace zorbelix {

namespace {

constexpr std::string_view mainMenuText =
    "\n"
    "Main menu:\n"
    "  F1 append records         F2 modify a record\n"
    "  F3 print the listing      F4 the trend analysis menu\n"
    "  F5 choose another file    F6 view the records (the companion ZORBELXF)\n"
    "  F7 insert a record        F8 import a CSV file (the companion ZORBELXI)\n"
    "  F9 delete a record        F10 leave the program\n"
    "  F6 and F8 start their companion in place of the program (labelled \"NOT USED\"\n"
    "  and starting over when it is not beside the binary); F10 or Esc there comes\n"
    "  back to the main menu with the same file.\n"
    "Record browser (F6): arrows, PgUp, PgDn, Home, End scroll; type a record number\n"
    "  or a date (MM/DD/YY) and Enter to go there; * marks the lines in memory.\n"
    "Import screen (F8): arrows choose a CSV file of the data drive, Enter shows what\n"
    "  the import would do, Y imports it into the file in use (as zorbelix import).\n";

// After the charts' keys.
constexpr std::string_view settingKeys[] = {
    "F8 the moving-average length", "F9 the number of periods", "F10 back to the main menu"};

constexpr std::string_view afterMenusText =
    "A function key works at any moment, also while a form or a question waits.\n"
    "\n"
    "When the terminal keeps F1-F10 for itself:\n"
    "  Alt+1 to Alt+9 are F1 to F9, Alt+0 is F10 (anywhere);\n"
    "  Esc and then a digit within a second does the same where a digit cannot be\n"
    "  an answer: in the menus, at a chart, at a yes/no question. At a question\n"
    "  that takes typed text (the drive, a file name, a record number, a field of\n"
    "  the form, the analysis settings) Esc erases what is typed and a digit after\n"
    "  it is typed: use Alt+digit there.\n"
    "\n"
    "Files, in the current directory or on the chosen drive:\n"
    "  NAME.STK      the history files, one trading period a line\n"
    "  NAME.BAK      a history file as it was before its last change (modify,\n"
    "                insert, delete, import): copy it over NAME.STK to undo it\n"
    "  ZORBELIX.INF  remembers the data drive between runs (F10 deletes it); a\n"
    "                second line hands the file in use to a companion and back\n"
    "  LPT1.TXT      the printer file: listings printed without a printer command\n"
    "  STK.TMP       the working copy while a record is modified, inserted or\n"
    "                deleted\n";

// The analysis menu's keys, its charts named as analysis/chart_kinds.h has them:
//   F1-F6 the six trend charts: last, on-balance volume, high, high-low average,
//         volume, change
//   F7 the composite chart    F8 the moving-average length
std::string analysisMenuText() {
    // Words for the number of series charts, indexed by that number from zero to ten.
    constexpr std::string_view counts[] = {"no",  "one",   "two",   "three", "four", "five",
                                           "six", "seven", "eight", "nine",  "ten"};
    std::vector<const ChartKindRow*> series;
    std::vector<std::string> others;
    // Keeps the order of chartKinds(): series rows are gathered by pointer for the range line, and
    // the others become items such as "F7 the composite chart" at once.
    for (const ChartKindRow& row : chartKinds()) {
        if (row.series) {
            series.push_back(&row);
        } else {
            others.push_back("F" + std::to_string(row.menuKey) + " the " +
                             std::string(row.helpName) + " chart");
        }
    }
    // The setting keys follow the other charts, so they fill the two-column layout after them.
    for (std::string_view key : settingKeys) others.emplace_back(key);

    std::string text = "Analysis menu:\n";
    // Needs at least one series row, since front() and back() give the range; six rows keyed 1 to
    // 6 give "  F1-F6 the six trend charts:".
    std::string line = "  F" + std::to_string(series.front()->menuKey) + "-F" +
                       std::to_string(series.back()->menuKey) + " the " +
                       std::string(counts[series.size()]) + " trend charts:";
    for (const ChartKindRow* row : series) {
        const std::string item =
            " " + std::string(row->helpName) + (row == series.back() ? "" : ",");
        // An item that would take the line past 79 characters starts a new line of seven spaces,
        // so the names wrap under the list; only the last item has no comma.
        if (line.size() + item.size() > 79) {
            text += line + "\n";
            line = "       ";
        }
        line += item;
    }
    text += line + "\n";
    // Items are taken two at a time; an odd last one stands alone on its line.
    for (std::size_t i = 0; i < others.size(); i += 2) {
        std::string pair = "  " + others[i];
        if (i + 1 < others.size()) {
            // The left item is padded to 28 characters, or given two spaces when it is already 26
            // or longer: "  F7 the composite chart" is 24 long, so four spaces put "F8" at column
            // 28.
            pair.resize(std::max<std::size_t>(pair.size() + 2, 28), ' ');
            pair += others[i + 1];
        }
        text += pair + "\n";
    }
    return text;
}

}  // namespace

std::string helpText() {
    std::string text = usageText();  // the usage, the options and the commands
    text += mainMenuText;
    text += analysisMenuText();
    text += afterMenusText;
    return text;
}

}  // namespace zorbelix
