// The display refresh: the register grid, the port set-up, the burst list and the bits tab copied
// from the model into the main window. A refresh never loads a register and never writes the port.

#include "base/Conversions.h"
#include "base/Error.h"
#include "forms/Services.h"
#include "model/cBurst.h"
#include "model/cPrgmBits.h"
#include "model/cPrgmPin.h"
#include "model/cRegister.h"
#include "part/RegisterGrid.h"
#include "part/UpdatingScope.h"
#include "part/cPart.h"
#include "design/frmPartControls.h"

namespace {

// The option of a port address: LPT1, LPT2, LPT3, or Other for any other address.
int16_t AddressOption(int16_t address) {
  switch (static_cast<uint16_t>(address)) {
    case 0x378: return 0;
    case 0x278: return 1;
    case 0x3BC: return 2;
    default: return 3;
  }
}

// Selects the option of the port bit whose mask is `mask`. A mask of no single port bit has no
// option: then no option of the row is selected, so the row never shows a line the part does not
// drive.
void SelectLine(const forms::ControlArray<forms::OptionButton>& options, int16_t mask) {
  for (int16_t bit = 0; bit < 12; ++bit) {
    if (mask == 1 << bit) {
      options(bit).Value(true);
      return;
    }
  }
  for (forms::Control* c : options.Elements()) static_cast<forms::OptionButton&>(*c).Value(false);
}

// The bits tab goes on past a control it cannot show: that control keeps what it showed.
template <typename Step>
void Skipping(Step step) {
  try {
    step();
  } catch (const rt::Error&) {
  }
}

// The visible elements of a control array, each with its index: the template elements that the
// part does not use are hidden.
template <typename T, typename Body>
void ForEachShown(const forms::ControlArray<T>& array, Body body) {
  for (forms::Control* c : array.Elements())
    if (c->Visible()) body(static_cast<T&>(*c), c->Index());
}

}  // namespace

void cPart::UpdateRegisterDisplay() {
  if (Registers().Count() == 0 || !window_) return;
  UpdatingScope updating(*this);
  frmPartControls& w = *window_;
  const bool msbLeft = w.cmdBitOrder.Caption() == grid::kMsbFirst;
  for (forms::Control* row : w.txtRegBits.Elements()) {
    // The register's binary string: padded to the register length, a longer value shown whole.
    const std::string bits = Registers()[w.lblRegName(row->Index()).Caption()]->RegisterString();
    static_cast<forms::TextBox&>(*row).Text(grid::Text(bits, msbLeft));
  }
}

void cPart::UpdatePortDisplay() {
  if (id_.empty()) return;
  // A zero mask means the line was never set: the usual lines take its place.
  if (clockPosition_ == 0) ClockPosition(1);
  if (dataPosition_ == 0) DataPosition(2);
  if (lePosition_ == 0) LEPosition(4);
  if (!window_) return;
  UpdatingScope updating(*this);
  frmPartControls& w = *window_;
  const int16_t option = AddressOption(portAddress_);
  if (option == 3) w.txtPortAdr.Enabled(true);
  w.optPortAdr(option).Value(true);
  // Upper-case hexadecimal digits of the 16-bit address, without prefix or leading zeros.
  w.txtPortAdr.Text(ConvertBase10(static_cast<uint16_t>(portAddress_), "0123456789ABCDEF"));
  SelectLine(w.optClockBit, clockPosition_);
  SelectLine(w.optDataBit, dataPosition_);
  SelectLine(w.optLEBit, lePosition_);
}

void cPart::UpdateDisplays() {
  UpdatePLLDisplay();
  UpdateBitDisplay();
  UpdateRegisterDisplay();
  UpdatePortDisplay();
  UpdateBurstDisplay();
}

namespace {
template <typename LineOf>
std::string BurstListText(const cPart::BurstCmds_t& commands, LineOf lineOf) {
  std::string text;
  for (const auto& command : commands) {
    text += lineOf(*command);
    text += "\r\n";
  }
  return text;
}
}  // namespace

void cPart::UpdateBurstDisplay() {
  if (!window_) return;
  UpdatingScope updating(*this);
  window_->txtBurstCmds.Text(BurstListText(BurstCmds(), [](const cBurst& b) { return b.Description(); }));
}

void cPart::DisplayBurstVector() {
  if (!window_) return;
  UpdatingScope updating(*this);
  window_->txtBurstCmds.Text(BurstListText(BurstCmds(), [](const cBurst& b) { return b.Pattern(); }));
}

void cPart::UpdateBitDisplay() {
  if (PrgmBits().Count() == 0 || !window_) return;
  UpdatingScope updating(*this);
  frmPartControls& w = *window_;
  ForEachShown(w.chkPrgmBit, [this](forms::CheckBox& box, int16_t) {
    Skipping([&] { box.Value(PrgmBits()[box.Caption()]->Value() == 0 ? forms::CheckBox::vbUnchecked : forms::CheckBox::vbChecked); });
  });
  ForEachShown(w.chkPrgmPin, [this](forms::CheckBox& box, int16_t) {
    Skipping([&] { box.Value(PrgmPins()[box.Caption()]->Enabled() ? forms::CheckBox::vbChecked : forms::CheckBox::vbUnchecked); });
  });
  ForEachShown(w.txtCntrVal, [this, &w](forms::TextBox& box, int16_t i) {
    Skipping([&] { box.Text(PrgmBits()[w.lblCntr(i).Caption()]->Text()); });
  });
  ForEachShown(w.cmbBits, [this, &w](forms::ComboBox& list, int16_t i) {
    try {
      // -1, the bit value of a field without register bits, selects nothing.
      list.ListIndex(rt::ToInt16(PrgmBits()[w.lblCmbBits(i).Caption()]->BitValue()));
    } catch (const rt::Error&) {
      forms::MsgBox("Unable to set ListIndex");
    }
  });
}
