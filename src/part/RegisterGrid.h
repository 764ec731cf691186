#pragma once
// The register grid's text: one digit per bit, two blanks between digits, so the digit of cell k
// stands at character 3k. The grid shows either bit order; a caret position in the text box stands
// for a bit as below.

#include <cstdint>
#include <string>

namespace grid {

// The captions of the bit-order button, which is the bit order of every row: most significant bit
// on the left, or least significant bit on the left.
inline constexpr const char* kMsbFirst = "MSB -->";
inline constexpr const char* kLsbFirst = "LSB -->";

// The grid text of a binary string (most significant digit first): as it stands with the most
// significant bit on the left, else reversed, which keeps every digit at a multiple of 3.
std::string Text(const std::string& bits, bool msbLeft);

// The bit-number header captions of a register of `length` bits, most significant bit on the
// left: the units digits, and the tens (the bit number less its units digit, over ten), each entry
// two blanks from the next. Bits 100 and up have a tens entry of more than one digit, which the
// captions carry reversed with the rest.
struct Headers {
  std::string ones;
  std::string tens;
};
Headers HeadersFor(int16_t length);

// The bit of the cell under caret position `caret` in a grid text of `textLength` characters.
// Most significant bit on the left: a caret on a digit or on the blank after it gives that digit's
// bit, the second blank gives the next cell's bit, and the caret past the last digit gives bit 0.
// Least significant bit on the left: the digit and both blanks after it give the digit's bit, the
// caret past the last digit gives the last cell's bit.
int32_t BitAt(int32_t caret, int32_t textLength, bool msbLeft);

// The character position of bit `bit`'s digit in a grid text of `textLength` characters.
int32_t PositionOf(int32_t bit, int32_t textLength, bool msbLeft);

// Whether caret position `caret` stands among the `controlLength` cells of the register's control
// bits, which the grid shows but the user may not edit: the rightmost cells with the most
// significant bit on the left (beyond the first blank after the last editable digit), else the
// leftmost.
bool InControlBits(int32_t caret, int32_t textLength, int32_t controlLength, bool msbLeft);

// The binary string (most significant digit first) that a grid text shows: its digits in order,
// reversed when the least significant bit is on the left.
std::string Bits(const std::string& text, bool msbLeft);

// The start of the cell that holds caret position `caret`: the digit of a digit or its two blanks.
inline int32_t CellStart(int32_t caret) { return caret - caret % 3; }

}  // namespace grid
