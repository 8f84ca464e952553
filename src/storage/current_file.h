#pragma once
// The history file in use: none from the start of a file selection until its name is
// known, and before the first one. The operations on a history file do nothing while
// there is none.
//
//   CurrentFile file;                  file.shownName() == "        "
//   file.name = *HistoryName::make("b", "XYZ");   file.shownName() == "b:XYZ"

#include <optional>
#include <string>

#include "storage/history_name.h"

namespace zorbelix {

struct CurrentFile {
    std::optional<HistoryName> name;

    // What the banner and the chart titles show: the name, or 8 blanks while none.
    const std::string& shownName() const {
        static const std::string noName(8, ' ');
        return name ? name->shown() : noName;
    }
};

}  // namespace zorbelix
