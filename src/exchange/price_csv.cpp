#include "exchange/price_csv.h"

#include <array>
#include <map>
#include <optional>

#include "exchange/calendar_date.h"
#include "exchange/csv_table.h"
#include "exchange/decimal.h"
#include "exchange/history_line.h"
#include "storage/date_order.h"

namespace zorbelix {

namespace {

enum Column { DateColumn, HighColumn, LowColumn, CloseColumn, VolumeColumn, ChangeColumn };
constexpr int columnCount = 6;
constexpr std::array<std::string_view, columnCount> columnTitles = {"Date",  "High",   "Low",
                                                                    "Close", "Volume", "Change"};

// The column a header cell names, or nullopt for one that is read past.
std::optional<Column> columnNamed(std::string_view title) {
    std::string name;
    for (char c : title) {
        if (c == ' ' || c == '.' || c == '-' || c == '_') continue;
        name += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    if (name == "date") return DateColumn;
    if (name == "high") return HighColumn;
    if (name == "low") return LowColumn;
    if (name == "close" || name == "last" || name == "price" || name == "close/last")
        return CloseColumn;
    if (name == "volume") return VolumeColumn;
    if (name == "change") return ChangeColumn;
    return std::nullopt;
}

// The cell index of each column (-1 when absent).
std::array<int, columnCount> headerColumns(const CsvTable& table) {
    std::array<int, columnCount> index;
    index.fill(-1);
    for (std::size_t cell = 0; cell < table.header.size(); ++cell) {
        const std::optional<Column> column = columnNamed(table.header[cell]);
        if (!column) continue;
        if (index[*column] >= 0) {
            throw BadInput(
                {table.headerLine, "two " + std::string(columnTitles[*column]) + " columns: \"" +
                                       table.header[static_cast<std::size_t>(index[*column])] +
                                       "\" and \"" + table.header[cell] + "\""});
        }
        index[*column] = static_cast<int>(cell);
    }
    if (index[DateColumn] < 0) throw BadInput({table.headerLine, "no Date column in the header"});
    if (index[CloseColumn] < 0)
        throw BadInput({table.headerLine, "no Close, Last or Price column in the header"});
    return index;
}

bool isUnknown(std::string_view cell) {
    const std::size_t first = cell.find_first_not_of(' ');
    if (first == std::string_view::npos) return true;
    cell = cell.substr(first, cell.find_last_not_of(' ') - first + 1);
    std::string lower;
    for (char c : cell) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower == "null" || lower == "nan";
}

class RowReader {
  public:
    RowReader(const CsvTable& table) : table_(table), columns_(headerColumns(table)) {}

    // Throws BadInput (line 0) for a bad row.
    ImportedLine read(const CsvRecord& record) {
        if (!record.fault.empty()) throw BadInput({0, record.fault});
        checkCellCount(record.cells);
        PriceRow row;
        row.date = date(record.cells);
        row.high = number(record.cells, HighColumn);
        row.low = number(record.cells, LowColumn);
        row.close = number(record.cells, CloseColumn);
        row.volume = number(record.cells, VolumeColumn);
        const bool changeGiven = columns_[ChangeColumn] >= 0;
        const std::string changeText =
            changeGiven ? priceFieldText("change", number(record.cells, ChangeColumn))
                        : std::string(unknownValueText);
        const std::string line = historyLine(row, changeText);
        // Only a row that is taken claims its date.
        if (const auto [earlier, fresh] = lineOfDate_.try_emplace(row.date.key(), record.line);
            !fresh) {
            throw BadInput({0, "date " + isoDateText(row.date) + " is also on line " +
                                   std::to_string(earlier->second)});
        }
        return {record.line, line, !changeGiven};
    }

  private:
    void checkCellCount(const std::vector<std::string>& cells) const {
        const std::size_t expected = table_.header.size();
        bool fits = cells.size() >= expected;
        for (std::size_t i = expected; fits && i < cells.size(); ++i) fits = cells[i].empty();
        if (!fits) {
            throw BadInput({0, std::to_string(cells.size()) + " cells where the header has " +
                                   std::to_string(expected)});
        }
    }

    CalendarDate date(const std::vector<std::string>& cells) const {
        const std::string& cell = cells[static_cast<std::size_t>(columns_[DateColumn])];
        if (isUnknown(cell)) throw BadInput({0, "no date"});
        const std::optional<CalendarDate> date = readCsvDate(cell);
        if (!date) {
            throw BadInput({0, "date \"" + cell +
                                   "\" is not YYYY-MM-DD, YYYYMMDD, MM/DD/YYYY, MM/DD/YY or "
                                   "DD.MM.YYYY"});
        }
        if (!isCalendarDate(*date))
            throw BadInput({0, "date \"" + cell + "\" is not a calendar date"});
        if (date->year < earliestHistoryYear || date->year > latestHistoryYear) {
            throw BadInput({0, "date \"" + cell + "\" is outside the years " +
                                   std::to_string(earliestHistoryYear) + "-" +
                                   std::to_string(latestHistoryYear) +
                                   " that two-digit years can hold"});
        }
        return *date;
    }

    std::optional<Decimal> number(const std::vector<std::string>& cells, Column column) const {
        if (columns_[column] < 0) return std::nullopt;
        const std::string& cell = cells[static_cast<std::size_t>(columns_[column])];
        if (isUnknown(cell)) return std::nullopt;
        // A decimal comma only where the comma does not part the cells.
        const char comma = table_.delimiter == ',' ? '.' : ',';
        std::optional<Decimal> value = parseDecimal(cell, comma);
        if (!value) {
            std::string name(columnTitles[column]);
            name[0] = static_cast<char>(name[0] - 'A' + 'a');
            throw BadInput({0, name + " \"" + cell + "\" is not a number"});
        }
        return value;
    }

    const CsvTable& table_;
    std::array<int, columnCount> columns_;
    std::map<long, long> lineOfDate_;  // date key -> the CSV line that has it
};

bool allCellsEmpty(const CsvRecord& record) {
    if (!record.fault.empty()) return false;
    for (const std::string& cell : record.cells)
        if (!cell.empty()) return false;
    return true;
}

}  // namespace

PriceCsv readPriceCsv(std::string_view bytes, BadRows badRows) {
    const CsvTable table = readCsvTable(bytes);
    RowReader reader(table);
    PriceCsv result;
    result.lines.reserve(table.records.size());
    for (const CsvRecord& record : table.records) {
        if (allCellsEmpty(record)) continue;
        ++result.rowsRead;
        try {
            result.lines.push_back(reader.read(record));
        } catch (const BadInput& bad) {
            BadLine placed{record.line, bad.bad().reason};
            if (badRows == BadRows::Refuse) throw BadInput(std::move(placed));
            result.skipped.push_back(std::move(placed));
        }
    }
    return result;
}

}  // namespace zorbelix
