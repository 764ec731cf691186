#include <gtest/gtest.h>

#include <cmath>

#include "ErrorOf.h"
#include "PortTraffic.h"

namespace {

using V = std::vector<int>;
using RegisterLoad = PortTraffic;

TEST_F(RegisterLoad, WorkedExampleFramings) {
  struct Case {
    bool sbi, invert;
    V words;
  } cases[] = {
      {false, false, {0, 1, 2, 3, 0, 1, 2, 3, 0, 4, 0}},
      {false, true, {1, 0, 3, 2, 1, 0, 3, 2, 0, 4, 0}},
      {true, false, {0, 1, 0, 2, 3, 2, 0, 1, 0, 2, 3, 2, 2, 3, 2}},
      {true, true, {0, 1, 0, 2, 3, 2, 0, 1, 0, 2, 3, 2, 2, 3, 2}},  // serial-bus ignores the clock inversion
  };
  AddRegister("R0", 5);
  for (const auto& c : cases) {
    part.SBIEnable(c.sbi);
    part.RegisterLength(4);
    part.InvertClock(c.invert);
    std::string name = "R0";
    part.LoadRegister(name);
    EXPECT_EQ(Sent(), c.words) << c.sbi << c.invert;
  }
  EXPECT_EQ(SerialBusWord("0101"), (V{0, 1, 0, 2, 3, 2, 0, 1, 0, 2, 3, 2, 2, 3, 2}));
}

TEST_F(RegisterLoad, StartAndStopConditions) {
  part.StartSBILoad();
  EXPECT_EQ(Sent(), (V{3, 2}));
  part.StopSBILoad();
  EXPECT_EQ(Sent(), (V{3, 7}));
}

TEST_F(RegisterLoad, TriggerPinIsLowButAtTheLatchStep) {
  AddRegister("R0", 5);
  AddPin("Trigger", 8, true);  // mask &H100
  AddPin("Enable", 0, true);   // mask 1, shares the clock line
  ASSERT_EQ(part.OutputPinValue(), 0x101);
  std::string name = "R0";
  part.LoadRegister(name);
  // Every step carries the pin word &H1 only; the latch step adds LE and the trigger.
  EXPECT_EQ(Sent(), (V{1, 1, 3, 3, 1, 1, 3, 3, 1, 0x105, 1}));
  part.StartSBILoad();
  part.StopSBILoad();
  EXPECT_EQ(Sent(), (V{0x103, 0x103, 0x103, 0x107}));
  part.SBIEnable(true);
  part.LoadRegister(name);
  for (int w : Sent()) EXPECT_EQ(w & 0x100, 0) << "the serial-bus trailer never raises the trigger";
}

TEST_F(RegisterLoad, WithoutTriggerTheWholePinWordGoesOut) {
  AddRegister("R0", 0);
  AddPin("Trigger", 8, false);
  AddPin("Enable", 5, true);
  std::string name = "R0";
  part.LoadRegister(name);
  EXPECT_EQ(Sent(), (V{0x20, 0x21, 0x20, 0x21, 0x20, 0x21, 0x20, 0x21, 0x20, 0x24, 0x20}));
  part.PrgmPins().Remove("Trigger");
  part.LoadRegister(name);
  EXPECT_EQ(Sent()[9], 0x24);
}

TEST_F(RegisterLoad, ValueWiderThanTheRegisterSendsItsHighBits) {
  AddRegister("R0", 21);  // 10101: the four most significant bits are 1010
  std::string name = "R0";
  part.LoadRegister(name);
  EXPECT_EQ(Sent(), (V{2, 3, 0, 1, 2, 3, 0, 1, 0, 4, 0}));
}

TEST_F(RegisterLoad, LongRegistersAreExact) {
  part.SBIEnable(true);
  part.RegisterLength(48);
  const double value = std::ldexp(1.0, 47) + std::ldexp(1.0, 31) + 1;
  AddRegister("R0", value);
  std::string name = "R0";
  part.LoadRegister(name);
  std::string bits(48, '0');
  bits[0] = bits[16] = bits[47] = '1';
  EXPECT_EQ(Sent(), SerialBusWord(bits));
}

TEST_F(RegisterLoad, LoadValueAddressWord) {
  part.SBIEnable(true);
  part.RegisterLength(8);
  part.LoadValue(129);
  const V sent = Sent();
  EXPECT_EQ(sent.size(), 27u);
  EXPECT_EQ(sent, SerialBusWord("10000001"));
}

TEST_F(RegisterLoad, LoadValueBeyondThirtyTwoBits) {
  part.RegisterLength(40);
  part.SBIEnable(true);
  part.LoadValue(5);
  EXPECT_EQ(Sent(), SerialBusWord(std::string(37, '0') + "101"));
  part.LoadValue(-2);  // two's complement: all ones but the last bit
  EXPECT_EQ(Sent(), SerialBusWord(std::string(39, '1') + "0"));
}

TEST_F(RegisterLoad, ZeroLengthSendsTheTrailerOnly) {
  AddRegister("R0", 5);
  part.RegisterLength(0);
  std::string name = "R0";
  part.LoadRegister(name);
  EXPECT_EQ(Sent(), (V{0, 4, 0}));
}

class HighByte : public RegisterLoad {
protected:
  HighByte() {
    high = AddRegister("H", 0xA, false, "L");
    low = AddRegister("L", 0x5, true, "H");
    part.HighByte(true);
  }
  std::shared_ptr<cRegister> high, low;
};

TEST_F(HighByte, PairGoesOutHighHalfFirst) {
  const V expected = {2, 3, 0, 1, 2, 3, 0, 1, 0, 0, 0,   // H = 1010, no latch pulse
                      0, 1, 2, 3, 0, 1, 2, 3, 0, 4, 0};  // L = 0101 with it
  struct Case {
    const char* named;
    bool highChangedAfter;
  } cases[] = {{"L", false}, {"H", true}};
  for (const auto& c : cases) {
    high->Change(true);
    low->Change(true);
    std::string name = c.named;
    part.LoadRegister(name);
    EXPECT_EQ(Sent(), expected) << c.named;
    EXPECT_EQ(name, "L");
    EXPECT_EQ(high->Change(), c.highChangedAfter) << c.named;
    EXPECT_FALSE(low->Change()) << c.named;
  }
}

TEST_F(HighByte, SerialBusHighHalfKeepsItsTrailer) {
  // The serial-bus trailer has no latch pulse to leave out, so both halves are whole words.
  part.SBIEnable(true);
  part.RegisterLength(4);
  std::string name = "L";
  part.LoadRegister(name);
  EXPECT_EQ(Sent(), Join({SerialBusWord("1010"), SerialBusWord("0101")}));
}

TEST_F(HighByte, TwoHighHalvesAreRefused) {
  low->LowByte(false);  // H and L now both high halves naming each other
  std::string name = "H";
  EXPECT_EQ(ErrorOf([&] { part.LoadRegister(name); }), rt::InvalidCall);
  EXPECT_EQ(Sent().size(), 11u);  // H went out, unlatched, before its partner was found wrong
}

// The error names the register that lacks its partner and the name it gives.
TEST_F(HighByte, MissingPartners) {
  low->HighLowRegister("");
  std::string name = "L";
  EXPECT_EQ(ErrorTextOf([&] { part.LoadRegister(name); }),
            "5: Invalid procedure call or argument: no register '' to pair with 'L'");
  EXPECT_TRUE(Sent().empty());
  high->HighLowRegister("nowhere");
  name = "H";
  EXPECT_EQ(ErrorTextOf([&] { part.LoadRegister(name); }),
            "5: Invalid procedure call or argument: no register 'nowhere' to pair with 'H'");
  EXPECT_EQ(Sent().size(), 11u);
}

TEST_F(RegisterLoad, FailuresBeforeAnyWrite) {
  AddRegister("R0", 5);
  std::string missing = "R9", name = "R0";
  EXPECT_EQ(ErrorOf([&] { part.LoadRegister(missing); }), rt::InvalidCall);
  part.ClearPLL();  // erases the load pattern
  AddRegister("R0", 5);
  EXPECT_EQ(ErrorOf([&] { part.LoadRegister(name); }), rt::SubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([&] { part.LoadValue(1); }), rt::SubscriptOutOfRange);
  part.RegisterLength(4);
  part.PortAddress(-1);  // &HFFFF: no room for the control register
  EXPECT_EQ(ErrorOf([&] { part.LoadRegister(name); }), rt::Overflow);
  EXPECT_TRUE(port::Recording().Accesses().empty());
}

}  // namespace
