/*
 * Tests how the part builds its collections of registers, fields, pins and PLLs. Names are unique
 * without regard to case, and a refused add leaves earlier entries as they were. Lookups of named
 * fields are put off until a PLL reads them. The last tests set up fractional PLLs and trace
 * values through their integer, numerator and denominator fields.
 */
#include <gtest/gtest.h>

#include "ErrorOf.h"
#include "PartFixture.h"
#include "model/cPLL.h"
#include "model/cPrgmBits.h"
#include "model/cPrgmPin.h"
#include "model/cRegister.h"

namespace {

using PartBuilding = FreshPart;

TEST_F(PartBuilding, RegistersAreNumberedInTheOrderAdded) {
  part.AddRegister("RLATCH", 3, 200, true, "");
  part.AddRegister("NLATCH", 7, 5, false, "RLATCH");
  part.AddRegister("FUNC", 0, 2, true, "");
  ASSERT_EQ(part.Registers().Count(), 3);
  // Collections are numbered from 1 in the order of adding, and they also look names up without
  // regard to case, as "func" finds FUNC.
  const auto& second = part.Registers()[2];
  EXPECT_EQ(second->ID(), "NLATCH");
  EXPECT_EQ(second->Mask(), 7);
  EXPECT_EQ(second->Value(), 5);
  EXPECT_FALSE(second->LowByte());
  EXPECT_EQ(second->HighLowRegister(), "RLATCH");
  EXPECT_EQ(part.Registers()["func"].get(), part.Registers()[3].get());
  // Writing the value marked the new register changed; reading the flag clears it.
  EXPECT_TRUE(second->Change());
  EXPECT_FALSE(second->Change());
}

TEST_F(PartBuilding, DuplicateNamesFailAndKeepEarlierWork) {
  part.AddRegister("R0", 3, 0, true, "");
  EXPECT_EQ(ErrorOf([&] { part.AddRegister("r0", 3, 9, true, ""); }), rt::DuplicateKey);
  EXPECT_EQ(part.Registers().Count(), 1);
  EXPECT_EQ(part.Registers()[1]->Value(), 0);

  part.AddProgramBit("N", "R0", 0, 4, false);
  // Program bits and counters share one collection, so "n" clashes with "N". The failed counter
  // leaves N's length at 4.
  EXPECT_EQ(ErrorOf([&] { part.AddCounter("n", "R0", 4, 4, true, "Frame"); }), rt::DuplicateKey);
  EXPECT_EQ(part.PrgmBits().Count(), 1);
  EXPECT_EQ(part.PrgmBits()[1]->Length(), 4);

  part.AddProgramPin("Trigger", 3);
  EXPECT_EQ(ErrorOf([&] { part.AddProgramPin("TRIGGER", 4); }), rt::DuplicateKey);
  EXPECT_EQ(part.PrgmPins().Count(), 1);

  part.AddPLL("RF", "N", "R");
  EXPECT_EQ(ErrorOf([&] { part.AddPLL("rf", "N2", "R2"); }), rt::DuplicateKey);
  EXPECT_EQ(part.PLLs().Count(), 1);
  EXPECT_EQ(part.PLLs()[1]->NCounterName(), "N");
}

TEST_F(PartBuilding, ProgramBitAndCounterMakeTheSameField) {
  // The two calls give fields with the same register, position, length, display and step. Neither
  // gets array elements.
  part.AddProgramBit("A", "R0", 5, 3, false);
  part.AddCounter("B", "R0", 5, 3, false);
  // A position of -1 is stored as given.
  part.AddCounter("C", "R1", -1, 2, true, "Group");
  for (const auto& f : part.PrgmBits()) EXPECT_EQ(f->ArrayCount(), 0) << f->ID();
  const auto& a = part.PrgmBits()["A"];
  const auto& b = part.PrgmBits()["B"];
  EXPECT_EQ(a->Register(), "R0");
  EXPECT_EQ(b->Register(), "R0");
  EXPECT_EQ(a->Position(), 5);
  EXPECT_EQ(b->Position(), 5);
  EXPECT_EQ(a->Length(), 3);
  EXPECT_EQ(b->Length(), 3);
  EXPECT_FALSE(a->Display());
  EXPECT_FALSE(b->Display());
  EXPECT_EQ(a->StepValue(), b->StepValue());
  const auto& c = part.PrgmBits()[3];
  EXPECT_EQ(c->Position(), -1);
  EXPECT_TRUE(c->Display());
}

TEST_F(PartBuilding, PinPositionSetsItsMaskButNotThePinWord) {
  part.AddProgramPin("CE", 11);
  // The mask is 1 << 11 = 2048, and the part's pin word stays 0.
  EXPECT_EQ(part.PrgmPins()["CE"]->Value(), 2048);
  EXPECT_EQ(part.PrgmPins()["CE"]->Position(), 11);
  EXPECT_EQ(part.OutputPinValue(), 0);
  // A bit beyond the port's twelve lines fails the pin's write, before the pin is added.
  EXPECT_EQ(ErrorOf([&] { part.AddProgramPin("Bad", 15); }), rt::InvalidPropertyValue);
  EXPECT_EQ(part.PrgmPins().Count(), 1);
}

TEST_F(PartBuilding, ListNeedsItsField) {
  part.AddProgramBit("MUX", "R2", 4, 3, false);
  // An error number of 0 means the call did not raise.
  EXPECT_EQ(ErrorOf([&] { part.AddList("MUX", "Function"); }), 0);
  EXPECT_EQ(ErrorOf([&] { part.AddList("MISSING"); }), rt::InvalidCall);
}

TEST_F(PartBuilding, PllNamesItsCountersWithoutLookingThemUp) {
  // The PLL stores counter names as text, so NOSUCH is accepted here.
  part.AddPLL("RF", "NOSUCH", "R");
  part.AddPLL("IF", "IF_N", "IF_R");
  ASSERT_EQ(part.PLLs().Count(), 2);
  EXPECT_EQ(part.PLLs()[2]->ID(), "IF");
  EXPECT_EQ(part.PLLs()[1]->NCounterName(), "NOSUCH");
  EXPECT_EQ(part.PLLs()[1]->RCounterName(), "R");
  EXPECT_EQ(part.PLLs()[1]->NumeratorName(), "");
  // The missing N field shows only when the PLL first reads its N counter.
  EXPECT_EQ(ErrorOf([&] { part.PLLs()[1]->NValue(); }), rt::InvalidCall);
}

TEST_F(PartBuilding, FractionWithoutNumeratorLooksNothingUp) {
  // With an empty numerator, neither the PLL name nor the fields are looked up. This is why NOSUCH
  // passes.
  EXPECT_EQ(ErrorOf([&] { part.SetupPLLFraction("NOSUCH", "", "MOD"); }), 0);
  EXPECT_EQ(ErrorOf([&] { part.SetupFraction("", "MOD"); }), 0);
  EXPECT_EQ(ErrorOf([&] { part.SetupPLLFraction("NOSUCH", "FRAC", "MOD"); }), rt::InvalidCall);
  // SetupFraction acts on the last PLL added. With none added, it fails with a subscript error.
  EXPECT_EQ(ErrorOf([&] { part.SetupFraction("FRAC", "MOD"); }), rt::SubscriptOutOfRange);
  part.AddPLL("RF", "INT", "R");
  part.SetupPLLFraction("RF", "", "MOD");
  // The empty numerator leaves the denominator name unset as well.
  EXPECT_EQ(part.PLLs()["RF"]->DenominatorName(), "");
}

TEST_F(PartBuilding, FractionFieldsCarryTheFraction) {
  part.RegisterLength(24);
  part.AddRegister("R0", 0, 0, true, "");
  // INT, FRAC and MOD take bits 0-7, 8-15 and 16-23 of the 24-bit R0.
  part.AddCounter("INT", "R0", 0, 8, true);
  part.AddCounter("FRAC", "R0", 8, 8, true);
  part.AddCounter("MOD", "R0", 16, 8, true);
  part.AddPLL("A", "INT", "INT");
  part.AddPLL("B", "INT", "INT");
  part.SetupPLLFraction("A", "FRAC", "MOD");
  // The arguments are numerator then denominator, so PLL B gets MOD as its numerator.
  part.SetupFraction("MOD", "FRAC");  // the PLL added last
  const auto& a = part.PLLs()["A"];
  EXPECT_EQ(a->NumeratorName(), "FRAC");
  EXPECT_EQ(a->DenominatorName(), "MOD");
  EXPECT_EQ(part.PLLs()["B"]->NumeratorName(), "MOD");
  part.PrgmBits()["INT"]->Value(97);
  part.PrgmBits()["MOD"]->Value(100);
  part.PrgmBits()["FRAC"]->Value(66);
  // NValue is INT + FRAC / MOD: 97 + 66 / 100 = 97.66.
  EXPECT_DOUBLE_EQ(a->NValue(), 97.66);
  double n = 40.25;
  // Writing 40.25 splits it into the integer 40 and the fraction 0.25 * 100 = 25.
  a->NValue(n);
  EXPECT_EQ(part.PrgmBits()["INT"]->Value(), 40);
  EXPECT_EQ(part.PrgmBits()["FRAC"]->Value(), 25);
}

}  // namespace
