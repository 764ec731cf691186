/*
 * Tests the mapping between collection keys and path elements. Letters and digits pass as they
 * are, every other byte becomes "_" and two lowercase hex digits, and the empty key becomes "_";
 * for example "a_b" gives "a_5fb". Elements that no key escapes to read back as nullopt, and items
 * without a key go by "_p" and their position.
 */
#include "automation/PathKeys.h"

#include <gtest/gtest.h>

#include <ostream>

namespace automation {
namespace {

struct KeyCase {
  std::string key;
  std::string element;
};
// gtest prints a failing parameter through this, showing only the element, since the key may hold
// bytes that are not text.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << '"' << c.element << '"'; }

class PathKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(PathKeys, EscapesEveryByteButLettersAndDigitsAndReadsItBack) {
  EXPECT_EQ(EscapeKey(GetParam().key), GetParam().element);
  EXPECT_EQ(UnescapeKey(GetParam().element), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(Keys, PathKeys,
                         testing::Values(KeyCase{"RF OUT", "RF_20OUT"}, KeyCase{"", "_"}, KeyCase{"R0", "R0"},
                                         KeyCase{"a_b", "a_5fb"}, KeyCase{"\xb5/-", "_b5_2f_2d"},
                                         KeyCase{"_", "_5f"}));

TEST(PathKeys, NoKeyEscapesToAMalformedElement) {
  for (const char* element : {"", "_2", "_2G", "_41", "a b", "_20_"})
    EXPECT_EQ(UnescapeKey(element), std::nullopt) << element;
}

TEST(PathKeys, AnItemWithoutAKeyGoesByItsPositionInAnElementNoKeyEscapesTo) {
  for (const auto& [position, element] : {std::pair{1, "_p1"}, {12, "_p12"}, {2147483647, "_p2147483647"}}) {
    EXPECT_EQ(UnkeyedElement(position), element);
    EXPECT_EQ(UnkeyedPosition(element), position);
    EXPECT_EQ(UnescapeKey(element), std::nullopt) << element;
  }
  // A position must be written plainly: a leading zero, a sign, zero itself, a capital P or a
  // value past 2147483647 each gives nullopt.
  for (const char* element : {"_p", "_p0", "_p01", "_p-1", "_p1x", "p1", "_P1", "_1", "_70_p1", "_p9999999999"})
    EXPECT_EQ(UnkeyedPosition(element), std::nullopt) << element;
}

}  // namespace
}  // namespace automation
