#include "exchange/import_file.h"

#include <algorithm>
#include <optional>

#include "exchange/history_merge.h"
#include "exchange/price_csv.h"
#include "storage/stock_table.h"

namespace zorbelix {

ImportPlan planImport(const std::filesystem::path& csv, const std::filesystem::path& history,
                      const ImportOptions& options, FileOperations& operations) {
    const std::string csvName = csv.string();
    const std::optional<std::string> csvBytes = readFileBytes(csv, operations);
    if (!csvBytes) throw ImportError(csvName + ": no such file");
    std::optional<std::string> historyBytes;
    if (!options.replace) historyBytes = readFileBytes(history, operations);

    ImportPlan plan;
    ImportSummary& summary = plan.summary;
    try {
        PriceCsv prices = readPriceCsv(*csvBytes, {options.badRows, options.dates});
        summary.notes = std::move(prices.notes);
        MergedHistory merged =
            mergeHistory(historyBytes.value_or(""), std::move(prices.lines), options.badRows);

        std::vector<BadLine> skipped = std::move(prices.skipped);
        skipped.insert(skipped.end(), merged.skipped.begin(), merged.skipped.end());
        std::stable_sort(skipped.begin(), skipped.end(),
                         [](const BadLine& a, const BadLine& b) { return a.line < b.line; });
        if (skipped.size() > skippedListed) skipped.resize(skippedListed);
        for (const BadLine& bad : skipped) summary.skipped.push_back(badLineText(csvName, bad));
        summary.rowsSkipped = prices.rowsSkipped + static_cast<long>(merged.skipped.size());
        summary.rowsRead = prices.rowsRead;
        summary.linesAdded = merged.linesAdded;
        summary.linesReplaced = merged.linesReplaced;
        summary.linesInFile = merged.linesInFile;
        plan.content = std::move(merged.content);
    } catch (const BadInput& bad) {
        std::vector<std::string> notes = bad.notes();
        if (notes.empty()) notes = summary.notes;
        throw ImportError(badLineText(csvName, bad.bad()), std::move(notes));
    }
    if (summary.linesAdded + summary.linesReplaced == 0) {
        throw ImportError(
            csvName +
                (summary.rowsRead == 0 ? ": no rows after the header"
                                       : ": none of the " + std::to_string(summary.rowsRead) +
                                             " rows could be read") +
                "; nothing written",
            importNotesText(summary));
    }
    return plan;
}

ImportSummary importCsvFile(const std::filesystem::path& csv, const std::filesystem::path& history,
                            const ImportOptions& options, FileOperations& operations) {
    ImportPlan plan = planImport(csv, history, options, operations);
    replaceFileAtomically(history, plan.content, operations, LinkHandling::FollowTheLink,
                          KeepBackup::Yes);
    return std::move(plan.summary);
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

std::vector<std::string> importNotesText(const ImportSummary& summary) {
    std::vector<std::string> lines = summary.notes;
    for (const std::string& skipped : summary.skipped) lines.push_back("skipped " + skipped);
    const long more = summary.rowsSkipped - static_cast<long>(summary.skipped.size());
    if (more > 0) lines.push_back("skipped " + std::to_string(more) + " more rows");
    return lines;
}

}  // namespace zorbelix
