/*
 * Loads each example part from TUNEVANE_EXAMPLES through SetupPart into a fresh frmPartControls
 * window. It then compares the window's controls with the loaded model: register rows and
 * load-burst entries, pin check boxes and frames, visible field controls, and one tab per PLL.
 * ResetPart runs before each part and once at the end, so the global part returned by gPart
 * carries no state between parts or into later tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "ErrorOf.h"
#include "WindowFixture.h"
#include "model/cPLL.h"
#include "model/cPrgmBits.h"
#include "model/cPrgmPin.h"
#include "model/cRegister.h"
#include "partfiles/PartSetup.h"

namespace {

class ExamplePartControls : public PartWithWindow {};

// Every example part builds its controls: a row per register, a check box and a frame per pin,
// one control per shown field and a tab per PLL, the last PLL's tab current.
TEST_F(ExamplePartControls, EveryExamplePartBuildsItsControls) {
  for (const char* partName : {"KZX1015", "KZX2326", "KZX4157", "KZX7700"}) {
    ResetPart();
    // A window local to each iteration replaces the fixture's window, so every part starts from
    // the designed controls only.
    frmPartControls fresh;
    cPart& p = gPart();
    p.Window(&fresh, nullptr);
    std::string name = partName;
    ASSERT_EQ(ErrorOf([&] { SetupPart(name, TUNEVANE_EXAMPLES "/", nullptr, true); }), 0) << partName;
    EXPECT_FALSE(p.Updating()) << partName;

    // Model collections are indexed from 1 while control arrays and list entries start at 0, hence
    // r - 1.
    for (int16_t r = 1; r <= p.Registers().Count(); ++r) {
      EXPECT_EQ(fresh.lblRegName(static_cast<int16_t>(r - 1)).Caption(), p.Registers()[r]->ID()) << partName;
      EXPECT_EQ(fresh.cmbLdBurst.List(static_cast<int16_t>(r - 1)), p.Registers()[r]->ID()) << partName;
    }
    EXPECT_EQ(fresh.lblRegName.Count(), p.Registers().Count()) << partName;

    const auto pins = static_cast<int16_t>(p.PrgmPins().Count());
    if (pins > 0) {
      EXPECT_EQ(fresh.chkPrgmPin.Count(), pins) << partName;
      EXPECT_EQ(fresh.fraExternalPin.Count(), pins) << partName;
      EXPECT_EQ(fresh.fraExternalPin(static_cast<int16_t>(pins - 1)).Caption(), p.PrgmPins()[pins]->ID()) << partName;
    }

    // Counts the visible check boxes, counter labels and list labels; each caption must name a
    // program bit, and at least one must be shown.
    int shown = 0;
    for (const forms::ArrayBase* a : {static_cast<const forms::ArrayBase*>(&fresh.chkPrgmBit),
                                      static_cast<const forms::ArrayBase*>(&fresh.lblCntr),
                                      static_cast<const forms::ArrayBase*>(&fresh.lblCmbBits)})
      for (const forms::Control* c : a->Elements()) {
        if (!c->Visible()) continue;
        ++shown;
        EXPECT_TRUE(p.PrgmBits().Contains(c->Caption())) << partName << " " << c->Caption();
      }
    EXPECT_GT(shown, 0) << partName;

    const auto plls = static_cast<int16_t>(p.PLLs().Count());
    ASSERT_GT(plls, 0) << partName;
    // Four fixed tabs come before the PLL tabs, so n PLLs give 4 + n tabs, and the current one is
    // the last, index 3 + n.
    EXPECT_EQ(fresh.tabPart.Tabs(), 4 + plls) << partName;
    EXPECT_EQ(fresh.tabPart.Tab(), 3 + plls) << partName;
    for (int16_t i = 0; i < plls; ++i) {
      const std::string& pll = p.PLLs()[static_cast<int16_t>(i + 1)]->ID();
      EXPECT_EQ(fresh.tabPart.TabCaption(static_cast<int16_t>(4 + i)), pll) << partName;
      EXPECT_EQ(fresh.txtNCounter(i).Tag(), pll) << partName;
    }
  }
  ResetPart();
}

}  // namespace
