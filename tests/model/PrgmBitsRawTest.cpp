// Program-bit fields: definition, lists, raw bits with linked fields, the sign bit, reference cycles.
#include <gtest/gtest.h>

#include <pthread.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "ErrorOf.h"
#include "FieldFixture.h"

namespace {

class PrgmBitsRaw : public Fields {
protected:
  PrgmBitsRaw() { AddRegister("R"); }
};

TEST_F(PrgmBitsRaw, NewFieldHasNoLists) {
  cPrgmBits f;
  std::vector<std::string> d{"x", "y", "z"};
  EXPECT_EQ(f.GetStringArray(d), 0);
  EXPECT_EQ(d, std::vector<std::string>{""});
  EXPECT_EQ(f.ArrayCount(), 0);
  EXPECT_EQ(f.StepValue(), 1);
  EXPECT_EQ(f.ZeroValue(), 0);
  EXPECT_FALSE(f.Polarity() || f.PolarityInverted() || f.DataInverted() || f.Display());
  EXPECT_EQ(f.TotalLength(), 0);
  EXPECT_EQ(&f.Parent(), &gPart());
  EXPECT_EQ(&f.Part(), &gPart());
}

TEST_F(PrgmBitsRaw, ListsAndArrayCount) {
  auto& f = AddField("F", "R", 0, 4);
  f.SetStringArray({"a", "b", "c"});
  std::vector<std::string> d;
  EXPECT_EQ(f.GetStringArray(d), 2);
  EXPECT_EQ(d, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(f.ArrayCount(), 3);
  f.SetValueArray({1, 2});  // the value list counts first
  EXPECT_EQ(f.ArrayCount(), 2);
  f.SetValueArray({7});  // one entry is no list
  EXPECT_EQ(f.ArrayCount(), 3);
  f.InitializeValueArray({2.5, std::string("&H10"), std::string(" 3 ")});
  f.InitializeStringArray({1.5, std::string("x")});
  EXPECT_EQ(f.GetStringArray(d), 1);
  EXPECT_EQ(d, (std::vector<std::string>{"1.5", "x"}));
  f.Position(-1);
  EXPECT_EQ(f.Value(), 2.5);
  EXPECT_EQ(f.Maximum(), 16);
  EXPECT_EQ(ErrorOf([&] { f.InitializeValueArray({std::string("ten")}); }), rt::TypeMismatch);
}

TEST_F(PrgmBitsRaw, OneEntryListIsACounter) {
  auto& f = AddField("F", "R", 2, 3);
  f.SetValueArray({42});
  f.SetStringArray({"only"});
  Reg("R").Value(5 << 2);
  EXPECT_EQ(f.Value(), 5);
  EXPECT_EQ(f.Text(), "5");
  f.Value(3);
  EXPECT_EQ(Reg("R").Value(), 3 << 2);
}

TEST_F(PrgmBitsRaw, BitValueReadsAndWritesTheRegister) {
  struct Case {
    int16_t pos, len; bool inverted; double write; double reg; double read;
  } cases[] = {
      {4, 3, false, 5, 80, 5},
      {4, 3, false, -6, 96, 6},     // the magnitude is written
      {4, 3, false, 13, 80, 5},     // only the low Length bits land
      {4, 3, true, 1, 64, 1},       // stored in reverse order
      {0, 8, true, 0x0F, 0xF0, 0x0F},
  };
  for (const auto& c : cases) {
    auto& f = AddField("F" + std::to_string(part.PrgmBits().Count()), "R", c.pos, c.len);
    f.DataInverted(c.inverted);
    Reg("R").Value(0);
    f.BitValue(c.write);
    EXPECT_EQ(Reg("R").Value(), c.reg) << c.write;
    EXPECT_EQ(f.BitValue(), c.read) << c.write;
  }
}

TEST_F(PrgmBitsRaw, FieldWithoutRegisterBits) {
  auto& f = AddField("F", "NoSuchRegister", -1, 4);
  EXPECT_EQ(f.BitValue(), -1);
  f.BitValue(5);
  f.Value(5);
  f.Increment();
  f.Decrement();
  f.ToggleBit();
  EXPECT_EQ(f.BitValue(), -1);
}

TEST_F(PrgmBitsRaw, LinkedFieldsCarryHighBitsUpward) {
  AddRegister("S");
  auto& low = AddField("Low", "R", 0, 4);
  auto& mid = AddField("Mid", "S", 0, 3);
  AddField("High", "S", 8, 5);
  low.LinkedBits("Mid");
  mid.LinkedBits("High");
  low.BitValue(37);  // 5 + 16 x 2
  EXPECT_EQ(Reg("R").Value(), 5);
  EXPECT_EQ(mid.BitValue(), 2);
  EXPECT_EQ(low.BitValue(), 37);
  low.BitValue(5 + 16 * (7 + 8 * 3));
  EXPECT_EQ(Reg("S").Value(), 7 + 256 * 3);
  EXPECT_EQ(low.BitValue(), 5 + 16 * (7 + 8 * 3));
  EXPECT_EQ(low.TotalLength(), 12);
  EXPECT_EQ(mid.TotalLength(), 8);
  EXPECT_EQ(ErrorOf([&] { low.BitValue(std::ldexp(1.0, 31)); }), rt::Overflow);
}

TEST_F(PrgmBitsRaw, StepZeroHandsTheWholeValueToTheLinkedField) {
  AddRegister("S");
  auto& f = AddField("F", "R", 0, 4);
  AddField("L", "S", 0, 8);
  f.StepValue(0);
  f.LinkedBits("L");
  Reg("R").Value(9);
  f.BitValue(37);
  EXPECT_EQ(Reg("R").Value(), 9);
  EXPECT_EQ(Reg("S").Value(), 37);
  f.LinkedBits("");
  EXPECT_EQ(ErrorOf([&] { f.BitValue(1); }), rt::InvalidCall);  // no field to take it
}

TEST_F(PrgmBitsRaw, SignBit) {
  auto& f = AddField("F", "R", 0, 4);
  EXPECT_EQ(f.PolarityValue(), 1);
  f.SetNegative();  // no sign without Polarity
  EXPECT_EQ(Reg("R").Value(), 0);
  f.Polarity(true);
  f.PolarityPosition(6);
  struct Case { bool inverted; double bit; int16_t sign; } cases[] = {
      {false, 0, -1}, {false, 1, 1}, {true, 1, -1}, {true, 0, 1}};
  for (const auto& c : cases) {
    f.PolarityInverted(c.inverted);
    Reg("R").Value(c.bit * 64);
    EXPECT_EQ(f.PolarityValue(), c.sign);
  }
  f.PolarityInverted(true);
  f.SetNegative();
  EXPECT_EQ(Reg("R").Value(), 64);
  f.SetPositive();
  EXPECT_EQ(Reg("R").Value(), 0);
  Reg("R").Mask(64);  // the sign bit follows the register's protected bits
  f.SetNegative();
  EXPECT_EQ(Reg("R").Value(), 0);
}

TEST_F(PrgmBitsRaw, MissingNamesFailWithNotFound) {
  auto& f = AddField("F", "Nowhere", 0, 4);
  EXPECT_EQ(ErrorOf([&] { f.BitValue(); }), rt::InvalidCall);
  f.Register("R");
  using Setter = void (cPrgmBits::*)(const std::string&);
  for (Setter name : {Setter{&cPrgmBits::LinkedBits}, Setter{&cPrgmBits::MirrorBits},
                      Setter{&cPrgmBits::GreaterBitName}, Setter{&cPrgmBits::StepValueBitName}}) {
    auto& g = AddField("G" + std::to_string(part.PrgmBits().Count()), "R", 0, 4);
    (g.*name)("Missing");
    EXPECT_EQ(ErrorOf([&] { g.Value(3); }), rt::InvalidCall);
  }
}

// A part whose fields name each other in a circle ends in a clear error, never in endless recursion.
TEST_F(PrgmBitsRaw, ReferenceCyclesFailClearly) {
  auto& a = AddField("A", "R", 0, 4);
  auto& b = AddField("B", "R", 4, 4);
  const auto cycle = [](auto&& f) {
    try {
      f();
    } catch (const rt::Error& e) {
      EXPECT_NE(e.Description().find("refers back to itself"), std::string::npos);
      return e.Number();
    }
    return 0;
  };
  a.LinkedBits("B");
  b.LinkedBits("A");
  EXPECT_EQ(cycle([&] { a.BitValue(); }), rt::ReferenceCycle);
  EXPECT_EQ(cycle([&] { a.BitValue(300); }), rt::ReferenceCycle);
  EXPECT_EQ(cycle([&] { a.Value(); }), rt::ReferenceCycle);
  EXPECT_EQ(cycle([&] { a.Value(300); }), rt::ReferenceCycle);
  EXPECT_EQ(cycle([&] { a.Maximum(); }), rt::ReferenceCycle);
  EXPECT_EQ(cycle([&] { a.TotalLength(); }), rt::ReferenceCycle);
  EXPECT_EQ(cycle([&] { a.Increment(); }), rt::ReferenceCycle);
  b.LinkedBits("");
  a.MirrorBits("B");
  b.MirrorBits("A");
  EXPECT_EQ(cycle([&] { a.Value(3); }), rt::ReferenceCycle);
  EXPECT_EQ(cycle([&] { a.ToggleBit(); }), rt::ReferenceCycle);
  EXPECT_EQ(cycle([&] { a.Decrement(); }), rt::ReferenceCycle);
  b.MirrorBits("");
  a.StepValueBitName("A");
  EXPECT_EQ(cycle([&] { a.Text(); }), rt::ReferenceCycle);
  // Once the cycle is broken the same fields work again: no operation was left marked as busy.
  a.StepValueBitName("");
  a.Value(3);
  EXPECT_EQ(a.Value(), 3);
  EXPECT_EQ(b.Value(), 0);
  EXPECT_EQ(a.TotalLength(), 8);
}

// Runs f on a thread with a stack of 256 KB, as a program on a small stack would, and returns the
// error it raised (0 for none) with its text.
std::pair<int, std::string> OnSmallStack(const std::function<void()>& f) {
  struct Call {
    const std::function<void()>& f;
    std::pair<int, std::string> raised{0, ""};
  } call{f};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, 256 * 1024);
  pthread_t thread;
  const auto run = [](void* p) -> void* {
    auto& c = *static_cast<Call*>(p);
    try {
      c.f();
    } catch (const rt::Error& e) {
      c.raised = {e.Number(), e.Description()};
    }
    return nullptr;
  };
  EXPECT_EQ(pthread_create(&thread, &attr, run, &call), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  return call.raised;
}

// A chain of fields each naming the next, far longer than any part needs, fails with the
// out-of-stack-space error naming where it started and where it was given up, instead of
// overflowing the stack.
TEST_F(PrgmBitsRaw, OverlongChainsFailWithOutOfStackSpace) {
  using Naming = void (cPrgmBits::*)(const std::string&);
  const struct {
    Naming next;
    std::function<void(cPrgmBits&)> use;
    const char* what;
  } cases[] = {
      {&cPrgmBits::LinkedBits, [](cPrgmBits& f) { f.BitValue(); }, "linked bit value read"},
      {&cPrgmBits::LinkedBits, [](cPrgmBits& f) { f.BitValue(300); }, "linked bit value write"},
      {&cPrgmBits::LinkedBits, [](cPrgmBits& f) { f.Value(); }, "linked value read"},
      {&cPrgmBits::LinkedBits, [](cPrgmBits& f) { f.Value(3); }, "linked value write"},
      {&cPrgmBits::LinkedBits, [](cPrgmBits& f) { f.Maximum(); }, "linked maximum"},
      {&cPrgmBits::LinkedBits, [](cPrgmBits& f) { f.TotalLength(); }, "linked total length"},
      {&cPrgmBits::MirrorBits, [](cPrgmBits& f) { f.Value(3); }, "mirrored value write"},
      {&cPrgmBits::MirrorBits, [](cPrgmBits& f) { f.Increment(); }, "mirrored increment"},
      {&cPrgmBits::StepValueBitName, [](cPrgmBits& f) { f.Value(); }, "step value read"},
  };
  constexpr int kChain = 30000;
  for (int i = 0; i < kChain; ++i) AddField("F" + std::to_string(i), "R", 0, 0);
  for (const auto& c : cases) {
    for (int i = 0; i + 1 < kChain; ++i) (Field("F" + std::to_string(i)).*c.next)("F" + std::to_string(i + 1));
    const auto [number, text] = OnSmallStack([&] { c.use(Field("F0")); });
    EXPECT_EQ(number, rt::OutOfStackSpace) << c.what;
    EXPECT_NE(text.find("Out of stack space"), std::string::npos) << text;
    EXPECT_NE(text.find("\"F0\""), std::string::npos) << text;
    for (int i = 0; i + 1 < kChain; ++i) (Field("F" + std::to_string(i)).*c.next)("");
    // Nothing was left marked as busy: the same field works again.
    EXPECT_EQ(OnSmallStack([&] { c.use(Field("F0")); }).first, 0) << c.what;
  }
}

// Chains of a length a real part could have work as before, on the same small stack.
TEST_F(PrgmBitsRaw, LongValidChainsWork) {
  constexpr int kChain = 40;
  for (int i = 0; i < kChain; ++i) {
    auto& f = AddField("M" + std::to_string(i), "R", 0, 4);
    if (i + 1 < kChain) f.MirrorBits("M" + std::to_string(i + 1));
  }
  auto& last = AddField("L", "R", 4, 2);
  for (int i = 0; i < kChain; ++i) {
    auto& f = AddField("L" + std::to_string(i), "R", 4, 0);
    f.LinkedBits(i + 1 < kChain ? "L" + std::to_string(i + 1) : "L");
  }
  EXPECT_EQ(OnSmallStack([&] { Field("M0").Value(9); }).first, 0);
  EXPECT_EQ(Field("M" + std::to_string(kChain - 1)).Value(), 9);
  last.BitValue(3);
  double bits = 0;
  EXPECT_EQ(OnSmallStack([&] { bits = Field("L0").BitValue(); }).first, 0);
  EXPECT_EQ(bits, 3);
  EXPECT_EQ(Field("L0").TotalLength(), 2);
}

// A field met twice without a cycle is no cycle: a list whose linked field is the counter that
// takes its step from the list.
TEST_F(PrgmBitsRaw, RevisitingWithoutACycleIsAllowed) {
  auto& counter = AddField("C", "R", 0, 4);
  auto& steps = AddField("S", "R", 4, 2);
  steps.SetValueArray({1, 2, 4, 8});
  steps.LinkedBits("C");
  counter.StepValueBitName("S");
  counter.ZeroValue(7);
  Reg("R").Value(1 << 4);  // S holds index 1, C bits 0
  EXPECT_EQ(counter.Value(), 7);
  EXPECT_EQ(steps.Value(), 2);
}

}  // namespace
