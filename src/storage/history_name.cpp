/*
 * Builds and checks history file names. make tests the refusals in the enum's order (empty, drive,
 * control bytes, leading point, separators, length) and only then keeps the name, whose shown text
 * the constructor computes once. historyNameOf trims the typed answer, strips a trailing ".STK"
 * with the blanks before it, and keeps the whole answer only when it names a file that exists on a
 * ready drive.
 */
#include "storage/history_name.h"

#include "platform/ascii_case.h"
#include "platform/disk_names.h"

namespace zorbelix {

namespace {

constexpr std::string_view extension = ".STK";

bool isControlCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

std::string_view trimmedBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // "  ab " gives first 2 and last 3, so the result is substr(2, 2), "ab"; an all-blank text is
    // empty.
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// The answer without its ".STK" and the blanks before it; empty when it has none.
std::string_view withoutExtension(std::string_view answer) {
    // The test is <=, so ".STK" alone has no base and stays a name.
    if (answer.size() <= extension.size() ||
        !sameIgnoringCase(answer.substr(answer.size() - extension.size()), extension))
        return {};
    std::string_view base = answer.substr(0, answer.size() - extension.size());
    // "XYZ  .STK" leaves "XYZ  ", cut to "XYZ"; an all-blank base becomes empty, because npos + 1
    // wraps to 0, so the whole answer is used.
    return base.substr(0, base.find_last_not_of(' ') + 1);
}

}  // namespace

std::string refusalReason(NameRefusal refusal) {
    switch (refusal) {
        case NameRefusal::Empty:
            return "no history file name";
        case NameRefusal::NotADrive:
            return "the drive is A, B, C or D";
        case NameRefusal::ControlCharacter:
            return "a name cannot hold control characters";
        case NameRefusal::LeadingPoint:
            return "a name cannot start with a point";
        case NameRefusal::PathSeparator:
            return "a name cannot hold / or \\";
        case NameRefusal::TooLong:
            return "a name of at most " + std::to_string(longestFileName) +
                   " characters with its drive";
    }
    // Reached only by a value outside the enum, which gets the empty text.
    return {};
}

bool isDataDrive(std::string_view drive) {
    return drive.empty() || (drive.size() == 1 && isDriveLetter(drive[0]));
}

Expected<HistoryName, NameRefusal> HistoryName::make(std::string_view drive,
                                                     std::string_view baseName) {
    if (baseName.empty()) return unexpected(NameRefusal::Empty);
    if (!isDataDrive(drive)) return unexpected(NameRefusal::NotADrive);
    for (char c : baseName)
        if (isControlCharacter(c)) return unexpected(NameRefusal::ControlCharacter);
    if (baseName.front() == '.') return unexpected(NameRefusal::LeadingPoint);
    if (baseName.find_first_of("/\\") != std::string_view::npos)
        return unexpected(NameRefusal::PathSeparator);
    HistoryName name{std::string(drive), std::string(baseName)};
    // The length is checked on shown(), which includes the drive and colon: drive "b" with a
    // 19-character base is 21 characters, over 20, and is refused.
    if (name.shown().size() > longestFileName) return unexpected(NameRefusal::TooLong);
    return name;
}

HistoryName::HistoryName(std::string drive, std::string baseName)
    : drive_(std::move(drive)),
      baseName_(std::move(baseName)),
      shown_(drive_.empty() ? baseName_ : drive_ + ":" + baseName_) {}

// "b:XYZ" gives "b:XYZ.STK"; the extension is always upper case, whatever the answer typed.
std::string HistoryName::fileName() const { return shown() + std::string(extension); }

Expected<HistoryName, NameRefusal> historyNameOf(const Disk& disk, std::string_view drive,
                                                 std::string_view answer) {
    answer = trimmedBlanks(answer);
    const std::string_view base = withoutExtension(answer);
    if (base.empty()) return HistoryName::make(drive, answer);
    // The whole answer wins when it names a file (OLD.STK.STK); a drive that is not ready
    // has none, and what follows says so.
    const Expected<HistoryName, NameRefusal> whole = HistoryName::make(drive, answer);
    // A refused whole answer, or a drive with no directory, falls back to the base, which make
    // checks again.
    if (whole && disk.driveDirectory(drive) && disk.exists(whole->fileName())) return whole;
    return HistoryName::make(drive, base);
}

}  // namespace zorbelix
