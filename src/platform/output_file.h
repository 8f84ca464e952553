#pragma once
// A text file being written line by line (made by Disk::openForOutput and
// Disk::openForAppend), and a print target with no line limit.
//
//   OutputFile out = disk.openForAppend("XYZ.STK");
//   out.writeLine(record);
//   out.flushToDisk();  // on the disk (synced) from here on
//   out.close();
//
// Every line ends with CR LF. Bytes are buffered and reach the file when the buffer is
// full, at flushToDisk() and at close(). The file closes when the object goes away
// (without reporting a failure: call close() to see one). Failures are ProgramFailure
// (failureFromErrno): a full disk is DiskFull.

#include <memory>
#include <string>
#include <string_view>

#include "host/file_descriptor.h"
#include "host/file_operations.h"
#include "platform/print_items.h"

namespace zorbelix {

class OutputFile : public PrintTarget {
  public:
    OutputFile(OutputFile&&) noexcept;
    OutputFile& operator=(OutputFile&&) noexcept;
    ~OutputFile() override;  // closes without reporting; call close() to see failures

    // The text and CR LF.
    void writeLine(std::string_view cp437);
    // Pushes everything written so far to the disk (flush and fsync); a failure throws.
    // After a failed write or fsync every later flushToDisk() and close() reports it
    // again: the file on disk is not what was written.
    void flushToDisk();
    // Flushes and closes; a failure (a full disk, say) throws.
    void close();

    // PrintTarget: lines have no width limit.
    int lineWidth() const override { return 0; }
    int printColumn() const override;
    void putCharacters(std::string_view cp437) override;
    void endLine() override;

  private:
    friend class Disk;
    struct State;
    // Takes over `file`, open for writing through `operations`; `name` is the place of
    // its failures; `openFiles` counts it while it is open.
    OutputFile(FileOperations& operations, FileDescriptor file, std::string name,
               std::shared_ptr<int> openFiles);
    std::unique_ptr<State> state_;
};

}  // namespace zorbelix
