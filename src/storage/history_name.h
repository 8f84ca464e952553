#pragma once
// A history file's identity: the drive it is on and its base name, under the one name
// rule that the file-name question and the commands share. A name is made only through
// the rule, so every HistoryName names a file the listing shows and the program can open
// again.
//
//   historyNameOf(disk, "b", " xyz.stk ")  -> b:xyz, the file "b:xyz.STK" (B/XYZ.STK)
//   historyNameOf(disk, "", ".hidden")     -> refused: NameRefusal::LeadingPoint
//   HistoryName::make("", "XYZ")->shown()  -> "XYZ"

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/disk.h"
#include "platform/expected.h"

namespace zorbelix {

// The longest shown name (drive and colon included) that the chart titles can still
// centre on the 80-column screen.
inline constexpr std::size_t longestFileName = 20;

// Why a name is refused, in the order the rule checks.
enum class NameRefusal {
    Empty,             // nothing but blanks
    NotADrive,         // the drive is neither the current drive nor one of A-D
    ControlCharacter,  // a byte below 32, or 127
    LeadingPoint,      // hidden from the listing; ".", ".." too
    PathSeparator,     // '/' or '\', which would leave the drive
    TooLong,           // longer than longestFileName with its drive
};

// The reason in words, for a one-line message: "a name cannot start with a point".
std::string refusalReason(NameRefusal refusal);

// The one drive rule: the empty text (the current drive) or one drive letter (A-D in
// either case, platform/disk_names.h).
bool isDataDrive(std::string_view drive);

class HistoryName {
  public:
    // `baseName` on `drive` as they stand (CP437, nothing trimmed), or why not.
    static Expected<HistoryName, NameRefusal> make(std::string_view drive,
                                                   std::string_view baseName);

    // As typed: "b", or empty for the current drive.
    const std::string& drive() const { return drive_; }
    // Without ".STK": "XYZ".
    const std::string& baseName() const { return baseName_; }
    // How the banner, the titles and the messages name it: "b:XYZ", or "XYZ".
    const std::string& shown() const { return shown_; }
    // The file on the disk: "b:XYZ.STK".
    std::string fileName() const;

    bool operator==(const HistoryName&) const = default;

  private:
    HistoryName(std::string drive, std::string baseName);
    std::string drive_;
    std::string baseName_;
    std::string shown_;
};

// A typed answer read as a history name on `drive`: blanks at both ends are left out,
// and an answer ending in ".STK" (any case; blanks before the point, as the listing pads
// names) names that file, "xyz.stk" being xyz - unless the whole answer names an existing
// file (OLD.STK for OLD.STK.STK), and ".STK" alone stays a name. Then the rule of make.
Expected<HistoryName, NameRefusal> historyNameOf(const Disk& disk, std::string_view drive,
                                                 std::string_view answer);

}  // namespace zorbelix
