/*
 * Gives FieldTexts numbered access through a table of member pointers. The table holds the fields
 * in record-line order.
 */
#include "storage/field_texts.h"

#include <array>

namespace zorbelix {

namespace {

// The table's order defines the indices; operator[] does not check that an index is within 0-5.
constexpr std::array<std::string FieldTexts::*, FieldTexts::count> fieldMembers = {
    &FieldTexts::date, &FieldTexts::volume, &FieldTexts::high,
    &FieldTexts::low,  &FieldTexts::last,   &FieldTexts::change};

}  // namespace

std::string& FieldTexts::operator[](int index) { return this->*fieldMembers[index]; }

const std::string& FieldTexts::operator[](int index) const { return this->*fieldMembers[index]; }

}  // namespace zorbelix
