#pragma once
// A fresh directory under /tmp for one test, removed with everything in it afterwards.

#include <filesystem>
#include <string>
#include <string_view>

namespace zorbelix::testing {

class TempDirectory {
  public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes `bytes` to a file under the directory (creating folders), exactly as given.
    void write(std::string_view relative, std::string_view bytes) const;
    // The bytes of a file under the directory ("" when missing).
    std::string read(std::string_view relative) const;
    bool exists(std::string_view relative) const;

  private:
    std::filesystem::path path_;
};

}  // namespace zorbelix::testing
