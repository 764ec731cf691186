/*
 * Checks how adding and setting up PLLs builds per-PLL tabs on frmPartControls. The first PLL uses
 * the designed controls on tab kFirstPLLTab. Each later PLL appends a tab with copies of the
 * diagram lines, shapes and labels and of every per-PLL control array. Positions read relative to
 * the current tab: controls on a tab that is not current read 75000 twips further left. SetupPLL
 * and SetupFraction act on the last PLL added, and SetupPLLFraction on the PLL it names; with no
 * PLL, all three fail with rt::ControlArrayElementMissing and leave the window unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "ErrorOf.h"
#include "WindowFixture.h"
#include "base/Error.h"
#include "model/cPLL.h"

namespace {

class PLLTabs : public PartWithWindow {
protected:
  // Names the N and R counters after the PLL, so "RF" gets "RF_N" and "RF_R".
  void AddPLL(const std::string& name) { part.AddPLL(name, name + "_N", name + "_R"); }
};

// The per-PLL arrays, each with one element per PLL.
std::vector<forms::ArrayBase*> PerPLLArrays(frmPartControls& w) {
  return {&w.txtOsc,      &w.txtFpd,       &w.SpnFpd,       &w.txtVCO,      &w.txtFractNum, &w.SpnFractNum,
          &w.txtFractDen, &w.spnFractDen,  &w.lblRPrescale, &w.lblNPrescale, &w.txtRCounter, &w.spnRCounter,
          &w.txtNCounter, &w.spnNCounter,  &w.lblPDPol,     &w.lblCPGain,   &w.lblCPState,  &w.txtAvalue,
          &w.lblAvalue,   &w.txtBvalue,    &w.lblBvalue,    &w.txtCvalue,   &w.lblCvalue,   &w.shpPreChk};
}

TEST_F(PLLTabs, TheFirstPLLTakesTabFourWithoutCloning) {
  // Starting on another tab shows that adding the first PLL switches to that PLL's tab.
  form.tabPart.Tab(frmPartControls::kBitsPinsTab);
  AddPLL("RF");
  EXPECT_EQ(form.tabPart.Tab(), frmPartControls::kFirstPLLTab);
  EXPECT_EQ(form.tabPart.Tabs(), 5);
  EXPECT_EQ(form.tabPart.Caption(), "RF");
  // The first PLL's diagram has 19 lines, 9 shapes and 22 labels. Later tests use these counts as
  // the stride between one PLL's diagram elements and the next.
  EXPECT_EQ(part.Lines(), 19);
  EXPECT_EQ(part.Shapes(), 9);
  EXPECT_EQ(part.Labels(), 22);
  EXPECT_EQ(form.linPLL.Count(), 19);
  for (const forms::TextBox* box : {&form.txtRCounter(0), &form.txtNCounter(0), &form.txtOsc(0), &form.txtVCO(0),
                                    &form.txtFpd(0)})
    EXPECT_EQ(box->Tag(), "RF") << box->Name();
}

TEST_F(PLLTabs, ASecondPLLAppendsItsTabWithACopyOfEverything) {
  AddPLL("RF");
  AddPLL("IF");
  // Tabs and TabsPerRow are equal, so all tabs stay in a single row.
  EXPECT_EQ(form.tabPart.Tabs(), 6);
  EXPECT_EQ(form.tabPart.TabsPerRow(), 6);
  EXPECT_EQ(form.tabPart.Tab(), 5);
  EXPECT_EQ(form.tabPart.Caption(), "IF");
  EXPECT_EQ(form.tabPart.TabCaption(4), "RF");
  // Each diagram array now holds two strides: 38 lines, 18 shapes and 44 labels.
  EXPECT_EQ(form.linPLL.Count(), 38);
  EXPECT_EQ(form.shpPLL.Count(), 18);
  EXPECT_EQ(form.lblPLL.Count(), 44);
  for (forms::ArrayBase* a : PerPLLArrays(form)) {
    ASSERT_EQ(a->Count(), 2) << a->Name();
    const forms::Control& copy = a->Element(1);
    EXPECT_EQ(copy.Top(), a->Element(0).Top()) << a->Name();
    // Element 1 is read while IF's tab is current. The first PLL's element, on a tab no longer
    // shown, therefore reads 75000 to the left of the copy.
    EXPECT_EQ(copy.Left(), a->Element(0).Left() + 75000) << a->Name();
    EXPECT_EQ(copy.OnTab(), 5) << a->Name();
  }
  EXPECT_EQ(form.txtRCounter(1).Tag(), "IF");
  EXPECT_EQ(form.txtFpd(1).Tag(), "IF");
  // The first PLL keeps its own tag after its controls are copied.
  EXPECT_EQ(form.txtOsc(0).Tag(), "RF");
  // Hidden until the PLL's set-up shows them.
  for (forms::ArrayBase* a : {static_cast<forms::ArrayBase*>(&form.txtFractNum),
                              static_cast<forms::ArrayBase*>(&form.lblRPrescale)})
    EXPECT_FALSE(a->Element(1).Visible()) << a->Name();
  EXPECT_TRUE(form.txtVCO(1).Visible());
}

TEST_F(PLLTabs, DiagramCopiesLieWhereTheFirstPLLsShowOnItsTab) {
  AddPLL("RF");
  AddPLL("IF");
  // Copy k of each diagram array sits at index k plus the stride: 19 for lines, 9 for shapes and
  // 22 for labels.
  for (int16_t k = 0; k < 19; ++k) {
    const forms::Line& t = form.linPLL(k);
    const forms::Line& c = form.linPLL(static_cast<int16_t>(19 + k));
    EXPECT_EQ(c.X1(), t.X1() + 75000) << k;
    EXPECT_EQ(c.X2(), t.X2() + 75000) << k;
    EXPECT_EQ(c.Y1(), t.Y1()) << k;
    EXPECT_EQ(c.Visible(), t.Visible()) << k;
  }
  for (int16_t k = 0; k < 9; ++k) {
    const forms::Shape& t = form.shpPLL(k);
    const forms::Shape& c = form.shpPLL(static_cast<int16_t>(9 + k));
    EXPECT_EQ(c.Left(), t.Left() + 75000) << k;
    EXPECT_EQ(c.Top(), t.Top()) << k;
    EXPECT_EQ(c.ShapeKind(), t.ShapeKind()) << k;
    EXPECT_EQ(c.Width(), t.Width()) << k;
  }
  for (int16_t k = 0; k < 22; ++k) {
    const forms::Label& t = form.lblPLL(k);
    const forms::Label& c = form.lblPLL(static_cast<int16_t>(22 + k));
    EXPECT_EQ(c.Caption(), t.Caption()) << k;
    EXPECT_EQ(c.Left(), t.Left() + 75000) << k;
    EXPECT_EQ(c.Top(), t.Top()) << k;
    EXPECT_EQ(c.Visible(), t.Visible()) << k;
    // A caption of several words breaks over the label's lines as the first PLL's does.
    EXPECT_EQ(c.WordWrap(), t.WordWrap()) << k;
  }
  // On its own tab the copy stands at the first PLL's designed place.
  EXPECT_EQ(form.lblPLL(22 + 8).Left(), 3030);
  EXPECT_EQ(form.linPLL(19 + 1).X1(), 2655);
  // Making the first PLL's tab current brings its own label 8 to the same designed Left of 3030.
  form.tabPart.Tab(frmPartControls::kFirstPLLTab);
  EXPECT_EQ(form.lblPLL(8).Left(), 3030);
}

TEST_F(PLLTabs, PrescalersShowTheirBoxAndEndTheirLines) {
  struct Case { std::string np, rp; bool nShown, rShown; float rLineX2, nLineX1; } cases[] = {
      {"", "", false, false, 2235 + 435, 2220 + 435},
      {"NP", "RP", true, true, 2235, 2220},
      {"NP", "", true, false, 2235 + 435, 2220},
  };
  for (const auto& c : cases) {
    // ClearPLL lets every case start again from a single PLL.
    part.ClearPLL();
    AddPLL("RF");
    part.SetupPLL("", "", "", c.np, c.rp);
    // lblPLL(6) and shpPLL(2) draw the R prescaler; lblPLL(7) and shpPLL(3) draw the N prescaler.
    EXPECT_EQ(form.lblPLL(6).Visible(), c.rShown) << c.rp;
    EXPECT_EQ(form.shpPLL(2).Visible(), c.rShown) << c.rp;
    EXPECT_EQ(form.lblRPrescale(0).Visible(), c.rShown) << c.rp;
    EXPECT_EQ(form.lblRPrescale(0).Tag(), c.rp);
    EXPECT_EQ(form.linPLL(0).X2(), c.rLineX2) << c.rp;
    EXPECT_EQ(form.lblPLL(7).Visible(), c.nShown) << c.np;
    EXPECT_EQ(form.shpPLL(3).Visible(), c.nShown) << c.np;
    EXPECT_EQ(form.lblNPrescale(0).Visible(), c.nShown) << c.np;
    EXPECT_EQ(form.lblNPrescale(0).Tag(), c.np);
    EXPECT_EQ(form.linPLL(13).X1(), c.nLineX1) << c.np;
  }
}

TEST_F(PLLTabs, LabelsOfFieldsThePLLLacksAreDisabledAndNeutral) {
  AddPLL("RF");
  // Fields given a name take it as their tag and are enabled.
  part.SetupPLL("PD", "GAIN", "STATE", "", "");
  EXPECT_EQ(form.lblPDPol(0).Tag(), "PD");
  EXPECT_TRUE(form.lblPDPol(0).Enabled());
  EXPECT_EQ(form.lblCPGain(0).Tag(), "GAIN");
  EXPECT_TRUE(form.lblCPState(0).Enabled());
  // The second PLL's labels start as copies of the first's, named ones included.
  AddPLL("IF");
  // This call acts on IF, the last PLL added.
  part.SetupPLL("", "", "", "", "");
  struct Case { forms::Label& label; const char* caption; } cases[] = {
      {form.lblPDPol(1), "+"}, {form.lblCPGain(1), "Icp"}, {form.lblCPState(1), "Active"},
  };
  // IF's labels were copied from RF's, tags included. Fields left unnamed must lose that tag, be
  // disabled and show a neutral caption.
  for (const auto& c : cases) {
    EXPECT_EQ(c.label.Tag(), "") << c.label.Name();
    EXPECT_FALSE(c.label.Enabled()) << c.label.Name();
    EXPECT_EQ(c.label.Caption(), c.caption) << c.label.Name();
  }
  EXPECT_EQ(form.lblPDPol(0).Tag(), "PD");
}

TEST_F(PLLTabs, TheThirdPLLsPartDependentElements) {
  AddPLL("A");
  AddPLL("B");
  AddPLL("C");
  part.SetupPLL("PD", "", "", "NP", "RP");
  part.SetupPLLFraction("C", "NUM", "DEN");
  EXPECT_EQ(form.tabPart.Tab(), 6);
  for (const int16_t k : {int16_t{50}, int16_t{51}, int16_t{65}}) EXPECT_TRUE(form.lblPLL(k).Visible()) << k;
  for (const int16_t k : {int16_t{20}, int16_t{21}}) EXPECT_TRUE(form.shpPLL(k).Visible()) << k;
  EXPECT_EQ(form.linPLL(38).X2(), form.shpPLL(20).Left());
  EXPECT_EQ(form.linPLL(51).X1(), form.shpPLL(21).Left());
  EXPECT_TRUE(form.linPLL(56).Visible());
  EXPECT_EQ(form.lblPDPol(2).Tag(), "PD");
  EXPECT_EQ(form.lblRPrescale(2).Tag(), "RP");
  EXPECT_EQ(form.txtFractNum(2).Tag(), "NUM");
  EXPECT_EQ(form.txtVCO(2).Tag(), "C");
  // The other PLLs' elements stay as they were.
  EXPECT_FALSE(form.lblPLL(28).Visible());
  EXPECT_FALSE(form.lblPLL(6).Visible());
}

TEST_F(PLLTabs, FractionControlsFollowTheNumerator) {
  // A non-empty numerator shows the fraction controls and an empty one hides them.
  struct Case { std::string num, den; bool shown; } cases[] = {{"FN", "FD", true}, {"", "", false}};
  for (const auto& c : cases) {
    part.ClearPLL();
    AddPLL("RF");
    // A stale tag shows that SetupPLLFraction overwrites the tag even when it hides the controls.
    form.txtFractNum(0).Tag("stale");
    part.SetupPLLFraction("RF", c.num, c.den);
    for (forms::Control* control : {static_cast<forms::Control*>(&form.txtFractNum(0)),
                                    static_cast<forms::Control*>(&form.SpnFractNum(0)),
                                    static_cast<forms::Control*>(&form.txtFractDen(0)),
                                    static_cast<forms::Control*>(&form.spnFractDen(0)),
                                    static_cast<forms::Control*>(&form.lblPLL(21)),
                                    static_cast<forms::Control*>(&form.linPLL(18))})
      EXPECT_EQ(control->Visible(), c.shown) << control->Name() << " " << c.num;
    EXPECT_EQ(form.txtFractNum(0).Tag(), c.num);
    EXPECT_EQ(form.SpnFractNum(0).Tag(), c.num);
    EXPECT_EQ(form.txtFractDen(0).Tag(), c.den);
    EXPECT_EQ(form.spnFractDen(0).Tag(), c.den);
    // The PLL named in the first argument also stores the numerator name.
    EXPECT_EQ(part.PLLs()["RF"]->NumeratorName(), c.num);
  }
}

TEST_F(PLLTabs, SetupFractionLeavesTheSpinnerTagsAndWritesThePLLLast) {
  AddPLL("RF");
  // Unlike SetupPLLFraction, SetupFraction sets only the text box tags, so the spinner keeps
  // "old".
  form.SpnFractNum(0).Tag("old");
  part.SetupFraction("FN", "FD");
  EXPECT_TRUE(form.txtFractNum(0).Visible());
  EXPECT_TRUE(form.SpnFractNum(0).Visible());
  EXPECT_EQ(form.txtFractNum(0).Tag(), "FN");
  EXPECT_EQ(form.txtFractDen(0).Tag(), "FD");
  EXPECT_EQ(form.SpnFractNum(0).Tag(), "old");
  // PLLs()[1] is the only PLL, and it receives both names.
  EXPECT_EQ(part.PLLs()[1]->NumeratorName(), "FN");
  EXPECT_EQ(part.PLLs()[1]->DenominatorName(), "FD");
}

TEST_F(PLLTabs, SetUpOperationsWithoutAPLLFailBeforeChangingAnything) {
  // No PLL has been added here, so each set-up call has no element to work on.
  const int failures[] = {
      ErrorOf([&] { part.SetupPLL("PD", "", "", "", ""); }),
      ErrorOf([&] { part.SetupPLLFraction("RF", "", ""); }),
      ErrorOf([&] { part.SetupFraction("FN", "FD"); }),
  };
  for (int e : failures) EXPECT_EQ(e, rt::ControlArrayElementMissing);
  // The designed controls keep their initial empty tag, disabled state and hidden state.
  EXPECT_EQ(form.lblPDPol(0).Tag(), "");
  EXPECT_FALSE(form.lblPDPol(0).Enabled());
  EXPECT_FALSE(form.txtFractNum(0).Visible());
}

TEST(PLLTabsWithoutWindow, SetupPLLHasNoModelSide) {
  ResetPart();
  // With no window, SetupPLL succeeds and the part counts no diagram lines.
  gPart().AddPLL("RF", "N", "R");
  EXPECT_EQ(ErrorOf([] { gPart().SetupPLL("PD", "GAIN", "STATE", "NP", "RP"); }), 0);
  EXPECT_EQ(gPart().Lines(), 0);
  ResetPart();
}

}  // namespace
