#pragma once
// Number text: how numbers become text on the screen, the printer and in files, and
// how typed or stored text becomes a number.
//
//   integerText(1300)   -> " 1300"      integerText(-3) -> "-3"
//   singleText(12.5f)   -> " 12.5"      singleText(0.5f) -> " .5"
//   singleText(-2.5f)   -> "-2.5"       singleText(1234567.f) -> " 1234567"
//   singleText(1e20f)   -> " 1E+20"     (exponent form past 7 digits)
//   readNumber(" 1 2")  -> 12           readNumber("12.5abc") -> 12.5
//   readNumber("&H1F")  -> 31           readNumber("________") -> 0
//   roundToInteger(9.5) -> 10           roundToInteger(-2.5) -> -3
//   maskText("#####.##", 12.5)   -> "   12.50"
//   maskText("#####.##", 123000) -> "%123000.00"

#include <cstdint>
#include <string>
#include <string_view>

namespace zorbelix {

// A blank before a value that is not negative, "-" before a negative one.
std::string integerText(long value);
// Up to 7 significant digits of the float's value, rounded; no trailing zeros; no point
// for whole values; no zero before the point (".5"); exponent form ("1.234568E+07": one
// digit before the point, E, sign, at least two exponent digits) when the rounded value
// needs more than 7 digits before the point (from 1E+07) or is below 0.01 in magnitude
// (".01" but "1E-03"). Zero is " 0" (also -0); infinity " Inf"/"-Inf", NaN " NaN".
std::string singleText(float value);
// As singleText with up to 16 significant digits, plain up to 16 digits before the point
// (from 1D+16 on exponent form), "D" marking the exponent: doubleText(1e-3) -> " 1D-03".
std::string doubleText(double value);

// The number that starts `text`: blanks, tabs and line feeds are skipped anywhere; an
// optional sign, digits, an optional point and digits, an optional exponent (E or D, any
// case, optional sign, digits); reading stops at the first other character; no number
// at the start gives 0. "&H" reads hexadecimal, "&O" or "&" alone octal, as plain
// non-negative values ("&HFFFF" is 65535). A value beyond the range of a double gives
// +-infinity, one below it 0; callers that need a range check make it.
double readNumber(std::string_view text);

// Whether `text` is a complete number by the same rule (used by line entry for integer
// items: "12", " 1 2 " and "1.5" are, "12x" and "x" are not; the empty or blank text is).
// At least one digit is needed: "-", "." and "&H" alone are not numbers.
bool isWholeNumberText(std::string_view text);

// Nearest integer, halves away from zero: 91.5 -> 92, -0.5 -> -1.
double roundHalfAway(double value);
// roundHalfAway into a 16-bit integer; throws ProgramFailure(Overflow) outside -32768..32767.
std::int16_t roundToInteger(double value);
// The largest integer not above `value`, into a 16-bit integer (Overflow outside).
std::int16_t floorToInteger(double value);
// The fraction dropped (-0.5 -> 0), into a 16-bit integer (Overflow outside).
std::int16_t truncateToInteger(double value);

// A number written through a digit mask: "#####.##" (8 columns), "####.##" (7), "##" (2).
// The value is rounded to the mask's decimals and right-aligned; a minus sign takes a
// digit position; a value too wide is written in full with "%" before it.
//   maskText("##", 5) -> " 5"   maskText("##", 100) -> "%100"   maskText("####.##", -5)
//   -> "  -5.00"   maskText("##.##", 0.5) -> " 0.50" (a zero before the point when it fits)
// Rounding goes halves away from zero on the shortest decimal text of the value, taken
// as a single when the value is one: so a price typed as .285 shows as 0.29, though the
// nearest single lies just below .285. A value that rounds to zero shows no minus sign.
// A mask needs '#' before an optional '.' and only '#' after it (IllegalFunctionCall
// otherwise).
std::string maskText(std::string_view mask, double value);

}  // namespace zorbelix
