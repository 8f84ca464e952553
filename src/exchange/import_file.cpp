#include "exchange/import_file.h"

#include <algorithm>
#include <optional>

#include "exchange/csv_table.h"
#include "exchange/history_merge.h"
#include "exchange/price_csv.h"
#include "storage/file_in_pieces.h"
#include "storage/file_refusal.h"
#include "storage/history_change.h"
#include "storage/stock_table.h"

namespace zorbelix {

namespace {

constexpr int createAttempts = 3;

using Refused = Unexpected<ImportRefusal>;

Refused refused(std::string message, std::vector<std::string> notes = {}) {
    return unexpected(ImportRefusal{std::move(message), std::move(notes)});
}

// The prices of the CSV file, read a piece at a time as its rows need them: a file refused
// on its line 2 is read no further than its first piece. A file that does not show its
// decimal mark or the order of its slash dates before a row needs them is looked at whole
// first (readPriceCsv) and so read whole. A bad row is thrown (BadInput) from deep in the
// reading of its cells, and refused here.
Expected<PriceCsv, ImportRefusal> readPrices(const std::filesystem::path& csv,
                                             const ImportOptions& options,
                                             FileOperations& operations) {
    const std::string csvName = csv.string();
    Expected<FileInPieces, FileRefusal> file = FileInPieces::open(csv, csvName, operations);
    if (!file) {
        // "p.csv: no such file", "p.csv: not a regular file", "p.csv: too large (limit
        // 64 MiB)", "p.csv: cannot be read".
        const FileRefusal::Reason reason = file.error().reason;
        return refused(csvName + ": " +
                       (reason == FileRefusal::Missing ? std::string("no such file")
                                                       : std::string(reasonText(reason))));
    }
    try {
        CsvReader reader(file->bytes(),
                         [&file](std::string& bytes) { return file->readMore(bytes); });
        return readPriceCsv(reader, {options.badRows, options.dates});
    } catch (const BadInput& bad) {
        return refused(badLineText(csvName, bad.bad()), bad.notes());
    }
}

// The plan from the prices and the history's bytes (none for a missing history or
// --replace). A row the merge finds bad is thrown (BadInput) and refused here.
Expected<ImportPlan, ImportRefusal> planFrom(const std::string& csvName, PriceCsv prices,
                                             const std::string& historyName,
                                             std::string_view historyBytes,
                                             const ImportOptions& options) {
    ImportPlan plan;
    ImportSummary& summary = plan.summary;
    summary.notes = std::move(prices.notes);
    try {
        MergedHistory merged = mergeHistory(historyBytes, std::move(prices.lines), options.badRows);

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
        return refused(badLineText(csvName, bad.bad()), std::move(notes));
    }
    if (summary.linesAdded + summary.linesReplaced == 0) {
        return refused(
            csvName +
                (summary.rowsRead == 0 ? ": no rows after the header"
                                       : ": none of the " + std::to_string(summary.rowsRead) +
                                             " rows could be read") +
                "; nothing written",
            importNotesText(summary));
    }
    // What the readers would refuse afterwards is never written.
    if (static_cast<long long>(plan.content.size()) > largestReadableFileBytes)
        return refused(historyName + ": would be too large (" +
                           std::to_string(plan.content.size()) +
                           " bytes, limit 64 MiB); nothing written",
                       importNotesText(summary));
    return plan;
}

// The import refused for the history file: another copy holds it, or it changed meanwhile.
Refused refusedImport(const FileRefusal& refusal) {
    return refused(refusal.file + ": " + std::string(reasonText(refusal.reason)) +
                   "; nothing written");
}

// The history as it is, for a plan that writes nothing: none when missing.
Expected<std::optional<std::string>, ImportRefusal> readHistory(
    const std::filesystem::path& history, FileOperations& operations) {
    Expected<ReadableFile, FileRefusal> file =
        openReadableFile(history, history.filename().string(), operations);
    if (!file && file.error().reason == FileRefusal::Missing) return std::optional<std::string>();
    if (!file) return refusedImport(file.error());
    return std::optional<std::string>(readOpenFile(file->file.get(), history.native(), operations));
}

}  // namespace

Expected<ImportPlan, ImportRefusal> planImport(const std::filesystem::path& csv,
                                               const std::filesystem::path& history,
                                               const ImportOptions& options,
                                               FileOperations& operations) {
    Expected<PriceCsv, ImportRefusal> prices = readPrices(csv, options, operations);
    if (!prices) return unexpected(prices.error());
    std::optional<std::string> historyBytes;
    if (!options.replace) {
        Expected<std::optional<std::string>, ImportRefusal> read = readHistory(history, operations);
        if (!read) return unexpected(read.error());
        historyBytes = std::move(*read);
    }
    return planFrom(csv.string(), std::move(*prices), history.filename().string(),
                    historyBytes.value_or(""), options);
}

Expected<ImportSummary, ImportRefusal> importCsvFile(const std::filesystem::path& csv,
                                                     const std::filesystem::path& history,
                                                     const ImportOptions& options,
                                                     FileOperations& operations) {
    const std::string historyName = history.filename().string();
    std::filesystem::path directory = history.parent_path();
    if (directory.empty()) directory = ".";
    Disk disk(directory, operations);
    for (int attempt = 0; attempt < createAttempts; ++attempt) {
        // The CSV is read before the history is locked: a bad one never waits for the
        // lock, and the lock is held for the merge and the write only. Read again after
        // another import made the history meanwhile (the prices went into the lost plan).
        Expected<PriceCsv, ImportRefusal> prices = readPrices(csv, options, operations);
        if (!prices) return unexpected(prices.error());
        // Locked and read as the program's own changes are; checked right before the
        // write that it is still what was read.
        Expected<HistoryChange, FileRefusal> change = HistoryChange::open(disk, history);
        if (!change && change.error().reason == FileRefusal::Missing) {
            Expected<ImportPlan, ImportRefusal> plan =
                planFrom(csv.string(), std::move(*prices), historyName, {}, options);
            if (!plan) return unexpected(plan.error());
            // Made only where no file has the name by then (another import's).
            if (createFileAtomically(history, plan->content, operations))
                return std::move(plan->summary);
            continue;
        }
        if (!change) return refusedImport(change.error());
        Expected<ImportPlan, ImportRefusal> plan =
            planFrom(csv.string(), std::move(*prices), historyName,
                     options.replace ? std::string_view() : change->bytes(), options);
        if (!plan) return unexpected(plan.error());
        // Written only when the result differs from the file: NAME.BAK stays the backup
        // of the last real change.
        change->setContent(std::move(plan->content));
        if (Expected<std::string, FileRefusal> written = change->commit({}); !written)
            return refusedImport(written.error());
        return std::move(plan->summary);
    }
    return refused(historyName + ": made and removed again meanwhile; nothing written");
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
