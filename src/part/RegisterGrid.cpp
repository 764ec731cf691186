/*
 * Builds and reads the register grid's text; every mapping between carets, bits and positions
 * rests on each digit standing at a multiple of 3, and Bits undoes Text in either bit order.
 */
#include "part/RegisterGrid.h"

#include <algorithm>

namespace grid {

namespace {
// Entries two blanks apart, none before the first or after the last.
void Append(std::string& text, const std::string& entry) {
  if (!text.empty()) text += "  ";
  text += entry;
}
}  // namespace

std::string Text(const std::string& bits, bool msbLeft) {
  std::string text;
  for (const char digit : bits) Append(text, std::string(1, digit));
  // The text has 3n-2 characters, so reversing it moves digit k to 3(n-1-k), still a multiple of
  // 3.
  if (!msbLeft) std::reverse(text.begin(), text.end());
  return text;
}

Headers HeadersFor(int16_t length) {
  Headers h;
  for (int i = 0; i < length; ++i) {
    Append(h.ones, std::to_string(i % 10));
    Append(h.tens, std::to_string((i - i % 10) / 10));
  }
  // Entries were appended from bit 0 up; reversing puts the most significant on the left, so
  // length 3 gives ones "2  1  0".
  std::reverse(h.ones.begin(), h.ones.end());
  std::reverse(h.tens.begin(), h.tens.end());
  return h;
}

int32_t BitAt(int32_t caret, int32_t textLength, bool msbLeft) {
  return msbLeft ? (textLength - caret) / 3 : caret / 3;
}

int32_t PositionOf(int32_t bit, int32_t textLength, bool msbLeft) {
  // 3n-2 characters plus 2, over 3, gives n: a 7-character text has 3 cells, and bit 0 stands at 6
  // with the most significant bit on the left.
  const int32_t cells = (textLength + 2) / 3;
  return 3 * (msbLeft ? cells - 1 - bit : bit);
}

bool InControlBits(int32_t caret, int32_t textLength, int32_t controlLength, bool msbLeft) {
  return msbLeft ? caret > textLength - 3 * controlLength : caret < 3 * controlLength;
}

std::string Bits(const std::string& text, bool msbLeft) {
  std::string bits;
  for (const char c : text)
    if (c == '0' || c == '1') bits += c;
  if (!msbLeft) std::reverse(bits.begin(), bits.end());
  return bits;
}

}  // namespace grid
