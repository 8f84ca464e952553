/*
 * Rebuilds the history file from the lines of STK.TMP, and removes STK.TMP afterwards.
 * rewriteStockFile reads the temporary file whole, writes each of its lines again ended with CR
 * LF, installs the result with replaceFileAtomically, and only then unlinks STK.TMP.
 * TemporaryFileGuard calls removeTemporaryFile on scope exit, which swallows any exception.
 */
#include "storage/file_rewrite.h"

#include "platform/program_failure.h"
#include "storage/line_stream.h"

namespace zorbelix {

void rewriteStockFile(Disk& disk, const CurrentFile& file, FileOperations& operations) {
    const auto temporary = disk.resolve(temporaryFileName);
    const std::optional<std::string> bytes = readFileBytes(temporary, operations);
    if (!bytes) throw ProgramFailure(Failure::FileNotFound, std::string(temporaryFileName));

    std::string content;
    // The extra two bytes cover one added CR LF, such as a last line that had no line end; more
    // growth just reallocates.
    content.reserve(bytes->size() + 2);
    BytesLineSource input(*bytes);
    StringLineSink output(content);
    while (!input.atEnd()) output.writeLine(input.readLine());

    replaceFileAtomically(disk.resolve(file.historyFileName()), content, operations);
    // Consumed: the history file holds it now.
    operations.unlink(temporary);
}

TemporaryFileGuard::TemporaryFileGuard(Disk& disk) : disk_(disk) {}

TemporaryFileGuard::~TemporaryFileGuard() { removeTemporaryFile(disk_); }

void removeTemporaryFile(Disk& disk) {
    try {
        const auto path = disk.resolve(temporaryFileName);
        disk.fileOperations().unlink(path);
    } catch (const std::exception&) {
        // Nothing to remove, or nowhere to remove it from.
    }
}

}  // namespace zorbelix
