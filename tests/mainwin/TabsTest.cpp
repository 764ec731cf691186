// Tab changes: what the window hides when the user or the code leaves a tab.

#include "Main.h"
#include "MainWindowFixture.h"

namespace {
class Tabs : public MainWindowFixture {};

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
}  // namespace
