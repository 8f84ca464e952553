#pragma once
// Command-line options. The program itself takes none; these are conveniences of ours.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zorbelix {

struct Options {
    enum class Action { Run, Help, Version, Usage };
    Action action = Action::Run;
    std::optional<std::filesystem::path> captureDirectory;  // --capture DIR
    std::string problem;                                    // what was wrong, when action is Usage
};

Options parseOptions(const std::vector<std::string>& arguments);

extern const char* const usageText;

}  // namespace zorbelix
