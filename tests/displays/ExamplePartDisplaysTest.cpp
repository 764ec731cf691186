// Every example part, set up with the window attached, shows its model in every display.
#include <gtest/gtest.h>

#include <string>

#include "ErrorOf.h"
#include "base/Conversions.h"
#include "model/cPLL.h"
#include "model/cPrgmBits.h"
#include "model/cRegister.h"
#include "part/cPart.h"
#include "design/frmPartControls.h"
#include "partfiles/PartSetup.h"

namespace {

// The register grid's text of a register: its bits, most significant first, two blanks apart.
std::string GridText(const cRegister& reg) {
  std::string text;
  for (const char digit : reg.RegisterString()) text += std::string(text.empty() ? "" : "  ") + digit;
  return text;
}

TEST(ExamplePartDisplays, EveryExamplePartShowsItsModel) {
  for (const char* partName : {"KZX1015", "KZX2326", "KZX4157", "KZX7700"}) {
    SCOPED_TRACE(partName);
    ResetPart();
    frmPartControls form;
    cPart& part = gPart();
    part.Window(&form, nullptr);
    std::string name = partName;
    ASSERT_EQ(ErrorOf([&] { SetupPart(name, TUNEVANE_EXAMPLES "/", nullptr, true); }), 0);

    for (int32_t r = 1; r <= part.Registers().Count(); ++r)
      EXPECT_EQ(form.txtRegBits(static_cast<int16_t>(r - 1)).Text(), GridText(*part.Registers()[r]));
    for (const forms::Control* c : form.chkPrgmBit.Elements()) {
      if (!c->Visible()) continue;
      EXPECT_EQ(static_cast<const forms::CheckBox*>(c)->Value() != 0, part.PrgmBits()[c->Caption()]->Value() != 0);
    }
    EXPECT_EQ(rt::ToNumber("&H" + form.txtPortAdr.Text()), part.PortAddress());
    EXPECT_TRUE(form.optClockBit(0).Value() || part.ClockPosition() != 1);

    // Every prescaler-check mode shows without failing.
    for (forms::Menu* mode : {&form.mnuNoCheck, &form.mnuDualCheck, &form.mnuQuadCheck}) {
      for (forms::Menu* m : {&form.mnuNoCheck, &form.mnuDualCheck, &form.mnuQuadCheck}) m->Checked(m == mode);
      EXPECT_EQ(ErrorOf([&] { part.UpdateDisplays(); }), 0) << mode->Name();
    }
    for (int32_t p = 1; p <= part.PLLs().Count(); ++p) {
      cPLL& pll = *part.PLLs()[p];
      const auto i = static_cast<int16_t>(p - 1);
      EXPECT_EQ(form.txtOsc(i).Text(), rt::NumberText(pll.XtalFrequency()));
      EXPECT_EQ(form.txtFpd(i).Text(), rt::NumberText(pll.PDFrequency()));
      EXPECT_EQ(form.txtVCO(i).Text(), rt::NumberText(pll.VCOFrequency()));
      EXPECT_EQ(form.txtNCounter(i).Text(), rt::NumberText(pll.NValue()));
      EXPECT_EQ(form.txtAvalue(i).Visible(), form.lblNPrescale(i).Visible());
    }
  }
  ResetPart();
}

}  // namespace
