// PLL: crystal, comparison and VCO frequencies and the counters behind them.
#include <gtest/gtest.h>

#include <cmath>

#include "ErrorOf.h"
#include "FieldFixture.h"
#include "model/cPLL.h"

namespace {

// Each test gets a loop named PLL1 with its R and N counters set. The numerator and denominator
// are named only when a test calls Fractional.
class PLL : public Fields {
protected:
  // An integer-N loop with a 14-bit R and an 18-bit N counter; the fraction fields stand ready.
  cPLL& MakePLL() {
    AddRegister("RR");
    AddRegister("NR");
    AddRegister("FR");
    AddField("R", "RR", 0, 14);
    AddField("N", "NR", 0, 18);
    AddField("Num", "FR", 0, 12);
    AddField("Den", "FR", 12, 12);
    auto p = std::make_shared<cPLL>();
    p->ID("PLL1");
    p->NCounter("N");
    p->RCounter("R");
    part.PLLs().Add(p, "PLL1");
    return *p;
  }
  // This member initializer runs after the Fields constructor, so the registers and fields are
  // added to a part whose register length is already 48.
  cPLL& pll = MakePLL();
  // DenValue writes the denominator into the Den field, where NamesAndPart reads it back as 16.
  void Fractional(int32_t den) {
    pll.Numerator("Num");
    pll.Denominator("Den");
    pll.DenValue(den);
  }
  double Counter(const char* name) { return Field(name).Value(); }
};

// The crystal is in MHz and the comparison frequency in kHz: 10 MHz / 200 kHz gives R = 50. The
// VCO is in MHz: 1000 / 0.2 gives N = 5000. Each case reads back 1e7 / R / 1000, so R = 33 for 300
// kHz reads as 303.03.
TEST_F(PLL, ComparisonAndVCOFrequencies) {
  pll.XtalFrequency(10);
  pll.PDFrequency(200);
  EXPECT_EQ(Counter("R"), 50);
  EXPECT_EQ(pll.PDFrequency(), 200);
  pll.VCOFrequency(1000);
  EXPECT_EQ(Counter("N"), 5000);
  EXPECT_EQ(pll.VCOFrequency(), 1000);
  // One comparison frequency more moves N by one.
  pll.VCOFrequency(1000.2);
  EXPECT_EQ(Counter("N"), 5001);
  struct Case { double pd; double r; double reads; } cases[] = {
      {4000, 2, 5000},                 // 2.5 rounds to the even 2
      {300, 33, 1e7 / 33 / 1000},
      {10000, 1, 10000},
      {1600, 6, 1e7 / 6 / 1000},       // 6.25 rounds down
  };
  for (const auto& c : cases) {
    pll.PDFrequency(c.pd);
    EXPECT_EQ(pll.RValue(), c.r) << c.pd;
    EXPECT_DOUBLE_EQ(pll.PDFrequency(), c.reads) << c.pd;
  }
}

// With a 1 MHz crystal and R = 1, N is the VCO frequency rounded half to even.
TEST_F(PLL, IntegerLoopRoundsN) {
  pll.XtalFrequency(1);
  pll.RValue(1);
  struct Case { double vco, n; } cases[] = {{2.5, 2}, {3.5, 4}, {7.4, 7}, {7.6, 8}};
  for (const auto& c : cases) {
    pll.VCOFrequency(c.vco);
    EXPECT_EQ(Counter("N"), c.n) << c.vco;
    EXPECT_EQ(pll.NValue(), c.n);
  }
}

// N takes the whole part of VCO / comparison frequency, and the numerator is the fraction times
// the denominator, rounded. For example, 1000.1 / 0.2 = 5000.5, and with denominator 8 the
// numerator is 4. NValue reads back as N + numerator / denominator.
TEST_F(PLL, FractionalLoopTruncatesNAndRoundsTheNumerator) {
  pll.XtalFrequency(10);
  pll.RValue(50);
  struct Case { int32_t den; double vco; double n, num, nValue; } cases[] = {
      {1000, 1000.05, 5000, 250, 5000.25},
      {8, 1000.1, 5000, 4, 5000.5},
      {3, 1000.1, 5000, 2, 5000 + 2.0 / 3},  // 1.5 rounds to the even 2
      {0, 1000.05, 5000, 0, 5000},            // no denominator: N alone
  };
  for (const auto& c : cases) {
    Fractional(c.den);
    pll.VCOFrequency(c.vco);
    EXPECT_EQ(Counter("N"), c.n) << c.vco;
    EXPECT_EQ(pll.NumValue(), c.num) << c.vco;
    EXPECT_DOUBLE_EQ(pll.NValue(), c.nValue) << c.vco;
  }
}

// N is clamped to its maximum of 4095, and the numerator is set equal to the denominator. NValue
// therefore reads 4095 + 1000/1000 = 4096.
TEST_F(PLL, ClampedNGetsAFullFraction) {
  Fractional(1000);
  Field("N").MaximumValue(4095);
  double n = 5000.25;
  pll.NValue(n);
  EXPECT_EQ(Counter("N"), 4095);
  EXPECT_EQ(pll.NumValue(), 1000);
  EXPECT_EQ(pll.NValue(), 4096);
}

// The requested ratio is written back through the reference argument. The numerator is cleared
// only when the loop is fractional; in the integer pass it keeps the 5 set just before.
TEST_F(PLL, RatioOutsideTheCounterRangeFallsBackTo1000) {
  for (bool fractional : {false, true}) {
    if (fractional) Fractional(8);
    Field("Num").Value(5);
    double n = 3000000000.0;
    pll.NValue(n);
    EXPECT_EQ(n, 1000);  // the caller learns what was set
    EXPECT_EQ(Counter("N"), 1000);
    EXPECT_EQ(Counter("Num"), fractional ? 0 : 5);
  }
}

// A crystal of 0 is stored as 0.000001, a negative crystal is kept as given, and 1e305 is refused
// with Overflow.
TEST_F(PLL, Crystal) {
  pll.XtalFrequency(0);
  EXPECT_EQ(pll.XtalFrequency(), 0.000001);
  pll.XtalFrequency(-3);
  EXPECT_EQ(pll.XtalFrequency(), -3);
  pll.XtalFrequency(12.8);
  EXPECT_DOUBLE_EQ(pll.XtalFrequency(), 12.8);
  EXPECT_EQ(ErrorOf([&] { pll.XtalFrequency(1e305); }), rt::Overflow);
}

// Without a crystal both frequencies read 0. Setting the VCO takes a 1 MHz crystal, so with R = 4
// the comparison frequency is 0.25 MHz and N = 100 / 0.25 = 400.
TEST_F(PLL, CrystalNeverSet) {
  pll.RValue(4);
  EXPECT_EQ(pll.VCOFrequency(), 0);
  EXPECT_EQ(pll.PDFrequency(), 0);
  pll.VCOFrequency(100);  // takes a crystal of 1 MHz
  EXPECT_EQ(pll.XtalFrequency(), 1);
  EXPECT_EQ(Counter("N"), 400);
}

// Change() is called once before the reads. The test then expects it false after reading R alone,
// and true after the comparison-frequency read has replaced R = 0 with 1. The VCO read replaces R
// = 0 with 1 in the same way, giving 10 / 1 × 3 = 30.
TEST_F(PLL, FrequencyReadsSetAZeroRTo1) {
  pll.XtalFrequency(10);
  Reg("RR").Change();
  EXPECT_EQ(pll.RValue(), 0);
  EXPECT_FALSE(Reg("RR").Change()) << "reading R alone changes nothing";
  EXPECT_EQ(pll.PDFrequency(), 10000);
  EXPECT_EQ(pll.RValue(), 1);
  EXPECT_TRUE(Reg("RR").Change());
  pll.RValue(0);
  Field("N").Value(3);
  EXPECT_EQ(pll.VCOFrequency(), 30);
  EXPECT_EQ(pll.RValue(), 1);
}

// Crystal 10 MHz at 100 kHz gives R = 100, and VCO 500 gives N = 5000. With the VCO fixed, N is
// rescaled whenever the crystal or R changes, so the VCO stays 500. With the VCO no longer fixed,
// a new crystal leaves N at 1250.
TEST_F(PLL, FixedVCORescalesN) {
  pll.XtalFrequency(10);
  pll.PDFrequency(100);
  pll.VCOFrequency(500);
  pll.VCOFixed(true);
  pll.XtalFrequency(20);  // R stays 100, so N halves
  EXPECT_EQ(Counter("N"), 2500);
  EXPECT_EQ(pll.VCOFrequency(), 500);
  pll.PDFrequency(400);  // R 50: N doubles
  EXPECT_EQ(Counter("R"), 50);
  EXPECT_EQ(Counter("N"), 1250);
  EXPECT_EQ(pll.VCOFrequency(), 500);
  pll.VCOFixed(false);
  pll.XtalFrequency(10);
  EXPECT_EQ(Counter("N"), 1250);
}

// 10 MHz / 1e-6 kHz asks for R = 1e10, which is refused with Overflow, and R keeps its old 0. With
// the VCO fixed, the new R = 100 is written first, and then the rescaling divides by the old R =
// 0. Any counter name that matches no field gives InvalidCall on use.
TEST_F(PLL, Errors) {
  pll.XtalFrequency(10);
  EXPECT_EQ(ErrorOf([&] { pll.PDFrequency(0); }), rt::DivisionByZero);
  EXPECT_EQ(ErrorOf([&] { pll.PDFrequency(1e-6); }), rt::Overflow);  // R beyond 32 bits
  EXPECT_EQ(Counter("R"), 0) << "R stays as it was";
  pll.VCOFixed(true);
  Field("N").Value(100);
  EXPECT_EQ(ErrorOf([&] { pll.PDFrequency(100); }), rt::DivisionByZero);  // R was 0 before
  EXPECT_EQ(Counter("R"), 100) << "written before the rescaling failed";
  pll.RCounter("Missing");
  EXPECT_EQ(ErrorOf([&] { pll.VCOFrequency(); }), rt::InvalidCall);
  pll.RCounter("R");
  pll.NCounter("Missing");
  EXPECT_EQ(ErrorOf([&] { pll.NValue(); }), rt::InvalidCall);
  pll.NCounter("N");
  pll.Numerator("Missing");
  EXPECT_EQ(ErrorOf([&] { pll.NValue(); }), rt::InvalidCall);
}

// A cPLL made outside a part has empty names and a crystal of 0. Both its parent and its part are
// the global part.
TEST_F(PLL, NamesAndPart) {
  cPLL fresh;
  EXPECT_EQ(fresh.ID(), "");
  EXPECT_EQ(fresh.NumeratorName(), "");
  EXPECT_EQ(fresh.XtalFrequency(), 0);
  EXPECT_EQ(pll.NCounterName(), "N");
  EXPECT_EQ(pll.RCounterName(), "R");
  Fractional(16);
  EXPECT_EQ(pll.NumeratorName(), "Num");
  EXPECT_EQ(pll.DenominatorName(), "Den");
  EXPECT_EQ(Counter("Den"), 16);
  EXPECT_EQ(&pll.Parent(), &pll.Part());
  EXPECT_EQ(&pll.Part(), &gPart());
}

}  // namespace
