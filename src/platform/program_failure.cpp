/*
 * Gives failure numbers their messages, turns errno values into failures, and builds the exception
 * that carries a failure. failWithErrno passes an errno through failureFromErrno into the
 * ProgramFailure constructor. That constructor takes its what() text from failureMessage on the
 * failure's number, so one thrown object holds the number, the message and the place.
 */
#include "platform/program_failure.h"

#include <cerrno>
#include <utility>

namespace zorbelix {

// The cases repeat the numbers of the Failure enum; any number without a case, 0 included, yields
// "Unprintable error".
std::string_view failureMessage(int number) {
    switch (number) {
        case 5:
            return "Illegal function call";
        case 6:
            return "Overflow";
        case 7:
            return "Out of memory";
        case 11:
            return "Division by zero";
        case 14:
            return "Out of string space";
        case 24:
            return "Device Timeout";
        case 25:
            return "Device Fault";
        case 27:
            return "Out of Paper";
        case 53:
            return "File not found";
        case 54:
            return "Bad file mode";
        case 55:
            return "File already open";
        case 57:
            return "Device I/O Error";
        case 61:
            return "Disk full";
        case 62:
            return "Input past end";
        case 64:
            return "Bad file name";
        case 70:
            return "Disk Write Protect";
        case 71:
            return "Disk not Ready";
        case 72:
            return "Disk Media Error";
        default:
            return "Unprintable error";
    }
}

// Each errno not listed, EIO for instance, ends up as DeviceIoError (57); EDQUOT, for one, gives
// DiskFull (61).
Failure failureFromErrno(int error) {
    switch (error) {
        case ENOENT:
            return Failure::FileNotFound;
        case EISDIR:
        case ENXIO:  // a socket, or a device with nothing behind it, opened as a file
            return Failure::BadFileMode;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return Failure::DiskFull;
        case EROFS:
        case EACCES:
        case EPERM:
            return Failure::DiskWriteProtect;
        case ENOTDIR:
            return Failure::DiskNotReady;
        case ENAMETOOLONG:
        case EINVAL:
            return Failure::BadFileName;
        default:
            return Failure::DeviceIoError;
    }
}

// The message is looked up by the enum's number: Failure::DiskFull is 61, so what() reads "Disk
// full".
ProgramFailure::ProgramFailure(Failure failure, std::string place)
    : std::runtime_error(std::string(failureMessage(static_cast<int>(failure)))),
      failure_(failure),
      place_(std::move(place)) {}

void failWithErrno(int error, std::string_view place) {
    throw ProgramFailure(failureFromErrno(error), std::string(place));
}

}  // namespace zorbelix
