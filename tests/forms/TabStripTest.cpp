// The tab strip keeps the controls of tabs that are not current 75000 twips to the left.

#include <gtest/gtest.h>

#include "ErrorOf.h"
#include "forms/Form.h"

using namespace forms;

namespace {
struct TabForm : Form {
  TabForm() : Form("frmTabs") {
    tab.Tabs(3);
    tab.Tab(2);
    AddElement(txt, 0, nullptr).Move(500, 400, 800, 300);
    PlaceOnTab(txt(0), tab, 0);
    line = &Add<Line>("linA", nullptr);
    line->Ends(100, 10, 900, 10);
    PlaceOnTab(*line, tab, 2);
    inner = &Add<TextBox>("txtInner", nullptr);
  }
  TabStrip& tab = Add<TabStrip>("tabMain", nullptr);
  ControlArray<TextBox>& txt = AddArray<TextBox>("txtA");
  Line* line;
  TextBox* inner;
};
}  // namespace

TEST(TabStrip, ControlsOfOtherTabsStandOffToTheLeft) {
  TabForm f;
  EXPECT_FLOAT_EQ(f.txt(0).Left(), 500 - 75000);
  EXPECT_FLOAT_EQ(f.line->X1(), 100);
  std::vector<int16_t> previous;
  f.tab.TabClick = [&](int16_t p) { previous.push_back(p); };
  f.tab.Tab(0);
  EXPECT_FLOAT_EQ(f.txt(0).Left(), 500);
  EXPECT_FLOAT_EQ(f.line->X1(), 100 - 75000);
  EXPECT_FLOAT_EQ(f.line->X2(), 900 - 75000);
  f.tab.Tab(1);
  EXPECT_FLOAT_EQ(f.txt(0).Left(), 500 - 75000);
  EXPECT_EQ(previous, (std::vector<int16_t>{2, 0}));
  f.tab.Tab(1);  // selecting the current tab changes nothing and raises nothing
  EXPECT_EQ(previous.size(), 2u);
}

TEST(TabStrip, ControlLoadedWhileAnotherTabIsCurrentBelongsToThatTab) {
  TabForm f;
  // Element 0 stands on tab 0, tab 2 is current: the copy takes the off-tab Left and the builder
  // moves it 75000 to the right, onto the current tab.
  TextBox& clone = f.txt.Load(1);
  EXPECT_EQ(clone.OnTab(), 2);
  EXPECT_FLOAT_EQ(clone.Left(), 500 - 75000);
  clone.Left(clone.Left() + 75000);
  EXPECT_FLOAT_EQ(clone.Left(), 500);
  f.tab.Tab(0);
  EXPECT_FLOAT_EQ(clone.Left(), 500 - 75000);
  EXPECT_FLOAT_EQ(f.txt(0).Left(), 500);
  f.tab.Tab(2);
  EXPECT_FLOAT_EQ(clone.Left(), 500);
}

TEST(TabStrip, ControlMovedIntoTheStripJoinsTheCurrentTabAndLeavesWithItsLeft) {
  TabForm f;
  f.inner->Left(300);
  f.inner->Container(f.tab);
  EXPECT_EQ(f.inner->OnTab(), 2);
  f.tab.Tab(1);
  EXPECT_FLOAT_EQ(f.inner->Left(), 300 - 75000);
  auto& frame = f.Add<Frame>("fraOut", nullptr);
  f.inner->Container(frame);
  EXPECT_EQ(f.inner->OnTab(), -1);
  f.tab.Tab(2);
  EXPECT_FLOAT_EQ(f.inner->Left(), 300 - 75000);
}

TEST(TabStrip, CountCaptionsAndBadTabs) {
  TabForm f;
  f.tab.Caption("Third");
  EXPECT_EQ(f.tab.TabCaption(2), "Third");
  f.tab.Tabs(5);
  EXPECT_EQ(f.tab.TabCaption(4), "Tab 4");
  EXPECT_EQ(ErrorOf([&] { f.tab.Tab(5); }), rt::InvalidPropertyValue);
  EXPECT_EQ(ErrorOf([&] { f.tab.TabCaption(-1); }), rt::InvalidPropertyValue);
  f.tab.Tab(4);
  f.tab.Tabs(3);  // cutting below the current tab selects the last tab left
  EXPECT_EQ(f.tab.Tab(), 2);
  EXPECT_EQ(f.tab.Tabs(), 3);
}
