#include "platform/program_runner.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/program_failure.h"

namespace zorbelix {

namespace fs = std::filesystem;

namespace {

bool isExecutableFile(const fs::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// The executable regular file of the working directory named `name` in any case: the
// exact spelling first, then the others in byte order. Empty when there is none.
fs::path findProgram(const fs::path& directory, std::string_view name) {
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        return {};
    std::vector<std::string> candidates;
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        std::string entry = it->path().filename().string();
        if (sameIgnoringCase(entry, name)) candidates.push_back(std::move(entry));
    }
    std::sort(candidates.begin(), candidates.end(),
              [name](const std::string& a, const std::string& b) {
                  if ((a == name) != (b == name)) return a == name;
                  return a < b;
              });
    for (const std::string& candidate : candidates)
        if (isExecutableFile(directory / candidate)) return directory / candidate;
    return {};
}

}  // namespace

ExecProgramRunner::ExecProgramRunner(fs::path workingDirectory, std::function<void()> beforeExec)
    : workingDirectory_(std::move(workingDirectory)), beforeExec_(std::move(beforeExec)) {}

// Started directly (never through a shell), with the path as argv[0], no further
// arguments, this process's environment and current directory. When the exec itself
// fails the terminal has already been handed back; the caller restarts this program.
void ExecProgramRunner::runProgram(std::string_view name) {
    const fs::path program = findProgram(workingDirectory_, name);
    if (program.empty()) throw ProgramFailure(Failure::FileNotFound, std::string(name));
    if (beforeExec_) beforeExec_();
    std::string argument0 = program.string();
    char* const arguments[] = {argument0.data(), nullptr};
    ::execv(argument0.c_str(), arguments);
    throw ProgramFailure(Failure::FileNotFound, std::string(name));
}

}  // namespace zorbelix
