#pragma once
// The six texts of a record as they are typed and stored: the fields of one history line.

#include <string>
#include <string_view>

namespace zorbelix {

// The text of a value field nobody typed into: the record form's default, which a history
// line keeps as it is and a load reads as 0.
inline constexpr std::string_view untypedValueText = "________";

// Six texts in the order of the fields of a record line: date, volume in hundreds, high,
// low, last, change. Each is laid into its 8-character field by formatRecordLine
// (storage/record_line.h); a text may be longer (the line then holds its first 8
// characters).
//   FieldTexts texts{"01/05/84", "1200", "12.5", "12", "12.25", ".25"};
//   texts[2] == "12.5"
struct FieldTexts {
    std::string date;
    std::string volume;
    std::string high;
    std::string low;
    std::string last;
    std::string change;

    static constexpr int count = 6;
    // The field at `index` (0 date ... 5 change).
    std::string& operator[](int index);
    const std::string& operator[](int index) const;

    bool operator==(const FieldTexts&) const = default;
};

}  // namespace zorbelix
