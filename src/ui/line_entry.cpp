#include "ui/line_entry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "platform/number_text.h"

namespace zorbelix {

namespace {

// Shows the cursor while the user types and gives it back as it was however the entry
// ends (Enter, or a function key that unwinds through here).
class VisibleCursor {
  public:
    explicit VisibleCursor(Screen& screen)
        : screen_(screen), wasVisible_(screen.cursorShape().visible) {
        screen_.setCursorVisible(true);
    }
    ~VisibleCursor() { screen_.setCursorVisible(wasVisible_); }
    VisibleCursor(const VisibleCursor&) = delete;
    VisibleCursor& operator=(const VisibleCursor&) = delete;

  private:
    Screen& screen_;
    bool wasVisible_;
};

bool isTypedCharacter(const Key& key) {
    return key.name == KeyName::Character && key.character >= 0x20 && key.character != 0x7F;
}

// The line being typed on one row, from `column_` to the end of the row.
class EntryField {
  public:
    EntryField(Screen& screen, int row, int column)
        : screen_(screen), row_(row), column_(column), limit_(Screen::columns - column + 1) {}

    const std::string& text() const { return text_; }

    // Applies one key; true when the key ends the entry (Enter).
    bool apply(const Key& key) {
        if (isTypedCharacter(key)) {
            type(static_cast<char>(key.character));
        } else {
            switch (key.name) {
                case KeyName::Enter:
                    return true;
                case KeyName::Backspace:
                    if (cursor_ > 0) text_.erase(--cursor_, 1);
                    break;
                case KeyName::Delete:
                    if (cursor_ < text_.size()) text_.erase(cursor_, 1);
                    break;
                case KeyName::Left:
                    if (cursor_ > 0) --cursor_;
                    break;
                case KeyName::Right:
                    if (cursor_ < text_.size()) ++cursor_;
                    break;
                case KeyName::Home:
                    cursor_ = 0;
                    break;
                case KeyName::End:
                    cursor_ = text_.size();
                    break;
                case KeyName::CtrlEnd:
                    text_.erase(cursor_);
                    break;
                case KeyName::Escape:
                    text_.clear();
                    cursor_ = 0;
                    break;
                case KeyName::Insert:
                    inserting_ = !inserting_;
                    break;
                default:
                    return false;  // not an editing key: ignored
            }
        }
        show();
        return false;
    }

    // Draws the typed text, blanks where longer text stood before, and puts the cursor
    // at the editing position (on the last column when the row is full).
    void show() {
        const std::size_t drawn = std::max(drawn_, text_.size());
        std::string cells = text_;
        cells.resize(drawn, ' ');
        for (std::size_t i = 0; i < cells.size(); ++i) {
            screen_.moveCursor(row_, column_ + static_cast<int>(i));
            screen_.putCharacters(std::string_view(&cells[i], 1));
        }
        drawn_ = text_.size();
        placeCursor();
    }

    void placeCursor() {
        screen_.moveCursor(row_, std::min(column_ + static_cast<int>(cursor_), Screen::columns));
    }

    // Blanks everything from the field's first column to the end of the row.
    void clear() {
        drawn_ = limit_;
        show();
    }

    // Leaves the print position after the typed text.
    void finish() {
        const int end = column_ + static_cast<int>(text_.size());
        if (end <= Screen::columns) {
            screen_.moveCursor(row_, end);
        } else {
            // A full row: the last character is written again so that the print
            // position moves past it as after any write at the end of a row.
            screen_.moveCursor(row_, Screen::columns);
            screen_.putCharacters(std::string_view(&text_.back(), 1));
        }
    }

  private:
    void type(char c) {
        if (inserting_ || cursor_ == text_.size()) {
            if (text_.size() >= limit_) return;
            text_.insert(cursor_, 1, c);
        } else {
            text_[cursor_] = c;
        }
        ++cursor_;
    }

