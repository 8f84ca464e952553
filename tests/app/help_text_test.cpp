// --help names every key of both menus, the other ways to press them, and every file the
// program makes, and the commands.

#include "app/help_text.h"

#include <gtest/gtest.h>

#include <string>

#include "app/program.h"
#include "storage/temporary_file.h"

namespace zorbelix {
namespace {

// The help is checked by substring search only, so the order of the fragments and the text between
// them are free. Fragments holding "\n  " pin a line break followed by a two-space indent. The two
// constants are taken from the storage and program headers, so the help must name whatever those
// hold.
TEST(HelpText, NamesTheKeysTheirAlternativesAndTheFiles) {
    const std::string help = helpText();
    const std::string expected[] = {
        "Usage: zorbelix",
        "Main menu:",
        "Analysis menu:",
        "F1 append records",
        "F2 modify a record",
        "F3 print the listing",
        "F4 the trend analysis menu",
        "F5 choose another file",
        "F6 view the records (the companion ZORBELXF)",
        "F8 import a CSV file (the companion ZORBELXI)",
        "F10 or Esc there comes\n  back to the main menu with the same file",
        "Record browser (F6)",
        "Import screen (F8)",
        "F7 insert a record",
        "F9 delete a record",
        "F10 leave the program",
        "F1-F6 the six trend charts",
        "F7 the composite chart",
        "F8 the moving-average length",
        "F9 the number of periods",
        "F10 back to the main menu",
        "Alt+1 to Alt+9 are F1 to F9, Alt+0 is F10",
        "Esc and then a digit within a second",
        "in the menus, at a chart, at a yes/no question",
        "a digit after\n  it is typed: use Alt+digit there",
        "NAME.STK",
        "NAME.BAK",
        std::string(handOverFileName),
        "LPT1.TXT",
        std::string(temporaryFileName),
    };
    // Each fragment is searched on its own, and a missing one is reported by its text, so one run
    // lists every absent phrase.
    for (const std::string& text : expected) {
        EXPECT_NE(help.find(text), std::string::npos) << "missing: " << text;
    }
    // The command names are checked apart from the other fragments, with the command itself as the
    // failure message.
    for (const char* command : {"zorbelix import", "zorbelix export", "zorbelix chart"})
        EXPECT_NE(help.find(command), std::string::npos) << command;
}

}  // namespace
}  // namespace zorbelix
