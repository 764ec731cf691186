// The PLL tabs' display: each PLL's counters, fields and frequencies written into its tab, then the
// prescaler check, which splits N into the values of a dual- or quadruple-modulus prescaler and
// marks the values that break the prescaler's rule. The controls are found by PLL index, and the
// PLL or field each one shows by the name in its Tag, as the PLL tab builders left it.

#include <cmath>

#include "base/Conversions.h"
#include "base/Error.h"
#include "model/cPLL.h"
#include "model/cPrgmBits.h"
#include "part/UpdatingScope.h"
#include "part/cPart.h"
#include "design/frmPartControls.h"

namespace {

constexpr forms::Color kPasses = forms::RGB(0, 255, 0);
constexpr forms::Color kFails = forms::RGB(255, 0, 0);

cPLL& PLLNamedBy(const forms::Control& c) { return *gPart().PLLs()[c.Tag()]; }

// Controls of optional fields carry an empty Tag and keep what they show.
void ShowFieldText(forms::Label& label) {
  if (!label.Tag().empty()) label.Caption(gPart().PrgmBits()[label.Tag()]->Text());
}
void ShowFieldValue(forms::TextBox& box) {
  if (!box.Tag().empty()) box.Text(rt::NumberText(gPart().PrgmBits()[box.Tag()]->Value()));
}

void ShowAll(std::initializer_list<forms::Control*> controls, bool visible) {
  for (forms::Control* c : controls) c->Visible(visible);
}

// The check works on the values themselves rather than on 16-bit numbers read back from the boxes,
// so an N beyond the 16-bit range shows its true A, B and C instead of failing with an overflow.
// The prescaler modulus is still a 16-bit number, as its field's text must be.
void CheckPrescaler(frmPartControls& w, int16_t i) {
  forms::TextBox& a = w.txtAvalue(i);
  forms::TextBox& b = w.txtBvalue(i);
  forms::TextBox& c = w.txtCvalue(i);
  for (forms::TextBox* box : {&a, &b, &c}) box->BackColor(kPasses);
  w.shpPreChk(i).Visible(true);
  if (w.mnuNoCheck.Checked() || !w.lblNPrescale(i).Visible()) {
    ShowAll({&c, &b, &a, &w.lblCvalue(i), &w.lblBvalue(i), &w.lblAvalue(i), &w.shpPreChk(i)}, false);
    return;
  }
  const bool dual = w.mnuDualCheck.Checked();
  if (!dual && !w.mnuQuadCheck.Checked()) return;

  const int32_t n = rt::ToInt32(w.txtNCounter(i).Text());
  const int16_t p = rt::ToInt16(w.lblNPrescale(i).Caption());
  if (p == 0) throw rt::Error(rt::DivisionByZero);
  // Remainders take the sign of N; quotients are rounded down.
  const double quotient = std::floor(static_cast<double>(n) / p);
  if (dual) {
    // N = B x P + A, and the prescaler needs B >= A.
    ShowAll({&c, &w.lblCvalue(i)}, false);
    ShowAll({&b, &w.lblBvalue(i), &a, &w.lblAvalue(i)}, true);
    const int32_t av = n % p;
    const double bv = quotient;
    a.Text(rt::NumberText(av));
    b.Text(rt::NumberText(bv));
    if (bv < av) a.BackColor(kFails);
  } else {
    // N = C x P + 4 x B + A, and the prescaler needs C >= A and C >= B. B is fractional when P is
    // no multiple of 4; it is compared as a whole number, halves to even.
    ShowAll({&c, &w.lblCvalue(i), &b, &w.lblBvalue(i), &a, &w.lblAvalue(i)}, true);
    const int32_t av = n % 4;
    const double cv = quotient;
    const double bv = (static_cast<double>(n) - av - p * cv) / 4;
    a.Text(rt::NumberText(av));
    c.Text(rt::NumberText(cv));
    b.Text(rt::NumberText(bv));
    if (cv < av) a.BackColor(kFails);
    if (cv < rt::ToInt32(bv)) b.BackColor(kFails);
  }
}

}  // namespace

void cPart::UpdatePLLDisplay() {
  const int32_t count = PLLs().Count();
  if (count == 0 || !window_) return;
  UpdatingScope updating(*this);
  frmPartControls& w = *window_;
  for (int32_t k = 0; k < count; ++k) {
    const auto i = static_cast<int16_t>(k);
    ShowFieldText(w.lblRPrescale(i));
    ShowFieldText(w.lblNPrescale(i));
    if (!w.txtRCounter(i).Tag().empty()) w.txtRCounter(i).Text(rt::NumberText(PLLNamedBy(w.txtRCounter(i)).RValue()));
    if (!w.txtNCounter(i).Tag().empty()) w.txtNCounter(i).Text(rt::NumberText(PLLNamedBy(w.txtNCounter(i)).NValue()));
    ShowFieldText(w.lblPDPol(i));
    ShowFieldText(w.lblCPGain(i));
    ShowFieldText(w.lblCPState(i));
    ShowFieldValue(w.txtFractNum(i));
    ShowFieldValue(w.txtFractDen(i));
    // The frequency boxes always name their PLL.
    w.txtOsc(i).Text(rt::NumberText(PLLNamedBy(w.txtOsc(i)).XtalFrequency()));
    w.txtFpd(i).Text(rt::NumberText(PLLNamedBy(w.txtFpd(i)).PDFrequency()));
    w.txtVCO(i).Text(rt::NumberText(PLLNamedBy(w.txtVCO(i)).VCOFrequency()));
    CheckPrescaler(w, i);
  }
}