    Screen& screen_;
    int row_;
    int column_;
    std::size_t limit_;
    std::string text_;
    std::size_t cursor_ = 0;
    std::size_t drawn_ = 0;
    bool inserting_ = false;
};

std::string typeLine(Screen& screen, Keyboard& keyboard, std::string_view prompt, unsigned flags) {
    screen.putCharacters(prompt);
    if ((flags & NoQuestionMark) == 0) screen.putCharacters("? ");
    if (screen.printColumn() > Screen::columns) screen.endLine();

    VisibleCursor visible(screen);
    EntryField field(screen, screen.cursorRow(), screen.printColumn());
    if ((flags & ClearField) != 0) field.clear();
    field.placeCursor();
    for (;;) {
        const Key key = keyboard.waitKey();
        // Esc erases typed text, and a digit after it is typed; only a yes/no question,
        // which no digit answers, leaves the pair to make a function key.
        if (key.name == KeyName::Escape && (flags & YesNoQuestion) == 0) keyboard.escapeUsed();
        if (field.apply(key)) break;
    }
    if ((flags & StayOnLine) == 0) {
        screen.endLine();
    } else {
        field.finish();
    }
    return field.text();
}

// The entries of a line, split at the commas that are not inside double quotes. Only a
// quote that opens an entry (after its leading blanks) starts a quoted text; a quote
// further on is an ordinary character, so A"B,C is two entries.
std::vector<std::string> splitEntries(const std::string& line) {
    std::vector<std::string> entries(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            const bool opensEntry = entries.back().find_first_not_of(' ') == std::string::npos;
            if (quoted) {
                quoted = false;
            } else if (opensEntry) {
                quoted = true;
            }
        }
        if (c == ',' && !quoted) {
            entries.emplace_back();
        } else {
            entries.back() += c;
        }
    }
    return entries;
}

// A text item: leading blanks skipped; a text in double quotes is what stands between
// them (nothing but blanks may follow the closing quote). Empty when malformed.
std::optional<std::string> textItem(const std::string& entry) {
    const std::size_t start = entry.find_first_not_of(' ');
    if (start == std::string::npos) return std::string();
    if (entry[start] != '"') return entry.substr(start);
    const std::size_t close = entry.find('"', start + 1);
    if (close == std::string::npos) return entry.substr(start + 1);
    if (entry.find_first_not_of(' ', close + 1) != std::string::npos) return std::nullopt;
    return entry.substr(start + 1, close - start - 1);
}

void writeOnOwnLine(Screen& screen, std::string_view message) {
    if (screen.printColumn() != 1) screen.endLine();
    screen.putCharacters(message);
    screen.endLine();
}

void redoFromStart(Screen& screen) { writeOnOwnLine(screen, "?Redo from start"); }

}  // namespace

std::string promptText(Screen& screen, Keyboard& keyboard, std::string_view prompt,
                       unsigned flags) {
    for (;;) {
        const std::vector<std::string> entries =
            splitEntries(typeLine(screen, keyboard, prompt, flags));
        if (entries.size() == 1) {
            if (std::optional<std::string> text = textItem(entries.front())) return *text;
        }
        redoFromStart(screen);
    }
}

namespace {

// One whole number of the type `Integer`, asked again until one is typed.
template <typename Integer>
Integer promptWholeNumber(Screen& screen, Keyboard& keyboard, std::string_view prompt,
                          unsigned flags) {
    constexpr double lowest = std::numeric_limits<Integer>::min();
    constexpr double highest = std::numeric_limits<Integer>::max();
    for (;;) {
        const std::vector<std::string> entries =
            splitEntries(typeLine(screen, keyboard, prompt, flags));
        if (entries.size() == 1 && isWholeNumberText(entries.front())) {
            const double value = roundHalfAway(readNumber(entries.front()));
            if (value >= lowest && value <= highest) return static_cast<Integer>(value);
            writeOnOwnLine(screen, "Overflow");
        }
        redoFromStart(screen);
    }
}

}  // namespace

std::int16_t promptInteger(Screen& screen, Keyboard& keyboard, std::string_view prompt,
                           unsigned flags) {
    return promptWholeNumber<std::int16_t>(screen, keyboard, prompt, flags);
}

std::int32_t promptLongInteger(Screen& screen, Keyboard& keyboard, std::string_view prompt,
                               unsigned flags) {
    return promptWholeNumber<std::int32_t>(screen, keyboard, prompt, flags);
}

}  // namespace zorbelix
