#pragma once
// Where a command's -o FILE goes (export's CSV, chart's PNG), without harm to what the
// name stands for:
//   - a regular file (or a link to one) is replaced atomically (storage/atomic_replace.h):
//     a failed write leaves what was there; a missing file is made;
//   - a character device or a FIFO (a printer, a pipe, /proc/self/fd/1) is written in
//     place, opened without creating and without waiting, each write waiting at most
//     outputPatience (then "Device Timeout");
//   - anything else (a directory, a socket, a block device, a link to nothing) is refused
//     "not a regular file"; nothing is ever renamed over it or removed;
//   - the history file the command reads and its backup are refused, whether named
//     (a ".STK" or ".BAK" name on a drive: the working directory or a drive's
//     subdirectory) or reached through another name (same device and inode).
//
//   writeCommandOutput("prices.csv", csv, disk, disk.resolve("XYZ.STK"));

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "platform/disk.h"

namespace zorbelix {

inline constexpr std::chrono::milliseconds outputPatience{5000};

// An output a command will not write (exit status 1): "FILE: not a regular file".
class OutputRefused : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Writes `bytes` to `target` as above. OutputRefused for what is refused; file-system
// failures are ProgramFailure.
void writeCommandOutput(const std::filesystem::path& target, std::string_view bytes,
                        const Disk& disk, const std::filesystem::path& history);

}  // namespace zorbelix
