#include "maintenance/record_entry_form.h"

#include <array>
#include <string>
#include <string_view>

#include "maintenance/field_check.h"
#include "ui/line_entry.h"

namespace zorbelix {

namespace {

struct FieldLayout {
    int row;
    std::string_view label;  // 24 characters from column 22: the colon stands in column 44
};

constexpr std::array<FieldLayout, FieldTexts::count> fieldLayouts = {{
    {10, "      DATE (MM/DD/YY) : "},
    {12, "   VOLUME IN HUNDREDS : "},
    {14, "                 HIGH : "},
    {16, "                 LOW  : "},
    {18, "                 LAST : "},
    {20, "               CHANGE : "},
}};

constexpr int labelColumn = 22;
constexpr int promptColumn = 45;  // "? " over the label's last blank and the blank after it
constexpr int valueColumn = 47;
constexpr std::size_t entryWidth = 8;  // one slot of a record line
constexpr int messageRow = 22;         // a refused field says why here
constexpr int confirmRow = 23;
constexpr int confirmColumn = 31;
constexpr std::string_view confirmPrompt = "IS THE DATA CORRECT [Y/N]: ";

// Columns 47-80: everything a field's entry can have covered on its row.
constexpr std::size_t valueAreaWidth = Screen::columns - valueColumn + 1;

// Writes `text` from column 47 of `row` and blanks after it to the end of the row, so
// that nothing typed or shown there before is left beside it.
void writeFieldValue(Screen& screen, int row, std::string_view text) {
    std::string shown(text.substr(0, valueAreaWidth));
    shown.resize(valueAreaWidth, ' ');
    screen.moveCursor(row, valueColumn);
    screen.putCharacters(shown);
}

void drawFields(Screen& screen, const FieldTexts& defaults) {
    for (int i = 0; i < FieldTexts::count; ++i) {
        const FieldLayout& field = fieldLayouts[i];
        screen.moveCursor(field.row, labelColumn);
        screen.putCharacters(field.label);
        screen.putCharacters(" ");
        writeFieldValue(screen, field.row, defaults[i]);
    }
}

// Writes `message` on the message row from column 22, blanks to the end of the row.
void showFieldMessage(Screen& screen, std::string_view message) {
    std::string shown(message);
    shown.resize(Screen::columns - labelColumn + 1, ' ');
    screen.moveCursor(messageRow, labelColumn);
    screen.putCharacters(shown);
}

std::string readField(Machine& machine, int index, const std::string& fallback) {
    Screen& screen = machine.screen;
    const int row = fieldLayouts[index].row;
    const std::string cutFallback = fallback.substr(0, entryWidth);
    for (;;) {
        screen.moveCursor(row, promptColumn);
        screen.setCursorVisible(true);
        screen.setCursorShape(0, 7);  // full block
        const unsigned flags = index == 0 ? StayOnLine : NoFlags;
        const std::string typed = promptText(screen, machine.keyboard, "", flags);
        std::string entry = typed.empty() ? fallback : typed;
        if (entry.size() > entryWidth) entry.resize(entryWidth);
        // A field left at its default is what the file held or the form offered: taken.
        const std::optional<std::string_view> refusal =
            typed.empty() || entry == cutFallback ? std::nullopt : fieldRefusal(index, typed);
        if (refusal) {
            // Asked again with the default shown, as at first.
            showFieldMessage(screen, *refusal);
            writeFieldValue(screen, row, fallback);
            continue;
        }
        showFieldMessage(screen, "");
        // The entry followed by (at least) 14 blanks: the row shows exactly what is returned.
        writeFieldValue(screen, row, entry);
        screen.moveCursor(row + 1, 1);
        return entry;
    }
}

enum class Answer { Accept, Reject, AskAgain };

Answer askConfirmation(Machine& machine) {
    Screen& screen = machine.screen;
    // Wipe an earlier answer after the prompt, so that a shorter one is not shown beside
    // what is left of it.
    screen.moveCursor(confirmRow, confirmColumn + static_cast<int>(confirmPrompt.size()));
    screen.putCharacters(std::string(Screen::columns - screen.cursorColumn() + 1, ' '));
    screen.moveCursor(confirmRow, confirmColumn);
    const std::string answer =
        promptText(screen, machine.keyboard, confirmPrompt, NoQuestionMark | YesNoQuestion);
    if (answer.empty() || answer == "Y" || answer == "y") return Answer::Accept;
    if (answer == "N" || answer == "n") return Answer::Reject;
    return Answer::AskAgain;
}

}  // namespace

FieldTexts enterRecord(Machine& machine, const FieldTexts& defaults) {
    Screen& screen = machine.screen;
    for (;;) {
        drawFields(screen, defaults);
        FieldTexts entered;
        for (int i = 0; i < FieldTexts::count; ++i) {
            entered[i] = readField(machine, i, defaults[i]);
        }
        Answer answer;
        do {
            answer = askConfirmation(machine);
        } while (answer == Answer::AskAgain);
        if (answer == Answer::Accept) return entered;
    }
}

}  // namespace zorbelix
