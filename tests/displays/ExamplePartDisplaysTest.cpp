// Every example part, set up with the window attached, shows its model in every display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ErrorOf.h"
#include "base/Conversions.h"
#include "model/cPLL.h"
#include "model/cPrgmBits.h"
#include "model/cRegister.h"
#include "part/cPart.h"
#include "design/frmPartControls.h"
#include "partfiles/PartSetup.h"

namespace {

// What an example part shows once set up: the address on the Port Setup tab with its option, and
// the grid row of each register, most significant bit on the left and then on the right.
struct Example {
  const char* name;
  const char* address;
  int16_t addressOption;
  std::vector<std::string> msbRows;
  std::vector<std::string> lsbRows;
};

const Example kExamples[] = {
    {"KZX1015", "378", 0,
     {"0  0  0  1  0  0  0  0  0  0  0  0  0  0  0  0  1  1  0  0  1  0  0  0",
      "0  0  0  0  0  0  0  0  0  1  0  0  0  1  1  1  0  1  1  1  1  1  0  1",
      "1  1  0  0  0  0  1  1  1  0  0  0  0  0  0  0  1  0  0  1  0  0  1  0",
      "1  1  0  0  0  0  1  1  1  0  0  0  0  0  0  0  1  0  0  1  0  0  1  1"},
     {"0  0  0  1  0  0  1  1  0  0  0  0  0  0  0  0  0  0  0  0  1  0  0  0",
      "1  0  1  1  1  1  1  0  1  1  1  0  0  0  1  0  0  0  0  0  0  0  0  0",
      "0  1  0  0  1  0  0  1  0  0  0  0  0  0  0  1  1  1  0  0  0  0  1  1",
      "1  1  0  0  1  0  0  1  0  0  0  0  0  0  0  1  1  1  0  0  0  0  1  1"}},
    {"KZX2326", "278", 1,
     {"0  1  0  0  1  0  0  0  0  0  0  0  0  1  1  0  0  0  0  0  0  0",
      "0  0  0  0  0  0  1  0  0  1  0  1  0  0  0  1  1  1  0  0  0  1",
      "0  0  0  0  1  0  0  0  0  0  0  0  1  1  0  0  0  0  0  0  1  0",
      "1  0  0  0  0  0  0  0  1  1  1  1  1  0  1  0  0  0  0  0  1  1"},
     {"0  0  0  0  0  0  0  1  1  0  0  0  0  0  0  0  0  1  0  0  1  0",
      "1  0  0  0  1  1  1  0  0  0  1  0  1  0  0  1  0  0  0  0  0  0",
      "0  1  0  0  0  0  0  0  1  1  0  0  0  0  0  0  0  1  0  0  0  0",
      "1  1  0  0  0  0  0  1  0  1  1  1  1  1  0  0  0  0  0  0  0  1"}},
    {"KZX4157", "378", 0,
     {"0  0  0  0  0  0  0  0  0  0  1  1  0  0  0  0  1  0  0  0  0  0  1  0  0  0  0  1  0  0  0  0",
      "0  0  0  0  1  0  0  0  0  0  0  0  0  0  0  0  1  0  0  0  0  0  1  1  0  0  1  0  0  0  0  1",
      "0  0  0  1  1  0  0  0  0  0  0  0  0  0  0  0  0  1  0  0  1  1  1  0  0  1  0  0  0  0  1  0",
      "0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  1  0  0  1  0  1  1  0  0  1  1",
      "0  0  0  0  0  0  0  0  0  0  1  0  0  0  0  0  0  0  1  0  0  0  0  0  0  0  0  1  1  1  0  0",
      "0  0  0  0  0  0  0  0  0  1  0  1  1  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  1  0  1"},
     {"0  0  0  0  1  0  0  0  0  1  0  0  0  0  0  1  0  0  0  0  1  1  0  0  0  0  0  0  0  0  0  0",
      "1  0  0  0  0  1  0  0  1  1  0  0  0  0  0  1  0  0  0  0  0  0  0  0  0  0  0  1  0  0  0  0",
      "0  1  0  0  0  0  1  0  0  1  1  1  0  0  1  0  0  0  0  0  0  0  0  0  0  0  0  1  1  0  0  0",
      "1  1  0  0  1  1  0  1  0  0  1  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0",
      "0  0  1  1  1  0  0  0  0  0  0  0  0  1  0  0  0  0  0  0  0  1  0  0  0  0  0  0  0  0  0  0",
      "1  0  1  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  1  1  0  1  0  0  0  0  0  0  0  0  0"}},
    {"KZX7700", "3BC", 2,
     {"0  0  0  0  1  0  0  0",
      "0  1  1  1  1  0  1  0",
      "0  0  0  0  0  0  0  0",
      "0  1  0  0  0  0  0  0",
      "0  0  0  0  1  1  1  0"},
     {"0  0  0  1  0  0  0  0",
      "0  1  0  1  1  1  1  0",
      "0  0  0  0  0  0  0  0",
      "0  0  0  0  0  0  1  0",
      "0  1  1  1  0  0  0  0"}},
};

int16_t SelectedOption(const forms::ControlArray<forms::OptionButton>& options) {
  for (const forms::Control* c : options.Elements())
    if (static_cast<const forms::OptionButton*>(c)->Value()) return c->Index();
  return -1;
}

TEST(ExamplePartDisplays, EveryExamplePartShowsItsModel) {
  for (const Example& example : kExamples) {
    SCOPED_TRACE(example.name);
    ResetPart();
    frmPartControls form;
    cPart& part = gPart();
    part.Window(&form, nullptr);
    std::string name = example.name;
    ASSERT_EQ(ErrorOf([&] { SetupPart(name, TUNEVANE_EXAMPLES "/", nullptr, true); }), 0);

    const auto rows = [&form] {
      std::vector<std::string> texts;
      for (const forms::Control* row : form.txtRegBits.Elements())
        texts.push_back(static_cast<const forms::TextBox*>(row)->Text());
      return texts;
    };
    ASSERT_EQ(form.cmdBitOrder.Caption(), "MSB -->");
    EXPECT_EQ(rows(), example.msbRows);
    form.cmdBitOrder.Caption("LSB -->");
    part.UpdateRegisterDisplay();
    EXPECT_EQ(rows(), example.lsbRows);
    for (const forms::Control* c : form.chkPrgmBit.Elements()) {
      if (!c->Visible()) continue;
      EXPECT_EQ(static_cast<const forms::CheckBox*>(c)->Value() != 0, part.PrgmBits()[c->Caption()]->Value() != 0);
    }
    // Every example has clock, data and latch enable on port bits 0, 1 and 2 (masks 1, 2 and 4),
    // KZX2326 by leaving them to the defaults.
    EXPECT_EQ(form.txtPortAdr.Text(), example.address);
    EXPECT_EQ(SelectedOption(form.optPortAdr), example.addressOption);
    EXPECT_EQ(part.ClockPosition(), 1);
    EXPECT_EQ(SelectedOption(form.optClockBit), 0);
    EXPECT_EQ(SelectedOption(form.optDataBit), 1);
    EXPECT_EQ(SelectedOption(form.optLEBit), 2);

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
