#include "platform/disk.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/cp437.h"
#include "platform/program_failure.h"
#include "platform/screen.h"

namespace zorbelix {

namespace fs = std::filesystem;

namespace {

constexpr char endOfFileByte = 26;
constexpr std::size_t readChunkBytes = 64 * 1024;
constexpr std::size_t writeBufferBytes = 64 * 1024;
// A line longer than this keeps its first part; the rest up to the line end is skipped,
// so that a file without line ends cannot take all memory.
constexpr std::size_t longestKeptLine = 1024 * 1024;
char asciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string asciiUpper(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](char c) { return asciiUpper(c); });
    return result;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return asciiUpper(x) == asciiUpper(y);
           });
}

[[noreturn]] void failWithErrno(int error, std::string_view place) {
    throw ProgramFailure(failureFromErrno(error), std::string(place));
}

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
// else in lower case.
fs::path driveDirectory(const fs::path& workingDirectory, char letter, std::string_view place) {
    const char cases[] = {asciiUpper(letter), static_cast<char>(asciiUpper(letter) - 'A' + 'a')};
    for (char c : cases) {
        fs::path candidate = workingDirectory / std::string(1, c);
        std::error_code error;
        if (fs::is_directory(candidate, error)) return candidate;
    }
    throw ProgramFailure(Failure::DiskNotReady, std::string(place));
}

// Splits off a drive prefix, one letter and a colon ("B:XYZ.STK"): the drive's directory
// (the working directory when there is no prefix) and the rest of the text.
std::pair<fs::path, std::string_view> splitDrive(const fs::path& workingDirectory,
                                                 std::string_view name) {
    if (name.size() < 2 || name[1] != ':') return {workingDirectory, name};
    const char letter = name[0];
    const bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    if (!isLetter) throw ProgramFailure(Failure::BadFileName, std::string(name));
    return {driveDirectory(workingDirectory, letter, name), name.substr(2)};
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

// How a file name is shown in a listing: 8 characters of name padded with blanks, a
// point and 3 characters of extension, in upper case. A part too long is cut with '~'
// as its last kept character ("LONGNAM~.STK"); a name without extension shows a blank
// in place of the point, so that every shown name is 12 columns wide.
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

}  // namespace

// ---------------------------------------------------------------- InputFile

struct InputFile::State {
    int descriptor = -1;
    std::string name;
    std::shared_ptr<int> openFiles;
    std::unique_ptr<char[]> buffer = std::make_unique_for_overwrite<char[]>(readChunkBytes);
    std::size_t size = 0;       // bytes in buffer
    std::size_t position = 0;   // next unread byte in buffer
    bool sourceDone = false;    // no more bytes to read from the descriptor
    bool endByteSeen = false;   // a byte 26 was reached
    bool skipLineFeed = false;  // the last line ended with CR: an LF next belongs to it

    ~State() { release(); }

    void release() {
        if (descriptor >= 0) {
            ::close(descriptor);
            descriptor = -1;
            --*openFiles;
        }
    }

