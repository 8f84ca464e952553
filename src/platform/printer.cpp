#include "platform/printer.h"

#include <cerrno>
#include <utility>

#include "platform/program_failure.h"

namespace zorbelix {

namespace {

constexpr std::string_view lineEnd = "\r\n";

}  // namespace

Printer::Printer(std::filesystem::path file)
    : file_(std::move(file)), name_(file_.filename().string()) {}

Printer::~Printer() {
    if (stream_) std::fclose(stream_);
}

Printer::Printer(Printer&& other) noexcept
    : file_(std::move(other.file_)),
      name_(std::move(other.name_)),
      command_(std::move(other.command_)),
      job_(std::move(other.job_)),
      stream_(std::exchange(other.stream_, nullptr)),
      column_(other.column_) {}

Printer& Printer::operator=(Printer&& other) noexcept {
    if (this != &other) {
        if (stream_) std::fclose(stream_);
        file_ = std::move(other.file_);
        name_ = std::move(other.name_);
        command_ = std::move(other.command_);
        job_ = std::move(other.job_);
        stream_ = std::exchange(other.stream_, nullptr);
        column_ = other.column_;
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
    if (stream_ && std::fflush(stream_) != 0) failWithErrno(errno, name_);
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
        writeToFile(job);
        flush();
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

void Printer::writeToFile(std::string_view bytes) {
    if (!stream_) {
        // "e": the printer file is not handed to a companion program started by exec.
        stream_ = std::fopen(file_.c_str(), "abe");
        if (!stream_) failWithErrno(errno, name_);
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size())
        failWithErrno(errno, name_);
}

}  // namespace zorbelix
