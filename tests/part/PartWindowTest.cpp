/*
 * Checks the part's window side. RegisterLength fills the first pair of bit-number labels.
 * ClearPLL clears the bound code window's form once, cuts the tab strip back to five tabs and
 * empties the PLL list. The TabClick hook records the tab that is current at each click, so each
 * case can compare the selections ClearPLL passes through.
 */
#include <gtest/gtest.h>

#include <vector>

#include "WindowFixture.h"
#include "model/cPLL.h"

namespace {

class PartWindowSide : public PartWithWindow {};

TEST_F(PartWindowSide, RegisterLengthWritesTheBitHeaders) {
  part.RegisterLength(12);
  EXPECT_EQ(form.lblOnes(0).Caption(), "1  0  9  8  7  6  5  4  3  2  1  0");
  EXPECT_EQ(form.lblTens(0).Caption(), "1  1  0  0  0  0  0  0  0  0  0  0");
}

struct RecordingWindow : PartWindow {
  void ClearForm() override { ++clears; }
  int clears = 0;
};

TEST_F(PartWindowSide, ClearPLLClearsTheFormAndCutsThePLLTabs) {
  struct Case { int plls; int16_t tabsBefore; int16_t tabsAfter; std::vector<int16_t> tabsSelected; } cases[] = {
      {3, 7, 5, {6, 5, 4}}, {2, 6, 5, {5, 4}}, {1, 5, 5, {}}, {0, 5, 5, {}}, {4, 8, 5, {5, 4}},
  };
  std::vector<int16_t> selected;
  // Installed once for every case and reset to null at the end, so later tests on the fixture's
  // form run without it.
  form.tabPart.TabClick = [&](int16_t) { selected.push_back(form.tabPart.Tab()); };
  for (const auto& c : cases) {
    RecordingWindow code;
    // Each case binds a fresh RecordingWindow, so clears counts only this case's ClearPLL.
    part.Window(&form, &code);
    form.tabPart.Tabs(c.tabsBefore);
    form.tabPart.Tab(0);
    for (int i = 0; i < c.plls; ++i) part.PLLs().Add(std::make_shared<cPLL>(), "PLL" + std::to_string(i));
    selected.clear();
    part.ClearPLL();
    EXPECT_EQ(code.clears, 1) << c.plls;
    EXPECT_EQ(form.tabPart.Tabs(), c.tabsAfter) << c.plls;
    EXPECT_EQ(selected, c.tabsSelected) << c.plls;
    // Only the cases with two or more PLLs start with more than five tabs, so only they check the
    // row width and the tab left current.
    if (c.plls >= 2) {
      EXPECT_EQ(form.tabPart.TabsPerRow(), 5);
      EXPECT_EQ(form.tabPart.Tab(), 4);  // cutting the current tab away leaves the first PLL's
    }
    EXPECT_EQ(part.PLLs().Count(), 0);
  }
  form.tabPart.TabClick = nullptr;
}

}  // namespace
