/*
 * Checks the rt conversions between text, numbers and booleans, the text they produce for numbers,
 * the letter-case helpers, and the number and description an rt::Error carries. Most tests run a
 * table of cases through one conversion and print the input when a case fails. Errors are checked
 * through ErrorOf, which gives the number a step raises, or 0 when it raises none.
 */
#include <gtest/gtest.h>

#include "ErrorOf.h"

#include <cmath>
#include <limits>
#include <string>

#include "base/Conversions.h"
#include "base/Error.h"

using namespace rt;

namespace {


TEST(Conversions, WholeNumbersRoundHalvesToEven) {
  // Halves go to the even neighbour in both directions: 2.5 gives 2 and -1.5 gives -2, while
  // 2.5001 rounds up to 3.
  struct Case { double in; int32_t out; } cases[] = {
      {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3},
      {32767.4, 32767}, {-32768.4, -32768},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToInt16(c.in), c.out) << c.in;
    EXPECT_EQ(ToInt32(c.in), c.out) << c.in;
  }
  // Values just under the Int32 limit still round down into range.
  EXPECT_EQ(ToInt32(2147483647.4), 2147483647);
}

TEST(Conversions, OutOfRangeIsOverflow) {
  // 32767.5 rounds to the even 32768, one past Int16; NaN and infinity overflow as well instead of
  // mismatching types.
  for (double d : {32767.5, -32768.6, 40000.0, double(NAN), double(INFINITY)})
    EXPECT_EQ(ErrorOf([&] { ToInt16(d); }), Overflow) << d;
  for (double d : {2147483647.5, -2147483649.0, 1e20})
    EXPECT_EQ(ErrorOf([&] { ToInt32(d); }), Overflow) << d;
  // -32768.5 rounds to the even -32768, which fits.
  EXPECT_EQ(ToInt16(-32768.5), -32768);  // the even neighbour is in range
}

TEST(Conversions, TextReadsAsNumber) {
  // Hex text of up to four digits reads as a signed 16-bit value, so &HFFFF is -1 and &H8000 is
  // -32768. A trailing & keeps &HFFFF at 65535. Longer hex reads as 32 bits, so &H10000 is 65536
  // and &HFFFFFFFF is -1. D marks an exponent as E does.
  struct Case { const char* text; double value; } cases[] = {
      {"12", 12}, {" -1.5 ", -1.5}, {"+3", 3}, {".25", 0.25}, {"5.", 5}, {"2E3", 2000}, {"1.5e-2", 0.015},
      {"1D2", 100}, {"&H378", 888}, {"&h3bc", 956}, {"&HFFFF", -1}, {"&H8000", -32768},
      {"&HFFFF&", 65535}, {"&H10000", 65536}, {"&HFFFFFFFF", -1}, {"&H7FFFFFFF", 2147483647}, {"\t7\t", 7},
  };
  for (const auto& c : cases) EXPECT_EQ(ToNumber(c.text), c.value) << c.text;
}

TEST(Conversions, TextThatIsNoNumberIsTypeMismatch) {
  // Blanks around a number are allowed but not inside it. A lone sign, dot, hex prefix or exponent
  // letter is no number, and neither is "True".
  for (const char* t : {"", " ", "abc", "12abc", "1 2", "&H", "&HXYZ", "E5", "1E", "--1", ".", "True"})
    EXPECT_EQ(ErrorOf([&] { ToNumber(t); }), TypeMismatch) << '"' << t << '"';
  // Hex past 32 bits and exponents past a double's range overflow, while a far too small exponent
  // reads as 0.
  EXPECT_EQ(ErrorOf([] { ToNumber("&H100000000"); }), Overflow);
  EXPECT_EQ(ErrorOf([] { ToNumber("1E999"); }), Overflow);
  EXPECT_EQ(ToNumber("1E-999"), 0.0);
}

// Beyond a double's range, the size of the number decides, not the sign of its exponent: too large
// is an overflow, too small reads as 0.
TEST(Conversions, NumbersBeyondADoubleOverflowOrReadAsZeroByTheirSize) {
  const std::string ones = "1" + std::string(400, '0');      // 1E400
  const std::string tiny = "0." + std::string(500, '0') + "1";  // 1E-501
  // Traces: 1 with 400 zeros is 1E400; with E-100 it becomes 1E300 and fits, and with E-1 it
  // becomes 1E399 and overflows. The tiny text with E501 is exactly 1. 5E-401 with E+1 is still
  // far below the smallest double and reads as 0.
  const struct {
    std::string text;
    int error;     // 0: reads as `value`
    double value;
  } cases[] = {
      {"1E999", Overflow, 0},
      {"-1E999", Overflow, 0},
      {"1E-999", 0, 0},
      {ones + "E-1", Overflow, 0},
      {"-" + ones + "E-10", Overflow, 0},
      {ones + ".5E-80", Overflow, 0},
      {ones + "E-100", 0, 1E300},
      {tiny + "E+100", 0, 0},
      {tiny + "E501", 0, 1},
      {"0." + std::string(400, '0') + "5" + "E+1", 0, 0},
      {"1E99999999999999999999", Overflow, 0},
      {"1E-99999999999999999999", 0, 0},
      {"0E99999", 0, 0},
  };
  for (const auto& c : cases) {
    // Long texts are shown by their first and last 12 characters.
    const std::string shown = c.text.size() <= 30 ? c.text : c.text.substr(0, 12) + "..." + c.text.substr(c.text.size() - 12);
    EXPECT_EQ(ErrorOf([&] { ToNumber(c.text); }), c.error) << shown;
    if (c.error == 0) {
      // Compared within a few units in the last place, since a huge digit string scaled by an
      // exponent need not land on the exact double.
      EXPECT_DOUBLE_EQ(ToNumber(c.text), c.value) << shown;
    }
  }
}

