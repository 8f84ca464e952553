#pragma once
// A directory of its own for a fuzz target's files, removed when the process ends
// normally - also after -max_total_time or -runs, where libFuzzer calls exit().

#include <unistd.h>

#include <filesystem>
#include <string>

namespace zorbelix::fuzzing {

// The directory, made on first use.
inline const std::filesystem::path& scratchDirectory() {
    struct Scratch {
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("zorbelix-fuzz-" + std::to_string(::getpid()));
        Scratch() { std::filesystem::create_directories(path); }
        ~Scratch() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Scratch scratch;
    return scratch.path;
}

}  // namespace zorbelix::fuzzing
