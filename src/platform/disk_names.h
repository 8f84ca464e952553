#pragma once
// File names with drive letters, on a real directory.
//
// The working directory is the current drive. The drives A to D ("B:XYZ.STK", either
// case) are the subdirectories named by their letter (upper case; a lower-case one is
// found too); a missing subdirectory, or another letter, is a drive that is not ready. Names are
// looked up without regard to case; a name with no file yet stands for its upper-case form, so
// typed xyz creates XYZ.STK. Names that could leave the drive's directory (a '/', a '\', a NUL,
// "." or "..") are refused as BadFileName. Names are CP437 like all program text and
// are kept in UTF-8 on the file system.
//
//   resolveDiskName("/work", "b:abc.stk")  // "/work/B/abc.stk" when that file exists,
//                                          // else "/work/B/ABC.STK"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorbelix {

// The machine's drives, the one rule for a drive letter: A, B, C or D, in either case.
inline constexpr std::string_view driveLetters = "ABCD";
bool isDriveLetter(char letter);

// The directory of a drive: the working directory for the current drive (the empty
// text), the letter's subdirectory for a drive letter. None when `drive` is not a drive
// or its directory is missing (a drive that is not ready).
//   driveDirectory("/work", "b") -> "/work/B" when it exists;  driveDirectory("/work", "Z") -> none
std::optional<std::filesystem::path> driveDirectory(const std::filesystem::path& workingDirectory,
                                                    std::string_view drive);

// The path a name stands for: an existing entry whatever its case (the exact name when
// present, else the first such name in byte order), else the name in upper case. Throws
// ProgramFailure: DiskNotReady (missing drive directory) or BadFileName.
std::filesystem::path resolveDiskName(const std::filesystem::path& workingDirectory,
                                      std::string_view name);

// How a file name is shown in a listing: 8 characters of name padded with blanks, a
// point and the extension, in upper case ("XYZ     .STK"). The extension is what follows
// the last point. A name or extension too long for 8.3 is cut with '~' as its last kept
// character ("LONGNAM~.STK", "DATA    .LO~"); a name without extension shows a blank in
// place of the point ("README      "), so every shown name is 12 columns wide.
std::string shownName(std::string_view cp437Name);

// The regular files matching a pattern ("*.STK", "B:*.STK"; '*' and '?' wildcards, case
// ignored) in their shown form, in alphabetical order; none matching is an empty list.
// Hidden files (a leading point) are not listed. Nothing when the drive cannot be listed:
// its directory is missing or cannot be read.
std::optional<std::vector<std::string>> matchingDiskNames(
    const std::filesystem::path& workingDirectory, std::string_view pattern);

}  // namespace zorbelix