    // Makes sure at least one unread byte is buffered, unless the bytes are exhausted.
    bool fill() {
        if (position < size) return true;
        size = position = 0;
        while (!sourceDone && descriptor >= 0) {
            const ssize_t count = ::read(descriptor, buffer.get(), readChunkBytes);
            if (count < 0) {
                if (errno == EINTR) continue;
                failWithErrno(errno, name);
            }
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

    // The length of the text before the first CR, LF or byte 26 of `text` (its whole
    // length when there is none). Searched window by window, so that a file whose lines
    // end in LF alone is not searched to its end for a CR on every line.
    static std::size_t lineLength(const char* text, std::size_t length) {
        constexpr std::size_t window = 256;
        for (std::size_t offset = 0; offset < length; offset += window) {
            std::size_t end = std::min(length, offset + window);
            for (const char stop : {'\r', '\n', endOfFileByte})
                if (const void* found = std::memchr(text + offset, stop, end - offset))
                    end = static_cast<std::size_t>(static_cast<const char*>(found) - text);
            if (end < std::min(length, offset + window)) return end;
        }
        return length;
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

InputFile::InputFile(std::unique_ptr<State> state) : state_(std::move(state)) {}
InputFile::InputFile(InputFile&&) noexcept = default;
InputFile& InputFile::operator=(InputFile&&) noexcept = default;
InputFile::~InputFile() = default;

bool InputFile::atEnd() { return !state_ || state_->descriptor < 0 || state_->atEnd(); }

std::string InputFile::readLine() {
    if (!state_ || state_->descriptor < 0)
        throw ProgramFailure(Failure::InputPastEnd, state_ ? state_->name : std::string());
    return state_->readLine();
}

void InputFile::close() {
    if (state_) state_->release();
}

// ---------------------------------------------------------------- OutputFile

struct OutputFile::State {
    int descriptor = -1;
    std::string name;
    std::shared_ptr<int> openFiles;
    std::string buffer;
    int column = 1;
    int failedWith = 0;  // errno of a failed write; close() reports it again

    ~State() {
        if (descriptor >= 0) {
            if (failedWith == 0) writeOut(std::nothrow);
            release();
        }
    }

    int release() {
        int error = 0;
        if (descriptor >= 0) {
            if (::close(descriptor) != 0) error = errno;
            descriptor = -1;
            --*openFiles;
        }
        return error;
    }

    // Writes the buffer to the descriptor; returns 0 or the errno of the failure. A
    // failed buffer is dropped: its bytes cannot be written.
    int writeOut(std::nothrow_t) {
        std::size_t done = 0;
        int error = 0;
        while (done < buffer.size()) {
            const ssize_t count = ::write(descriptor, buffer.data() + done, buffer.size() - done);
            if (count < 0) {
                if (errno == EINTR) continue;
                error = errno;
                break;
            }
            done += static_cast<std::size_t>(count);
        }
        buffer.clear();
        if (error != 0 && failedWith == 0) failedWith = error;
        return error;
    }

    void writeOut() {
        if (int error = writeOut(std::nothrow); error != 0) failWithErrno(error, name);
    }

    void append(std::string_view bytes) {
        if (descriptor < 0) throw ProgramFailure(Failure::DeviceIoError, name);
        buffer.append(bytes);
        if (buffer.size() >= writeBufferBytes) writeOut();
    }
};

OutputFile::OutputFile(std::unique_ptr<State> state) : state_(std::move(state)) {}
OutputFile::OutputFile(OutputFile&&) noexcept = default;
OutputFile& OutputFile::operator=(OutputFile&&) noexcept = default;
OutputFile::~OutputFile() = default;

void OutputFile::writeLine(std::string_view cp437) {
    putCharacters(cp437);
    endLine();
}

void OutputFile::flushToDisk() {
    if (!state_ || state_->descriptor < 0)
        throw ProgramFailure(Failure::DeviceIoError, state_ ? state_->name : std::string());
    // A write that failed before lost bytes: the file on disk is not what was written.
    if (state_->failedWith != 0) failWithErrno(state_->failedWith, state_->name);
    state_->writeOut();
    // Files that cannot be synced (a pipe, a character device) report EINVAL: nothing to do.
    if (::fsync(state_->descriptor) != 0 && errno != EINVAL) {
        state_->failedWith = errno;
        failWithErrno(errno, state_->name);
    }
}

void OutputFile::close() {
    if (!state_ || state_->descriptor < 0) return;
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

// ---------------------------------------------------------------- Disk

Disk::Disk(fs::path workingDirectory) : workingDirectory_(std::move(workingDirectory)) {}

fs::path Disk::resolve(std::string_view name) const {
    SplitName split = splitName(workingDirectory_, name);
    std::string existing = findIgnoringCase(split.directory, split.fileName);
    return split.directory / (existing.empty() ? asciiUpper(split.fileName) : existing);
}

bool Disk::exists(std::string_view name) const {
    std::error_code error;
    return fs::exists(resolve(name), error);
}

InputFile Disk::openForInput(std::string_view name) {
    const fs::path path = resolve(name);
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) failWithErrno(errno, name);
    struct stat status {};
    if (::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
        ::close(descriptor);
        failWithErrno(EISDIR, name);
    }
    auto state = std::make_unique<InputFile::State>();
    state->descriptor = descriptor;
    state->name = std::string(name);
    state->openFiles = openFiles_;
    ++*openFiles_;
    return InputFile(std::move(state));
}

namespace {

int openForWriting(const fs::path& path, int flags, std::string_view name) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0666);
    if (descriptor < 0) failWithErrno(errno, name);
    return descriptor;
}

}  // namespace

OutputFile Disk::openOutput(std::string_view name, int flags) {
    const int descriptor = openForWriting(resolve(name), flags, name);
    auto state = std::make_unique<OutputFile::State>();
    state->descriptor = descriptor;
    state->name = std::string(name);
    state->openFiles = openFiles_;
    ++*openFiles_;
    return OutputFile(std::move(state));
}

OutputFile Disk::openForOutput(std::string_view name) { return openOutput(name, O_TRUNC); }

OutputFile Disk::openForAppend(std::string_view name) { return openOutput(name, O_APPEND); }

void Disk::deleteFile(std::string_view name) {
    const fs::path path = resolve(name);
    if (::unlink(path.c_str()) != 0) failWithErrno(errno, name);
}

std::vector<std::string> Disk::matchingNames(std::string_view pattern) const {
    const auto [directory, filePattern] = splitDrive(workingDirectory_, pattern);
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
    if (error) failWithErrno(error.value(), pattern);
    if (names.empty()) throw ProgramFailure(Failure::FileNotFound, std::string(pattern));
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace zorbelix
