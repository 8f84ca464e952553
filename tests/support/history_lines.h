#pragma once
// History-file lines and keys for tests, built by the rules rather than by the code under
// test: record lines laid out by hand, file bytes, and the keys that fill the entry form.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zorbelix::testing {

// A history-file line by the layout rule: each text padded to 8 characters at columns 1,
// 10, 20, 30, 40 and 50, blanks between, 63 characters in all.
std::string recordLine(std::string_view date, std::string_view volume = "",
                       std::string_view high = "", std::string_view low = "",
                       std::string_view last = "", std::string_view change = "");

// The bytes of a file holding these lines, each ended with CR LF.
std::string fileBytes(const std::vector<std::string>& lines);

// The placeholder line of a new history file.
std::string placeholderLine();

// `count` records with rising dates from 01/01/10, one a day of 28-day months, the
// volume holding the record's number.
std::vector<std::string> datedRecords(int count);

// The keys that fill the six fields of the entry form and accept it with Enter: each
// text followed by Enter (an empty text takes the default).
std::string formKeys(std::initializer_list<std::string_view> fields);

}  // namespace zorbelix::testing
