#include "platform/printer.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <utility>

#include "host/write_all.h"
#include "platform/program_failure.h"

namespace zorbelix {

namespace {

constexpr std::string_view lineEnd = "\r\n";
// Printed bytes gathered before they are handed to the file.
constexpr std::size_t pendingBytes = 16 * 1024;
// How long a printer that takes no bytes is waited for before "Device Timeout".
constexpr std::chrono::milliseconds printerPatience{5000};

// Writes all of `bytes` to the non-blocking `fd`, waiting for a slow printer as below;
// false when the printer took nothing in time, or a signal came (the program is asked to
// end): the printer gives up then.
bool writeToPrinter(int fd, std::string_view bytes, const std::string& name) {
    const int error = writeAll(fd, bytes, printerPatience);
    if (error == ETIMEDOUT || error == EINTR) return false;
    if (error != 0) failWithErrno(error, name);
    return true;
}

}  // namespace

Printer::Printer(std::filesystem::path file)
    : file_(std::move(file)), name_(file_.filename().string()) {}

Printer::~Printer() { closeQuietly(); }

// Hands what is pending to the file and closes it; a failure cannot be reported any
// more (what the printer took stays printed).
void Printer::closeQuietly() {
    if (!output_.isOpen()) return;
    const std::string bytes = std::exchange(pending_, {});
    (void)writeAll(output_.get(), bytes, printerPatience);
    (void)output_.close();
}

Printer::Printer(Printer&& other) noexcept
    : file_(std::move(other.file_)),
      name_(std::move(other.name_)),
      command_(std::move(other.command_)),
      job_(std::move(other.job_)),
      output_(std::move(other.output_)),
      pending_(std::exchange(other.pending_, {})),
      column_(other.column_),
      refusal_(other.refusal_) {}

Printer& Printer::operator=(Printer&& other) noexcept {
    if (this != &other) {
        closeQuietly();
        file_ = std::move(other.file_);
        name_ = std::move(other.name_);
        command_ = std::move(other.command_);
        job_ = std::move(other.job_);
        output_ = std::move(other.output_);
        pending_ = std::exchange(other.pending_, {});
        column_ = other.column_;
        refusal_ = other.refusal_;
    }
    return *this;
}

// Like a line printer set to 80 columns: a character that would go past column 80 is
// preceded by a line end. Control bytes (the form feed) do not move the print head
// across the line; a carriage return brings it back to column 1.
void Printer::putCharacters(std::string_view cp437) {
    std::string bytes;
    bytes.reserve(cp437.size() + 2);
    for (char c : cp437) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && column_ > lineWidth()) {
            bytes.append(lineEnd);
            column_ = 1;
        }
        bytes.push_back(c);
        if (byte == '\r')
            column_ = 1;
        else if (byte >= 0x20)
            ++column_;
    }
    write(bytes);
}

void Printer::endLine() {
    write(lineEnd);
    column_ = 1;
}

void Printer::flush() {
    if (!job_.empty()) {
        const std::string job = std::move(job_);
        job_.clear();
        writeToFile(job);
    }
    if (output_.isOpen() && !pending_.empty()) {
        const std::string bytes = std::exchange(pending_, {});
        if (!writeToPrinter(output_.get(), bytes, name_)) refuse(PrinterRefusal::NoAnswer);
    }
}

// The job goes no further: what is pending is dropped and the file let go, so that the
// next print opens it afresh.
void Printer::refuse(PrinterRefusal refusal) {
    refusal_ = refusal;
    pending_.clear();
    (void)output_.close();
}

PrintJobResult Printer::endJob(const std::function<void()>& whileWaiting) {
    if (command_.empty() || job_.empty()) {
        flush();
        return {true, {}};
    }
    // Taken out first: what happens next, the job ends here and is never sent twice.
    const std::string job = std::move(job_);
    job_.clear();
    PrintJobResult result;
    try {
        result = runPrintCommand(command_, job, whileWaiting);
    } catch (...) {
        // What interrupted the job (a function key, a signal) goes on; the job is kept in
        // the file when it can be. A file that cannot take it now fails or refuses again,
        // and is reported, at the next print or at the end.
        try {
            writeToFile(job);
            flush();
        } catch (const ProgramFailure&) {
        }
        refusal_.reset();
        throw;
    }
    if (!result.printed) {
        writeToFile(job);
        flush();
    }
    return result;
}

void Printer::write(std::string_view bytes) {
    if (!command_.empty()) {
        job_.append(bytes);
        return;
    }
    writeToFile(bytes);
}

// The printer file may be a device or a FIFO (a real printer, a spooler): it is opened
// without waiting (a FIFO nobody reads is refused at once instead of hanging), and a
// write that cannot go on waits at most printerPatience, in a poll that a signal ends.
void Printer::writeToFile(std::string_view bytes) {
    if (refusal_) return;
    if (!output_.isOpen()) {
        // O_CLOEXEC: the printer file is not handed to a companion program started by exec.
        FileDescriptor opened(
            ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666));
        if (!opened.isOpen()) {
            if (errno == ENXIO) return refuse(PrinterRefusal::NoAnswer);  // a FIFO nobody reads
            if (errno == EISDIR) return refuse(PrinterRefusal::NotAFile);
            failWithErrno(errno, name_);
        }
        struct stat info {};
        if (::fstat(opened.get(), &info) == 0 && S_ISDIR(info.st_mode))
            return refuse(PrinterRefusal::NotAFile);
        output_ = std::move(opened);
    }
    pending_.append(bytes);
    if (pending_.size() >= pendingBytes) {
        const std::string full = std::exchange(pending_, {});
        if (!writeToPrinter(output_.get(), full, name_)) refuse(PrinterRefusal::NoAnswer);
    }
}

}  // namespace zorbelix
