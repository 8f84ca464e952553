#include "platform/program_runner.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "host/program_exec.h"
#include "platform/ascii_case.h"
#include "platform/program_failure.h"

namespace zorbelix {

namespace fs = std::filesystem;

namespace {

// The executable regular file of the working directory named `name` in any case: the
// exact spelling first, then the others in byte order. Empty when there is none.
fs::path findProgram(const fs::path& directory, std::string_view name) {
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        return {};
    // The exact spelling comes first whatever else is there: found, nothing is listed.
    if (isExecutableFile(directory / name)) return directory / name;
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

ExecProgramRunner::ExecProgramRunner(fs::path workingDirectory, std::function<void()> beforeExec,
                                     fs::path programDirectory, std::vector<std::string> arguments)
    : workingDirectory_(std::move(workingDirectory)),
      beforeExec_(std::move(beforeExec)),
      programDirectory_(std::move(programDirectory)),
      arguments_(std::move(arguments)) {}

fs::path ExecProgramRunner::find(std::string_view name) const {
    fs::path program = findProgram(workingDirectory_, name);
    if (program.empty() && !programDirectory_.empty())
        program = findProgram(programDirectory_, name);
    return program;
}

bool ExecProgramRunner::hasProgram(std::string_view name) const {
    if (const auto known = found_.find(name); known != found_.end()) return known->second;
    return found_.emplace(std::string(name), !find(name).empty()).first->second;
}

// Started as replaceProcess starts a program, with the arguments handed on. When the exec
// itself fails the terminal has already been handed back; the caller restarts this program.
void ExecProgramRunner::runProgram(std::string_view name) {
    const fs::path program = find(name);
    if (program.empty()) throw ProgramFailure(Failure::FileNotFound, std::string(name));
    if (beforeExec_) beforeExec_();
    replaceProcess(program, arguments_);
    throw ProgramFailure(Failure::FileNotFound, std::string(name));
}

fs::path runningProgramDirectory(std::string_view argument0) {
    std::error_code error;
    const fs::path binary = fs::read_symlink("/proc/self/exe", error);
    if (!error && binary.is_absolute()) return binary.parent_path();
    if (argument0.find('/') == std::string_view::npos) return {};
    const fs::path given = fs::absolute(fs::path(argument0), error);
    return error ? fs::path() : given.parent_path();
}

}  // namespace zorbelix
