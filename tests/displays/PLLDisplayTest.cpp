// The PLL display: each PLL tab's counters, fields and frequencies, and the prescaler check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "ErrorOf.h"
#include "model/cPrgmBits.h"
#include "model/cRegister.h"

namespace {

constexpr forms::Color kGreen = forms::RGB(0, 255, 0);
constexpr forms::Color kRed = forms::RGB(255, 0, 0);

// A part with one PLL "RF" whose controls carry the Tags the PLL tab builders give them.
class PLLDisplay : public PartDisplays {
protected:
  PLLDisplay() {
    part.RegisterLength(24);
    for (const char* name : {"RR", "NR", "XR", "YR"}) AddRegister(name);
    AddField("R", "RR", 0, 14);
    AddField("N", "NR", 0, 18);
    AddField("NP", "XR", 0, 6);   // N prescaler modulus
    AddField("RP", "XR", 6, 2);   // R prescaler
    AddField("Num", "XR", 8, 8);
    AddField("Den", "XR", 16, 8);
    AddField("PD", "YR", 0, 1).SetStringArray({"Negative", "Positive"});
    AddPLLOnTab(0, "RF", "N", "R");
    Field("R").Value(50);
    Field("N").Value(5000);
    Field("NP").Value(32);
    pll().XtalFrequency(10);
  }

  cPLL& pll(const std::string& name = "RF") { return *part.PLLs()[name]; }

  // PLL index i: its object, the elements of its per-PLL controls (loaded past the first), the
  // Tags of its boxes, and the captions its unnamed labels get.
  void AddPLLOnTab(int16_t i, const std::string& name, const std::string& n, const std::string& r) {
    AddPLL(name, n, r);
    if (i > 0) {
      for (const char* array : {"txtOsc", "txtFpd", "txtVCO", "txtFractNum", "txtFractDen", "lblRPrescale",
                                "lblNPrescale", "txtRCounter", "txtNCounter", "lblPDPol", "lblCPGain", "lblCPState",
                                "txtAvalue", "lblAvalue", "txtBvalue", "lblBvalue", "txtCvalue", "lblCvalue",
                                "shpPreChk"})
        form.forms::Form::Array(array).Load(i);
    }
    TagPLLBoxes(i, name);
    form.lblPDPol(i).Caption("+");
    form.lblCPGain(i).Caption("Icp");
    form.lblCPState(i).Caption("Active");
    NamePrescaler(i, "NP");
  }
  void NamePrescaler(int16_t i, const std::string& field) {
    form.lblNPrescale(i).Visible(!field.empty());
    form.lblNPrescale(i).Tag(field);
  }

