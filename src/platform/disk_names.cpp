#include "platform/disk_names.h"

#include <fnmatch.h>

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/ascii_case.h"
#include "platform/cp437.h"
#include "platform/program_failure.h"

namespace zorbelix {

namespace fs = std::filesystem;

namespace {

// A name split into its drive directory and the file name inside it (both UTF-8, as
// the file system holds them).
struct SplitName {
    fs::path directory;
    std::string fileName;
};

// The entry of `directory` whose name equals `name` without regard to case: the exact
// name when present, else the first such name in byte order. Empty when none.
std::string findIgnoringCase(const fs::path& directory, std::string_view name) {
    std::error_code error;
    if (fs::exists(symlink_status(directory / std::string(name), error))) return std::string(name);
    std::string found;
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        std::string candidate = it->path().filename().string();
        if (sameIgnoringCase(candidate, name) && (found.empty() || candidate < found))
            found = std::move(candidate);
    }
    return found;
}

// The directory of a drive letter: the subdirectory named by the letter in upper case,
// else in lower case; none for a letter that is not a drive.
std::optional<fs::path> letterDirectory(const fs::path& workingDirectory, char letter) {
    if (!isDriveLetter(letter)) return std::nullopt;
    const char cases[] = {asciiUpper(letter), static_cast<char>(asciiUpper(letter) - 'A' + 'a')};
    for (char c : cases) {
        fs::path candidate = workingDirectory / std::string(1, c);
        std::error_code error;
        if (fs::is_directory(candidate, error)) return candidate;
    }
    return std::nullopt;
}

// Splits off a drive prefix, one letter and a colon ("B:XYZ.STK"): the drive's directory
// (the working directory when there is no prefix) and the rest of the text; nothing when
// the drive has no directory. A prefix that is no letter is BadFileName.
std::optional<std::pair<fs::path, std::string_view>> findDrive(const fs::path& workingDirectory,
                                                               std::string_view name) {
    if (name.size() < 2 || name[1] != ':') return std::pair{workingDirectory, name};
    const char letter = asciiUpper(name[0]);
    if (letter < 'A' || letter > 'Z') throw ProgramFailure(Failure::BadFileName, std::string(name));
    std::optional<fs::path> directory = letterDirectory(workingDirectory, letter);
    if (!directory) return std::nullopt;
    return std::pair{std::move(*directory), name.substr(2)};
}

// findDrive, for a name that must be on a drive: DiskNotReady when it is not there.
std::pair<fs::path, std::string_view> splitDrive(const fs::path& workingDirectory,
                                                 std::string_view name) {
    auto drive = findDrive(workingDirectory, name);
    if (!drive) throw ProgramFailure(Failure::DiskNotReady, std::string(name));
    return std::move(*drive);
}

// Splits "B:XYZ.STK" into the drive directory and "XYZ.STK". Names that could leave the
// drive's directory are BadFileName.
SplitName splitName(const fs::path& workingDirectory, std::string_view name) {
    auto [directory, rest] = splitDrive(workingDirectory, name);
    if (rest.empty() || rest == "." || rest == ".." ||
        rest.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        throw ProgramFailure(Failure::BadFileName, std::string(name));
    return {std::move(directory), cp437ToUtf8(rest)};
}

}  // namespace

bool isDriveLetter(char letter) {
    return letter != 0 && driveLetters.find(asciiUpper(letter)) != std::string_view::npos;
}

std::optional<fs::path> driveDirectory(const fs::path& workingDirectory, std::string_view drive) {
    if (drive.empty()) return workingDirectory;
    if (drive.size() != 1) return std::nullopt;
    return letterDirectory(workingDirectory, drive[0]);
}

fs::path resolveDiskName(const fs::path& workingDirectory, std::string_view name) {
    SplitName split = splitName(workingDirectory, name);
    std::string existing = findIgnoringCase(split.directory, split.fileName);
    return split.directory / (existing.empty() ? asciiUpper(split.fileName) : existing);
}

std::string shownName(std::string_view cp437Name) {
    const std::size_t point = cp437Name.rfind('.');
    std::string base = asciiUpper(cp437Name.substr(0, point));
    std::string extension =
        point == std::string_view::npos ? std::string() : asciiUpper(cp437Name.substr(point + 1));
    if (base.size() > 8) base = base.substr(0, 7) + '~';
    if (extension.size() > 3) extension = extension.substr(0, 2) + '~';
    base.resize(8, ' ');
    std::string shown = base + (extension.empty() ? ' ' : '.') + extension;
    shown.resize(12, ' ');  // 8 + 1 + 3: every shown name is 12 columns
    return shown;
}

std::optional<std::vector<std::string>> matchingDiskNames(const fs::path& workingDirectory,
                                                          std::string_view pattern) {
    const auto drive = findDrive(workingDirectory, pattern);
    if (!drive) return std::nullopt;
    const auto& [directory, filePattern] = *drive;
    const std::string utf8Pattern = cp437ToUtf8(filePattern);
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        const std::string entry = it->path().filename().string();
        // Hidden entries (a leading point) have no 8.3 form and are never listed.
        if (entry.empty() || entry[0] == '.') continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        if (::fnmatch(utf8Pattern.c_str(), entry.c_str(), FNM_CASEFOLD | FNM_NOESCAPE) == 0)
            names.push_back(shownName(toCp437(entry)));
    }
    if (error) return std::nullopt;
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace zorbelix
