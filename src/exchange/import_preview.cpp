/*
 * Turns an ImportPlan into what a dry run shows. importPreview reads the planned history content
 * line by line and keeps the first edgeLines lines, a ring of the newest edgeLines lines after
 * those, and a count of the lines left between them. previewText then sets that value out as
 * terminal lines, below the summary and the notes.
 */
#include "exchange/import_preview.h"

#include "storage/line_stream.h"

namespace zorbelix {

ImportPreview importPreview(const ImportPlan& plan, std::size_t edgeLines) {
    ImportPreview preview;
    preview.summary = importSummaryText(plan.summary);
    preview.notes = importNotesText(plan.summary);
    std::vector<std::string> last;  // the newest edgeLines lines past the first ones, a ring
    std::size_t next = 0;
    BytesLineSource source(plan.content);
    long count = 0;
    while (!source.atEnd()) {
        std::string line(source.readLine());
        ++count;
        if (preview.firstLines.size() < edgeLines) {
            preview.firstLines.push_back(std::move(line));
        } else if (edgeLines > 0) {
            if (last.size() < edgeLines) {
                last.push_back(std::move(line));
            } else {
                last[next] = std::move(line);
                next = (next + 1) % edgeLines;
            }
        }
    }
    // Starting at next yields the lines oldest first. While the ring is not yet full, next stays
    // 0, so the lines come out in the order read.
    for (std::size_t i = 0; i < last.size(); ++i)
        preview.lastLines.push_back(std::move(last[(next + i) % last.size()]));
    preview.linesBetween = count - static_cast<long>(preview.firstLines.size()) -
                           static_cast<long>(preview.lastLines.size());
    return preview;
}

std::vector<std::string> previewText(const ImportPreview& preview) {
    std::vector<std::string> text = {"dry run: nothing written", preview.summary};
    text.insert(text.end(), preview.notes.begin(), preview.notes.end());
    text.emplace_back("the history file as it would be written:");
    text.insert(text.end(), preview.firstLines.begin(), preview.firstLines.end());
    if (preview.linesBetween > 0) {
        text.push_back("... " + std::to_string(preview.linesBetween) +
                       (preview.linesBetween == 1 ? " more line ..." : " more lines ..."));
    }
    text.insert(text.end(), preview.lastLines.begin(), preview.lastLines.end());
    return text;
}

}  // namespace zorbelix
