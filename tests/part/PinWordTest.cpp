/*
 * Tests the part's output-pin word. Setting, clearing, toggling and writing it change only the
 * model and never touch the port. UpdateOutputPins is what sends it, as one data write to 0x378
 * and one control write to 0x37A.
 */
#include <gtest/gtest.h>

#include "ErrorOf.h"
#include "PortTraffic.h"

namespace {

using PinWord = PortTraffic;

TEST_F(PinWord, WritingTheWordSwitchesDefinedPinsOnly) {
  auto pin = AddPin("P3", 3, false);
  part.SetOutPins(0x4000);  // a bit of no pin
  // Pin P3 has mask 8, so of 0xFFF only bit 3 switches a pin. Bit 14, which no pin owns, stays as
  // SetOutPins left it, giving 0x4008 and, after writing 0, 0x4000.
  part.OutputPinValue(0xFFF);
  EXPECT_TRUE(pin->Enabled());
  EXPECT_EQ(part.OutputPinValue(), 0x4008);
  part.OutputPinValue(0);
  EXPECT_FALSE(pin->Enabled());
  EXPECT_EQ(part.OutputPinValue(), 0x4000);
  EXPECT_TRUE(port::Recording().Accesses().empty());
}

TEST_F(PinWord, SetClearAndToggleRoundTrip) {
  // -1 has every bit set, including the sign bit; 0x8 already holds the bit under test.
  for (int16_t before : {int16_t{0}, int16_t{0x8}, int16_t{0x7F7}, int16_t{-1}}) {
    part.ResetOutputPins();
    part.SetOutPins(before);
    part.SetOutPins(8);
    EXPECT_EQ(part.OutputPinValue() & 8, 8);
    part.ClearOutPins(8);
    // Clearing also drops a bit 8 that was present before, so the expected value is before with
    // bit 8 masked out.
    EXPECT_EQ(part.OutputPinValue(), before & ~8);
    part.ResetOutputPins();
    part.SetOutPins(before);
    part.ToggleOutPins(8);
    part.ToggleOutPins(8);
    EXPECT_EQ(part.OutputPinValue(), before);
  }
  part.ResetOutputPins();
  EXPECT_EQ(part.OutputPinValue(), 0);
  EXPECT_TRUE(port::Recording().Accesses().empty());
}

TEST_F(PinWord, UpdateOutputPinsBytes) {
  struct Case {
    bool sbi;
    int16_t pins;
    uint8_t data, control;
  } cases[] = {
      {false, 0x108, 0x08, 0x0A},  // &H1 Xor &HB
      {true, 0, 0x07, 0x0B},       // the serial-bus idle level
      {false, static_cast<int16_t>(0xF0FF), 0xFF, 0x0B},  // bits 12 to 15 never reach the port
  };
  for (const auto& c : cases) {
    part.SBIEnable(c.sbi);
    part.ResetOutputPins();
    part.SetOutPins(c.pins);
    part.UpdateOutputPins();
    EXPECT_EQ(port::Recording().Accesses(),
              (std::vector<port::Access>{{port::Access::Write, 0x378, c.data}, {port::Access::Write, 0x37A, c.control}}));
    // Emptying the recording keeps each case compared with its own two writes only.
    port::Recording().Clear();
  }
}

TEST_F(PinWord, TriggerIsNotHeldLowByThePinUpdate) {
  // Position 9 gives mask 0x200. Unlike register loads, which hold the trigger low except at the
  // latch step, the plain pin update sends it high.
  AddPin("Trigger", 9, true);
  EXPECT_EQ(part.TriggerMask(), 0x200);
  part.UpdateOutputPins();
  EXPECT_EQ(Sent(), (std::vector<int>{0x200}));
}

}  // namespace
