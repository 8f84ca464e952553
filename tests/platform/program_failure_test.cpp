/*
 * Checks the failure table: failureMessage turns a failure number into its message, and
 * failureFromErrno maps a system error code from a file operation to a Failure. It also checks
 * ProgramFailure, the exception that carries a Failure, its number, its message as what() and an
 * optional place.
 */
#include "platform/program_failure.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace zorbelix {
namespace {

TEST(FailureMessage, TheTableOfFailures) {
    struct Case {
        int number;
        const char* message;
    };
    // Numbers missing from the table, including 0, 1, 52, 255 and negatives, all give "Unprintable
    // error".
    const Case cases[] = {
        {5, "Illegal function call"}, {6, "Overflow"},
        {7, "Out of memory"},         {11, "Division by zero"},
        {14, "Out of string space"},  {24, "Device Timeout"},
        {25, "Device Fault"},         {27, "Out of Paper"},
        {53, "File not found"},       {55, "File already open"},
        {57, "Device I/O Error"},     {61, "Disk full"},
        {62, "Input past end"},       {64, "Bad file name"},
        {70, "Disk Write Protect"},   {71, "Disk not Ready"},
        {72, "Disk Media Error"},     {0, "Unprintable error"},
        {1, "Unprintable error"},     {52, "Unprintable error"},
        {255, "Unprintable error"},   {-6, "Unprintable error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(failureMessage(c.number), c.message);
    }
}

TEST(FailureFromErrno, FileErrorsMapToDiskFailures) {
    struct Case {
        const char* name;
        int error;
        Failure failure;
    };
    // EISDIR and ENXIO, the case for a socket opened as a file, both give BadFileMode. An error
    // code of 0 gives DeviceIoError.
    const Case cases[] = {
        {"ENOENT", ENOENT, Failure::FileNotFound},
        {"ENOSPC", ENOSPC, Failure::DiskFull},
        {"EDQUOT", EDQUOT, Failure::DiskFull},
        {"EFBIG", EFBIG, Failure::DiskFull},
        {"EROFS", EROFS, Failure::DiskWriteProtect},
        {"EACCES", EACCES, Failure::DiskWriteProtect},
        {"EPERM", EPERM, Failure::DiskWriteProtect},
        {"ENOTDIR", ENOTDIR, Failure::DiskNotReady},
        {"ENAMETOOLONG", ENAMETOOLONG, Failure::BadFileName},
        {"EINVAL", EINVAL, Failure::BadFileName},
        {"EIO", EIO, Failure::DeviceIoError},
        {"EISDIR", EISDIR, Failure::BadFileMode},
        {"ENXIO: a socket opened as a file", ENXIO, Failure::BadFileMode},
        {"zero", 0, Failure::DeviceIoError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureFromErrno(c.error), c.failure);
    }
}

TEST(ProgramFailure, CarriesNumberMessageAndPlace) {
    const ProgramFailure failure(Failure::FileNotFound, "B:XYZ.STK");
    EXPECT_EQ(failure.failure(), Failure::FileNotFound);
    // The number is the one the table pairs with the message, so FileNotFound is 53.
    EXPECT_EQ(failure.number(), 53);
    EXPECT_STREQ(failure.what(), "File not found");
    EXPECT_EQ(failure.place(), "B:XYZ.STK");

    const ProgramFailure overflow(Failure::Overflow);
    EXPECT_STREQ(overflow.what(), "Overflow");
    // When no place is given, the place is empty.
    EXPECT_EQ(overflow.place(), "");
}

}  // namespace
}  // namespace zorbelix
