#include "exchange/import_file.h"

#include <algorithm>
#include <optional>

#include "exchange/history_merge.h"
#include "exchange/price_csv.h"
#include "storage/stock_table.h"

namespace zorbelix {

ImportSummary importCsvFile(const std::filesystem::path& csv, const std::filesystem::path& history,
                            const ImportOptions& options, FileOperations& operations) {
    const std::string csvName = csv.string();
    const std::optional<std::string> csvBytes = readFileBytes(csv, operations);
    if (!csvBytes) throw ImportError(csvName + ": no such file");
    std::optional<std::string> historyBytes;
    if (!options.replace) historyBytes = readFileBytes(history, operations);

    ImportSummary summary;
    try {
        PriceCsv prices = readPriceCsv(*csvBytes, options.badRows);
        MergedHistory merged =
            mergeHistory(historyBytes.value_or(""), std::move(prices.lines), options.badRows);
        replaceFileAtomically(history, merged.content, operations, LinkHandling::FollowTheLink,
                              KeepBackup::Yes);

        std::vector<BadLine> skipped = std::move(prices.skipped);
        skipped.insert(skipped.end(), merged.skipped.begin(), merged.skipped.end());
        std::stable_sort(skipped.begin(), skipped.end(),
                         [](const BadLine& a, const BadLine& b) { return a.line < b.line; });
        for (const BadLine& bad : skipped) summary.skipped.push_back(badLineText(csvName, bad));
        summary.rowsRead = prices.rowsRead;
        summary.linesAdded = merged.linesAdded;
        summary.linesReplaced = merged.linesReplaced;
        summary.linesInFile = merged.linesInFile;
    } catch (const BadInput& bad) {
        throw ImportError(badLineText(csvName, bad.bad()));
    }
    return summary;
}

std::string importSummaryText(const ImportSummary& summary) {
    std::string text = std::to_string(summary.rowsRead) + " rows read, " +
                       std::to_string(summary.linesAdded) + " lines added, " +
                       std::to_string(summary.linesReplaced) + " lines replaced, " +
                       std::to_string(summary.linesInFile) + " lines in the file";
    if (summary.linesInFile > slotCount)
        text += "; the program shows the newest " + std::to_string(slotCount);
    return text;
}

}  // namespace zorbelix
