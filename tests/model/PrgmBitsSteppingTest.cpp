// Program-bit fields: ToggleBit, Increment and Decrement.
#include <gtest/gtest.h>

#include <initializer_list>

#include "ErrorOf.h"
#include "FieldFixture.h"

namespace {

class PrgmBitsStepping : public Fields {
protected:
  PrgmBitsStepping() { AddRegister("R"); }
  // Reads the register bits directly, bypassing the field, so the checks see the stored sign bit
  // and magnitude.
  double Bits(int16_t pos, int16_t len) { return Reg("R").GetBits(pos, len); }

  // One step from raw bits `start` gives raw bits `after`.
  struct StepCase { double start; void (cPrgmBits::*step)(); double after; };
  // Each case writes the raw bits, runs one step method through the member pointer, and reads back
  // the raw bits with BitValue.
  static void ExpectSteps(cPrgmBits& f, std::initializer_list<StepCase> cases) {
    for (const auto& c : cases) {
      f.BitValue(c.start);
      (f.*c.step)();
      EXPECT_EQ(f.BitValue(), c.after) << c.start;
    }
  }
};

// The sign-and-magnitude sequence, shown as sign bit and magnitude: the negative zero is passed on
// the way up, the positive zero on the way down.
TEST_F(PrgmBitsStepping, SignAndMagnitudeSequence) {
  // The sign sits at bit 7. A sign bit of 0 means negative for a field that is not inverted, which
  // is why Bits(7, 1) == 0 is compared with negative. The minimum of -15 lets the count start at
  // -2.
  auto& f = AddField("C", "R", 0, 4);
  f.Polarity(true);
  f.PolarityPosition(7);
  f.MinimumValue(-15);
  f.Value(-2);
  struct Step { const char* shown; double value; bool negative; double magnitude; };
  const Step up[] = {{"-1", -1, true, 1}, {"-0", 0, true, 0}, {"+1", 1, false, 1}, {"+2", 2, false, 2}};
  for (const auto& s : up) {
    f.Increment();
    EXPECT_EQ(f.Value(), s.value) << s.shown;
    EXPECT_EQ(Bits(7, 1) == 0, s.negative) << s.shown;
    EXPECT_EQ(Bits(0, 4), s.magnitude) << s.shown;
  }
  const Step down[] = {{"+1", 1, false, 1}, {"+0", 0, false, 0}, {"-1", -1, true, 1}, {"-2", -2, true, 2}};
  for (const auto& s : down) {
    f.Decrement();
    EXPECT_EQ(f.Value(), s.value) << s.shown;
    EXPECT_EQ(Bits(7, 1) == 0, s.negative) << s.shown;
    EXPECT_EQ(Bits(0, 4), s.magnitude) << s.shown;
  }
}

// A 4-bit counter on its own: Increment wraps 15 to 0, Decrement stops at 0, and ToggleBit counts
// up by one, also wrapping 15 to 0.
TEST_F(PrgmBitsStepping, CountersWrapAndStopAtZero) {
  ExpectSteps(AddField("C", "R", 0, 4), {
      {15, &cPrgmBits::Increment, 0},   // wraps without a linked field
      {3, &cPrgmBits::Increment, 4},
      {0, &cPrgmBits::Increment, 1},
      {0, &cPrgmBits::Decrement, 0},    // stops at 0 without a sign
      {9, &cPrgmBits::Decrement, 8},
      {7, &cPrgmBits::ToggleBit, 8},
      {15, &cPrgmBits::ToggleBit, 0},
  });
}

// A 3-bit field passes its carry to L at bit 8: toggling 7 leaves 0 and L = 1. On the combined
// value, 7 + 8×2 = 23 increments to 24 = 8×3, and Decrement borrows back to 23.
TEST_F(PrgmBitsStepping, CarryGoesToTheLinkedField) {
  auto& f = AddField("C", "R", 0, 3);
  auto& l = AddField("L", "R", 8, 4);
  f.LinkedBits("L");
  f.BitValue(7);
  f.ToggleBit();
  EXPECT_EQ(Bits(0, 3), 0);
  EXPECT_EQ(l.BitValue(), 1);
  f.BitValue(7 + 8 * 2);
  f.Increment();
  EXPECT_EQ(f.BitValue(), 8 * 3);
  f.Decrement();
  EXPECT_EQ(f.BitValue(), 7 + 8 * 2);
}

// A one-bit field flips its bit even though the register mask covers that bit.
TEST_F(PrgmBitsStepping, ToggleOfOneBitIgnoresTheMask) {
  auto& f = AddField("B", "R", 5, 1);
  Reg("R").Mask(1 << 5);
  f.ToggleBit();
  EXPECT_EQ(Reg("R").Value(), 32);
  f.ToggleBit();
  EXPECT_EQ(Reg("R").Value(), 0);
}

// A 20-bit field still counts with 16-bit limits: 32766 toggles to 32767, and the next toggle
// raises Overflow.
TEST_F(PrgmBitsStepping, ToggleOfAWideFieldCountsIn16Bits) {
  auto& f = AddField("C", "R", 0, 20);
  f.BitValue(32766);
  f.ToggleBit();
  EXPECT_EQ(f.BitValue(), 32767);
  EXPECT_EQ(ErrorOf([&] { f.ToggleBit(); }), rt::Overflow);
}

// Steps move between the codes 1, 2 and 4, wrapping 4 to 1 upward and 1 to 4 downward. ToggleBit
// acts like Increment. Code 3 is not in the list and stays 3 whatever the step.
TEST_F(PrgmBitsStepping, CodedValueListsStepThroughTheirCodes) {
  auto& f = AddField("L", "R", 0, 4);
  f.SetValueArray({10, 20, 40});
  f.SetStringArray({"1", "2", "4"});
  ExpectSteps(f, {
      {4, &cPrgmBits::Increment, 1}, {4, &cPrgmBits::ToggleBit, 1}, {4, &cPrgmBits::Decrement, 2},
      {1, &cPrgmBits::Decrement, 4}, {2, &cPrgmBits::Increment, 4},
      {3, &cPrgmBits::Increment, 3}, {3, &cPrgmBits::Decrement, 3}, {3, &cPrgmBits::ToggleBit, 3},
  });
}

// The mirror follows its own list of codes 3, 6 and 9: from 9 an increment wraps to 3, and the
// decrement goes back to 9. The counter itself simply goes from 2 to 3.
TEST_F(PrgmBitsStepping, MirrorStepsByItsOwnRules) {
  auto& f = AddField("C", "R", 0, 4);
  auto& m = AddField("M", "R", 8, 4);
  f.MirrorBits("M");
  m.SetValueArray({0, 5, 6});
  m.SetStringArray({"3", "6", "9"});
  f.BitValue(2);
  m.BitValue(9);
  f.Increment();
  EXPECT_EQ(f.BitValue(), 3);
  EXPECT_EQ(m.BitValue(), 3);  // after the last code the first
  f.Decrement();
  EXPECT_EQ(m.BitValue(), 9);
}

// With GreaterEqual false, G = 10 is an upper bound, so 10 + 1 is put back to 10. With
// GreaterEqual true, G is a lower bound, so 10 - 1 returns to 10. After G is raised to 12, a
// decrement lands on 12.
TEST_F(PrgmBitsStepping, GreaterBoundIsRestoredAfterTheStep) {
  auto& f = AddField("C", "R", 0, 4);
  auto& g = AddField("G", "R", 8, 4);
  auto& m = AddField("M", "R", 16, 4);
  f.GreaterBitName("G");
  f.GreaterEqual(false);
  f.MirrorBits("M");
  g.Value(10);
  f.Value(10);
  f.Increment();
  EXPECT_EQ(f.Value(), 10);
  EXPECT_EQ(m.Value(), 10);  // the bound's write goes to the mirror too
  f.GreaterEqual(true);
  f.Decrement();
  EXPECT_EQ(f.Value(), 10);
  g.Value(12);
  f.Decrement();
  EXPECT_EQ(f.Value(), 12);
}

}  // namespace
