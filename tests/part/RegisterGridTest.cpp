// The register grid's text, its bit-number headers and the caret positions of its bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "part/RegisterGrid.h"

namespace {

TEST(RegisterGrid, TextHasOneDigitPerBitTwoBlanksApartInEitherOrder) {
  struct Case { const char* bits; const char* msb; const char* lsb; } cases[] = {
      {"00101", "0  0  1  0  1", "1  0  1  0  0"},
      {"00000", "0  0  0  0  0", "0  0  0  0  0"},
      {"100101", "1  0  0  1  0  1", "1  0  1  0  0  1"},
      {"1101", "1  1  0  1", "1  0  1  1"},
      {"1", "1", "1"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(grid::Text(c.bits, true), c.msb) << c.bits;
    EXPECT_EQ(grid::Text(c.bits, false), c.lsb) << c.bits;
  }
}

TEST(RegisterGrid, HeadersNumberTheBitsMostSignificantFirst) {
  struct Case { int16_t length; const char* ones; const char* tens; } cases[] = {
      {0, "", ""},
      {-3, "", ""},
      {1, "0", "0"},
      {12, "1  0  9  8  7  6  5  4  3  2  1  0", "1  1  0  0  0  0  0  0  0  0  0  0"},
      {20, "9  8  7  6  5  4  3  2  1  0  9  8  7  6  5  4  3  2  1  0",
       "1  1  1  1  1  1  1  1  1  1  0  0  0  0  0  0  0  0  0  0"},
  };
  for (const auto& c : cases) {
    const grid::Headers h = grid::HeadersFor(c.length);
    EXPECT_EQ(h.ones, c.ones) << c.length;
    EXPECT_EQ(h.tens, c.tens) << c.length;
  }
}

TEST(RegisterGrid, BitsFromOneHundredOnHaveTwoTensDigitsReversedWithTheRest) {
  const grid::Headers h = grid::HeadersFor(101);
  EXPECT_EQ(h.ones.substr(0, 10), "0  9  8  7");
  EXPECT_EQ(h.tens.substr(0, 11), "01  9  9  9");
  EXPECT_EQ(h.ones.size(), 301u);
  EXPECT_EQ(h.tens.size(), 302u);
  EXPECT_EQ(h.tens.substr(h.tens.size() - 4), "0  0");
}

// A 20-bit register: the text has 58 characters, cell k's digit at 3k.
TEST(RegisterGrid, CaretPositionsGiveTheirCellsBits) {
  struct Case { int32_t caret; int32_t msb; int32_t lsb; } cases[] = {
      {0, 19, 0},   // first cell
      {1, 19, 0},   // the blank after a digit belongs to the digit
      {2, 18, 0},   // the second blank: the next cell's bit with the most significant bit left
      {3, 18, 1},
      {6, 17, 2},
      {48, 3, 16},
      {51, 2, 17},
      {54, 1, 18},  // the 19th cell
      {56, 0, 18},
      {57, 0, 19},  // last cell
      {58, 0, 19},  // past the last digit
  };
  for (const auto& c : cases) {
    EXPECT_EQ(grid::BitAt(c.caret, 58, true), c.msb) << c.caret;
    EXPECT_EQ(grid::BitAt(c.caret, 58, false), c.lsb) << c.caret;
  }
}

TEST(RegisterGrid, EveryBitHasItsCellsDigit) {
  struct Case { int32_t bit; int32_t msb; int32_t lsb; } cases[] = {
      {19, 0, 57}, {18, 3, 54}, {3, 48, 9}, {2, 51, 6}, {1, 54, 3}, {0, 57, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(grid::PositionOf(c.bit, 58, true), c.msb) << c.bit;
    EXPECT_EQ(grid::PositionOf(c.bit, 58, false), c.lsb) << c.bit;
  }
  // 37 = 100101: the digit at each bit's position is that bit, in either order.
  const std::vector<char> bits = {'1', '0', '1', '0', '0', '1'};  // bit 0 first
  for (const bool msbLeft : {true, false}) {
    const std::string text = msbLeft ? "1  0  0  1  0  1" : "1  0  1  0  0  1";
    for (int32_t b = 0; b < 6; ++b) {
      const int32_t p = grid::PositionOf(b, 16, msbLeft);
      EXPECT_EQ(text.at(p), bits[b]) << b << (msbLeft ? " msb" : " lsb");
      EXPECT_EQ(grid::BitAt(p, 16, msbLeft), b) << b;
    }
  }
}

TEST(RegisterGrid, CellStartIsTheDigitOfTheCaretsCell) {
  for (auto [caret, start] : {std::pair{0, 0}, {1, 0}, {2, 0}, {3, 3}, {55, 54}, {56, 54}, {57, 57}, {58, 57}})
    EXPECT_EQ(grid::CellStart(caret), start) << caret;
}

// Two control bits of a 20-bit register (58 characters): the two rightmost cells from the second
// blank after bit 2's digit on, or the two leftmost cells with their blanks.
TEST(RegisterGrid, ControlBitsAreTheCellsAtTheLeastSignificantEnd) {
  struct Case { int32_t caret; bool msb; bool lsb; } cases[] = {
      {0, false, true}, {5, false, true}, {6, false, false}, {51, false, false},
      {52, false, false}, {53, true, false}, {54, true, false}, {57, true, false}, {58, true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(grid::InControlBits(c.caret, 58, 2, true), c.msb) << c.caret;
    EXPECT_EQ(grid::InControlBits(c.caret, 58, 2, false), c.lsb) << c.caret;
  }
  EXPECT_FALSE(grid::InControlBits(58, 58, 0, true));
  EXPECT_FALSE(grid::InControlBits(0, 58, 0, false));
}

TEST(RegisterGrid, BitsReadTheGridTextBackInEitherOrder) {
  for (const char* bits : {"00101", "100101", "1", ""})
    for (const bool msbLeft : {true, false})
      EXPECT_EQ(grid::Bits(grid::Text(bits, msbLeft), msbLeft), bits) << bits << msbLeft;
  // Whatever else a row shows is skipped: the design-time text has single blanks.
  EXPECT_EQ(grid::Bits("1 1 0", true), "110");
  EXPECT_EQ(grid::Bits("1 1 0", false), "011");
}

// The header above each cell numbers that cell's bit, and reversing the headers with the grid keeps
// them in step.
TEST(RegisterGrid, HeadersStandOverTheirCells) {
  for (const int16_t length : {int16_t{12}, int16_t{20}}) {
    grid::Headers h = grid::HeadersFor(length);
    const int32_t textLength = 3 * length - 2;
    for (const bool msbLeft : {true, false}) {
      if (!msbLeft) {
        std::reverse(h.ones.begin(), h.ones.end());
        std::reverse(h.tens.begin(), h.tens.end());
      }
      for (int32_t p = 0; p < textLength; p += 3) {
        const int32_t bit = grid::BitAt(p, textLength, msbLeft);
        EXPECT_EQ(h.ones.at(p), '0' + bit % 10) << length << " at " << p;
        EXPECT_EQ(h.tens.at(p), '0' + bit / 10) << length << " at " << p;
      }
    }
  }
}

}  // namespace
