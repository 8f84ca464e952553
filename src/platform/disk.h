#pragma once
// Files with drive letters, on a real directory.
//
// The working directory is the current drive. Drive letter X ("B:XYZ.STK") is the
// subdirectory named X of the working directory (upper case; a lower-case one is found
// too); a missing subdirectory is a drive that is not ready. Names are looked up without
// regard to case; new files are created with upper-case names, so typed xyz creates
// XYZ.STK. Names that could leave the drive's directory (a '/', a '\', a NUL, "." or "..")
// are refused as BadFileName.
//
// Lines are read up to CR (an LF after it is skipped; an LF alone also ends a line) and
// written with CR LF. Byte 26 ends a file; a last line without a line end is a line.
// Files are read through a buffer, so a file of any size takes little memory; a line
// longer than 1 MiB keeps its first 1 MiB (the rest up to its line end is skipped).
// Open files close when their object goes away, so an operation abandoned by a
// function key leaves nothing open. File names are CP437 like all program text and are
// kept in UTF-8 on the file system.
//
// Failures are ProgramFailure: FileNotFound, DiskNotReady, DiskFull, DiskWriteProtect,
// DeviceIoError, BadFileName (see failureFromErrno).

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/print_items.h"

namespace zorbelix {

class InputFile {
  public:
    InputFile(InputFile&&) noexcept;
    InputFile& operator=(InputFile&&) noexcept;
    ~InputFile();

    // True when no further line can be read (end of the bytes, or a byte 26).
    bool atEnd();
    // The next line without its line end; InputPastEnd when atEnd().
    std::string readLine();
    void close();

  private:
    friend class Disk;
    struct State;
    explicit InputFile(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

class OutputFile : public PrintTarget {
  public:
    OutputFile(OutputFile&&) noexcept;
    OutputFile& operator=(OutputFile&&) noexcept;
    ~OutputFile() override;  // closes without reporting; call close() to see failures

    // The text and CR LF.
    void writeLine(std::string_view cp437);
    // Pushes everything written so far to the disk (flush and fsync); a failure throws.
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
    explicit OutputFile(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

class Disk {
  public:
    explicit Disk(std::filesystem::path workingDirectory);

    const std::filesystem::path& workingDirectory() const { return workingDirectory_; }

    // The path a name stands for: an existing entry whatever its case, else the name in
    // upper case. Throws DiskNotReady (missing drive directory) or BadFileName.
    std::filesystem::path resolve(std::string_view name) const;
    bool exists(std::string_view name) const;  // throws like resolve()

    InputFile openForInput(std::string_view name);    // FileNotFound when missing
    OutputFile openForOutput(std::string_view name);  // creates or empties
    OutputFile openForAppend(std::string_view name);  // creates when missing
    void deleteFile(std::string_view name);           // FileNotFound when missing

    // The regular files matching a pattern ("*.STK", "B:*.STK"; '*' and '?' wildcards,
    // case ignored), as shown by listFiles, in alphabetical order: 8 characters of name
    // padded with blanks, a point and the extension, in upper case ("XYZ     .STK"). The
    // extension is what follows the last point. A name or extension too long for 8.3 is
    // cut with '~' as its last kept character ("LONGNAM~.STK", "DATA    .LO~"); a name
    // without extension shows a blank in place of the point ("README      "), so every
    // shown name is 12 columns wide. Hidden files (a leading point) are not listed.
    // FileNotFound when nothing matches; DiskNotReady for a missing drive directory.
    std::vector<std::string> matchingNames(std::string_view pattern) const;

    // Files opened through this disk and not yet closed.
    int openFileCount() const { return *openFiles_; }

  private:
    // Opens for writing with O_TRUNC or O_APPEND added to the flags.
    OutputFile openOutput(std::string_view name, int flags);

    std::filesystem::path workingDirectory_;
    std::shared_ptr<int> openFiles_ = std::make_shared<int>(0);
};

}  // namespace zorbelix
