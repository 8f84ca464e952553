/*
 * Checks a path for an executable regular file and replaces the process by it with execv, which
 * never searches PATH.
 */
#include "host/program_exec.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace zorbelix {

bool isExecutableFile(const std::filesystem::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

int replaceProcess(const std::filesystem::path& path, std::vector<std::string> arguments) {
    std::string argument0 = path.string();
    std::vector<char*> argv{argument0.data()};
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    ::execv(argument0.c_str(), argv.data());
    // Reached only when execv failed; errno still holds its reason.
    return errno;
}

}  // namespace zorbelix
