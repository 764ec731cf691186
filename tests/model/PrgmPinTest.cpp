/*
 * Tests the program pin: its bit position and one-bit mask, refusal of positions that are no port
 * line, and switching, which goes through the part's output pin word and records no port access.
 * The PortTraffic fixture supplies part and AddPin.
 */
#include <gtest/gtest.h>

#include "ErrorOf.h"
#include "PortTraffic.h"

namespace {

using PrgmPin = PortTraffic;

// Each accepted position sets the mask to 1 << bit, so bit 10 gives 1024, and reads back
// unchanged.
TEST_F(PrgmPin, PositionAndMask) {
  cPrgmPin pin;
  for (int16_t bit : {int16_t{0}, int16_t{3}, int16_t{10}, int16_t{11}}) {
    pin.Position(bit);
    EXPECT_EQ(pin.Value(), 1 << bit);
    EXPECT_EQ(pin.Position(), bit);
  }
}

TEST_F(PrgmPin, BitsThatAreNoPortLineAreRefused) {
  cPrgmPin pin;
  pin.ID("Enable");
  pin.Position(4);
  for (int16_t bit : {int16_t{-1}, int16_t{12}, int16_t{15}, int16_t{16}}) {
    EXPECT_EQ(ErrorOf([&] { pin.Position(bit); }), rt::InvalidPropertyValue) << bit;
    // A refused position keeps the earlier mask, 16 for bit 4.
    EXPECT_EQ(pin.Value(), 16);
  }
}

TEST_F(PrgmPin, PinWithoutBitIsNeverOn) {
  auto pin = std::make_shared<cPrgmPin>();
  EXPECT_EQ(pin->Position(), -1);
  // Every bit of the word starts set, so any write by the pin with no bit would show.
  part.SetOutPins(-1);
  EXPECT_FALSE(pin->Enabled());
  pin->Toggle();
  pin->Enabled(false);
  EXPECT_EQ(part.OutputPinValue(), -1) << "switching it touches no bit";
}

TEST_F(PrgmPin, SwitchingGoesThroughThePinWordAndNotThePort) {
  auto pin = AddPin("P4", 4, false);
  part.SetOutPins(0x10);
  EXPECT_TRUE(pin->Enabled());
  pin->Toggle();
  EXPECT_EQ(part.OutputPinValue(), 0);
  EXPECT_FALSE(pin->Enabled());
  pin->Enabled(true);
  // Enabled(true) sets the bit rather than flipping it, so the second call leaves the word at
  // 0x10.
  pin->Enabled(true);
  EXPECT_EQ(part.OutputPinValue(), 0x10);
  EXPECT_TRUE(port::Recording().Accesses().empty());
}

TEST_F(PrgmPin, PinsOnOneBitSwitchTogether) {
  auto a = AddPin("A", 7, true);
  auto b = AddPin("B", 7, true);
  a->Enabled(false);
  EXPECT_FALSE(b->Enabled());
  b->Toggle();
  EXPECT_TRUE(a->Enabled());
}

TEST_F(PrgmPin, TriggerFlagIsStoredOnly) {
  auto pin = AddPin("Trigger", 2, false);
  pin->Trigger(true);
  EXPECT_TRUE(pin->Trigger());
  EXPECT_EQ(part.TriggerMask(), 0);
  pin->Enabled(true);
  EXPECT_EQ(part.TriggerMask(), 4);
  EXPECT_EQ(&pin->Part(), &part);
  EXPECT_EQ(&pin->Parent(), &part);
}

}  // namespace