  std::vector<forms::Control*> CheckControls(int16_t i = 0) {
    return {&form.txtAvalue(i), &form.txtBvalue(i), &form.txtCvalue(i), &form.lblAvalue(i),
            &form.lblBvalue(i), &form.lblCvalue(i), &form.shpPreChk(i)};
  }
};

TEST_F(PartDisplays, APartWithoutPLLsWritesNothing) {
  part.Updating(true);
  part.UpdatePLLDisplay();
  EXPECT_TRUE(part.Updating());
  EXPECT_EQ(form.txtOsc(0).Text(), "10");
  EXPECT_EQ(form.txtAvalue(0).Text(), "Text2");
}

TEST_F(PLLDisplay, ShowsCountersFieldsAndFrequencies) {
  form.lblRPrescale(0).Tag("RP");
  form.lblRPrescale(0).Visible(true);
  Field("RP").Value(2);
  form.lblPDPol(0).Tag("PD");
  Field("PD").BitValue(1);
  part.UpdatePLLDisplay();
  EXPECT_EQ(form.txtOsc(0).Text(), "10");
  EXPECT_EQ(form.txtFpd(0).Text(), "200");
  EXPECT_EQ(form.txtVCO(0).Text(), "1000");
  EXPECT_EQ(form.txtRCounter(0).Text(), "50");
  EXPECT_EQ(form.txtNCounter(0).Text(), "5000");
  EXPECT_EQ(form.lblRPrescale(0).Caption(), "2");
  EXPECT_EQ(form.lblNPrescale(0).Caption(), "32");
  EXPECT_EQ(form.lblPDPol(0).Caption(), "Positive");
  // Labels of fields the part does not name keep their captions; so do the fraction boxes.
  EXPECT_EQ(form.lblCPGain(0).Caption(), "Icp");
  EXPECT_EQ(form.lblCPState(0).Caption(), "Active");
  EXPECT_EQ(form.txtFractNum(0).Text(), "00");
  EXPECT_FALSE(part.Updating());
}

TEST_F(PLLDisplay, WritesWhileUpdating) {
  std::vector<bool> updating;
  form.txtFpd.Events().Change = [&](int16_t) { updating.push_back(part.Updating()); };
  part.UpdatePLLDisplay();
  EXPECT_EQ(updating, std::vector<bool>{true});
  EXPECT_FALSE(part.Updating());
}

TEST_F(PLLDisplay, FractionalPLLShowsItsFractionAndChecksTheWholeN) {
  pll().Numerator("Num");
  pll().Denominator("Den");
  form.txtFractNum(0).Tag("Num");
  form.txtFractDen(0).Tag("Den");
  Field("Num").Value(1);
  Field("Den").Value(4);
  Field("NP").Value(8);
  form.mnuDualCheck.Checked(true);
  part.UpdatePLLDisplay();
  EXPECT_EQ(form.txtNCounter(0).Text(), "5000.25");
  EXPECT_EQ(form.txtFractNum(0).Text(), "1");
  EXPECT_EQ(form.txtFractDen(0).Text(), "4");
  EXPECT_EQ(form.txtVCO(0).Text(), "1000.05");
  EXPECT_EQ(form.txtAvalue(0).Text(), "0");  // 5000 = 625 x 8 + 0
  EXPECT_EQ(form.txtBvalue(0).Text(), "625");
}

TEST_F(PLLDisplay, PrescalerCheck) {
  struct Case {
    bool dual;
    double n, p;
    const char *a, *b, *c;
    bool aFails, bFails;
  } cases[] = {
      {true, 100, 8, "4", "12", "", false, false},
      {true, 100, 32, "4", "3", "", true, false},
      {true, 7, 8, "7", "0", "", true, false},
      {true, 200000, 2, "0", "100000", "", false, false},  // beyond 16 bits: shown, not an overflow
      {false, 100, 32, "0", "1", "3", false, false},
      {false, 35, 32, "3", "0", "1", true, false},
      {false, 20, 6, "0", "0.5", "3", false, false},
      {false, 30, 32, "2", "7", "0", true, true},
      {false, 46, 6, "2", "0.5", "7", false, false},
      {false, 40, 15, "0", "2.5", "2", false, false},  // B 2.5 compares as 2, halves to even
      {false, 200000, 32, "0", "0", "6250", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.dual ? "dual" : "quad") + " N " + std::to_string(c.n) + " P " + std::to_string(c.p));
    form.mnuDualCheck.Checked(c.dual);
    form.mnuQuadCheck.Checked(!c.dual);
    form.txtCvalue(0).Text("untouched");
    Field("N").Value(c.n);
    Field("NP").Value(c.p);
    for (forms::Control* ctl : CheckControls()) ctl->Visible(!c.dual);  // each mode shows what it needs
    part.UpdatePLLDisplay();
    EXPECT_EQ(form.txtAvalue(0).Text(), c.a);
    EXPECT_EQ(form.txtBvalue(0).Text(), c.b);
    EXPECT_EQ(form.txtCvalue(0).Text(), c.dual ? "untouched" : c.c);
    EXPECT_EQ(form.txtAvalue(0).BackColor(), c.aFails ? kRed : kGreen);
    EXPECT_EQ(form.txtBvalue(0).BackColor(), c.bFails ? kRed : kGreen);
    EXPECT_EQ(form.txtCvalue(0).BackColor(), kGreen);
    EXPECT_EQ(form.txtCvalue(0).Visible(), !c.dual);
    EXPECT_EQ(form.lblCvalue(0).Visible(), !c.dual);
    for (forms::Control* ctl : {static_cast<forms::Control*>(&form.txtAvalue(0)), static_cast<forms::Control*>(&form.txtBvalue(0)),
                                static_cast<forms::Control*>(&form.lblAvalue(0)), static_cast<forms::Control*>(&form.lblBvalue(0))})
      EXPECT_TRUE(ctl->Visible()) << ctl->Name();
    EXPECT_TRUE(form.shpPreChk(0).Visible());
  }
}

