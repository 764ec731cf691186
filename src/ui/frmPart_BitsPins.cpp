// The Bits/Pins tab: the check boxes, counters and drop-down lists of the program-bit fields and
// the check boxes of the output pins. Each edit goes through the model, the displays show it, and
// with "AutoReload with Changes" checked it goes to the device at once.

#include <functional>

#include "base/Conversions.h"
#include "forms/Services.h"
#include "model/cPrgmBits.h"
#include "model/cPrgmPin.h"
#include "ui/RefreshAndLoad.h"
#include "ui/frmPart.h"

namespace {
// The displays each kind of edit refreshes, in order.
constexpr PartStep kBitBoxDisplays[] = {&cPart::UpdateRegisterDisplay, &cPart::UpdateBitDisplay,
                                        &cPart::UpdatePLLDisplay};
constexpr PartStep kFieldDisplays[] = {&cPart::UpdateBitDisplay, &cPart::UpdateRegisterDisplay,
                                       &cPart::UpdatePLLDisplay};
constexpr PartStep kPinDisplays[] = {&cPart::UpdateBitDisplay};

// The field that a check box or a label names by its caption.
cPrgmBits& FieldNamedBy(const forms::Control& namer) { return *gPart().PrgmBits()[namer.Caption()]; }

void ShowFieldHelp(const cPrgmBits& field) {
  const std::string& description = field.Description();
  forms::MsgBox(description.empty() ? "No Description Available" : description, forms::vbOKOnly, "Help");
}
}  // namespace

void frmPart::WireBitsPinsEvents() {
  // The refresh sets the boxes and lists from the model, raising their Click: the guard keeps
  // those from editing the model back. Spinner clicks and counter-box keys come only from the user.
  chkPrgmBit.Events().Click = Guarded(std::bind_front(&frmPart::chkPrgmBit_Click, this));
  chkPrgmBit.Events().MouseDown = std::bind_front(&frmPart::chkPrgmBit_MouseDown, this);
  chkPrgmPin.Events().Click = Guarded(std::bind_front(&frmPart::chkPrgmPin_Click, this));
  cmbBits.Events().Click = Guarded(std::bind_front(&frmPart::cmbBits_Click, this));
  spnCntr.Events().DownClick = std::bind_front(&frmPart::spnCntr_DownClick, this);
  spnCntr.Events().UpClick = std::bind_front(&frmPart::spnCntr_UpClick, this);
  txtCntrVal.Events().KeyPress = std::bind_front(&frmPart::txtCntrVal_KeyPress, this);
  txtCntrVal.Events().MouseDown = std::bind_front(&frmPart::txtCntrVal_MouseDown, this);
}

// The box's own state is not read: a click always toggles, and the bit display then sets every
// box from the model again.
void frmPart::chkPrgmBit_Click(int16_t Index) {
  FieldNamedBy(chkPrgmBit(Index)).ToggleBit();
  RefreshAndLoad(kBitBoxDisplays, &cPart::LoadChanges, mnuAutoReloadChange.Checked());
}

void frmPart::chkPrgmBit_MouseDown(int16_t Index, int16_t MouseButton, int16_t /*Shift*/, float /*X*/,
                                   float /*Y*/) {
  if (MouseButton == forms::vbRightButton) ShowFieldHelp(FieldNamedBy(chkPrgmBit(Index)));
}

// Unchecked, only the pin word changes; the port sees it with the next pin update or load.
void frmPart::chkPrgmPin_Click(int16_t Index) {
  gPart().PrgmPins()[chkPrgmPin(Index).Caption()]->Toggle();
  RefreshAndLoad(kPinDisplays, &cPart::UpdateOutputPins, mnuAutoReloadChange.Checked());
}

// The list holds the field's entries at the positions of their raw values.
void frmPart::cmbBits_Click(int16_t Index) {
  FieldNamedBy(lblCmbBits(Index)).BitValue(cmbBits(Index).ListIndex());
  RefreshAndLoad(kFieldDisplays, &cPart::LoadChanges, mnuAutoReloadChange.Checked());
}

void frmPart::spnCntr_DownClick(int16_t Index) {
  FieldNamedBy(lblCntr(Index)).Decrement();
  RefreshAndLoad(kFieldDisplays, &cPart::LoadChanges, mnuAutoReloadChange.Checked());
}

void frmPart::spnCntr_UpClick(int16_t Index) {
  FieldNamedBy(lblCntr(Index)).Increment();
  RefreshAndLoad(kFieldDisplays, &cPart::LoadChanges, mnuAutoReloadChange.Checked());
}

// Typing edits the box alone; Enter writes its text to the field, and the refreshed box then shows
// the value the field took. A text that is no number fails before the field changes and leaves
// the key to the box.
void frmPart::txtCntrVal_KeyPress(int16_t Index, int16_t& KeyAscii) {
  if (KeyAscii != forms::vbKeyReturn) return;
  FieldNamedBy(lblCntr(Index)).Value(rt::ToNumber(txtCntrVal(Index).Text()));
  KeyAscii = 0;
  RefreshAndLoad(kFieldDisplays, &cPart::LoadChanges, mnuAutoReloadChange.Checked());
}

void frmPart::txtCntrVal_MouseDown(int16_t Index, int16_t MouseButton, int16_t /*Shift*/, float /*X*/,
                                   float /*Y*/) {
  if (MouseButton == forms::vbRightButton) ShowFieldHelp(FieldNamedBy(lblCntr(Index)));
}
