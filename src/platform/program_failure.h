#pragma once
// Failures that end the program, with the numbers and messages users of the classic
// machine know. Operations that expect a failure catch ProgramFailure and look at its
// number; any other failure unwinds to main(), which restores the terminal, closes the
// files and prints message() on a line of its own with a non-zero exit status.

#include <stdexcept>
#include <string>
#include <string_view>

namespace zorbelix {

enum class Failure : int {
    IllegalFunctionCall = 5,
    Overflow = 6,
    OutOfMemory = 7,
    DivisionByZero = 11,
    OutOfStringSpace = 14,
    DeviceTimeout = 24,
    DeviceFault = 25,
    OutOfPaper = 27,
    FileNotFound = 53,
    BadFileMode = 54,  // not a regular file (a directory, FIFO, device) or too large
    FileAlreadyOpen = 55,
    DeviceIoError = 57,
    DiskFull = 61,
    InputPastEnd = 62,
    BadFileName = 64,
    DiskWriteProtect = 70,
    DiskNotReady = 71,
    DiskMediaError = 72,
};

// "Illegal function call" for 5, ..., "Unprintable error" for a number not in the table.
std::string_view failureMessage(int number);

// Maps an errno value from a file operation to the failure the program reports:
// ENOENT -> FileNotFound, EISDIR/ENXIO -> BadFileMode, ENOSPC/EDQUOT/EFBIG -> DiskFull,
// EROFS/EACCES/EPERM -> DiskWriteProtect, ENOTDIR -> DiskNotReady, ENAMETOOLONG/EINVAL ->
// BadFileName, anything else -> DeviceIoError.
Failure failureFromErrno(int error);

class ProgramFailure;

// Throws ProgramFailure(failureFromErrno(error), place): the one way a failed system call
// becomes a failure. `place` names the file (or pattern) that failed.
//   if (::unlink(path) != 0) failWithErrno(errno, "XYZ.STK");   // ENOENT -> 53
[[noreturn]] void failWithErrno(int error, std::string_view place);

class ProgramFailure : public std::runtime_error {
  public:
    // `place` names what failed (usually a file name); it may be empty.
    explicit ProgramFailure(Failure failure, std::string place = {});

    Failure failure() const { return failure_; }
    int number() const { return static_cast<int>(failure_); }
    const std::string& place() const { return place_; }

  private:
    Failure failure_;
    std::string place_;
};

}  // namespace zorbelix