TEST_F(PLLDisplay, CheckIsHiddenWhenDisabledOrWithoutNPrescaler) {
  struct Case { bool disabled; bool prescaler; bool dual; } cases[] = {
      {true, true, true}, {true, true, false}, {false, false, true}, {false, false, false}};
  for (const auto& c : cases) {
    form.mnuNoCheck.Checked(c.disabled);
    form.mnuDualCheck.Checked(c.dual);
    form.mnuQuadCheck.Checked(!c.dual);
    NamePrescaler(0, c.prescaler ? "NP" : "");
    for (forms::Control* ctl : CheckControls()) ctl->Visible(true);
    form.txtAvalue(0).BackColor(kRed);
    part.UpdatePLLDisplay();
    for (forms::Control* ctl : CheckControls()) EXPECT_FALSE(ctl->Visible()) << ctl->Name();
    EXPECT_EQ(form.txtAvalue(0).Text(), "Text2");
    EXPECT_EQ(form.txtAvalue(0).BackColor(), kGreen);
  }
}

TEST_F(PLLDisplay, NoModeCheckedLeavesTheValuesGreenAndShown) {
  form.shpPreChk(0).Visible(false);
  form.txtBvalue(0).BackColor(kRed);
  part.UpdatePLLDisplay();
  EXPECT_EQ(form.txtAvalue(0).Text(), "Text2");
  EXPECT_EQ(form.txtBvalue(0).Text(), "Text1");
  EXPECT_EQ(form.txtCvalue(0).Text(), "Text1");
  for (forms::Control* ctl : CheckControls()) EXPECT_TRUE(ctl->Visible()) << ctl->Name();
  EXPECT_EQ(form.txtBvalue(0).BackColor(), kGreen);
}

TEST_F(PLLDisplay, ARCounterOfZeroBecomesOneAndItsRegisterIsMarkedChanged) {
  Field("R").Value(0);
  Reg("RR").Change();
  part.UpdatePLLDisplay();
  EXPECT_EQ(Field("R").Value(), 1);
  EXPECT_EQ(form.txtFpd(0).Text(), "10000");
  EXPECT_TRUE(Reg("RR").Change());
}

TEST_F(PLLDisplay, EachPLLUsesTheControlsOfItsIndex) {
  AddField("R2", "YR", 1, 10);
  AddField("N2", "YR", 11, 12);
  AddPLLOnTab(1, "IF", "N2", "R2");
  NamePrescaler(1, "");
  Field("R2").Value(4);
  Field("N2").Value(300);
  pll("IF").XtalFrequency(20);
  part.UpdatePLLDisplay();
  EXPECT_EQ(form.txtRCounter(0).Text(), "50");
  EXPECT_EQ(form.txtRCounter(1).Text(), "4");
  EXPECT_EQ(form.txtNCounter(1).Text(), "300");
  EXPECT_EQ(form.txtFpd(1).Text(), "5000");
  EXPECT_EQ(form.txtVCO(1).Text(), "1500");
  EXPECT_FALSE(form.txtAvalue(1).Visible());
}

TEST_F(PLLDisplay, FailuresPassOnAndLeaveTheHandlersListening) {
  struct Case { const char* what; std::function<void()> arrange; int error; } cases[] = {
      {"a Tag naming no field", [&] { form.lblCPGain(0).Tag("Missing"); }, rt::InvalidCall},
      {"a frequency box without its PLL's name", [&] { form.txtVCO(0).Tag(""); }, rt::InvalidCall},
      {"a modulus that is no number", [&] { AddField("Text", "YR", 1, 1).SetStringArray({"8/9", "16/17"});
                                             NamePrescaler(0, "Text"); }, rt::TypeMismatch},
      {"a modulus of 0", [&] { Field("NP").Value(0); }, rt::DivisionByZero},
  };
  // Each case undoes its arrangement afterwards.
  form.mnuDualCheck.Checked(true);
  const auto restore = [&] {
    form.lblCPGain(0).Tag("");
    form.txtVCO(0).Tag("RF");
    NamePrescaler(0, "NP");
    Field("NP").Value(32);
  };
  for (const auto& c : cases) {
    c.arrange();
    EXPECT_EQ(ErrorOf([&] { part.UpdatePLLDisplay(); }), c.error) << c.what;
    EXPECT_FALSE(part.Updating()) << c.what;
    restore();
  }
  EXPECT_EQ(ErrorOf([&] { part.UpdatePLLDisplay(); }), 0);
}

}  // namespace
