// Resizing the window: the tab strip and the panels' scroll bars follow its size, which never goes
// below the least one, and the bars show while their panel does not fit.

#include <tuple>

#include "ErrorOf.h"
#include "PanelPart.h"

namespace {
using forms::Control;

class Resize : public PanelPart {};

TEST_F(Resize, TheWindowKeepsItsLeastSizeAndTheTabStripAndBarsFollowIt) {
  struct Case {
    float width, height, laidWidth, laidHeight;
  };
  const Case kCases[] = {{5000, 3000, 9615, 6405}, {5000, 8000, 9615, 8000}, {12000, 3000, 12000, 6405},
                         {12000, 8000, 12000, 8000}};
  f.tabPart.Tab(frmPart::kRegistersTab);
  for (const Case& c : kCases) {
    f.UserResize(c.width, c.height);
    EXPECT_FLOAT_EQ(f.Width(), c.laidWidth);
    EXPECT_FLOAT_EQ(f.Height(), c.laidHeight);
    EXPECT_FLOAT_EQ(f.tabPart.Width(), c.laidWidth - 120);
    EXPECT_FLOAT_EQ(f.tabPart.Height(), c.laidHeight - 790);
    for (const forms::ScrollBar* bar : {&f.hscRegisters, &f.hscPrgmBits}) {
      EXPECT_FLOAT_EQ(bar->Width(), c.laidWidth - 395) << bar->Name();
      EXPECT_FLOAT_EQ(bar->Top(), c.laidHeight - 1070) << bar->Name();
    }
    EXPECT_FLOAT_EQ(f.hscPort.Top(), c.laidHeight - 1070);
    EXPECT_FLOAT_EQ(f.vscRegisters.Left(), c.laidWidth - 120 - 255);
    EXPECT_FLOAT_EQ(f.vscRegisters.Height(), c.laidHeight - 790 - 585);
  }
}

TEST_F(Resize, AMinimisedWindowLeavesEveryControlAsItWas) {
  SetUpPart(30, 24, 2);
  f.tabPart.Tab(frmPart::kRegistersTab);
  using Seen = std::tuple<float, float, float, float, bool>;
  const auto snapshot = [this] {
    std::vector<Seen> seen;
    for (const Control* c : f.AllControls())
      seen.emplace_back(c->Left(), c->Top(), c->Width(), c->Height(), c->Visible());
    return seen;
  };
  const std::vector<Seen> before = snapshot();
  f.WindowState(1);
  f.UserResize(3000, 2000);
  EXPECT_EQ(snapshot(), before);
  f.WindowState(0);  // restored: laid out again
  EXPECT_FLOAT_EQ(f.Width(), 9615);
  EXPECT_FLOAT_EQ(f.tabPart.Width(), 9495);
}

TEST_F(Resize, ANarrowWindowRangesThePortSetupBarToTheDrawing) {
  f.tabPart.Tab(frmPart::kPortSetupTab);
  f.UserResize(9615, 6790);
  EXPECT_TRUE(f.hscPort.Visible());
  EXPECT_EQ(f.hscPort.Max(), 10755 - 9495);
  EXPECT_FLOAT_EQ(f.hscPort.Width(), 9615 - 160);
  EXPECT_FALSE(f.vscPort.Visible());
  EXPECT_FALSE(f.cmdBoxPort.Visible());
  f.UserResize(11000, 6790);
  EXPECT_FALSE(f.hscPort.Visible());
}

// Resized with the Port Setup tab current, or on another tab and laid out as the tab comes back.
TEST_F(Resize, PinFramesPastTheWindowShowTheVerticalBarAndTheCornerBox) {
  SetUpPart(1, 12, 5);
  for (int16_t resizedOn : {frmPart::kPortSetupTab, frmPart::kBurstModeTab}) {
    f.UserResize(10875, 9000);
    f.tabPart.Tab(resizedOn);
    f.UserResize(9615, 6790);
    f.tabPart.Tab(frmPart::kPortSetupTab);
    ASSERT_TRUE(f.hscPort.Visible()) << resizedOn;
    EXPECT_FLOAT_EQ(f.hscPort.Width(), 9615 - 395) << resizedOn;
    EXPECT_TRUE(f.vscPort.Visible()) << resizedOn;
    EXPECT_EQ(f.vscPort.Max(), 6810 - 6000 + 300) << resizedOn;
    EXPECT_FLOAT_EQ(f.vscPort.Left(), 9495 - 255) << resizedOn;
    EXPECT_FLOAT_EQ(f.vscPort.Height(), 6000 - 585) << resizedOn;
    EXPECT_TRUE(f.cmdBoxPort.Visible()) << resizedOn;
    EXPECT_FLOAT_EQ(f.cmdBoxPort.Left(), f.vscPort.Left()) << resizedOn;
    EXPECT_FLOAT_EQ(f.cmdBoxPort.Top(), f.hscPort.Top()) << resizedOn;
  }
}

// However many pins a part has, the vertical bar reaches the last one, and its range never turns
// negative on a window taller than the drawing.
TEST_F(Resize, ThePortSetupBarReachesTheLastOfManyPinFrames) {
  SetUpPart(1, 12, 12);
  f.tabPart.Tab(frmPart::kPortSetupTab);
  f.UserResize(10875, 8000);
  ASSERT_TRUE(f.vscPort.Visible());
  EXPECT_GT(f.vscPort.Max(), 0);
  f.vscPort.Value(f.vscPort.Max());
  const forms::Frame& last = f.fraExternalPin(11);
  EXPECT_TRUE(last.Visible());
  EXPECT_LE(last.Top() + last.Height() + 1060, f.Height());
}

TEST_F(Resize, RegisterRowsBelowTheTabShowTheVerticalBarUntilTheWindowHoldsThem) {
  SetUpPart(30, 12, 0);
  f.tabPart.Tab(frmPart::kRegistersTab);
  const std::pair<float, bool> kHeights[] = {{12000, false}, {6790, true}, {9000, true}, {9600, false}};
  for (const auto& [height, shown] : kHeights) {
    f.UserResize(10875, height);
    EXPECT_EQ(f.vscRegisters.Visible(), shown) << height;
  }
}

// Set up in a tall, wide window the rows need no bars; once the window is smaller the bars reach
// the last row and the end of the widest grid, with the margins part set-up keeps.
TEST_F(Resize, TheRegistersBarsAreRangedForTheWindowThatShowsThem) {
  f.UserResize(10875, 14000);
  SetUpPart(40, 48, 0);
  f.tabPart.UserSelectTab(frmPart::kBurstModeTab);
  f.UserResize(9615, 6790);
  f.tabPart.UserSelectTab(frmPart::kRegistersTab);
  ASSERT_TRUE(f.vscRegisters.Visible());
  ASSERT_TRUE(f.hscRegisters.Visible());
  const forms::CommandButton& last = f.cmdLoadReg(39);
  EXPECT_EQ(f.vscRegisters.Max(), 910 + 39 * 240 + 255 + 120 - 6000 + 250);
  EXPECT_EQ(f.hscRegisters.Max(), 1710 + 48 * 180 + 75 + 45 + 615 + 120 - 9495 + 250);
  f.vscRegisters.Value(f.vscRegisters.Max());
  f.hscRegisters.Value(f.hscRegisters.Max());
  EXPECT_TRUE(last.Visible());
  EXPECT_LT(last.Top() + last.Height(), f.hscRegisters.Top());
  EXPECT_LT(last.Left() + last.Width(), f.vscRegisters.Left());
}

// A window that comes onto the screen is laid out for its size before any resize: the tab strip
// and the Registers tab's horizontal bar follow the window's width.
TEST_F(Resize, TheWindowIsLaidOutWhenItComesOntoTheScreen) {
  ASSERT_TRUE(f.Visible());
  EXPECT_FLOAT_EQ(f.tabPart.Width(), f.Width() - 120);
  EXPECT_FLOAT_EQ(f.tabPart.Height(), f.Height() - 790);
  EXPECT_FLOAT_EQ(f.hscRegisters.Width(), f.Width() - 395);
  EXPECT_FLOAT_EQ(f.hscRegisters.Top(), f.Height() - 1070);
}

// Parts of many long registers, set up in the least window or in a large one, then seen in the
// least window: the far edge of the lowest row and of the widest one can each be scrolled into
// view, and scrolled back every row stands at home again.
TEST_F(Resize, EveryRowOfALargePartIsReachedInTheLeastWindowWhereverItWasSetUp) {
  struct Case {
    int registers;
    float width, height;  // the window the part is set up in
  };
  const Case kCases[] = {{250, 9615, 6405}, {250, 23850, 17250}, {1000, 9615, 6405}, {1000, 23850, 17250}};
  for (const Case& c : kCases) {
    const std::string what = std::to_string(c.registers) + " in " + std::to_string(c.height);
    f.UserResize(c.width, c.height);
    f.tabPart.UserSelectTab(frmPart::kRegistersTab);
    EXPECT_EQ(ErrorTextOf([&] { SetUpPart(c.registers, 32, 0); }), "") << what;
    ASSERT_EQ(f.lblRegName.Count(), c.registers) << what;
    f.UserResize(9615, 6405);
    f.tabPart.UserSelectTab(frmPart::kBurstModeTab);
    f.tabPart.UserSelectTab(frmPart::kRegistersTab);

    int16_t lowest = 0;
    for (int16_t i = 0; i < c.registers; ++i)
      if (f.lblRegName(i).Top() > f.lblRegName(lowest).Top()) lowest = i;
    const int16_t widest = static_cast<int16_t>(c.registers - 1);  // the second column's
    const std::vector<float> homeTops{f.lblRegName(0).Top(), f.lblRegName(lowest).Top()};
    const std::vector<float> homeLefts{f.lblRegName(0).Left(), f.cmdLoadReg(widest).Left()};
    ASSERT_TRUE(f.vscRegisters.Visible()) << what;
    ASSERT_TRUE(f.hscRegisters.Visible()) << what;
    f.vscRegisters.UserScroll(f.vscRegisters.Max());
    f.hscRegisters.UserScroll(f.hscRegisters.Max());

    const forms::CommandButton& bottom = f.cmdLoadReg(lowest);
    EXPECT_TRUE(bottom.Visible()) << what;
    EXPECT_LT(bottom.Top() + bottom.Height(), f.hscRegisters.Top()) << what;
    EXPECT_GT(bottom.Top(), 900) << what;
    const forms::CommandButton& right = f.cmdLoadReg(widest);
    EXPECT_LT(right.Left() + right.Width(), f.vscRegisters.Left()) << what;
    EXPECT_GT(right.Left(), 0) << what;

    f.vscRegisters.UserScroll(0);
    f.hscRegisters.UserScroll(0);
    EXPECT_EQ((std::vector<float>{f.lblRegName(0).Top(), f.lblRegName(lowest).Top()}), homeTops) << what;
    EXPECT_EQ((std::vector<float>{f.lblRegName(0).Left(), f.cmdLoadReg(widest).Left()}), homeLefts) << what;
    EXPECT_FLOAT_EQ(f.lblRegName(0).Top(), 960) << what;
  }
}

// With many pins the window grows for their frames only as far as the screen leaves room; the
// Port Setup tab's vertical bar reaches the last frame, in the window the set-up left and in the
// least one, and scrolled back the rows stand at home.
TEST_F(Resize, ManyPinFramesGrowTheWindowOnlyToTheScreenAndTheBarReachesTheLast) {
  services->SetScreen({15360, 11520, 15, 15, 10800});
  SetUpPart(1, 12, 900);
  EXPECT_FLOAT_EQ(f.Height(), 10800);
  for (const float height : {10800.0f, 6405.0f}) {
    f.UserResize(9615, height);
    f.tabPart.UserSelectTab(frmPart::kBurstModeTab);
    f.tabPart.UserSelectTab(frmPart::kPortSetupTab);
    ASSERT_TRUE(f.vscPort.Visible()) << height;
    f.vscPort.UserScroll(f.vscPort.Max());
    const forms::Frame& last = f.fraExternalPin(899);
    EXPECT_TRUE(last.Visible()) << height;
    EXPECT_LE(last.Top() + last.Height() + 1060, f.Height()) << height;
    EXPECT_GE(last.Top(), 480) << height;
    f.vscPort.UserScroll(0);
    EXPECT_FLOAT_EQ(f.fraPortAdr.Top(), 480) << height;
    EXPECT_FLOAT_EQ(f.fraExternalPin(0).Top(), 2880) << height;
    EXPECT_FLOAT_EQ(last.Top(), 2880 + 899 * 600) << height;
  }
}

// The pin frames of a part scrolled far down in coarse steps: the next part, whose few pins the bar
// steps through twip by twip, starts with the Port Setup rows at home.
TEST_F(Resize, ThePartAfterManyScrolledPinFramesStartsWithThePortSetupRowsAtHome) {
  SetUpPart(1, 12, 900);
  f.tabPart.UserSelectTab(frmPart::kPortSetupTab);
  f.vscPort.UserScroll(f.vscPort.Max());
  ASSERT_LT(f.fraPortAdr.Top(), 0);
  SetUpPart(1, 12, 2);
  f.tabPart.UserSelectTab(frmPart::kPortSetupTab);
  EXPECT_EQ(f.vscPort.Value(), 0);
  EXPECT_FLOAT_EQ(f.fraPortAdr.Top(), 480);
  EXPECT_FLOAT_EQ(f.fraExternalPin(0).Top(), 2880);
  EXPECT_FLOAT_EQ(f.fraExternalPin(1).Top(), 3480);
  EXPECT_TRUE(f.fraExternalPin(1).Visible());
}

// The bar of a tab that is not current is placed where that tab will show it.
TEST_F(Resize, ResizedOnAnotherTabTheRegistersBarComesOntoItsTabAtTheNewEdge) {
  SetUpPart(30, 12, 0);
  f.tabPart.Tab(frmPart::kBurstModeTab);
  f.UserResize(12000, 6790);
  f.tabPart.Tab(frmPart::kRegistersTab);
  EXPECT_TRUE(f.vscRegisters.Visible());
  EXPECT_FLOAT_EQ(f.vscRegisters.Left(), 12000 - 120 - 255);
}
}  // namespace
