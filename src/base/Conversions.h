#pragma once
// Number conversions shared by every layer. Whole-number conversions round halves to the even
// neighbour and fail with the overflow error outside the target range; text that is no number fails
// with the type-mismatch error.

#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

int16_t ToInt16(double d);
int32_t ToInt32(double d);

// Reads a number from text: decimal ("12", "-1.5", "2E3", blanks around it) or "&H" hexadecimal.
// A hexadecimal value up to &HFFFF is a 16-bit pattern and up to &HFFFFFFFF a 32-bit one, so
// "&HFFFF" reads -1 and "&HFFFF&" (long suffix) 65535.
double ToNumber(std::string_view text);
int16_t ToInt16(std::string_view text);
int32_t ToInt32(std::string_view text);

// "True"/"False" in any letter case, or a number (anything but 0 is True).
bool ToBool(std::string_view text);
const char* BoolText(bool b);  // "True" or "False"

// The general numeric text: up to 15 significant digits, no trailing zeros, "E+nn" notation for
// very large or small magnitudes, a leading "-" for negatives and no thousands separators.
std::string NumberText(double d);
// NumberText, except that a whole number below 2 to the power 53 is written with all its digits:
// register values of every length then read back exactly, where 15 significant digits would
// round those of 50 bits and more.
std::string ExactNumberText(double d);
// Whether ExactNumberText writes d with all its digits: a whole number below 2 to the power 53 in size.
bool HasExactText(double d);

// Letter case folding for keys and names (the 8-bit text is passed through otherwise).
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
bool EqualNoCase(std::string_view a, std::string_view b);

}  // namespace rt
