/*
 * Gives each object its own temporary directory. The constructor makes a unique one with mkdtemp,
 * write, read and exists work on paths relative to it, and the destructor removes it with
 * everything inside.
 */
#include "support/temp_directory.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace zorbelix::testing {

TempDirectory::TempDirectory() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "zorbelix-test-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so pattern then holds the created path. On failure it
    // throws, so no object is left without its directory.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDirectory::~TempDirectory() {
    // Every step uses an error_code overload, so removal problems are ignored rather than thrown
    // out of the destructor.
    std::error_code ignored;
    // A test may have made folders read-only; give the permissions back before removing.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        // owner_all is added, not set, to each entry, so remove_all can enter and delete every
        // folder.
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    }
    // The iterator visits only entries under path_, so the directory itself gets its permissions
    // back here.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void TempDirectory::write(std::string_view relative, std::string_view bytes) const {
    const auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // trunc drops any earlier content, and binary keeps CR LF and byte 26 exactly as given.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDirectory::read(std::string_view relative) const {
    std::ifstream in(path_ / relative, std::ios::binary);
    // A missing file leaves the stream failed, so the iterators yield an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool TempDirectory::exists(std::string_view relative) const {
    return std::filesystem::exists(path_ / relative);
}

}  // namespace zorbelix::testing