TEST(Conversions, TextToWholeNumbers) {
  // Text goes through the same rounding, so "2.5" gives the even 2.
  EXPECT_EQ(ToInt16("2.5"), 2);
  EXPECT_EQ(ToInt16("&H378"), 888);
  EXPECT_EQ(ToInt32("100000"), 100000);
  EXPECT_EQ(ErrorOf([] { ToInt16("40000"); }), Overflow);
  EXPECT_EQ(ErrorOf([] { ToInt32("x"); }), TypeMismatch);
}

TEST(Conversions, Booleans) {
  // Besides True and False in any letter case, any number reads as a boolean, nonzero being true;
  // hex counts too.
  struct Case { const char* text; bool value; } cases[] = {
      {"True", true}, {"TRUE", true}, {"true", true}, {" False ", false}, {"fAlSe", false},
      {"0", false}, {"-1", true}, {"2", true}, {"&H0", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ToBool(c.text), c.value) << c.text;
  EXPECT_EQ(ErrorOf([] { ToBool("yes"); }), TypeMismatch);
  EXPECT_STREQ(BoolText(true), "True");
  EXPECT_STREQ(BoolText(false), "False");
}

TEST(Conversions, GeneralNumericText) {
  // At most 15 significant digits are shown: 1/3 shows 15 threes and 100.0000000000001 shows 100.
  // 1E15 and 0.00001 take E notation with a sign and two exponent digits, while 123456789012345
  // and 0.0001 stay plain; -0 shows as 0.
  struct Case { double value; const char* text; } cases[] = {
      {0, "0"}, {-0.0, "0"}, {5, "5"}, {-5, "-5"}, {0.1, "0.1"}, {1.0 / 3, "0.333333333333333"},
      {12.5, "12.5"}, {123456789012345.0, "123456789012345"}, {1e15, "1E+15"}, {1234567.0, "1234567"},
      {0.0001, "0.0001"}, {0.00001, "1E-05"}, {-2.5e-7, "-2.5E-07"}, {100.0000000000001, "100"},
      {9007199254740992.0, "9.00719925474099E+15"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

TEST(Conversions, ExactNumericText) {
  // Whole numbers within 53 bits show every digit. From 2^53 = 9007199254740992 on, and for any
  // fraction, the text falls back to NumberText and HasExactText reports false.
  struct Case { double value; const char* text; bool exact; } cases[] = {
      {0, "0", true}, {-0.0, "0", true}, {2147483648.0, "2147483648", true}, {1e15, "1000000000000000", true},
      {4503599627370497.0, "4503599627370497", true}, {9007199254740991.0, "9007199254740991", true},
      {-9007199254740991.0, "-9007199254740991", true},
      // Past 53 bits, and fractions, as the general numeric text.
      {9007199254740992.0, "9.00719925474099E+15", false}, {-9007199254740992.0, "-9.00719925474099E+15", false},
      {12.5, "12.5", false}, {1.0 / 3, "0.333333333333333", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExactNumberText(c.value), c.text) << c.value;
    EXPECT_EQ(HasExactText(c.value), c.exact) << c.value;
  }
  // Neither infinity nor NaN has exact text.
  EXPECT_FALSE(HasExactText(std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(HasExactText(std::numeric_limits<double>::quiet_NaN()));
}

TEST(Conversions, LetterCase) {
  EXPECT_EQ(ToUpper("Reg1a"), "REG1A");
  EXPECT_EQ(ToLower("Reg1A"), "reg1a");
  EXPECT_TRUE(EqualNoCase("Trigger", "TRIGGER"));
  EXPECT_FALSE(EqualNoCase("Trigger", "Trigge"));
}

TEST(Errors, CarryNumberAndText) {
  const Error e(Overflow);
  EXPECT_EQ(e.Number(), 6);
  EXPECT_EQ(e.Description(), "Overflow");
  EXPECT_EQ(Error(DuplicateKey).Description(), "This key is already associated with an element of this collection");
  EXPECT_EQ(Error(InvalidCall).Description(), "Invalid procedure call or argument");
  // A text given to the constructor replaces the standard description.
  EXPECT_EQ(Error(PortAccessFailed, "no port").Description(), "no port");
}

}  // namespace
