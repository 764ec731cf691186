// Texts between the program's bytes and the bus's UTF-8: every byte string comes back from its text.
#include <gtest/gtest.h>

#include <string>

#include "automation/bus/BusText.h"

namespace {

using namespace std::string_literals;

TEST(BusText, BytesAndTheirTexts) {
  struct Case {
    std::string bytes;
    std::u32string text;
  } cases[] = {
      {"", U""},
      {"RF OUT", U"RF OUT"},
      {"R\xc3\xa9" "f", U"R\u00e9f"},              // UTF-8 travels as it is
      {"\xe2\x82\xac \xf0\x9f\x93\xbb", U"\u20ac \U0001f4fb"},
      {"R\xe9" "f", U"R\uefe9f"},                  // a Latin-1 byte
      {"\x80\xff", U"\uef80\uefff"},
      {"\xc3", U"\uefc3"},                         // a sequence cut short
      {"\xc3(", U"\uefc3("},
      {"\xc0\xaf", U"\uefc0\uefaf"},               // an overlong form
      {"\xed\xa0\x80", U"\uefed\uefa0\uef80"},     // a surrogate
      {"\xf4\x90\x80\x80", U"\ueff4\uef90\uef80\uef80"},  // beyond U+10FFFF
      {"\xee\xbf\xa9", U"\uefee\uefbf\uefa9"},     // a character that stands for a byte, held itself
      {"\xee\xbd\xbf", U"\uef7f"},                 // the character just below those
      {"a\0b"s, U"a\0b"s},
  };
  for (const auto& c : cases) {
    const QString text = BusText(c.bytes);
    EXPECT_EQ(text.toStdU32String(), c.text) << c.bytes;
    EXPECT_EQ(ProgramText(text), c.bytes) << c.bytes;
  }
}

TEST(BusText, AClientsTextAsBytes) {
  EXPECT_EQ(ProgramText(QString::fromStdU32String(U"R\u00e9f")), "R\xc3\xa9" "f");
  EXPECT_EQ(ProgramText(QString::fromStdU32String(U"R\uefe9f")), "R\xe9" "f");
  EXPECT_EQ(ProgramText(QString::fromStdU32String(U"\U0001f4fb")), "\xf0\x9f\x93\xbb");
}

}  // namespace
