// The PLL tabs: the crystal, comparison and VCO frequency boxes, the R and N counter boxes, the
// fraction boxes, their spinners and the labels of single fields; the Keyboard Controls menu, which
// steps or sets the PLL of the current tab; and the prescaler check of the Options menu. Each edit
// goes through the PLL or its field, the displays follow, and the changed registers go to the
// device: at once, except from the crystal box and on Enter in the VCO box, which send only with
// "AutoReload with Changes" checked.

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "base/Conversions.h"
#include "base/Error.h"
#include "model/cPLL.h"
#include "model/cPrgmBits.h"
#include "part/UpdatingScope.h"
#include "ui/RefreshAndLoad.h"
#include "ui/frmPart.h"

namespace {

// The displays each kind of edit refreshes, in order.
constexpr PartStep kAllDisplays[] = {&cPart::UpdateDisplays};
constexpr PartStep kPLLDisplay[] = {&cPart::UpdatePLLDisplay};
constexpr PartStep kPLLThenRegisters[] = {&cPart::UpdatePLLDisplay, &cPart::UpdateRegisterDisplay};
constexpr PartStep kRegistersThenPLL[] = {&cPart::UpdateRegisterDisplay, &cPart::UpdatePLLDisplay};

// The comparison frequency in kHz divided by these is the VCO step in MHz that moves N by 1 or 10.
constexpr double kOneN = 1000;
constexpr double kTenN = 100;

// The set commands select this many characters: the whole of any frequency's text.
constexpr int32_t kSelectedChars = 50;

bool PartLoaded() { return !gPart().ID().empty(); }

cPLL& PLLNamedBy(const forms::Control& c) { return *gPart().PLLs()[c.Tag()]; }
cPLL& PLLAt(int16_t Index) { return *gPart().PLLs()[Index + 1]; }
cPrgmBits& FieldNamed(const std::string& name) { return *gPart().PrgmBits()[name]; }

// A box's text as a number; none for a text that is no number (or one beyond any double). Such a
// text writes nothing, and the refresh that follows shows the model's value in the box again.
std::optional<double> BoxNumber(const forms::TextBox& box) {
  try {
    return rt::ToNumber(box.Text());
  } catch (const rt::Error&) {
    return std::nullopt;
  }
}

// A crystal has no negative frequency: a minus sign is taken off in the box and the box's new text
// is what the PLL gets. The set command writes through here too, so no way in leaves the crystal
// negative (that would turn every frequency and counter the PLL computes from it negative).
void WriteCrystal(forms::TextBox& box, int16_t /*Index*/) {
  const std::optional<double> v = BoxNumber(box);
  if (!v) return;
  if (*v < 0) box.Text(rt::NumberText(-*v));
  PLLNamedBy(box).XtalFrequency(rt::ToNumber(box.Text()));
}

void WriteComparison(forms::TextBox& box, int16_t /*Index*/) {
  if (const auto v = BoxNumber(box)) PLLNamedBy(box).PDFrequency(*v);
}

void WriteVCO(forms::TextBox& box, int16_t /*Index*/) {
  if (const auto v = BoxNumber(box)) PLLNamedBy(box).VCOFrequency(*v);
}

// The counter boxes write the counter field itself, with its own rounding and bounds; the N box
// leaves a fraction as it is.
void WriteRCounter(forms::TextBox& box, int16_t Index) {
  if (const auto v = BoxNumber(box)) FieldNamed(PLLAt(Index).RCounterName()).Value(*v);
}

void WriteNCounter(forms::TextBox& box, int16_t Index) {
  if (const auto v = BoxNumber(box)) FieldNamed(PLLAt(Index).NCounterName()).Value(*v);
}

void WriteTaggedField(forms::TextBox& box, int16_t /*Index*/) {
  if (const auto v = BoxNumber(box)) FieldNamed(box.Tag()).Value(*v);
}

// Writes a box's number through `write`, then shows `displays` and, when `send`, loads what
// changed. A value the model refuses raises its error after the displays have shown what the model
// holds, so the box keeps no value the PLL never took (the N steps read the comparison box).
void WriteAndShow(void (*write)(forms::TextBox&, int16_t), forms::TextBox& box, int16_t Index,
                  std::span<const PartStep> displays, bool send) {
  try {
    write(box, Index);
  } catch (const rt::Error&) {
    Refresh(displays);
    throw;
  }
  RefreshAndLoad(displays, &cPart::LoadChanges, send);
}
}  // namespace

