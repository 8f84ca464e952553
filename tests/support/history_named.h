#pragma once
// A history name in the form the banner shows it, for tests that set a file in use.
//
//   historyNamed("b:XYZ").fileName() == "b:XYZ.STK"

#include <string>

#include "storage/history_name.h"

namespace zorbelix::testing {

inline HistoryName historyNamed(const std::string& shown) {
    const bool onDrive = shown.size() > 1 && shown[1] == ':';
    return *HistoryName::make(onDrive ? shown.substr(0, 1) : "", onDrive ? shown.substr(2) : shown);
}

}  // namespace zorbelix::testing
