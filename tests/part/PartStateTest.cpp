/*
 * Tests the part's own settings: port address checks, the defaults of a fresh part, and
 * load-pattern sizing with its overflow. It also covers bit-number headers, what ClearPLL clears
 * and keeps, and the error text of failed name lookups. The load pattern has 2 * length + 2 words
 * plain and 3 * length + 3 words on the serial bus. It is sized again on each length write and on
 * enabling the bus.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ErrorOf.h"
#include "PartFixture.h"
#include "model/cRegister.h"
#include "port/ParallelPort.h"

namespace {

using PartState = FreshPart;

TEST(Smoke, PartControllerComesUp) {
  // This test has no fixture. It resets the shared part before and after, so no state leaks into
  // other tests.
  ResetPart();
  gPart().RegisterLength(20);
  gPart().ControlLength(2);
  EXPECT_EQ(gPart().RegisterLength(), 20);
  EXPECT_EQ(gPart().Registers().Count(), 0);
  ResetPart();
}

// A port address of the system board is refused when set, naming it; the address stays as it was.
TEST_F(PartState, SystemBoardPortAddressesAreRefused) {
  const struct {
    int16_t address;
    int error;
  } cases[] = {
      {0, rt::InvalidPropertyValue},    {0x64, rt::InvalidPropertyValue}, {0xFF, rt::InvalidPropertyValue},
      {0x100, 0},                       {0x378, 0},                       {-1, 0},
  };
  for (const auto& c : cases) {
    // Each case starts from 0x278, so a refused write can be seen to keep it.
    part.PortAddress(0x278);
    try {
      part.PortAddress(c.address);
      EXPECT_EQ(c.error, 0) << c.address;
      EXPECT_EQ(part.PortAddress(), c.address);
    } catch (const rt::Error& e) {
      EXPECT_EQ(e.Number(), c.error) << c.address;
      // The message names the address as port::AddressText writes it.
      EXPECT_NE(e.Description().find("port address " + port::AddressText(static_cast<uint16_t>(c.address))),
                std::string::npos)
          << e.Description();
      EXPECT_EQ(part.PortAddress(), 0x278);
    }
  }
}

TEST_F(PartState, StartsEmpty) {
  EXPECT_EQ(part.ID(), "");
  EXPECT_EQ(part.PortAddress(), 0);
  EXPECT_EQ(part.ClockPosition(), 0);
  EXPECT_EQ(part.DataPosition(), 0);
  EXPECT_EQ(part.LEPosition(), 0);
  EXPECT_EQ(part.RegisterLength(), 0);
  EXPECT_FALSE(part.SBIEnable());
  EXPECT_FALSE(part.Updating());
  EXPECT_FALSE(part.BurstRunning());
  EXPECT_EQ(part.LoadPatternSize(), 0u);
  EXPECT_EQ(part.Registers().Count() + part.PLLs().Count() + part.PrgmBits().Count() +
                part.PrgmPins().Count() + part.BurstCmds().Count() + part.MacroCmds().Count(),
            0);
  EXPECT_EQ(&gPart(), &part);  // one instance
}

TEST_F(PartState, LoadPatternFollowsLengthAndSerialBus) {
  part.SBIEnable(true);
  // On a fresh part the length is 0, and enabling the bus sizes the pattern to 3 words.
  EXPECT_EQ(part.LoadPatternSize(), 3u);  // 0 * 3 + 2 -> indexes 0..2
  part.RegisterLength(24);
  EXPECT_EQ(part.LoadPatternSize(), 75u);  // 0..74
  part.SBIEnable(false);
  EXPECT_EQ(part.LoadPatternSize(), 75u);  // keeps the larger size
  part.RegisterLength(24);
  // Disabling the bus left 75 words. The next length write gives the plain size of 2 * 24 + 2 + 1
  // = 51 words.
  EXPECT_EQ(part.LoadPatternSize(), 51u);  // 0..50
}

TEST_F(PartState, PatternSizeOverflowsAfterStoring) {
  part.SBIEnable(true);
  // The length and the headers are stored before the size check fails. The highest bit, 10999,
  // puts 9 first in the ones header.
  EXPECT_EQ(ErrorOf([&] { part.RegisterLength(11000); }), rt::Overflow);  // 33002 > 32767
  EXPECT_EQ(part.RegisterLength(), 11000);
  EXPECT_EQ(part.BitHeaderOnes().substr(0, 1), "9");
  part.SBIEnable(false);
  // 2 * 16383 + 2 = 32768 overflows, while 16382 gives 32766.
  EXPECT_EQ(ErrorOf([&] { part.RegisterLength(16383); }), rt::Overflow);  // 32768
  EXPECT_EQ(ErrorOf([&] { part.RegisterLength(16382); }), 0);
  // Enabling the bus with length 16382 needs 49148 words. It fails, but the flag is still set.
  EXPECT_EQ(ErrorOf([&] { part.SBIEnable(true); }), rt::Overflow);
  EXPECT_TRUE(part.SBIEnable());
}

TEST_F(PartState, BitNumberHeaders) {
  // Each header holds one digit per bit, highest bit first, with two spaces between digits. For 12
  // bits the tens header starts with 1 1 for bits 11 and 10.
  struct Case { int16_t length; const char* ones; const char* tens; } cases[] = {
      {0, "", ""},
      {1, "0", "0"},
      {10, "9  8  7  6  5  4  3  2  1  0", "0  0  0  0  0  0  0  0  0  0"},
      {12, "1  0  9  8  7  6  5  4  3  2  1  0", "1  1  0  0  0  0  0  0  0  0  0  0"},
  };
  for (const auto& c : cases) {
    part.RegisterLength(c.length);
    EXPECT_EQ(part.BitHeaderOnes(), c.ones) << c.length;
    EXPECT_EQ(part.BitHeaderTens(), c.tens) << c.length;
  }
}

TEST_F(PartState, ClearPLLEmptiesThePartAndKeepsThePortSetUp) {
  part.PortAddress(0x278);
  part.ClockPosition(8);
  part.DataPosition(16);
  part.LEPosition(32);
  part.HighByte(true);
  part.InvertClock(true);
  part.LEModeHigh(true);
  part.InitFile("x.ini");
  part.RegisterLength(24);
  part.ControlLength(3);
  part.Lines(9);
  part.ID("KZX1000");
  for (const char* name : {"R0", "R1", "R2"}) {
    auto r = std::make_shared<cRegister>();
    r->ID(name);
    part.Registers().Add(r, name);
  }
  // ClearPLL empties the collections, the ID, Lines and the pattern. The port, line positions,
  // polarity flags, init file and lengths stay.
  part.ClearPLL();
  EXPECT_EQ(part.Registers().Count(), 0);
  EXPECT_EQ(part.ID(), "");
  EXPECT_EQ(part.Lines(), 0);
  EXPECT_EQ(part.LoadPatternSize(), 0u);
  EXPECT_EQ(part.PortAddress(), 0x278);
  EXPECT_EQ(part.ClockPosition(), 8);
  EXPECT_EQ(part.DataPosition(), 16);
  EXPECT_EQ(part.LEPosition(), 32);
  EXPECT_TRUE(part.HighByte());
  EXPECT_TRUE(part.InvertClock());
  EXPECT_TRUE(part.LEModeHigh());
  EXPECT_EQ(part.InitFile(), "x.ini");
  EXPECT_EQ(part.RegisterLength(), 24);
  EXPECT_EQ(part.ControlLength(), 3);
  part.RegisterLength(24);  // the next length write sizes the pattern again
  EXPECT_EQ(part.LoadPatternSize(), 51u);
}

TEST_F(PartState, AMissingNameSaysWhatKindOfObjectWasLookedUp) {
  const struct {
    std::function<void()> lookUp;
    const char* text;
  } cases[] = {
      {[&] { (void)part.Registers()["NOPE"]; }, "Invalid procedure call or argument: no register 'NOPE'"},
      {[&] { (void)part.PrgmBits()["NOPE"]; }, "Invalid procedure call or argument: no field 'NOPE'"},
      {[&] { (void)part.PLLs()["NOPE"]; }, "Invalid procedure call or argument: no PLL 'NOPE'"},
      {[&] { (void)part.PrgmPins()["NOPE"]; }, "Invalid procedure call or argument: no pin 'NOPE'"},
      {[&] { (void)part.BurstCmds()["NOPE"]; }, "Invalid procedure call or argument: no burst command 'NOPE'"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ErrorTextOf(c.lookUp), std::to_string(rt::InvalidCall) + ": " + c.text);
}

}  // namespace
