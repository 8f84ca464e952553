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
    std::string text;
    const ImportedLine* imported;  // null for a line of the old history
};

bool isBlank(std::string_view line) {
    return line.find_first_not_of(' ') == std::string_view::npos;
}

std::optional<Decimal> closeOf(std::string_view line) {
    return parseDecimal(recordLinePieces(line)[closeField]);
}

std::string withChange(std::string_view line, std::string_view change) {
    std::string text(line);
    const auto start = static_cast<std::size_t>(fieldColumns[changeField] - 1);
    text.replace(start, fieldWidth, std::string(fieldWidth, ' '));
    text.replace(start, change.size(), change);
    return text;
}

// Fills in the changes worked out from the closes; returns the first entry whose change
// does not fit (or null).
const Entry* fillChanges(std::vector<Entry>& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].imported || !entries[i].imported->changeFromCloses) continue;
        std::string change(unknownValueText);
        if (i > 0) {
            const std::optional<Decimal> close = closeOf(entries[i].text);
            const std::optional<Decimal> previous = closeOf(entries[i - 1].text);
            if (close && previous) {
                const std::optional<std::string> text =
                    fieldText(difference(*close, *previous), fieldWidth);
                if (!text) return &entries[i];
                change = *text;
            }
        }
        entries[i].text = withChange(entries[i].text, change);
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
        std::unordered_map<double, const ImportedLine*> importedDates;
        std::vector<Entry> entries;
        entries.reserve(history.size() + imported.size());
        for (const ImportedLine& line : imported) {
            const double key = dateOrderKey(line.text);
            importedDates.emplace(key, &line);
            entries.push_back({key, line.text, &line});
        }
        std::unordered_map<const ImportedLine*, bool> replacing;
        for (const std::string& line : history) {
            const double key = dateOrderKey(line);
            const auto same = importedDates.find(key);
            if (same != importedDates.end()) {
                replacing[same->second] = true;
                continue;
            }
            entries.push_back({key, line, nullptr});
        }
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.key < b.key; });

        const Entry* bad = fillChanges(entries);
        if (bad) {
            BadLine badLine{
                bad->imported->csvLine,
                "the change from the close before, " +
                    plainText(difference(*closeOf(bad->text), *closeOf((bad - 1)->text))) +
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
        for (const Entry& entry : entries) merged.content.append(entry.text).append("\r\n");
        std::sort(merged.skipped.begin(), merged.skipped.end(),
                  [](const BadLine& a, const BadLine& b) { return a.line < b.line; });
        return merged;
    }
}

}  // namespace zorbelix
