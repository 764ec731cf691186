// The panels' scroll bars: each change moves its panel's controls from where the bar's Tag says
// they stand to where the bar now is.

#include "PanelPart.h"

namespace {
using forms::Control;

class Scrolling : public PanelPart {
protected:
  // What both Port Setup bars move.
  std::vector<Control*> PortSetupPanel() const {
    return {&f.fraExternalPin(0), &f.fraPortAdr, &f.fraClockBit, &f.fraDataBit, &f.fraLEBit,
            &f.lblAutoReload, &f.txtAutoReload, &f.lblAutoRelaodUnits};
  }
};

TEST_F(Scrolling, RegistersScrolledSidewaysAndBackStandAtHome) {
  SetUpPart(40, 24, 0);
  f.tabPart.Tab(frmPart::kRegistersTab);
  ASSERT_EQ(f.lblOnes.Count(), 2);  // a second column of rows
  ASSERT_TRUE(f.hscRegisters.Visible());
  std::vector<Control*> moved;
  const forms::ArrayBase* arrays[] = {&f.lblRegName, &f.txtRegBits, &f.cmdLoadReg, &f.lblOnes, &f.lblTens};
  for (const forms::ArrayBase* array : arrays)
    for (Control* c : array->Elements()) moved.push_back(c);
  moved.push_back(&f.shpBitHiLite);
  const std::vector<float> home = Lefts(moved);

  // 500 twips taken up to whole pixels of 15 twips: 34 pixels.
  f.hscRegisters.Value(500);
  EXPECT_EQ(Lefts(moved), Shifted(home, -510));
  EXPECT_EQ(f.hscRegisters.Tag(), "500");
  EXPECT_TRUE(f.hscRegisters.Visible());
  EXPECT_FLOAT_EQ(f.cmdBitOrder.Left() + f.cmdBitOrder.Width(), f.lblRegName(0).Left() + f.lblRegName(0).Width());

  f.hscRegisters.Value(0);
  EXPECT_EQ(Lefts(moved), home);
  EXPECT_EQ(f.hscRegisters.Tag(), "0");
  EXPECT_FLOAT_EQ(f.cmdBitOrder.Left(), 540);
}

TEST_F(Scrolling, PortSetupRowsScrollSidewaysFromAnUntaggedBarWithTheDrawingBesideThem) {
  f.tabPart.Tab(frmPart::kPortSetupTab);
  ASSERT_EQ(f.hscPort.Tag(), "");
  const std::vector<float> home = Lefts(PortSetupPanel());

  // 200 twips taken up to whole pixels of 15 twips: 14 pixels.
  f.hscPort.Value(200);
  EXPECT_EQ(Lefts(PortSetupPanel()), Shifted(home, -210));
  EXPECT_FLOAT_EQ(f.fraPortAdr.Left(), 30);
  EXPECT_FLOAT_EQ(f.Frame1.Left(), 6510);
  EXPECT_EQ(f.hscPort.Tag(), "200");
  EXPECT_TRUE(f.hscPort.Visible());  // the rows stand scrolled

  f.hscPort.Value(0);
  EXPECT_EQ(Lefts(PortSetupPanel()), home);
  EXPECT_FLOAT_EQ(f.Frame1.Left(), 6720);
  EXPECT_FALSE(f.hscPort.Visible());  // home, and the drawing fits the window
}

TEST_F(Scrolling, PortSetupRowsScrolledUpHideAboveTheTabCaptions) {
  SetUpPart(1, 12, 1);
  f.tabPart.Tab(frmPart::kPortSetupTab);
  f.vscPort.Value(600);
  struct Placed {
    Control* control;
    float top;
    bool shown;
  };
  const Placed kPlaced[] = {
      {&f.fraPortAdr, -120, false},    {&f.lblAutoReload, 60, false}, {&f.txtAutoReload, 0, false},
      {&f.lblAutoRelaodUnits, 60, false}, {&f.fraClockBit, 480, true}, {&f.fraDataBit, 1080, true},
      {&f.fraLEBit, 1680, true},       {&f.fraExternalPin(0), 2280, true},
  };
  for (const Placed& p : kPlaced) {
    EXPECT_FLOAT_EQ(p.control->Top(), p.top) << p.control->Name();
    EXPECT_EQ(p.control->Visible(), p.shown) << p.control->Name();
  }
  EXPECT_EQ(f.vscPort.Tag(), "600");
  EXPECT_FLOAT_EQ(f.Frame1.Top(), 540);

  f.vscPort.Value(0);
  for (const Placed& p : kPlaced) {
    EXPECT_FLOAT_EQ(p.control->Top(), p.top + 600) << p.control->Name();
    EXPECT_TRUE(p.control->Visible()) << p.control->Name();
  }
  EXPECT_EQ(f.vscPort.Tag(), "0");
}

TEST_F(Scrolling, APartWithoutPinsNeverShowsThePinFrameTemplate) {
  f.tabPart.Tab(frmPart::kPortSetupTab);
  f.vscPort.Value(600);
  f.vscPort.Value(0);
  EXPECT_FLOAT_EQ(f.fraExternalPin(0).Top(), 2880);
  EXPECT_FALSE(f.fraExternalPin(0).Visible());
  EXPECT_TRUE(f.fraClockBit.Visible());
}

// A row shows below the bit-number headers: moving down its label must pass 900, moving up its
// "Load" button must stay at 900 or below. Its label stands 50 twips below its button.
TEST_F(Scrolling, RegisterRowsShowOnlyBelowTheBitHeaders) {
  SetUpPart(30, 12, 0);
  f.tabPart.Tab(frmPart::kRegistersTab);
  ASSERT_TRUE(f.vscRegisters.Visible());
  const std::vector<Control*> row0{&f.lblRegName(0), &f.txtRegBits(0), &f.cmdLoadReg(0)};
  const float homeTops[] = {960, 900, 910};
  // The rows stand `moved` twips above home: the value taken up to whole pixels of 15 twips.
  struct Case {
    int16_t from, to;
    float moved;
    bool shown;
  };
  const Case kCases[] = {{0, 285, 285, false}, {285, 0, 0, true}, {0, 20, 30, false}, {300, 20, 30, true}};
  for (const Case& c : kCases) {
    f.vscRegisters.Value(c.from);
    f.vscRegisters.Value(c.to);
    for (size_t k = 0; k < row0.size(); ++k) {
      EXPECT_FLOAT_EQ(row0[k]->Top(), homeTops[k] - c.moved) << c.from << " to " << c.to;
      EXPECT_EQ(row0[k]->Visible(), c.shown) << c.from << " to " << c.to;
    }
    EXPECT_EQ(f.vscRegisters.Tag(), std::to_string(c.to));
    EXPECT_TRUE(f.vscRegisters.Visible());
    f.vscRegisters.Value(0);
  }
  EXPECT_FLOAT_EQ(f.lblOnes(0).Top(), 660);  // the headers stay
}

TEST_F(Scrolling, RowsMovedWhileAnotherTabIsCurrentLeaveTheBarsAlone) {
  SetUpPart(30, 12, 0);
  f.tabPart.Tab(frmPart::kBurstModeTab);
  ASSERT_FALSE(f.vscRegisters.Visible());
  ASSERT_FALSE(f.hscRegisters.Visible());
  f.vscRegisters.Value(285);
  f.hscRegisters.Value(100);
  EXPECT_FLOAT_EQ(f.lblRegName(0).Top(), 675);
  EXPECT_FLOAT_EQ(f.lblRegName(0).Left(), 120 - 105 - forms::TabStrip::kOffTabShift);  // 7 pixels
  EXPECT_FALSE(f.vscRegisters.Visible());
  EXPECT_FALSE(f.hscRegisters.Visible());
}

TEST_F(Scrolling, BitsAndPinsFramesScrollSideways) {
  f.tabPart.Tab(frmPart::kBitsPinsTab);
  const std::vector<Control*> frames{&f.fraPrgmBits(0), &f.fraPrgmPins(0)};
  const std::vector<float> home = Lefts(frames);
  f.hscPrgmBits.Value(300);
  EXPECT_EQ(Lefts(frames), Shifted(home, -300));
  EXPECT_EQ(f.hscPrgmBits.Tag(), "300");
  f.hscPrgmBits.Value(0);
  EXPECT_EQ(Lefts(frames), home);
}
}  // namespace
