// Program-bit fields: values, texts, bounds, lists and mirrors.
#include <gtest/gtest.h>

#include <cmath>

#include "ErrorOf.h"
#include "FieldFixture.h"

namespace {

// Each test gets one register R. Counter rebuilds the field C, so earlier settings do not carry
// over.
class PrgmBitsValue : public Fields {
protected:
  PrgmBitsValue() { AddRegister("R"); }
  // A counter of `len` bits at bit 0 of R, with its sign at bit 20 when `signed`.
  cPrgmBits& Counter(int16_t len, bool sign = false) {
    // The existing C is removed first so that each case starts from a field with default step,
    // offset and bounds.
    if (part.PrgmBits().Contains("C")) part.PrgmBits().Remove("C");
    auto& f = AddField("C", "R", 0, len);
    f.Polarity(sign);
    f.PolarityPosition(20);
    return f;
  }
  double Bits(int16_t len = 8) { return Reg("R").GetBits(0, len); }
  // For a field that is not inverted, a sign bit of 0 reads as negative.
  bool Negative() { return Reg("R").GetBits(20, 1) == 0; }
};

// A counter reads as sign × (zero + step × bits). For example, bits 3 with step 2, offset 1 and a
// negative sign give -(1 + 2×3) = -7. Units are appended to the text exactly as given, including
// any leading space.
TEST_F(PrgmBitsValue, CounterReadsStepsOffsetAndSign) {
  struct Case {
    double step, zero; bool sign; double bits; bool negative; const char* units; double value; const char* text;
  } cases[] = {
      {0.5, 0, false, 7, false, "mV", 3.5, "3.5mV"},
      {1, 0, true, 5, true, "", -5, "-5"},
      {1, 0, true, 5, false, "", 5, "5"},
      {1, 0, true, 0, true, "", 0, "0"},        // negative zero shows as 0
      {0.25, 100, false, 3, false, " Hz", 100.75, "100.75 Hz"},
      {2, 1, true, 3, true, "dB", -7, "-7dB"},  // the sign applies to offset and steps
  };
  for (const auto& c : cases) {
    auto& f = Counter(8, c.sign);
    f.StepValue(c.step);
    f.ZeroValue(c.zero);
    f.Units(c.units);
    // Adding 1 << 20 sets the sign bit, which marks the positive cases.
    Reg("R").Value(c.bits + (c.negative ? 0 : 1 << 20));
    EXPECT_EQ(f.Value(), c.value) << c.text;
    EXPECT_EQ(f.Text(), c.text);
  }
}

// Without register bits the value is only the offset. The unknown linked name raises no error
// here.
TEST_F(PrgmBitsValue, CounterWithoutRegisterBitsReadsItsOffset) {
  auto& f = AddField("C", "NoRegister", -1, 4);
  f.ZeroValue(12.5);
  f.Units("ns");
  f.LinkedBits("NoField");
  EXPECT_EQ(f.Value(), 12.5);
  EXPECT_EQ(f.Text(), "12.5ns");
}

// A write stores round-half-even((write - zero) / step), clamped to the minimum and maximum. A
// maximum of 0 means the field's own 8-bit limit of 255. For example, a step of 0.5 and an offset
// of 10 turn a write of 12 into (12 - 10) / 0.5 = 4.
TEST_F(PrgmBitsValue, CounterWrites) {
  struct Case {
    bool sign; double minimum, maximum, step, zero, write; double bits; bool negative;
  } cases[] = {
      {true, -10, 0, 1, 0, -5, 5, true},
      {true, 0, 0, 1, 0, -5, 0, true},       // the sign is set before the minimum applies
      {false, 0, 0, 1, 0, 2.5, 2, false},    // halves to even
      {false, 0, 0, 1, 0, 3.5, 4, false},
      {false, 0, 0, 1, 0, 1000, 255, false}, // the field's own maximum
      {false, 0, 100, 1, 0, 1000, 100, false},
      {false, 20, 0, 1, 0, 3, 20, false},
      {false, 0, 0, 0.5, 10, 12, 4, false},  // (12 - 10) / 0.5
      {false, 0, 0, 0, 0, 77, 0, false},     // step 0 writes bits 0
  };
  for (const auto& c : cases) {
    auto& f = Counter(8, c.sign);
    f.MinimumValue(c.minimum);
    f.MaximumValue(c.maximum);
    f.StepValue(c.step);
    f.ZeroValue(c.zero);
    f.Value(c.write);
    EXPECT_EQ(Bits(), c.bits) << c.write;
    if (c.sign) {
      EXPECT_EQ(Negative(), c.negative) << c.write;
    }
  }
}

// The step is read from the Step field: with 3 there, 12 / 3 = 4 bits and a maximum of 255 × 3. A
// step of 0 writes bits 0.
TEST_F(PrgmBitsValue, StepFromAnotherField) {
  auto& f = Counter(8);
  auto& step = AddField("Step", "R", 10, 4);
  f.StepValueBitName("Step");
  Reg("R").Value(3 << 10);
  f.Value(12);
  EXPECT_EQ(Bits(), 4);
  EXPECT_EQ(f.Value(), 12);
  EXPECT_EQ(f.Maximum(), 255 * 3);
  step.Value(0);
  f.Value(12);
  EXPECT_EQ(Bits(), 0);
}

// 2^35 does not fit the counter's arithmetic even in a 40-bit field, so the write raises Overflow.
TEST_F(PrgmBitsValue, CounterOverflow) {
  auto& f = Counter(40);
  EXPECT_EQ(ErrorOf([&] { f.Value(std::ldexp(1.0, 35)); }), rt::Overflow);
}

// The mirror gets the value after clamping (15), not the 1000 that was requested.
TEST_F(PrgmBitsValue, MirrorRepeatsTheBoundedValue) {
  auto& f = Counter(4);
  auto& m = AddField("M", "R", 8, 8);
  f.MirrorBits("M");
  f.Value(1000);
  EXPECT_EQ(f.Value(), 15);
  EXPECT_EQ(m.Value(), 15);
}

// The value is split as low + 16 × high: 37 gives 5 and 2. The mirror is expected to receive the
// high field's share, 16 × 2 = 32.
TEST_F(PrgmBitsValue, LinkedCounterWritesReadBack) {
  AddRegister("S");
  auto& low = Counter(4);
  auto& high = AddField("H", "S", 0, 8);
  auto& m = AddField("M", "S", 8, 8);
  low.LinkedBits("H");
  low.MirrorBits("M");
  high.StepValue(16);
  low.MinimumValue(-1000);
  high.MinimumValue(-1000);
  high.Polarity(true);
  high.PolarityPosition(20);
  struct Case { double zero, write, low, high, mirror; } cases[] = {
      {0, 37, 5, 2, 32},
      {0, 240, 0, 15, 240},
      {3, 40, 5, 2, 32},     // the offset is part of the low field's share
      {0, -60, 12, 3, -48},  // negative: the highest field carries the sign
  };
  for (const auto& c : cases) {
    low.ZeroValue(c.zero);
    low.Value(c.write);
    EXPECT_EQ(Reg("R").GetBits(0, 4), c.low) << c.write;
    EXPECT_EQ(Reg("S").GetBits(0, 8), c.high) << c.write;
    // For -60 the low field holds 12, and the high field holds 3 with the sign. The mirror's share
    // of -48 is stored as 0.
    EXPECT_EQ(m.Value(), std::max(c.mirror, 0.0)) << c.write;  // the mirror has no sign: 0 is its least
    EXPECT_EQ(low.Value(), c.write);
  }
  // The maximum adds the low field's 15 to the linked field's 255 × 16.
  EXPECT_EQ(low.Maximum(), 15 + 255 * 16.0);
}

// Expected: with GreaterEqual true, G = 100 is a lower bound, so 50 becomes 100. With GreaterEqual
// false it is an upper bound, so 150 becomes 100.
TEST_F(PrgmBitsValue, GreaterBound) {
  auto& f = Counter(8);
  auto& g = AddField("G", "R", 8, 8);
  f.GreaterBitName("G");
  g.Value(100);
  struct Case { bool greaterEqual; double write, stored; } cases[] = {
      {true, 50, 100}, {true, 150, 150}, {false, 150, 100}, {false, 50, 50}};
  for (const auto& c : cases) {
    f.GreaterEqual(c.greaterEqual);
    f.Value(c.write);
    EXPECT_EQ(f.Value(), c.stored) << c.write;
  }
}

// A write stores the index of the nearest list entry and also sends the requested value to the
// mirror, clamped to 0..255 there.
TEST_F(PrgmBitsValue, ValueListNearestEntry) {
  auto& f = AddField("L", "R", 0, 3);
  auto& m = AddField("M", "R", 8, 8);
  f.SetValueArray({0.5, 1, 2, 4});
  f.MirrorBits("M");
  struct Case { double write; double index; double mirror; } cases[] = {
      {3, 2, 3},          // 2 and 4 are equally near: the first wins
      {4, 3, 4},          // an exact match
      {0.7, 0, 1},        // the mirror gets the requested value, not the entry
      {1.6, 2, 2},
      {50000, 0, 255},    // every entry is too far away: entry 0
      {-20000, 0, 0},
  };
  for (const auto& c : cases) {
    f.Value(c.write);
    EXPECT_EQ(Bits(3), c.index) << c.write;
    EXPECT_EQ(m.Value(), c.mirror) << c.write;
  }
  // Raw bits 2 select the entry 2. Raw bits 5 point past the four entries and raise
  // SubscriptOutOfRange. When every entry is negative, the maximum reads 0.
  Reg("R").Value(2);
  EXPECT_EQ(f.Value(), 2);
  EXPECT_EQ(f.Text(), "2");
  EXPECT_EQ(f.Maximum(), 4);
  Reg("R").Value(5);
  EXPECT_EQ(ErrorOf([&] { f.Value(); }), rt::SubscriptOutOfRange);
  f.SetValueArray({-3, -1});
  EXPECT_EQ(f.Maximum(), 0);
}

// The text list holds the codes stored in the bits, and the value list holds what each code means:
// codes 0, 4 and 8 read as 10, 20 and 30. A code that is not listed reads as 0.
TEST_F(PrgmBitsValue, CodedValueList) {
  auto& f = AddField("L", "R", 0, 4);
  f.SetValueArray({10, 20, 30});
  f.SetStringArray({"0", "4", "8"});
  struct Case { double bits; double value; const char* text; } reads[] = {
      {4, 20, "20"}, {8, 30, "30"}, {0, 10, "10"}, {5, 0, "0"}};
  for (const auto& c : reads) {
    Reg("R").Value(c.bits);
    EXPECT_EQ(f.Value(), c.value) << c.bits;
    EXPECT_EQ(f.Text(), c.text);
  }
  // A write of 29 is nearest to 30 and stores its code 8. A write of 14 is nearest to 10 and
  // stores code 0.
  f.Value(29);
  EXPECT_EQ(Bits(4), 8);
  f.Value(14);
  EXPECT_EQ(Bits(4), 0);
  EXPECT_EQ(f.Maximum(), 30);
  // A code that is not a number raises TypeMismatch on the read, even though the stored 8 matches
  // a later entry.
  f.SetStringArray({"0", "x", "8"});
  Reg("R").Value(8);
  EXPECT_EQ(ErrorOf([&] { f.Value(); }), rt::TypeMismatch);
}

// With no value list, the texts themselves are the values: index 1 reads 3, and a write of 10
// takes the nearest entry, 12, at index 2.
TEST_F(PrgmBitsValue, TextList) {
  auto& f = AddField("T", "R", 0, 2);
  f.SetStringArray({"1.5", "3", "12"});
  Reg("R").Value(1);
  EXPECT_EQ(f.Value(), 3);
  EXPECT_EQ(f.Text(), "3");
  f.Value(10);
  EXPECT_EQ(Bits(2), 2);
  EXPECT_EQ(f.Text(), "12");
  EXPECT_EQ(f.Maximum(), 12);
  f.Value(2.25);  // 1.5 and 3 are equally near
  EXPECT_EQ(Bits(2), 0);
  // Texts that are not numbers can still be shown but cannot be read as values. An index past the
  // list fails with SubscriptOutOfRange on Text as well.
  f.SetStringArray({"Off", "On"});
  EXPECT_EQ(f.Text(), "Off");
  EXPECT_EQ(ErrorOf([&] { f.Value(); }), rt::TypeMismatch);
  Reg("R").Value(3);
  EXPECT_EQ(ErrorOf([&] { f.Text(); }), rt::SubscriptOutOfRange);
}

// A list field without register bits always reads its first entry, and a write leaves nothing
// changed.
TEST_F(PrgmBitsValue, ListsWithoutRegisterBitsReadTheirFirstEntry) {
  auto& v = AddField("V", "None", -1, 2);
  v.SetValueArray({7, 8});
  auto& t = AddField("T", "None", -1, 2);
  t.SetStringArray({"9", "10"});
  EXPECT_EQ(v.Value(), 7);
  EXPECT_EQ(t.Text(), "9");
  v.Value(8);  // nothing happens
  EXPECT_EQ(v.Value(), 7);
}

TEST_F(PrgmBitsValue, Minimum) {
  auto& f = Counter(4);
  EXPECT_EQ(f.Minimum(), 0);
  f.Polarity(true);
  f.StepValue(0.5);
  EXPECT_EQ(f.Minimum(), -8);  // -7.5 to even
}

// 13 × 0.125 = 1.625 is shown as 1.63 with the pattern. A pattern without a digit placeholder is
// refused, and the earlier pattern stays. An empty pattern brings back the plain text of value and
// units.
TEST_F(PrgmBitsValue, FormatString) {
  auto& f = Counter(8);
  f.StepValue(0.125);
  f.Units("MHz");
  Reg("R").Value(13);
  f.FormatString("0.00 \"MHz\"");
  EXPECT_EQ(f.Text(), "1.63 MHz");
  try {
    f.FormatString("MHz");
    ADD_FAILURE() << "a pattern without digits is refused";
  } catch (const rt::Error& e) {
    EXPECT_EQ(e.Number(), rt::InvalidCall);
    EXPECT_NE(e.Description().find("digit placeholder"), std::string::npos);
  }
  EXPECT_EQ(f.FormatString(), "0.00 \"MHz\"");
  f.FormatString("");
  EXPECT_EQ(f.Text(), "1.625MHz");
}

}  // namespace
