#include "app/help_text.h"

#include <string_view>

#include "app/command_line.h"

namespace zorbelix {

namespace {

constexpr std::string_view keysText =
    "\n"
    "Main menu:\n"
    "  F1 append records         F2 modify a record\n"
    "  F3 print the listing      F4 the trend analysis menu\n"
    "  F5 choose another file    F6, F8 the companion programs (NOT USED)\n"
    "  F7 insert a record        F9 delete a record\n"
    "  F10 leave the program\n"
    "Analysis menu:\n"
    "  F1-F6 the six trend charts: last, on-balance volume, high, high-low average,\n"
    "        volume, change\n"
    "  F7 the composite chart    F8 the moving-average length\n"
    "  F9 the number of periods  F10 back to the main menu\n"
    "A function key works at any moment, also while a form or a question waits.\n"
    "\n"
    "When the terminal keeps F1-F10 for itself:\n"
    "  Alt+1 to Alt+9 are F1 to F9, Alt+0 is F10 (anywhere);\n"
    "  Esc and then a digit within a second does the same wherever Esc does nothing\n"
    "  of its own: in the menus, at a chart, at a question with nothing typed. After\n"
    "  text is typed Esc erases it, and a digit after that is typed.\n"
    "\n"
    "Files, in the current directory or on the chosen drive:\n"
    "  NAME.STK      the history files, one trading period a line\n"
    "  NAME.BAK      a history file as it was before its last change (modify,\n"
    "                insert, delete, import): copy it over NAME.STK to undo it\n"
    "  ZORBELIX.INF  remembers the data drive between runs (F10 deletes it)\n"
    "  LPT1.TXT      the printer file: listings printed without a printer command\n"
    "  STK.TMP       the working copy while a record is modified, inserted or\n"
    "                deleted\n";

}  // namespace

std::string helpText() {
    std::string text = usageText();  // the usage, the options and the commands
    text += keysText;
    return text;
}

}  // namespace zorbelix
