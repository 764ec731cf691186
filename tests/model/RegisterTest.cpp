#include <gtest/gtest.h>

#include <cmath>

#include "ErrorOf.h"
#include "PartFixture.h"
#include "model/cRegister.h"

namespace {

class Register : public FreshPart {
protected:
  Register() {
    part.RegisterLength(24);
    reg.Value(0);
    reg.Change();
  }
  cRegister reg;
};

TEST_F(Register, SetAndGetBits) {
  struct Case {
    double value; int32_t mask; double bits; int16_t pos, len; bool inv; double after;
  } cases[] = {
      {0, 0, 5, 4, 3, false, 80},          // 101 at bit 4
      {0, 0, 1, 4, 3, true, 64},           // 001 reversed is 100
      {0, 16, 7, 3, 3, false, 40},         // bit 4 is protected
      {0, 0, 0xFF, 0, 4, false, 15},       // only the low Bitlength bits
      {0xFFFFFF, 0, 0, 8, 8, false, 0xFF00FF},
      {0, 0, 1, 30, 1, false, 0},          // cut to 24 bits
      {std::ldexp(1.0, 26) + 1, 0, 1, 1, 1, false, 3},  // bits above the length are cleared
      {0, 0, 0x2AAAAAAA, 0, 31, true, 0xAAAAAA},        // a 31-bit reversal fits, then the cut
  };
  for (const auto& c : cases) {
    reg.Value(c.value);
    reg.Mask(c.mask);
    reg.Change();
    reg.SetBits(c.bits, c.pos, c.len, c.inv);
    EXPECT_EQ(reg.Value(), c.after) << c.bits << " at " << c.pos;
    EXPECT_TRUE(reg.Change());
  }
  reg.Value(80);
  reg.Mask(0);
  EXPECT_EQ(reg.GetBits(4, 3), 5);
  EXPECT_EQ(reg.GetBits(4, 3, true), 5);
  EXPECT_EQ(reg.GetBits(4, 2), 1);
  EXPECT_EQ(reg.GetBits(4, 2, true), 2);
  EXPECT_EQ(reg.GetBits(4, 0), 0);
}

TEST_F(Register, WideRegistersAreExactTo53Bits) {
  part.RegisterLength(53);
  reg.Value(std::ldexp(1.0, 53) - 1);
  reg.SetBits(0, 20, 13);
  EXPECT_EQ(reg.Value(), std::ldexp(1.0, 53) - 1 - (std::ldexp(1.0, 33) - std::ldexp(1.0, 20)));
  EXPECT_EQ(reg.GetBits(33, 20), std::ldexp(1.0, 20) - 1);
  EXPECT_EQ(reg.GetBits(20, 13), 0);
  reg.Value(0);
  reg.SetBits(0x1ABCDEF, 28, 25);
  EXPECT_EQ(reg.GetBits(28, 25), 0x1ABCDEF);
  EXPECT_EQ(reg.RegisterString(), "1101010111100110111101111" + std::string(28, '0'));
}

TEST_F(Register, ClearBit) {
  reg.Value(16);
  reg.Mask(16);
  reg.Change();
  reg.ClrBit(4);
  EXPECT_EQ(reg.Value(), 16);
  EXPECT_TRUE(reg.Change());
  reg.Mask(0);
  reg.Value(std::ldexp(1.0, 30) + 16);  // ClrBit does not cut to the register length
  reg.ClrBit(4);
  EXPECT_EQ(reg.Value(), std::ldexp(1.0, 30));
}

TEST_F(Register, ToggleIgnoresTheMaskAndTheLength) {
  reg.Value(std::ldexp(1.0, 45));
  reg.Mask(1);
  reg.Change();
  reg.ToggleBit(40);
  EXPECT_EQ(reg.Value(), std::ldexp(1.0, 45) + std::ldexp(1.0, 40));
  EXPECT_TRUE(reg.Change());
  reg.ToggleBit(0);
  reg.ToggleBit(40);
  EXPECT_EQ(reg.Value(), std::ldexp(1.0, 45) + 1);
  EXPECT_EQ(ErrorOf([&] { reg.ToggleBit(-1); }), rt::InvalidCall);
  reg.Value(-1);
  EXPECT_EQ(ErrorOf([&] { reg.ToggleBit(0); }), rt::InvalidCall);
}

TEST_F(Register, ChangeFlag) {
  reg.Value(3);
  EXPECT_TRUE(reg.Change());
  EXPECT_FALSE(reg.Change());
  reg.SetBits(1, 0, 0);  // Bitlength 0 changes nothing, not even the flag
  EXPECT_FALSE(reg.Change());
  EXPECT_EQ(reg.Value(), 3);
  reg.Change(true);
  EXPECT_TRUE(reg.Change());
}

// Arguments outside the register's domain never raise from SetBits, GetBits or ClrBit: the
// register stays as it was.
TEST_F(Register, FailuresBeforeTheWriteLeaveTheRegisterAlone) {
  struct Case { const char* what; int32_t mask; double bits; int16_t pos, len; bool inv; } cases[] = {
      {"negative mask", -1, 1, 0, 1, false},
      {"fractional bits", 0, 1.5, 0, 2, false},
      {"negative position", 0, 1, -1, 1, false},
      {"negative bits", 0, -1, 0, 4, false},
      {"negative length", 0, 1, 0, -3, false},
      {"reversal beyond 31 bits", 0, 1, 0, 32, true},
      {"position beyond any width", 0, 1, 2000, 1, false},
  };
  for (const auto& c : cases) {
    reg.Value(5);
    reg.Mask(c.mask);
    reg.Change();
    reg.SetBits(c.bits, c.pos, c.len, c.inv);
    EXPECT_EQ(reg.Value(), 5) << c.what;
    EXPECT_FALSE(reg.Change()) << c.what;
    reg.ClrBit(c.pos);
    if (c.mask < 0 || c.pos < 0) {
      EXPECT_EQ(reg.Value(), 5) << c.what;
      EXPECT_FALSE(reg.Change()) << c.what;
    }
  }
  reg.Mask(0);
  EXPECT_EQ(reg.GetBits(-1, 3), 0);
  EXPECT_EQ(reg.GetBits(0, 32, true), 5);  // the reversal fails after the read: the bits come back as read
}

TEST_F(Register, FailuresAfterTheCheckpointSkipTheirStep) {
  reg.Value(-4);  // outside the domain: every step that reads the value fails
  reg.Change();
  reg.SetBits(1, 0, 1);
  EXPECT_EQ(reg.Value(), -4);
  EXPECT_TRUE(reg.Change());
  EXPECT_EQ(reg.GetBits(0, 4), 0);
}

TEST_F(Register, RegisterString) {
  part.RegisterLength(6);
  reg.Value(5);
  EXPECT_EQ(reg.RegisterString(), "000101");
  reg.Value(300);
  EXPECT_EQ(reg.RegisterString(), "100101100");
  EXPECT_EQ(&reg.Parent(), &gPart());
}

}  // namespace
