#pragma once
// Every line of a file on a Disk, read the way the program reads it.

#include <string>
#include <string_view>
#include <vector>

#include "platform/disk.h"

namespace zorbelix::testing {

inline std::vector<std::string> readAllLines(Disk& disk, std::string_view name) {
    InputFile in = disk.openForInput(name);
    std::vector<std::string> lines;
    while (!in.atEnd()) lines.push_back(in.readLine());
    return lines;
}

}  // namespace zorbelix::testing
