// Tab changes: what the window shows, hides and clears when the user or the code changes tabs.

#include "Main.h"
#include "PanelPart.h"

namespace {
class Tabs : public MainWindowFixture {};
class TabsOfAPart : public PanelPart {};

TEST_F(Tabs, LeavingTheRegistersTabHidesTheHexValueAndItsHeading) {
  frmPart& f = Loaded();
  f.tabPart.Tab(frmPart::kRegistersTab);
  f.lblHexDisplay.Visible(true);
  ASSERT_TRUE(f.lblHexValue.Visible());
  f.tabPart.UserSelectTab(frmPart::kRegistersTab);  // the current tab again: nothing changes
  EXPECT_TRUE(f.lblHexValue.Visible());
  EXPECT_TRUE(f.lblHexDisplay.Visible());
  f.tabPart.UserSelectTab(frmPart::kBurstModeTab);
  EXPECT_FALSE(f.lblHexValue.Visible());
  EXPECT_FALSE(f.lblHexDisplay.Visible());
}

TEST_F(Tabs, APartSetUpLeavesNoHexValueUnderTheBitHeaders) {
  WriteFile("tunevn.ini", "[RECENTPARTS]\nCOUNT=1\nITEM00=KZXA\n");
  WriteFile("KZXA.ini",
            "[SETUP]\nREGISTER_LENGTH=22\n[REGISTERS]\nCOUNT=2\nNAME00=R0\nVALUE00=7\nNAME01=R1\nVALUE01=3\n");
  Main();
  frmPart& f = FrmPart();
  ASSERT_EQ(gPart().RegisterLength(), 22);
  EXPECT_FALSE(f.lblHexValue.Visible());
  EXPECT_FALSE(f.lblHexDisplay.Visible());
}

TEST_F(TabsOfAPart, PinFramesStandOnlyOnThePortSetupTab) {
  SetUpPart(1, 12, 3);
  const int16_t kTabs[] = {frmPart::kPortSetupTab, frmPart::kRegistersTab, frmPart::kPortSetupTab,
                           frmPart::kBurstModeTab, frmPart::kFirstPLLTab, frmPart::kPortSetupTab};
  for (int16_t tab : kTabs) {
    f.tabPart.UserSelectTab(tab);
    for (forms::Control* frame : f.fraExternalPin.Elements()) {
      const float place = tab == frmPart::kPortSetupTab ? 240 : 240 - forms::TabStrip::kOffTabShift;
      EXPECT_FLOAT_EQ(frame->Left(), place) << "tab " << tab << ", pin frame " << frame->Index();
    }
  }
}

TEST_F(TabsOfAPart, EnteringTheRegistersTabClearsTheGridsMarks) {
  SetUpPart(3, 12, 0);
  f.tabPart.UserSelectTab(frmPart::kRegistersTab);
  f.lblRegName(1).ForeColor(forms::vbRed);
  f.lblRegName(2).ForeColor(forms::vbBlue);
  f.shpBitHiLite.Visible(true);
  f.tabPart.UserSelectTab(frmPart::kBurstModeTab);
  f.tabPart.UserSelectTab(frmPart::kRegistersTab);
  for (forms::Control* name : f.lblRegName.Elements()) EXPECT_EQ(name->ForeColor(), forms::vbButtonText);
  EXPECT_FALSE(f.shpBitHiLite.Visible());
}

TEST_F(TabsOfAPart, TheRegistersCornerBoxShowsOnlyBetweenTwoBars) {
  struct Case {
    int registers, length;
    bool box;
  };
  const Case kCases[] = {{3, 12, false}, {40, 24, true}};
  for (const Case& c : kCases) {
    SetUpPart(c.registers, c.length, 0);
    f.tabPart.UserSelectTab(frmPart::kBurstModeTab);
    f.tabPart.UserSelectTab(frmPart::kRegistersTab);
    EXPECT_EQ(f.cmdBoxRegisters.Visible(), c.box) << c.registers;
    if (!c.box) continue;
    EXPECT_FLOAT_EQ(f.cmdBoxRegisters.Left(), f.vscRegisters.Left());
    EXPECT_FLOAT_EQ(f.cmdBoxRegisters.Top(), f.hscRegisters.Top());
  }
}

// Whatever happened to the window meanwhile, a panel left scrolled can be scrolled home when its
// tab comes back: the Registers rows keep their bar; the Port Setup rows, in a window since made
// tall enough for all of them, are brought home, where they need no bar.
TEST_F(TabsOfAPart, AScrolledPanelCanBeScrolledHomeWhenItsTabComesBack) {
  SetUpPart(30, 12, 8);
  struct Case {
    int16_t tab;
    forms::ScrollBar& bar;
    bool barAfterGrowing;
  };
  const Case kCases[] = {{frmPart::kRegistersTab, f.vscRegisters, true}, {frmPart::kPortSetupTab, f.vscPort, false}};
  for (const Case& c : kCases) {
    f.UserResize(10875, 6790);
    f.tabPart.UserSelectTab(c.tab);
    ASSERT_TRUE(c.bar.Visible()) << c.bar.Name();
    c.bar.Value(600);
    f.tabPart.UserSelectTab(frmPart::kBurstModeTab);
    f.UserResize(10875, 14000);  // tall enough for every row
    f.tabPart.UserSelectTab(c.tab);
    EXPECT_EQ(c.bar.Visible(), c.barAfterGrowing) << c.bar.Name();
    if (c.barAfterGrowing) c.bar.Value(0);
    EXPECT_EQ(c.bar.Value(), 0) << c.bar.Name();
  }
  EXPECT_TRUE(f.lblRegName(0).Visible());
  EXPECT_TRUE(f.fraPortAdr.Visible());
}
}  // namespace
