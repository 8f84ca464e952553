#pragma once
// Replacing this process by another program: the host calls behind the companion
// programs (platform/program_runner.h finds the program and says what a failure means).
//
//   if (isExecutableFile(path)) {
//       const int error = replaceProcess(path);  // returns only when the exec failed
//   }

#include <filesystem>
#include <string>
#include <vector>

namespace zorbelix {

// True when `path` names a regular file this process may execute.
bool isExecutableFile(const std::filesystem::path& path);

// Replaces this process by the program `path`, started directly (never through a shell)
// with its path as argv[0] followed by `arguments`, this process's environment and
// current directory. Returns only when the exec fails, with its errno.
int replaceProcess(const std::filesystem::path& path, std::vector<std::string> arguments = {});

}  // namespace zorbelix
