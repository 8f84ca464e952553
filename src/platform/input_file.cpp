#include "platform/input_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "host/read_some.h"
#include "platform/open_descriptor.h"
#include "platform/program_failure.h"
#include "platform/text_file.h"

namespace zorbelix {

namespace {

constexpr std::size_t readChunkBytes = 64 * 1024;
// A line longer than this keeps its first part; the rest up to the line end is skipped,
// so that a file without line ends cannot take all memory.
constexpr std::size_t longestKeptLine = 1024 * 1024;

}  // namespace

struct InputFile::State : OpenDescriptor {
    std::unique_ptr<char[]> buffer = std::make_unique_for_overwrite<char[]>(readChunkBytes);
    std::size_t size = 0;       // bytes in buffer
    std::size_t position = 0;   // next unread byte in buffer
    bool sourceDone = false;    // no more bytes to read from the descriptor
    bool endByteSeen = false;   // a byte 26 was reached
    bool skipLineFeed = false;  // the last line ended with CR: an LF next belongs to it

    using OpenDescriptor::OpenDescriptor;

    // Makes sure at least one unread byte is buffered, unless the bytes are exhausted.
    bool fill() {
        if (position < size) return true;
        size = position = 0;
        while (!sourceDone && file.isOpen()) {
            const ssize_t count = readSome(operations, file.get(), buffer.get(), readChunkBytes);
            if (count < 0) failWithErrno(errno, name);
            if (count == 0) {
                sourceDone = true;
            } else {
                size = static_cast<std::size_t>(count);
                return true;
            }
        }
        return false;
    }

    bool atEnd() {
        if (endByteSeen || !fill()) return true;
        if (skipLineFeed) {
            skipLineFeed = false;
            if (buffer[position] == '\n') {
                ++position;
                if (!fill()) return true;
            }
        }
        if (buffer[position] == endOfFileByte) {
            endByteSeen = true;
            return true;
        }
        return false;
    }

    std::string readLine() {
        if (atEnd()) throw ProgramFailure(Failure::InputPastEnd, name);
        std::string line;
        while (fill()) {
            const char* start = buffer.get() + position;
            const std::size_t available = size - position;
            const std::size_t length = lineLength(start, available);
            if (line.size() < longestKeptLine)
                line.append(start, std::min(length, longestKeptLine - line.size()));
            position += length;
            if (length == available) continue;
            const char stop = buffer[position];
            if (stop == endOfFileByte) {
                endByteSeen = true;
            } else {
                ++position;
                skipLineFeed = stop == '\r';
            }
            break;
        }
        return line;
    }
};

InputFile::InputFile(FileOperations& operations, FileDescriptor file, std::string name,
                     std::shared_ptr<int> openFiles)
    : state_(std::make_unique<State>(operations, std::move(file), std::move(name),
                                     std::move(openFiles))) {}
InputFile::InputFile(InputFile&&) noexcept = default;
InputFile& InputFile::operator=(InputFile&&) noexcept = default;
InputFile::~InputFile() = default;

bool InputFile::atEnd() { return !state_ || !state_->file.isOpen() || state_->atEnd(); }

std::string InputFile::readLine() {
    if (!state_ || !state_->file.isOpen())
        throw ProgramFailure(Failure::InputPastEnd, state_ ? state_->name : std::string());
    return state_->readLine();
}

void InputFile::close() {
    if (state_) state_->release();
}

}  // namespace zorbelix