// A value box of the PLL tabs: what its number writes, the displays that follow, whether Enter and
// leaving the box always send or only with "AutoReload with Changes" checked, and whether it acts
// while it names a field (the fraction boxes) rather than while a part is loaded.
struct frmPart::PLLBox {
  Array<TextBox>& boxes;
  PLLBoxWrite write;
  std::span<const PartStep> displays;
  bool enterAlwaysSends = true;
  bool leavingAlwaysSends = true;
  bool actsOnTag = false;

  bool Acts(int16_t Index) const { return actsOnTag ? !boxes(Index).Tag().empty() : PartLoaded(); }
};

void frmPart::WirePLLTabEvents() {
  const PLLBox boxes[] = {
      {.boxes = txtVCO, .write = WriteVCO, .displays = kAllDisplays, .enterAlwaysSends = false},
      {.boxes = txtOsc,
       .write = WriteCrystal,
       .displays = kAllDisplays,
       .enterAlwaysSends = false,
       .leavingAlwaysSends = false},
      {.boxes = txtFpd, .write = WriteComparison, .displays = kPLLThenRegisters},
      {.boxes = txtRCounter, .write = WriteRCounter, .displays = kRegistersThenPLL},
      {.boxes = txtNCounter, .write = WriteNCounter, .displays = kRegistersThenPLL},
      {.boxes = txtFractNum, .write = WriteTaggedField, .displays = kPLLThenRegisters, .actsOnTag = true},
      {.boxes = txtFractDen, .write = WriteTaggedField, .displays = kPLLThenRegisters, .actsOnTag = true},
  };
  for (const PLLBox& box : boxes) {
    box.boxes.Events().KeyPress = std::bind_front(&frmPart::PLLBox_KeyPress, this, box);
    box.boxes.Events().LostFocus = std::bind_front(&frmPart::PLLBox_LostFocus, this, box);
  }

  // A down-click on the comparison spinner lowers the comparison frequency, so it raises R.
  SpnFpd.Events().DownClick = std::bind_front(&frmPart::StepRCounter, this, &cPrgmBits::Increment);
  SpnFpd.Events().UpClick = std::bind_front(&frmPart::StepRCounter, this, &cPrgmBits::Decrement);
  spnRCounter.Events().DownClick = std::bind_front(&frmPart::StepRCounter, this, &cPrgmBits::Decrement);
  spnRCounter.Events().UpClick = std::bind_front(&frmPart::StepRCounter, this, &cPrgmBits::Increment);
  spnNCounter.Events().DownClick = [this](int16_t Index) {
    if (PartLoaded()) StepCurrentVCO(Index, -1, kOneN);
  };
  spnNCounter.Events().UpClick = [this](int16_t Index) {
    if (PartLoaded()) StepCurrentVCO(Index, +1, kOneN);
  };
  SpnFractNum.Events().DownClick = [this](int16_t Index) {
    StepFraction(txtFractNum, SpnFractNum, &cPrgmBits::Decrement, Index);
  };
  SpnFractNum.Events().UpClick = [this](int16_t Index) {
    StepFraction(txtFractNum, SpnFractNum, &cPrgmBits::Increment, Index);
  };
  spnFractDen.Events().DownClick = [this](int16_t Index) {
    StepFraction(txtFractDen, spnFractDen, &cPrgmBits::Decrement, Index);
  };
  spnFractDen.Events().UpClick = [this](int16_t Index) {
    StepFraction(txtFractDen, spnFractDen, &cPrgmBits::Increment, Index);
  };

  for (Array<Label>* labels : {&lblRPrescale, &lblNPrescale, &lblPDPol, &lblCPGain, &lblCPState})
    labels->Events().Click = [this, labels](int16_t Index) { FieldLabel_Click(*labels, Index); };

  mnuIncN.Events().Click = [this](int16_t) { mnuStepN_Click(+1, kOneN); };
  mnuNDec.Events().Click = [this](int16_t) { mnuStepN_Click(-1, kOneN); };
  mnuNInc10.Events().Click = [this](int16_t) { mnuStepN_Click(+1, kTenN); };
  mnuNDec10.Events().Click = [this](int16_t) { mnuStepN_Click(-1, kTenN); };
  mnuIncFrac.Events().Click = [this](int16_t) { mnuStepFraction_Click(&cPrgmBits::Increment); };
  mnuDecFrac.Events().Click = [this](int16_t) { mnuStepFraction_Click(&cPrgmBits::Decrement); };
  mnuVCOFreq.Events().Click = [this](int16_t) { mnuSetFrequency_Click(txtVCO, WriteVCO); };
  mnuFcomp.Events().Click = [this](int16_t) { mnuSetFrequency_Click(txtFpd, WriteComparison); };
  mnuXtal.Events().Click = [this](int16_t) { mnuSetFrequency_Click(txtOsc, WriteCrystal); };

  // The refresh that a choice runs sets Updating; a choice arriving meanwhile is ignored.
  for (Menu* item : {&mnuNoCheck, &mnuDualCheck, &mnuQuadCheck})
    item->Events().Click = Guarded([this, item](int16_t) { PrescalerCheck_Click(*item); });
}

