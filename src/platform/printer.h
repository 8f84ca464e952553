#pragma once
// The line printer: every printed byte is appended to "LPT1.TXT" in the working
// directory, exactly what a line printer would receive (CR LF line ends, form feed 12
// between pages). A printer file that cannot be written ends the program with the
// matching failure (DiskFull, DiskWriteProtect, DeviceIoError).

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/print_items.h"

namespace zorbelix {

class Printer : public PrintTarget {
  public:
    explicit Printer(std::filesystem::path file);
    ~Printer() override;
    // The printer owns its open file: it moves, it is never copied (two owners would
    // close the file twice).
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;
    Printer(Printer&& other) noexcept;
    Printer& operator=(Printer&& other) noexcept;

    int lineWidth() const override { return 80; }
    int printColumn() const override { return column_; }
    void putCharacters(std::string_view cp437) override;
    void endLine() override;
    // Hands everything printed so far to the file (end of a listing).
    void flush();

    const std::filesystem::path& file() const { return file_; }

  private:
    void write(std::string_view bytes);
    std::filesystem::path file_;
    std::string name_;  // the file's name, the place of a failure
    std::FILE* stream_ = nullptr;
    int column_ = 1;
};

}  // namespace zorbelix
