/*
 * Builds cBurst commands against a part that has two registers, compares the word list each
 * command builds with an expected list, and then executes the command to check what the port
 * receives. The fixture's Mode sets the part flags a case depends on: SBI, clock inversion and
 * latch-enable level, with the register length held at 4. Make fills in the command kind, register
 * name and low-byte flag, and sets the value last. Later cases expect the words to stay as they
 * were when Make returned, even after the part's settings change. Pins, port address and failing
 * writes are set per test through the PortTraffic base.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ErrorOf.h"
#include "PortTraffic.h"
#include "model/cBurst.h"

namespace {

using V = std::vector<int>;

// The worked example: length 4, clock 1, data 2, latch enable 4, no pins, value 5, register 2.
class Burst : public PortTraffic {
protected:
  Burst() {
    AddRegister("R1", 5);
    AddRegister("R2", 0);
  }

  // The value is set after the kind, name and low-byte flag. Once it is set, the cases treat the
  // word list as fixed: SettingsAreThoseOfBuildTime changes the part afterwards and still expects
  // the same words.
  static cBurst Make(int16_t kind, double value, const std::string& name = "R2", bool lowByte = true) {
    cBurst b;
    b.Command(kind);
    b.RegisterName(name);
    b.LowByte(lowByte);
    b.Register(value);
    return b;
  }

  // Copies the built pattern into a plain int vector so that EXPECT_EQ can compare it with a V
  // literal and print it on failure.
  static V Words(const cBurst& b) { return {b.BurstPattern().begin(), b.BurstPattern().end()}; }

  // With the length fixed at 4, a load of 5 carries the bits 0101, most significant first, in
  // every case of the worked example.
  void Mode(bool sbi, bool invert, bool leHigh) {
    part.SBIEnable(sbi);
    part.RegisterLength(4);
    part.InvertClock(invert);
    part.LEModeHigh(leHigh);
  }
};

// Plain load of 5 with length 4: each bit d (2 for a one) gives {d, d|1}, so 0,1,2,3,0,1,2,3,
// followed by the latch pulse 0,4,0. With the latch enable high the last word is 4. With an
// inverted clock every data pair swaps its clock bit but the latch words do not change. A start
// gives 3,2, then each bit as {d|1, d}, then 0,1,0, whatever the SBI flag. A change of pin state
// is a single word and a delay is empty.
TEST_F(Burst, WorkedExample) {
  struct Case {
    int16_t kind;
    bool sbi, invert, leHigh;
    V words;
  } cases[] = {
      {LoadRegisterCommand, false, false, false, {0, 1, 2, 3, 0, 1, 2, 3, 0, 4, 0}},
      {LoadRegisterCommand, false, false, true, {0, 1, 2, 3, 0, 1, 2, 3, 0, 4, 4}},
      {LoadRegisterCommand, false, true, false, {1, 0, 3, 2, 1, 0, 3, 2, 0, 4, 0}},
      {LoadRegisterCommand, true, false, false, {1, 0, 1, 0, 3, 2, 1, 0, 0, 1, 0, 1, 0, 3, 2, 1, 0, 3, 2, 0, 1, 0}},
      {StartSBICommand, false, false, false, {3, 2, 1, 0, 3, 2, 1, 0, 3, 2, 0, 1, 0}},
      {StartSBICommand, true, false, false, {3, 2, 1, 0, 3, 2, 1, 0, 3, 2, 0, 1, 0}},
      {StopSBICommand, false, false, false, {3, 7}},
      {ChangePinStateCommand, true, false, false, {7}},
      {ChangePinStateCommand, false, false, false, {0}},
      {ChangePinStateCommand, false, false, true, {4}},
      {DelayCommand, true, false, true, {}},
  };
  // Mode is applied again on every pass, so no case inherits the flags of the one before it.
  for (const auto& c : cases) {
    Mode(c.sbi, c.invert, c.leHigh);
    const cBurst b = Make(c.kind, 5);
    EXPECT_EQ(Words(b), c.words) << c.kind << c.sbi << c.invert << c.leHigh;
    b.Execute();
    EXPECT_EQ(Sent(), c.words) << "played as built";
  }
}

// With the low-byte flag false, the latch step carries only the trigger pin (0x100 for bit 8)
// instead of 4, and the final word is 0 even though the latch enable rests high.
TEST_F(Burst, LoadWithoutLowByteCarriesNoLatch) {
  Mode(false, false, true);
  AddPin("Trigger", 8, true);
  EXPECT_EQ(Words(Make(LoadRegisterCommand, 5, "R2", false)), (V{0, 1, 2, 3, 0, 1, 2, 3, 0, 0x100, 0}));
}

// Trigger on bit 8 (0x100) and Enable on bit 5 (0x20) give the captured pin word 0x120. The
// trigger bit is expected only on the latch step of a plain load and on word 1 of a stop. Enable
// is expected in every word.
TEST_F(Burst, TriggerOnlyAtTheLatchStepAndTheStop) {
  AddPin("Trigger", 8, true);
  AddPin("Enable", 5, true);
  for (bool sbi : {false, true}) {
    Mode(sbi, false, true);
    for (BurstCommandKind kind : {LoadRegisterCommand, ChangePinStateCommand, StartSBICommand, StopSBICommand}) {
      const cBurst b = Make(kind, 5);
      EXPECT_EQ(b.OutputPinValue(), 0x120) << "the pin word as captured, trigger included";
      const V w = Words(b);
      for (size_t i = 0; i < w.size(); ++i) {
        // The latch step is the next-to-last word: with 11 words it is index 9, the 4 in the
        // trailing 0,4,0.
        const bool latch = kind == LoadRegisterCommand && !sbi && i == w.size() - 2;
        const bool stop = kind == StopSBICommand && i == 1;
        EXPECT_EQ((w[i] & 0x100) != 0, latch || stop) << kind << " word " << i;
        EXPECT_EQ(w[i] & 0x20, 0x20) << "the other pins stay in every word";
      }
    }
  }
}

// "r2" matches no register, so the address field holds zero. In SBI mode each address bit then
// plays as 1,0, and the first eight words alternate.
TEST_F(Burst, UnknownRegisterNameGivesAddressZero) {
  Mode(true, false, false);
  const V w = Words(Make(LoadRegisterCommand, 5, "r2"));  // names compare exactly
  EXPECT_EQ(V(w.begin(), w.begin() + 8), (V{1, 0, 1, 0, 1, 0, 1, 0}));
}

// The first two values lie above 2^31 and need every bit exact. Value 21 (binary 10101) in a 4-bit
// register keeps only its low four bits, 0101.
TEST_F(Burst, ExactBitsOfLongValues) {
  struct Case {
    int16_t length;
    double value;
    std::string bits;
  } cases[] = {
      {32, std::ldexp(1.0, 31) + 1, "1" + std::string(30, '0') + "1"},
      {40, std::ldexp(1.0, 39) + 5, "1" + std::string(36, '0') + "101"},
      {4, 21, "0101"},  // wider than the register: its low bits
  };
  for (const auto& c : cases) {
    part.SBIEnable(false);
    part.RegisterLength(c.length);
    V plain;
    // Expected plain load: for each bit, most significant first, the data word and then the same
    // word with the clock bit 1. After the bits comes the latch pulse 0,4,0.
    for (char bit : c.bits) {
      const int d = bit == '1' ? 2 : 0;
      plain.insert(plain.end(), {d, d | 1});
    }
    plain.insert(plain.end(), {0, 4, 0});
    EXPECT_EQ(Words(Make(LoadRegisterCommand, c.value)), plain) << c.length;
    // Expected start: the lead words 3,2, then each bit with the clock high first and low second,
    // then the trailing 0,1,0.
    V start = {3, 2};
    for (char bit : c.bits) {
      const int d = bit == '1' ? 2 : 0;
      start.insert(start.end(), {d | 1, d});
    }
    start.insert(start.end(), {0, 1, 0});
    EXPECT_EQ(Words(Make(StartSBICommand, c.value)), start) << c.length;
  }
}

// A new pin, clock position and mode after the build leave the words untouched. The port address,
// however, is read when Execute runs, so the words are expected at 0x278.
TEST_F(Burst, SettingsAreThoseOfBuildTimeButTheAddressIsReadAtPlay) {
  Mode(false, false, false);
  const cBurst b = Make(LoadRegisterCommand, 5);
  const V built = Words(b);
  AddPin("Enable", 6, true);
  part.ClockPosition(8);
  Mode(true, true, true);
  EXPECT_EQ(Words(b), built);
  part.PortAddress(0x278);
  b.Execute();
  EXPECT_EQ(Sent(0x278), built);
}

// A pin on bit 0, the clock line, sets bit 0 in every word. The clock words then read 1,1,3,3 and
// the latch word reads 5.
TEST_F(Burst, PinOnTheClockLineKeepsTheClockHigh) {
  Mode(false, false, false);
  AddPin("OnClock", 0, true);
  EXPECT_EQ(Words(Make(LoadRegisterCommand, 5)), (V{1, 1, 3, 3, 1, 1, 3, 3, 1, 5, 1}));
}

// The delay rounds half to even (2.5 to 2, 3.5 to 4). Register() still returns the value as given.
// Execute makes no port access for any of these values.
TEST_F(Burst, DelayRoundsAndPlaysNoPortWord) {
  for (auto [value, delay] : {std::pair{2.5, 2}, {3.5, 4}, {-1.0, -1}, {0.0, 0}}) {
    const cBurst b = Make(DelayCommand, value);
    EXPECT_EQ(b.Delay(), delay);
    EXPECT_EQ(b.Register(), value);
    b.Execute();
  }
  EXPECT_TRUE(port::Recording().Accesses().empty());
  cBurst huge;
  huge.Command(DelayCommand);
  // A delay of 3e9 is refused with Overflow.
  EXPECT_EQ(ErrorOf([&] { huge.Register(3e9); }), rt::Overflow);
}

// A failed Register call leaves the value, the captured pin word and the built words as they were.
// The out pins were changed to 0x40 before the failing calls, yet the pin word is still expected
// to read 0.
TEST_F(Burst, ValueWithoutBitsIsRefusedAndChangesNothing) {
  cBurst b = Make(LoadRegisterCommand, 5);
  const V built = Words(b);
  part.SetOutPins(0x40);
  EXPECT_EQ(ErrorOf([&] { b.Register(-1); }), rt::InvalidCall);
  EXPECT_EQ(ErrorOf([&] { b.Register(2.5); }), rt::InvalidCall);
  EXPECT_EQ(b.Register(), 5);
  EXPECT_EQ(b.OutputPinValue(), 0);
  EXPECT_EQ(Words(b), built);
}

// Only a stop renders rows for clk, dat and le, joined by CR LF. The rows are computed from the
// part's masks when Pattern() is called, so moving the latch-enable position changes the le row.
// Every other kind returns its description.
TEST_F(Burst, PatternText) {
  cBurst stop = Make(StopSBICommand, 0);
  stop.Description("Stop");
  EXPECT_EQ(stop.Pattern(), "clk11\r\ndat11\r\nle  01");
  part.LEPosition(1);  // the masks of now
  EXPECT_EQ(stop.Pattern(), "clk11\r\ndat11\r\nle  11");
  for (int16_t kind : {int16_t{ChangePinStateCommand}, int16_t{DelayCommand}, int16_t{3}}) {
    cBurst b = Make(kind, 1);
    b.Description("line text");
    EXPECT_EQ(b.Pattern(), "line text");
  }
}

// Changing the kind to an unknown value after a load was built makes Execute write nothing. An
// unknown kind also builds no words.
TEST_F(Burst, UnknownKindsPlayNothing) {
  cBurst b = Make(LoadRegisterCommand, 5);
  b.Command(3);
  b.Execute();
  EXPECT_TRUE(port::Recording().Accesses().empty());
  EXPECT_TRUE(Make(7, 5).BurstPattern().empty());
}

// Writes to 0x37A are set to fail. All 11 data words are still expected, in order, at 0x378, and
// the failure is raised only after the whole burst has played.
TEST_F(Burst, PlayContinuesPastFailingWritesAndThenReportsThem) {
  const cBurst b = Make(LoadRegisterCommand, 5);
  port::Recording().FailWrites(0x37A);
  EXPECT_EQ(ErrorOf([&] { b.Execute(); }), rt::PortAccessFailed);
  std::vector<uint8_t> data;
  for (const auto& a : port::Recording().Accesses()) {
    EXPECT_EQ(a.address, 0x378);
    data.push_back(a.value);
  }
  EXPECT_EQ(data, (std::vector<uint8_t>{0, 1, 2, 3, 0, 1, 2, 3, 0, 4, 0}));
}

// A default-made burst is a load with no words. Part() is expected to be the fixture's own part.
TEST_F(Burst, Accessors) {
  cBurst b;
  EXPECT_EQ(b.Command(), LoadRegisterCommand);
  EXPECT_TRUE(b.BurstPattern().empty());
  b.Delay(7);
  b.OutputPinValue(0x30);
  b.RegisterName("ADR");
  EXPECT_EQ(b.Delay(), 7);
  EXPECT_EQ(b.OutputPinValue(), 0x30);
  EXPECT_EQ(b.RegisterName(), "ADR");
  EXPECT_EQ(&b.Part(), &part);
}

}  // namespace
