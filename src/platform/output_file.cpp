#include "platform/output_file.h"

#include <cerrno>
#include <new>
#include <utility>

#include "host/write_all.h"
#include "platform/open_descriptor.h"
#include "platform/program_failure.h"

namespace zorbelix {

namespace {

constexpr std::size_t writeBufferBytes = 64 * 1024;

}  // namespace

struct OutputFile::State : OpenDescriptor {
    std::string buffer;
    int column = 1;
    int failedWith = 0;  // errno of a failed write or fsync; close() reports it again

    using OpenDescriptor::OpenDescriptor;
    ~State() {
        if (file.isOpen()) {
            if (failedWith == 0) writeOut(std::nothrow);
            release();
        }
    }

    // Writes the buffer to the descriptor; returns 0 or the errno of the failure. A
    // failed buffer is dropped: its bytes cannot be written.
    int writeOut(std::nothrow_t) {
        const int error = writeAll(operations, file.get(), buffer);
        buffer.clear();
        if (error != 0 && failedWith == 0) failedWith = error;
        return error;
    }

    void writeOut() {
        if (int error = writeOut(std::nothrow); error != 0) failWithErrno(error, name);
    }

    void append(std::string_view bytes) {
        if (!file.isOpen()) throw ProgramFailure(Failure::DeviceIoError, name);
        buffer.append(bytes);
        if (buffer.size() >= writeBufferBytes) writeOut();
    }
};

OutputFile::OutputFile(FileOperations& operations, FileDescriptor file, std::string name,
                       std::shared_ptr<int> openFiles)
    : state_(std::make_unique<State>(operations, std::move(file), std::move(name),
                                     std::move(openFiles))) {}
OutputFile::OutputFile(OutputFile&&) noexcept = default;
OutputFile& OutputFile::operator=(OutputFile&&) noexcept = default;
OutputFile::~OutputFile() = default;

void OutputFile::writeLine(std::string_view cp437) {
    putCharacters(cp437);
    endLine();
}

void OutputFile::flushToDisk() {
    if (!state_ || !state_->file.isOpen())
        throw ProgramFailure(Failure::DeviceIoError, state_ ? state_->name : std::string());
    // A write that failed before lost bytes: the file on disk is not what was written.
    if (state_->failedWith != 0) failWithErrno(state_->failedWith, state_->name);
    state_->writeOut();
    // Files that cannot be synced (a pipe, a character device) report EINVAL: nothing to do.
    if (state_->operations.fsync(state_->file.get()) != 0 && errno != EINVAL) {
        state_->failedWith = errno;
        failWithErrno(errno, state_->name);
    }
}

void OutputFile::close() {
    if (!state_ || !state_->file.isOpen()) return;
    int error = state_->failedWith;
    if (error == 0) error = state_->writeOut(std::nothrow);
    const int closeError = state_->release();
    if (error == 0) error = closeError;
    if (error != 0) failWithErrno(error, state_->name);
}

int OutputFile::printColumn() const { return state_ ? state_->column : 1; }

void OutputFile::putCharacters(std::string_view cp437) {
    if (!state_) throw ProgramFailure(Failure::DeviceIoError);
    state_->append(cp437);
    state_->column += static_cast<int>(cp437.size());
}

void OutputFile::endLine() {
    if (!state_) throw ProgramFailure(Failure::DeviceIoError);
    state_->append("\r\n");
    state_->column = 1;
}

}  // namespace zorbelix