// Other keys go to the box. Enter belongs to the box while it acts, and to the fraction boxes always.
void frmPart::PLLBox_KeyPress(const PLLBox& box, int16_t Index, int16_t& KeyAscii) {
  if (KeyAscii != forms::vbKeyReturn) return;
  const bool acts = box.Acts(Index);
  if (acts || box.actsOnTag) KeyAscii = 0;
  if (acts) TakePLLBox(box, Index, box.enterAlwaysSends);
}

void frmPart::PLLBox_LostFocus(const PLLBox& box, int16_t Index) {
  if (box.Acts(Index)) TakePLLBox(box, Index, box.leavingAlwaysSends);
}

void frmPart::TakePLLBox(const PLLBox& box, int16_t Index, bool alwaysSends) {
  WriteAndShow(box.write, box.boxes(Index), Index, box.displays, alwaysSends || mnuAutoReloadChange.Checked());
}

void frmPart::StepRCounter(void (cPrgmBits::*step)(), int16_t Index) {
  if (!PartLoaded()) return;
  (FieldNamed(PLLAt(Index).RCounterName()).*step)();
  RefreshAndLoad(kRegistersThenPLL, &cPart::LoadChanges, true);
}

// The box shows the field's text at once; the fraction spinners send before they refresh.
void frmPart::StepFraction(Array<TextBox>& boxes, Array<UpDown>& spinners, void (cPrgmBits::*step)(),
                           int16_t Index) {
  const std::string& name = spinners(Index).Tag();
  if (name.empty()) return;
  cPrgmBits& field = FieldNamed(name);
  (field.*step)();
  boxes(Index).Text(field.Text());
  cPart& part = gPart();
  part.LoadChanges();
  part.UpdateRegisterDisplay();
  part.UpdatePLLDisplay();
}

// A label whose PLL lacks its field has no Tag; the builders disable or hide it.
void frmPart::FieldLabel_Click(Array<Label>& labels, int16_t Index) {
  const std::string& name = labels(Index).Tag();
  if (name.empty()) return;
  FieldNamed(name).ToggleBit();
  RefreshAndLoad(kPLLThenRegisters, &cPart::LoadChanges, true);
}

// The step reads the comparison box as it stands: a text there that is no number fails.
void frmPart::StepCurrentVCO(int16_t i, double direction, double divisor) {
  cPLL& pll = *gPart().PLLs()[tabPart.Caption()];
  const double step = rt::ToNumber(txtFpd(i).Text()) / divisor;
  pll.VCOFrequency(pll.VCOFrequency() + direction * step);
  RefreshAndLoad(kRegistersThenPLL, &cPart::LoadChanges, true);
}

// The three items are one radio group; the check needs no part.
void frmPart::PrescalerCheck_Click(Menu& chosen) {
  UpdatingScope updating(gPart());
  chosen.Checked(true);
  for (Menu* item : {&mnuNoCheck, &mnuDualCheck, &mnuQuadCheck})
    if (item != &chosen) item->Checked(false);
  gPart().UpdatePLLDisplay();
}

std::optional<int16_t> frmPart::KeyboardPLL() const {
  if (!PartLoaded() || tabPart.Tab() < kFirstPLLTab) return std::nullopt;
  return static_cast<int16_t>(tabPart.Tab() - kFirstPLLTab);
}

void frmPart::mnuStepN_Click(double direction, double divisor) {
  if (const auto k = KeyboardPLL()) StepCurrentVCO(*k, direction, divisor);
}

// A PLL without fraction has no field behind its numerator spinner.
void frmPart::mnuStepFraction_Click(void (cPrgmBits::*step)()) {
  const auto k = KeyboardPLL();
  if (!k) return;
  const std::string& name = SpnFractNum(*k).Tag();
  if (name.empty()) return;
  (FieldNamed(name).*step)();
  RefreshAndLoad(kRegistersThenPLL, &cPart::LoadChanges, true);
}

// The box takes the focus with its text selected, so the user can type a new value at once; that
// value takes effect through the box's own Enter or leaving. Meanwhile the PLL takes the box's text
// as it stands.
void frmPart::mnuSetFrequency_Click(Array<TextBox>& boxes, PLLBoxWrite write) {
  const auto k = KeyboardPLL();
  if (!k) return;
  TextBox& box = boxes(*k);
  box.SetFocus();
  box.SelStart(0);
  box.SelLength(kSelectedChars);
  WriteAndShow(write, box, *k, kPLLDisplay, true);
}
