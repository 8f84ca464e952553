/*
 * Reads a CSV of prices into fixed-width history lines, in one pass or two. headerColumns maps the
 * header to the six read columns and starts the notes that travel with every BadInput. For each
 * row, a Survey settles the decimal mark and the order of slash dates, refusing files that
 * contradict themselves. A RowReader then turns each row into a line under those Decisions.
 * readOnce does both per row and gives up when a row needs a decision not yet made; readPriceCsv
 * then rewinds and readTwice surveys the whole file before reading it.
 */
#include "exchange/price_csv.h"

#include <array>
#include <utility>

#include "exchange/csv_table.h"
#include "exchange/decimal.h"
#include "exchange/history_line.h"
#include "exchange/number_cell.h"
#include "exchange/price_columns.h"
#include "storage/date_order.h"
#include "storage/record_line.h"

namespace zorbelix {

namespace {

// Indexed by index(column), so its order must match the first readColumnCount members of
// PriceColumn; it names a column in messages, as in "high "12,5" is not a number".
constexpr std::array<std::string_view, readColumnCount> cellNames = {"date",  "high",   "low",
                                                                     "close", "volume", "change"};

// Relies on the enum's order: Date to Change give 0 to 5 and are read, while Open and everything
// after give 6 or more and are left out. For example, index(Volume) is 4.
int index(PriceColumn column) { return static_cast<int>(column); }

// Reached only for columns whose index is readColumnCount or more; Other and any later member fall
// to the default.
std::string_view leftOutBecause(PriceColumn column) {
    switch (column) {
        case PriceColumn::Open:
            return "the open has no place in a history line";
        case PriceColumn::AdjustedClose:
            return "the adjusted close has no place in a history line";
        case PriceColumn::ChangePercent:
            return "a change in percent is not the change in price";
        default:
            return "not a name this program knows";
    }
}

// The cell of each column read (-1 when absent), and the column report.
struct Columns {
    // The header position of each read column, found through index(column). headerCells is the
    // number of cells that every row must have, not counting trailing empty ones.
    std::array<int, readColumnCount> cell;
    std::size_t headerCells = 0;
    std::vector<std::string> notes;
};

// Walks the header once, left to right, so the notes come in column order, followed by the notes
// for missing columns. A BadInput thrown here carries the notes gathered so far.
Columns headerColumns(const CsvReader& reader) {
    const std::vector<std::string>& header = reader.header();
    Columns columns;
    columns.cell.fill(-1);
    columns.headerCells = header.size();
    for (std::size_t cell = 0; cell < header.size(); ++cell) {
        // An empty title is skipped without a note, so that column's cells are never looked at.
        if (header[cell].empty()) continue;
        const PriceColumn column = columnNamed(header[cell]);
        const std::string place =
            "column " + std::to_string(cell + 1) + " " + quotedCell(header[cell]) + ": ";
        // Open, AdjustedClose, ChangePercent and Other are noted with the reason they are left
        // out, and are not mapped.
        if (index(column) >= readColumnCount) {
            columns.notes.push_back(place + "left out (" + std::string(leftOutBecause(column)) +
                                    ")");
            continue;
        }
        // A reference into cell, so the assignment below records this column's position.
        int& at = columns.cell[static_cast<std::size_t>(index(column))];
        // Two titles that read as the same column are refused, naming both. "Close" in cell 4 and
        // "Price" in cell 6 are both Close, so they give "two close columns".
        if (at >= 0) {
            throw BadInput(
                {reader.headerLine(),
                 "two " + std::string(cellNames[static_cast<std::size_t>(index(column))]) +
                     " columns: " + quotedCell(header[static_cast<std::size_t>(at)]) + " and " +
                     quotedCell(header[cell])},
                columns.notes);
        }
        at = static_cast<int>(cell);
        columns.notes.push_back(place + std::string(columnMeaning(column)) +
                                (column == PriceColumn::Volume ? ", in shares" : ""));
    }
    if (columns.cell[index(PriceColumn::Date)] < 0) {
        throw BadInput({reader.headerLine(),
                        "no date column in the header (Date, Timestamp, Datum, Fecha...)"},
                       columns.notes);
    }
    if (columns.cell[index(PriceColumn::Close)] < 0) {
        throw BadInput({reader.headerLine(),
                        "no close column in the header (Close, Last, Price, Schlusskurs, "
                        "Cl\xC3\xB4ture, Cierre...)"},
                       columns.notes);
    }
    // Date and close are required and throw above; these four may be missing and are only noted,
    // in this order.
    constexpr std::array<std::pair<PriceColumn, std::string_view>, 4> missing = {{
        {PriceColumn::High, "no high column: highs left unknown"},
        {PriceColumn::Low, "no low column: lows left unknown"},
        {PriceColumn::Volume, "no volume column: volumes left unknown"},
        {PriceColumn::Change,
         "no change column: each change is the close minus the close "
         "before it"},
    }};
    for (const auto& [column, note] : missing)
        if (columns.cell[static_cast<std::size_t>(index(column))] < 0)
            columns.notes.emplace_back(note);
    return columns;
}

std::string_view trimmedBlanks(std::string_view text) {
    // Trims only spaces and tabs. A cell of blanks alone gives an empty view, which isUnknown
    // treats as no value.
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool isUnknown(std::string_view cell) {
    cell = trimmedBlanks(cell);
    if (cell.empty() || cell == "-") return true;
    // None of the unknown words is longer than 4 characters, so a longer cell is a value and is
    // not copied into lower case. The case folding is ASCII only: "NaN" gives "nan" and "N/A"
    // gives "n/a".
    if (cell.size() > 4) return false;
    std::string lower;
    for (char c : cell) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower == "null" || lower == "nan" || lower == "n/a";
}

bool allCellsEmpty(const CsvRecord& record) {
    // A record with a fault is never treated as empty, so it goes on to be refused or skipped with
    // its fault.
    if (!record.fault.empty()) return false;
    for (std::string_view cell : record.cells)
        if (!cell.empty()) return false;
    return true;
}

// The reason a row's cells do not fit the header, or empty.
std::string cellCountFault(const CsvRecord& record, std::size_t expected) {
    // Too few cells is a fault, but extra cells are accepted when all of them are empty (trailing
    // commas). With a 5-cell header, "a,b,c,d,e,," fits, while a row of 4 cells gives "4 cells
    // where the header has 5".
    bool fits = record.cells.size() >= expected;
    for (std::size_t i = expected; fits && i < record.cells.size(); ++i)
        fits = record.cells[i].empty();
    if (fits) return {};
    return std::to_string(record.cells.size()) + " cells where the header has " +
           std::to_string(expected);
}

// The first cell that showed something about the file, and its line.
struct Shown {
    long line = 0;
    std::string cell;

    bool seen() const { return line > 0; }
    void note(long at, std::string_view text) {
        if (seen()) return;
        line = at;
        cell = std::string(text);
    }
    // "line 3 shows ("12,5")"
    std::string where() const {
        return "line " + std::to_string(line) + " shows (" + quotedCell(cell) + ")";
    }
};

// When mark is unset, no number has decided the mark. dates stays MonthFirst unless a day-first
// date or the dates option says otherwise.
struct Decisions {
    std::optional<DecimalMark> mark;
    Shown markShownBy;
    SlashDates dates = SlashDates::MonthFirst;
};

std::string_view markName(DecimalMark mark) {
    return mark == DecimalMark::Point ? "a decimal point" : "a decimal comma";
}

// Used only for the refusal of a slash date whose two numbers are both 12 or less and differ. It
// spells out both readings so the user can choose with --dates.
std::string twoDatesText(std::string_view cell) {
    const std::optional<CalendarDate> monthFirst = readCsvDate(cell, SlashDates::MonthFirst);
    const std::optional<CalendarDate> dayFirst = readCsvDate(cell, SlashDates::DayFirst);
    return isoDateText(*monthFirst) + " (month first) or " + isoDateText(*dayFirst) +
           " (day first)";
}

// What a row is, before it is read.
enum class Look {
    Bad,        // bad whatever is decided
    Good,       // readable with what the rows so far decide
    Undecided,  // it needs a decision no row has made yet
};

// What the cells show about the decimal mark and the order of slash dates.
class Survey {
  public:
    // Keeps references to columns and options, which must outlive the Survey. Its state builds up
    // across every row it looks at: the first point and comma numbers, and the first day-first,
    // month-first and two-way dates.
    Survey(const Columns& columns, const PriceCsvOptions& options)
        : columns_(columns), options_(options) {}

    // Looks at a row. Throws BadInput when it shows the opposite of an earlier row.
    Look look(const CsvRecord& record) {
        // Counts bad rows too. readTwice uses this count only to reserve room for lines.
        ++rowsLooked_;
        // A row with a CSV fault or the wrong number of cells is Bad and decides nothing.
        if (!record.fault.empty() || !cellCountFault(record, columns_.headerCells).empty())
            return Look::Bad;
        // Cleared for each row, so only this row's date can make it Undecided.
        rowTwoWays_ = false;
        if (!lookAtDate(record)) return Look::Bad;
        bool either = false;
        // Covers High to Change, which are indexes 1 to 5. The date is judged by lookAtDate.
        for (int column = index(PriceColumn::High); column < readColumnCount; ++column) {
            const int cell = columns_.cell[static_cast<std::size_t>(column)];
            if (cell < 0) continue;
            const std::string_view text = record.cells[static_cast<std::size_t>(cell)];
            if (isUnknown(text)) continue;
            // K, M or B after the number is allowed only for a volume, matching how RowReader
            // reads the same cell.
            const std::optional<NumberCell> number =
                splitNumberCell(text, column == index(PriceColumn::Volume) ? Multipliers::Allowed
                                                                           : Multipliers::Refused);
            if (!number) return Look::Bad;
            const MarkShown shown = markShown(number->number);
            if (shown == MarkShown::Neither) return Look::Bad;
            either = either || shown == MarkShown::Either;
            if (shown == MarkShown::Point || shown == MarkShown::Comma) {
                const bool point = shown == MarkShown::Point;
                const Shown& other = point ? comma_ : point_;
                if (other.seen()) {
                    throw BadInput(
                        {record.line,
                         std::string(cellNames[static_cast<std::size_t>(column)]) + " " +
                             quotedCell(text) + " has " +
                             std::string(
                                 markName(point ? DecimalMark::Point : DecimalMark::Comma)) +
                             ", but line " + std::to_string(other.line) + " has " +
                             std::string(
                                 markName(point ? DecimalMark::Comma : DecimalMark::Point)) +
                             " (" + quotedCell(other.cell) + "): one file, one decimal mark"},
                        columns_.notes);
                }
                // news_ is set only when a mark is first seen, so readOnce rebuilds its decisions
                // only when they change.
                if (!(point ? point_ : comma_).seen()) news_ = true;
                (point ? point_ : comma_).note(record.line, text);
            }
        }
        // The check comes after the loop, so a decisive number anywhere in this same row counts. A
        // two-way number such as "765.682" is Undecided only while no number so far has shown the
        // mark.
        if (either && !point_.seen() && !comma_.seen()) return Look::Undecided;
        // The same rule holds for a date that reads two ways, unless the dates option has fixed
        // the order.
        if (rowTwoWays_ && !options_.dates && !dayFirst_.seen() && !monthFirst_.seen())
            return Look::Undecided;
        return Look::Good;
    }

    long rowsLooked() const { return rowsLooked_; }

    // Whether the last row looked at decided something; cleared by asking.
    bool takeNews() { return std::exchange(news_, false); }

    // What the rows so far decide (no notes, no refusal).
    Decisions decisionsSoFar() const {
        // Makes the same choices as decide, but writes no notes and never throws. That is why
        // readOnce can call it in the middle of the stream. A month-first date only keeps the
        // default.
        Decisions decisions;
        if (point_.seen() || comma_.seen()) {
            decisions.mark = point_.seen() ? DecimalMark::Point : DecimalMark::Comma;
            decisions.markShownBy = point_.seen() ? point_ : comma_;
        }
        // The option outranks the rows. lookAtDate stops noting orders once the option is set, so
        // no conflict can arise.
        if (options_.dates) {
            decisions.dates = *options_.dates;
        } else if (dayFirst_.seen()) {
            decisions.dates = SlashDates::DayFirst;
        }
        return decisions;
    }

    // The decisions, with their notes. Throws BadInput when the dates cannot be told.
    Decisions decide(std::vector<std::string>& notes) const {
        Decisions decisions;
        if (point_.seen() || comma_.seen()) {
            decisions.mark = point_.seen() ? DecimalMark::Point : DecimalMark::Comma;
            decisions.markShownBy = point_.seen() ? point_ : comma_;
            notes.push_back("numbers: " + std::string(markName(*decisions.mark)) + ", as " +
                            decisions.markShownBy.where());
        }
        if (options_.dates) {
            decisions.dates = *options_.dates;
            // The option is noted only when the file has at least one slash date.
            if (slashDates_) {
                notes.push_back(decisions.dates == SlashDates::DayFirst
                                    ? "dates: day first (--dates dmy)"
                                    : "dates: month first (--dates mdy)");
            }
        } else if (dayFirst_.seen()) {
            decisions.dates = SlashDates::DayFirst;
            notes.push_back("dates: day first, as " + dayFirst_.where());
        } else if (monthFirst_.seen()) {
            notes.push_back("dates: month first, as " + monthFirst_.where());
        } else if (twoWays_.seen()) {
            throw BadInput({twoWays_.line, "date " + quotedCell(twoWays_.cell) + " reads as " +
                                               twoDatesText(twoWays_.cell) +
                                               ", and no date of the file tells which: "
                                               "say --dates mdy or --dates dmy"},
                           notes);
        }
        return decisions;
    }

  private:
    bool lookAtDate(const CsvRecord& record) {
        // The date column is always mapped, because headerColumns throws without it. An unknown
        // date makes the row Bad.
        const std::string_view cell =
            record.cells[static_cast<std::size_t>(columns_.cell[index(PriceColumn::Date)])];
        if (isUnknown(cell)) return false;
        const std::optional<std::pair<int, int>> fields = slashDateFields(cell);
        // A date without slashes decides nothing and only has to read in one of readCsvDate's
        // layouts.
        if (!fields) return readCsvDate(cell).has_value();
        // Counted before the option check, so decide can tell whether the option was ever used.
        ++slashDates_;
        if (options_.dates) return true;
        const auto [first, second] = *fields;
        // For "13/01/2024" the first number is 13 and the second is 1, so the date can only be day
        // first. When both numbers are above 12, neither order is noted, and the row is refused
        // later, when it is read.
        if (first > 12 && second <= 12 && !dayFirst_.seen()) {
            dayFirst_.note(record.line, cell);
            news_ = true;
        }
        if (second > 12 && first <= 12 && !monthFirst_.seen()) {
            monthFirst_.note(record.line, cell);
            news_ = true;
        }
        // Equal numbers, as in "05/05/2024", give the same date either way, so they are not a
        // two-way date.
        if (first <= 12 && second <= 12 && first != second) {
            twoWays_.note(record.line, cell);
            rowTwoWays_ = true;
        }
        // Each order is noted only once, so this throws on the row that shows the second order,
        // naming the earlier line of the other order.
        if (dayFirst_.seen() && monthFirst_.seen()) {
            const bool dayLater = dayFirst_.line > monthFirst_.line;
            const Shown& earlier = dayLater ? monthFirst_ : dayFirst_;
            throw BadInput(
                {record.line, "date " + quotedCell(cell) + " is " + (dayLater ? "day" : "month") +
                                  " first, but line " + std::to_string(earlier.line) + " is " +
                                  (dayLater ? "month" : "day") + " first (" +
                                  quotedCell(earlier.cell) + "): say --dates dmy or --dates mdy"},
                columns_.notes);
        }
        return true;
    }

    const Columns& columns_;
    const PriceCsvOptions& options_;
    Shown point_, comma_, dayFirst_, monthFirst_, twoWays_;
    long slashDates_ = 0;
    long rowsLooked_ = 0;
    bool rowTwoWays_ = false;  // the row looked at has a slash date that reads two ways
    bool news_ = false;
};

// The second pass: one row into one history line, or the reason it cannot be.
class RowReader {
  public:
    // Keeps decisions by reference. readOnce reassigns its Decisions as rows decide things, and
    // later reads see the change.
    RowReader(const Columns& columns, const Decisions& decisions)
        : columns_(columns), decisions_(decisions) {}

    // The checks run in this order: the row's fault, its cell count, its date, and then each
    // value. The duplicate-date check comes last, so a refused row never claims a date.
    Checked<ImportedLine> read(const CsvRecord& record) {
        using Refused = Checked<ImportedLine>;
        if (!record.fault.empty()) return Refused::refused(record.fault);
        if (std::string fault = cellCountFault(record, columns_.headerCells); !fault.empty())
            return Refused::refused(std::move(fault));
        Checked<CalendarDate> date = readDate(record);
        if (!date.ok()) return Refused::refused(date.reason());
        // The line is laid out here as formatRecordLine lays it (this runs for every row).
        std::string line(static_cast<std::size_t>(recordLineWidth), ' ');
        // Writes text at its field's 1-based column and cuts it to fieldWidth. Whatever is not
        // written stays blank.
        const auto place = [&line](int field, std::string_view text) {
            line.replace(
                static_cast<std::size_t>(fieldColumns[static_cast<std::size_t>(field)] - 1),
                std::min(text.size(), static_cast<std::size_t>(fieldWidth)), text.data(),
                std::min(text.size(), static_cast<std::size_t>(fieldWidth)));
        };
        place(0, historyDateText(date.value()));
        // The value fields in the order of the line: volume, high, low, close, change.
        constexpr std::array<PriceColumn, 5> valueFields = {PriceColumn::Volume, PriceColumn::High,
                                                            PriceColumn::Low, PriceColumn::Close,
                                                            PriceColumn::Change};
        const bool changeGiven = columns_.cell[index(PriceColumn::Change)] >= 0;
        // Field 0 is the date. Fields 1 to 5 take valueFields[field - 1], and the first value that
        // is not a number refuses the whole row.
        for (int field = 1; field <= 5; ++field) {
            Checked<std::string> text =
                fieldTextOf(record, valueFields[static_cast<std::size_t>(field - 1)]);
            if (!text.ok()) return Refused::refused(text.reason());
            place(field, text.value());
        }
        const CalendarDate& day = date.value();
        // Only a row that is taken claims its date.
        long& earlier = lineOfDate_[dayIndex(day)];
        if (earlier != 0) {
            return Refused::refused("date " + isoDateText(day) + " is also on line " +
                                    std::to_string(earlier));
        }
        earlier = record.line;
        // Without a Change column, the change field holds unknownValueText and changeFromCloses
        // asks for it to be worked out later.
        return ImportedLine{record.line, std::move(line), !changeGiven};
    }

  private:
    Checked<CalendarDate> readDate(const CsvRecord& record) const {
        using Refused = Checked<CalendarDate>;
        const std::string_view cell =
            record.cells[static_cast<std::size_t>(columns_.cell[index(PriceColumn::Date)])];
        // The checks run in this order: no value, no known layout, not in the calendar, then
        // outside the years.
        if (isUnknown(cell)) return Refused::refused("no date");
        const std::optional<CalendarDate> date = readCsvDate(cell, decisions_.dates);
        if (!date) {
            return Refused::refused("date " + quotedCell(cell) +
                                    " is not YYYY-MM-DD, YYYYMMDD, YYYY/MM/DD, MM/DD/YYYY, "
                                    "DD/MM/YYYY, MM/DD/YY, DD/MM/YY or DD.MM.YYYY");
        }
        // For example, "02/30/2024" read month first has a layout but is no calendar date. For a
        // slash date the reason says which reading was used.
        if (!isCalendarDate(*date)) {
            std::string reason = "date " + quotedCell(cell) + " is not a calendar date";
            if (slashDateFields(cell)) {
                reason += decisions_.dates == SlashDates::DayFirst ? " (read day first)"
                                                                   : " (read month first)";
            }
            return Refused::refused(std::move(reason));
        }
        // This check also keeps dayIndex inside lineOfDate_, which holds only these years.
        if (date->year < earliestHistoryYear || date->year > latestHistoryYear) {
            return Refused::refused("date " + quotedCell(cell) + " is outside the years " +
                                    std::to_string(earliestHistoryYear) + "-" +
                                    std::to_string(latestHistoryYear) +
                                    " that two-digit years can hold");
        }
        return *date;
    }

    // The field text of a column's cell: unknownValueText for no value, else the number as
    // the line holds it (priceFieldText, volumeFieldText).
    Checked<std::string> fieldTextOf(const CsvRecord& record, PriceColumn column) {
        using Refused = Checked<std::string>;
        const int cellIndex = columns_.cell[static_cast<std::size_t>(index(column))];
        // A missing column gives unknownValueText, like an unknown cell. For Change, take reports
        // this through changeFromCloses.
        if (cellIndex < 0) return std::string(unknownValueText);
        const std::string_view cell = record.cells[static_cast<std::size_t>(cellIndex)];
        if (isUnknown(cell)) return std::string(unknownValueText);
        const bool volume = column == PriceColumn::Volume;
        const std::string_view name = cellNames[static_cast<std::size_t>(index(column))];
        const auto named = [&] { return std::string(name) + " " + quotedCell(cell); };
        const std::optional<NumberCell> split =
            splitNumberCell(cell, volume ? Multipliers::Allowed : Multipliers::Refused);
        if (!split) return Refused::refused(named() + " is not a number");
        // The first currency this reader meets becomes the file's currency, and any later
        // different one is refused. A cell without a currency sign passes.
        if (!split->currency.empty()) {
            if (currency_.empty()) {
                currency_ = std::string(split->currency);
                currencyLine_ = record.line;
            } else if (split->currency != currency_) {
                return Refused::refused(named() + " is in " + std::string(split->currency) +
                                        " where line " + std::to_string(currencyLine_) + " is in " +
                                        currency_);
            }
        }
        // Most prices are written plainly and fit: their text needs no arithmetic.
        if (!volume && split->power == 0) {
            // The fast path runs only when the mark is decided or the number has no point or
            // comma. For example, "125" is taken before any decision, but "12.5" with no decision
            // goes to valueOf. When plainFieldText gives nothing, the value goes through the
            // Decimal path below.
            const char mark = !decisions_.mark                         ? '.'
                              : *decisions_.mark == DecimalMark::Comma ? ','
                                                                       : '.';
            const bool markKnown =
                decisions_.mark || split->number.find_first_of(".,") == std::string_view::npos;
            if (markKnown) {
                if (std::optional<std::string> text =
                        plainFieldText(split->number, mark, split->negative, fieldWidth))
                    return std::move(*text);
            }
        }
        Checked<Decimal> value = valueOf(*split, named);
        if (!value.ok()) return Refused::refused(value.reason());
        if (volume) return volumeFieldText(std::move(value.value()));
        return priceFieldText(name, std::move(value.value()));
    }

    // The value of a number cell under the file's decimal mark.
    template <typename Named>
    Checked<Decimal> valueOf(const NumberCell& split, const Named& named) const {
        using Refused = Checked<Decimal>;
        // Under a decided mark, a number that reads with it is returned. Any other number is
        // explained below.
        if (decisions_.mark) {
            if (std::optional<Decimal> value = readNumber(split, *decisions_.mark))
                return std::move(*value);
        }
        const MarkShown shown = markShown(split.number);
        if (shown == MarkShown::Neither) return Refused::refused(named() + " is not a number");
        if (decisions_.mark) {
            return Refused::refused(named() + " is not a number with " +
                                    std::string(markName(*decisions_.mark)) + ", which " +
                                    decisions_.markShownBy.where());
        }
        // This happens when the file as a whole has no number that decides the mark. In readOnce,
        // Survey would have stopped the pass before such a row was read.
        if (shown == MarkShown::Either) {
            return Refused::refused(
                named() + " reads as " + plainText(*readNumber(split, DecimalMark::Point)) +
                " with a decimal point or " + plainText(*readNumber(split, DecimalMark::Comma)) +
                " with a decimal comma, and no number of the file tells which");
        }
        // No mark in it, or one no other number contradicts (a row the first pass did not
        // reach).
        return std::move(*readNumber(
            split, shown == MarkShown::Comma ? DecimalMark::Comma : DecimalMark::Point));
    }

    const Columns& columns_;
    const Decisions& decisions_;
    // The CSV line that has each date of the years a history holds (0: none yet).
    static std::size_t dayIndex(const CalendarDate& date) {
        // Gives each month 31 slots, whatever its length, so every date has its own slot. The
        // first day of earliestHistoryYear is 0, and the first of February is 31.
        return static_cast<std::size_t>(
            ((date.year - earliestHistoryYear) * 12 + date.month - 1) * 31 + date.day - 1);
    }
    // Has (latestHistoryYear − earliestHistoryYear + 1) · 372 entries, and a new one is made for
    // each RowReader. A restart in readTwice therefore starts with no dates claimed.
    std::vector<long> lineOfDate_ = std::vector<long>(
        static_cast<std::size_t>((latestHistoryYear - earliestHistoryYear + 1) * 12 * 31));
    std::string currency_;  // the first currency of the file
    long currencyLine_ = 0;
};

}  // namespace

namespace {

// Takes a row's line into the result, or lists the row as skipped; false when the row
// stops the reading (BadRows::Refuse), `bad` then set.
bool take(Checked<ImportedLine> line, long csvLine, BadRows badRows, PriceCsv& result,
          BadLine& bad) {
    // A refused row sets bad in both modes. With Skip it is counted and listed only while fewer
    // than skippedListed are listed, which keeps memory bounded.
    if (line.ok()) {
        result.lines.push_back(std::move(line.value()));
        return true;
    }
    bad = {csvLine, line.reason()};
    if (badRows == BadRows::Refuse) return false;
    ++result.rowsSkipped;
    if (result.skipped.size() < skippedListed) result.skipped.push_back(bad);
    return true;
}

// Most files decide all they need before a row needs it (a price such as "12.5" on the
// first row decides the decimal point): then each row is looked at and read in one pass.
// Nullopt when a row needs a decision no row before it made.
std::optional<PriceCsv> readOnce(CsvReader& reader, const Columns& columns,
                                 const PriceCsvOptions& options) {
    Survey survey(columns, options);
    // An empty survey decides only what the dates option says.
    Decisions decisions = survey.decisionsSoFar();
    // rows refers to decisions, so the reassignment below changes how the rows after it are read.
    RowReader rows(columns, decisions);
    PriceCsv result;
    CsvRecord record;
    BadLine bad;
    while (reader.next(record)) {
        if (allCellsEmpty(record)) continue;
        // Everything taken so far is dropped, and the caller rewinds and starts over with
        // readTwice.
        if (survey.look(record) == Look::Undecided) return std::nullopt;
        if (survey.takeNews()) decisions = survey.decisionsSoFar();
        ++result.rowsRead;
        // The first bad row under Refuse throws with the column notes plus the decisions so far.
        // decide may throw first, for a two-way date, with those same notes.
        if (!take(rows.read(record), record.line, options.badRows, result, bad)) {
            std::vector<std::string> notes = columns.notes;
            survey.decide(notes);
            throw BadInput(std::move(bad), std::move(notes));
        }
    }
    result.notes = columns.notes;
    survey.decide(result.notes);
    return result;
}

// The whole file looked at first, and what it shows decided; then the rows read. With
// BadRows::Refuse the looking stops at the first row that is bad whatever is decided.
PriceCsv readTwice(CsvReader& reader, const Columns& columns, const PriceCsvOptions& options) {
    // The first pass only surveys. Under Refuse it stops at the first Bad row, because the reading
    // will stop there anyway. Survey's own contradictions still throw.
    CsvRecord record;
    Survey survey(columns, options);
    while (reader.next(record)) {
        if (allCellsEmpty(record)) continue;
        if (survey.look(record) == Look::Bad && options.badRows == BadRows::Refuse) break;
    }
    PriceCsv result;
    result.notes = columns.notes;
    // Decided before any row is read, so every row is read under the same decisions.
    const Decisions decisions = survey.decide(result.notes);

    reader.rewind();
    // rowsLooked includes bad rows, so this may reserve more than is taken.
    result.lines.reserve(static_cast<std::size_t>(survey.rowsLooked()));
    RowReader rows(columns, decisions);
    BadLine bad;
    while (reader.next(record)) {
        if (allCellsEmpty(record)) continue;
        ++result.rowsRead;
        if (!take(rows.read(record), record.line, options.badRows, result, bad))
            throw BadInput(std::move(bad), result.notes);
    }
    return result;
}

}  // namespace

PriceCsv readPriceCsv(std::string_view bytes, const PriceCsvOptions& options) {
    CsvReader reader(bytes);
    return readPriceCsv(reader, options);
}

// headerColumns runs outside the try, so its BadInput leaves unchanged, with its notes.
PriceCsv readPriceCsv(CsvReader& reader, const PriceCsvOptions& options) {
    const Columns columns = headerColumns(reader);
    try {
        if (std::optional<PriceCsv> once = readOnce(reader, columns, options))
            return std::move(*once);
        // readOnce has already used up rows, so the reader goes back to the first row after the
        // header.
        reader.rewind();
        return readTwice(reader, columns, options);
    } catch (const BadInput& bad) {
        // A BadInput without notes comes from the reader's bytes while rows are read. It is thrown
        // again with the column report attached.
        if (!bad.notes().empty()) throw;
        throw BadInput(bad.bad(), columns.notes);  // a fault of the bytes
    }
}

}  // namespace zorbelix
