#include "partfiles/IniKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Numbered keys: two digits up to 99, more from 100 on, the outer index first. The keys of named
// modes and part-setup files are checked in full.
TEST(IniKeys, NumberedKeysFollowTheirFormats) {
  const struct {
    std::string key;
    const char* expected;
  } cases[] = {
      {keys::part::bits::Name(0), "NAME00"},
      {keys::settings::Item(9), "ITEM09"},
      {keys::part::pins::Location(10), "LOCATION10"},
      {keys::part::plls::OscIn(99), "OSCIN99"},
      {keys::part::registers::Value(100), "VALUE100"},
      {keys::part::bits::Val(3, 12), "VAL0312"},
      {keys::part::bits::ValB(100, 5), "VALB10005"},
      // Named modes: mode, then register or PLL.
      {keys::part::modes::Mode(2), "MODE02"},
      {keys::part::modes::Name(1, 12), "NAME0112"},
      {keys::part::modes::Value(12, 1), "VALUE1201"},
      {keys::part::modes::OscIn(0, 9), "OSCIN0009"},
      {keys::part::modes::Pins(7), "PINS07"},
      // Part-setup files.
      {keys::partsetup::setup::PinPosition(1), "PINPOSITION01"},
      {keys::partsetup::modes::Name(2), "NAME02"},
      {keys::partsetup::modes::Value(2), "VALUE02"},
      {keys::partsetup::modes::OscIn(0), "OSCIN00"},
      {keys::partsetup::burst::Command(1), "COMMAND01"},
      {keys::partsetup::burst::Register(10), "REGISTER10"},
      {keys::partsetup::burst::RegisterName(0), "REGISTERNAME00"},
      {keys::partsetup::burst::Pins(100), "PINS100"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.key, c.expected);
}

}  // namespace
