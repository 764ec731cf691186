#include "automation/PathKeys.h"

#include <gtest/gtest.h>

#include <ostream>

namespace automation {
namespace {

struct KeyCase {
  std::string key;
  std::string element;
};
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

}  // namespace
}  // namespace automation
