#include "exchange/history_merge.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "exchange/decimal.h"
#include "exchange/history_line.h"
#include "storage/date_order.h"
#include "storage/line_stream.h"
#include "storage/record_line.h"
#include "storage/stock_table.h"

namespace zorbelix {

namespace {

constexpr int closeField = 4;
constexpr int changeField = 5;

struct Entry {
    double key;
    std::string* text;             // the line, in `imported` or in the old history
    const ImportedLine* imported;  // null for a line of the old history
};

bool isBlank(std::string_view line) {
    return line.find_first_not_of(' ') == std::string_view::npos;
}

// The close field alone, without cutting the line into its six pieces.
std::optional<Decimal> closeOf(std::string_view line) {
    const auto start = static_cast<std::size_t>(fieldColumns[closeField] - 1);
    if (line.size() <= start) return parseDecimal("");
    return parseDecimal(line.substr(start, fieldWidth));
}

// The change field of an imported line (63 characters) set to `change`, in place.
void setChange(std::string& line, std::string_view change) {
    const auto start = static_cast<std::size_t>(fieldColumns[changeField] - 1);
    line.replace(start, fieldWidth, fieldWidth, ' ');
    line.replace(start, change.size(), change);
}

// Fills in the changes worked out from the closes; returns the first entry whose change
// does not fit (or null).
const Entry* fillChanges(std::vector<Entry>& entries) {
    std::optional<Decimal> previous;  // the close of entries[i - 1]
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const bool needed = entries[i].imported && entries[i].imported->changeFromCloses;
        // The close before the next line: read once per line, and only when a change needs it.
        std::optional<Decimal> close;
        if (needed || (i + 1 < entries.size() && entries[i + 1].imported &&
                       entries[i + 1].imported->changeFromCloses))
            close = closeOf(*entries[i].text);
        if (!needed) {
            previous = std::move(close);
            continue;
        }
        if (i > 0 && close && previous) {
            const std::optional<std::string> text =
                fieldText(difference(*close, *previous), fieldWidth);
            if (!text) return &entries[i];
            setChange(*entries[i].text, *text);
        } else {
            setChange(*entries[i].text, unknownValueText);
        }
        previous = std::move(close);
    }
    return nullptr;
}

}  // namespace

MergedHistory mergeHistory(std::string_view historyBytes, std::vector<ImportedLine> imported,
                           BadRows badRows) {
    std::vector<std::string> history;
    BytesLineSource source(historyBytes);
    while (!source.atEnd()) history.emplace_back(source.readLine().substr(0, recordLineWidth));
    if (history.size() == 1 && isBlank(history[0]) && !imported.empty()) history.clear();

    // A date the history holds on more than one line: which of them a row replaces cannot
    // be told.
    std::unordered_map<double, int> linesOfDate;
    for (const std::string& line : history) ++linesOfDate[dateOrderKey(line)];
    MergedHistory merged;
    for (auto line = imported.begin(); line != imported.end();) {
        const auto held = linesOfDate.find(dateOrderKey(line->text));
        if (held == linesOfDate.end() || held->second < 2) {
            ++line;
            continue;
        }
        BadLine badLine{line->csvLine, "the history has " + std::to_string(held->second) +
                                           " lines dated " + line->text.substr(0, 8) +
                                           "; which one this row replaces cannot be told"};
        if (badRows == BadRows::Refuse) throw BadInput(std::move(badLine));
        merged.skipped.push_back(std::move(badLine));
        line = imported.erase(line);
    }
    for (;;) {
        // The imported dates in order, for the old lines to be looked up in.
        std::vector<std::pair<double, const ImportedLine*>> importedDates;
        std::vector<Entry> entries;
        importedDates.reserve(imported.size());
        entries.reserve(history.size() + imported.size());
        for (ImportedLine& line : imported) {
            const double key = dateOrderKey(line.text);
            importedDates.emplace_back(key, &line);
            entries.push_back({key, &line.text, &line});
        }
        std::sort(importedDates.begin(), importedDates.end());
        std::unordered_map<const ImportedLine*, bool> replacing;
        for (std::string& line : history) {
            const double key = dateOrderKey(line);
            const auto same =
                std::lower_bound(importedDates.begin(), importedDates.end(), key,
                                 [](const std::pair<double, const ImportedLine*>& date,
                                    double wanted) { return date.first < wanted; });
            if (same != importedDates.end() && same->first == key) {
                replacing[same->second] = true;
                continue;
            }
            entries.push_back({key, &line, nullptr});
        }
        // Files come oldest first or newest first: neither needs a full sort.
        const auto byDate = [](const Entry& a, const Entry& b) { return a.key < b.key; };
        const bool newestFirst =
            std::adjacent_find(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
                return a.key <= b.key;
            }) == entries.end();
        if (newestFirst) {
            std::reverse(entries.begin(), entries.end());  // no equal dates: stable as it is
        } else if (!std::is_sorted(entries.begin(), entries.end(), byDate)) {
            std::stable_sort(entries.begin(), entries.end(), byDate);
        }

        const Entry* bad = fillChanges(entries);
        if (bad) {
            BadLine badLine{
                bad->imported->csvLine,
                "the change from the close before, " +
                    plainText(difference(*closeOf(*bad->text), *closeOf(*(bad - 1)->text))) +
                    ", does not fit " + std::to_string(fieldWidth) + " characters"};
            if (badRows == BadRows::Refuse) throw BadInput(std::move(badLine));
            merged.skipped.push_back(std::move(badLine));
            imported.erase(imported.begin() + (bad->imported - imported.data()));
            continue;
        }

        merged.linesReplaced = static_cast<long>(replacing.size());
        merged.linesAdded = static_cast<long>(imported.size()) - merged.linesReplaced;
        merged.linesInFile = static_cast<long>(entries.size());
        merged.content.reserve(entries.size() * (recordLineWidth + 2));
        for (const Entry& entry : entries) merged.content.append(*entry.text).append("\r\n");
        std::sort(merged.skipped.begin(), merged.skipped.end(),
                  [](const BadLine& a, const BadLine& b) { return a.line < b.line; });
        return merged;
    }
}

}  // namespace zorbelix
