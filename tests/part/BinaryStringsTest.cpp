/*
 * Tests the part's string conversions. ConvertBase10 writes a whole number in a given digit set.
 * ConvertBinaryToHex pads its argument in place and converts it in groups of four. The And, Or,
 * Not and decimal readers work on binary strings, where the cases show that characters other than
 * "1" are not set bits.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ErrorOf.h"
#include "PartFixture.h"

namespace {

using BinaryStrings = FreshPart;

// The length of the digit string is the base. 2^70 + 2^20 still converts exactly, because a double
// holds both powers of two without loss.
TEST_F(BinaryStrings, ConvertBase10) {
  struct Case { double d; const char* digits; std::string text; } cases[] = {
      {0, "01", "0"}, {5, "01", "101"}, {4, "01", "100"}, {9, "01", "1001"},
      {std::ldexp(1.0, 40), "01", "1" + std::string(40, '0')},
      {std::ldexp(1.0, 53) - 1, "01", std::string(53, '1')},
      {std::ldexp(1.0, 70) + std::ldexp(1.0, 20), "01", "1" + std::string(49, '0') + "1" + std::string(20, '0')},
      {255, "0123456789ABCDEF", "FF"}, {1000, "0123456789", "1000"}, {0, "ab", "a"},
  };
  for (const auto& c : cases) EXPECT_EQ(part.ConvertBase10(c.d, c.digits), c.text) << c.d;
}

TEST_F(BinaryStrings, ConvertBase10RefusesWhatHasNoDigits) {
  // Negative, fractional, NaN and infinite values have no digits in any base. A one-digit set,
  // base 1, is refused too.
  for (double d : {-1.0, 0.5, 3.25, double(NAN), double(INFINITY)})
    EXPECT_EQ(ErrorOf([&] { part.ConvertBase10(d, "01"); }), rt::InvalidCall) << d;
  EXPECT_EQ(ErrorOf([&] { part.ConvertBase10(5, "0"); }), rt::InvalidCall);
}

TEST_F(BinaryStrings, ConvertBinaryToHexRewritesItsArgument) {
  // The input is padded on the left with zeros to a multiple of four characters, for example 5
  // characters become 8. Each group weighs its digits' values by 8, 4, 2 and 1, so "0012" gives 2
  // + 2 = 4. Leading zero groups still give a digit, as "000000010001" gives "011".
  struct Case { std::string in, padded, hex; } cases[] = {
      {"11111", "00011111", "1F"}, {"00010001", "00010001", "11"}, {"000000010001", "000000010001", "011"},
      {"", "", ""}, {"1", "0001", "1"}, {"1010", "1010", "A"}, {"12", "0012", "4"},
      {"100100011", "000100100011", "123"},
      // A group past 15 gives no digit, and the groups around it keep their order.
      {"1FFFF0010", "0001FFFF0010", "12"},
  };
  for (auto c : cases) {
    std::string v = c.in;
    EXPECT_EQ(part.ConvertBinaryToHex(v), c.hex) << c.in;
    EXPECT_EQ(v, c.padded);
  }
}

TEST_F(BinaryStrings, Combining) {
  // And keeps the shorter operand's width and aligns on the right: "1111" with "10" gives "10". Or
  // keeps the longer width: "1" with "1000" gives "1001".
  EXPECT_EQ(part.BinaryStringAnd("1111", "10"), "10");
  EXPECT_EQ(part.BinaryStringAnd("", "101"), "");
  EXPECT_EQ(part.BinaryStringAnd("1101", "0111"), "0101");
  EXPECT_EQ(part.BinaryStringOr("1", "1000"), "1001");
  EXPECT_EQ(part.BinaryStringOr("12", "0"), "10");
  EXPECT_EQ(part.BinaryStringOr("1000", "2"), "1000");
  EXPECT_EQ(part.BinaryStringNot("101"), "010");
  // Not pads or cuts to the given width before inverting: "101" at width 5 is "00101", which gives
  // "11010". "1011" at width 2 keeps "11", which gives "00".
  EXPECT_EQ(part.BinaryStringNot("101", 5), "11010");
  EXPECT_EQ(part.BinaryStringNot("1011", 2), "00");
  EXPECT_EQ(part.BinaryStringNot("1011", 0), "");
  EXPECT_EQ(part.BinaryStringNot("1x", 2), "01");  // only "1" is a set bit
  EXPECT_EQ(ErrorOf([&] { part.BinaryStringNot("1", 1e9); }), rt::Overflow);
}

TEST_F(BinaryStrings, BinaryToDecimal) {
  EXPECT_EQ(part.BinaryToDecimal("0101"), 5);
  // Only the last "1" counts in "2x1". An empty string reads as 0, and 53 ones are still exact.
  EXPECT_EQ(part.BinaryToDecimal("2x1"), 1);
  EXPECT_EQ(part.BinaryToDecimal(""), 0);
  EXPECT_EQ(part.BinaryToDecimal(std::string(53, '1')), std::ldexp(1.0, 53) - 1);
}

}  // namespace
