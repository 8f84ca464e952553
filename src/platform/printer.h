#pragma once
// The line printer: every printed byte is appended to "LPT1.TXT" in the working
// directory, exactly what a line printer would receive (CR LF line ends, form feed 12
// between pages). A printer file that cannot be written ends the operation with the
// matching failure (DiskFull, DiskWriteProtect, DeviceIoError). The file may be a device
// or a FIFO. Two refusals are expected and come back as a value (takeRefusal), never
// thrown: a printer file that is a directory, and a printer that takes no bytes for 5
// seconds or a FIFO that nobody reads - the program never hangs on it. The rest of the
// job is then dropped.
//
// With a print command (--printer, ZORBELIX_PRINTER) the printed bytes are held as one
// job until endJob() hands them to that command instead; a job the command does not
// print, or one cut short, is appended to the printer file, so nothing printed is lost.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/file_descriptor.h"
#include "host/print_command.h"
#include "platform/print_items.h"

namespace zorbelix {

enum class PrinterRefusal {
    NotAFile,  // the printer file is a directory
    NoAnswer,  // a device or FIFO that takes nothing
};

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
    // Hands everything printed so far to the file; with a print command, a job not
    // ended yet is appended to the file (the program is ending).
    void flush();

    // The command that prints each job (its words; empty: the printer file only).
    void setPrintCommand(std::vector<std::string> words) { command_ = std::move(words); }
    bool hasPrintCommand() const { return !command_.empty(); }

    // The end of a listing. Without a print command: flush(), printed. With one: the job
    // goes to the command (runPrintCommand, `whileWaiting` polls the keyboard); when the
    // command fails the job is appended to the file and the result says why. Whatever
    // `whileWaiting` throws (a function key, a signal) also leaves the job in the file
    // and is passed on, even when the file cannot take it then. A file that cannot be
    // written throws its ProgramFailure.
    PrintJobResult endJob(const std::function<void()>& whileWaiting);

    const std::filesystem::path& file() const { return file_; }

    // Why the printer took nothing more since the last call (what was printed after it was
    // dropped); none when it took everything. The next print tries the file again.
    //   printItems(printer, ...); printer.endJob(...);
    //   if (printer.takeRefusal() == PrinterRefusal::NotAFile) say("LPT1.TXT IS A DIRECTORY");
    std::optional<PrinterRefusal> takeRefusal() { return std::exchange(refusal_, std::nullopt); }

  private:
    void write(std::string_view bytes);
    void refuse(PrinterRefusal refusal);
    void writeToFile(std::string_view bytes);
    void closeQuietly();
    std::filesystem::path file_;
    std::string name_;  // the file's name, the place of a failure
    std::vector<std::string> command_;
    std::string job_;        // held for the command
    FileDescriptor output_;  // the printer file, open from the first byte handed to it
    std::string pending_;    // printed, not yet handed to the file
    int column_ = 1;
    std::optional<PrinterRefusal> refusal_;
};

}  // namespace zorbelix
