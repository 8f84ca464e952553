#pragma once
// A text file being read line by line (made by Disk::openForInput).
//
//   InputFile in = disk.openForInput("XYZ.STK");
//   while (!in.atEnd()) use(in.readLine());
//
// Lines are read up to CR (an LF after it is skipped; an LF alone also ends a line);
// byte 26 ends the file (platform/text_file.h); a last line without a line end is a
// line. The file is read through a buffer, so a file of any size takes little memory; a
// line longer than 1 MiB keeps its first 1 MiB (the rest up to its line end is skipped).
// The file closes when the object goes away. A failed read is ProgramFailure
// (failureFromErrno).

#include <memory>
#include <string>

#include "host/file_descriptor.h"
#include "host/file_operations.h"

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
    // Takes over `file`, open for reading through `operations`; `name` is the place of
    // its failures; `openFiles` counts it while it is open.
    InputFile(FileOperations& operations, FileDescriptor file, std::string name,
              std::shared_ptr<int> openFiles);
    std::unique_ptr<State> state_;
};

}  // namespace zorbelix
