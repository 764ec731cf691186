// The PLL tabs: the first PLL of a part uses the block diagram and controls that tab 4 has from
// the start; each further PLL gets a tab of its own with a copy of them at the same places. The
// Tags left on a PLL's controls name the PLL and the fields its labels and fraction boxes show.

#include <vector>

#include "base/Conversions.h"
#include "model/cPLL.h"
#include "part/cPart.h"
#include "design/frmPartControls.h"

namespace {

constexpr float kOffTab = forms::TabStrip::kOffTabShift;

// Element k of PLL i's diagram, whose diagrams have `count` elements each.
int16_t DiagramIndex(int16_t i, int16_t count, int16_t k) { return rt::ToInt16(static_cast<double>(i) * count + k); }

// A clickable label for one field: tagged and enabled when the part names the field, else untagged,
// disabled and back at its neutral caption.
void NameFieldLabel(forms::Label& label, const std::string& field, const char* neutralCaption) {
  if (!field.empty()) {
    label.Tag(field);
    label.Enabled(true);
    return;
  }
  label.Tag("");
  label.Enabled(false);
  label.Caption(neutralCaption);
}

}  // namespace

void cPart::AddPLLControls(const std::string& PLLName) {
  frmPartControls& w = *window_;
  if (lines_ == 0) {
    lines_ = w.linPLL.Count();
    shapes_ = w.shpPLL.Count();
    labels_ = w.lblPLL.Count();
    w.tabPart.Tab(frmPartControls::kFirstPLLTab);
    w.tabPart.Caption(PLLName);
  } else {
    AddPLLTab(PLLName, lines_, shapes_, labels_);
  }
  const auto i = static_cast<int16_t>(PLLs().Count() - 1);
  for (forms::ControlArray<forms::TextBox>* box : {&w.txtRCounter, &w.txtNCounter, &w.txtOsc, &w.txtVCO, &w.txtFpd})
    (*box)(i).Tag(PLLName);
}

void cPart::AddPLLTab(const std::string& TabName, int16_t iLines, int16_t iShapes, int16_t iLabels) {
  if (!window_) return;
  frmPartControls& w = *window_;
  forms::TabStrip& tabs = w.tabPart;
  tabs.TabsPerRow(static_cast<int16_t>(tabs.TabsPerRow() + 1));
  tabs.Tab(frmPartControls::kFirstPLLTab);
  tabs.Tabs(static_cast<int16_t>(tabs.Tabs() + 1));
  tabs.Tab(static_cast<int16_t>(tabs.Tabs() - 1));
  tabs.Caption(TabName);

  // The templates stand on the first PLL's tab, which is not current now: 75000 to the left.
  const int16_t lines = w.linPLL.Count();
  for (int16_t k = 0; k < iLines; ++k) {
    const forms::Line& t = w.linPLL(k);
    forms::Line& l = w.linPLL.Load(rt::ToInt16(static_cast<double>(lines) + k));
    l.Y1(t.Y1());
    l.Y2(t.Y2());
    l.X1(t.X1() + kOffTab);
    l.X2(t.X2() + kOffTab);
    l.Visible(t.Visible());
  }
  const int16_t shapes = w.shpPLL.Count();
  for (int16_t k = 0; k < iShapes; ++k) {
    const forms::Shape& t = w.shpPLL(k);
    forms::Shape& s = w.shpPLL.Load(rt::ToInt16(static_cast<double>(shapes) + k));
    s.ShapeKind(t.ShapeKind());
    s.Top(t.Top());
    s.Left(t.Left() + kOffTab);
    s.BackColor(t.BackColor());
    s.BackStyle(t.BackStyle());
    s.Height(t.Height());
    s.Width(t.Width());
    s.BorderWidth(t.BorderWidth());
    s.Visible(t.Visible());
  }
  const int16_t labels = w.lblPLL.Count();
  for (int16_t k = 0; k < iLabels; ++k) {
    const forms::Label& t = w.lblPLL(k);
    forms::Label& l = w.lblPLL.Load(rt::ToInt16(static_cast<double>(labels) + k));
    l.Caption(t.Caption());
    l.Top(t.Top());
    l.Left(t.Left() + kOffTab);
    l.FontSize(t.FontSize());
    l.FontBold(t.FontBold());
    l.Height(t.Height());
    l.Width(t.Width());
    l.BackColor(t.BackColor());
    l.Alignment(t.Alignment());
    // The diagram's captions of several words break over their lines, on every PLL's tab alike.
    l.WordWrap(t.WordWrap());
    l.Visible(t.Visible());
    l.ZOrder(0);
  }

  // One element of every per-PLL control.
  const std::vector<frmPartControls::PerPLLControl> controls = w.PerPLLControls();
  const int16_t n = w.txtOsc.Count();
  for (const frmPartControls::PerPLLControl& c : controls) {
    const forms::Control& t = c.array.Element(0);
    forms::Control& copy = c.array.Load(n);
    copy.Top(t.Top());
    copy.Left(t.Left() + kOffTab);
    if (c.shown) copy.Visible(true);
  }
  for (const frmPartControls::PerPLLControl& c : controls)
    if (c.overDiagram) c.array.Element(n).ZOrder(0);
}

void cPart::SetupPLL(const std::string& PDPol, const std::string& CPGain, const std::string& CPSTate,
                     const std::string& NP, const std::string& RP) {
  if (!window_) return;
  frmPartControls& w = *window_;
  const auto i = static_cast<int16_t>(PLLs().Count() - 1);
  NameFieldLabel(w.lblPDPol(i), PDPol, "+");
  NameFieldLabel(w.lblCPGain(i), CPGain, "Icp");
  NameFieldLabel(w.lblCPState(i), CPSTate, "Active");

  // A prescaler shows its caption, box and label, and its line stops at the box; without one the
  // line runs on through the box's empty place.
  struct Prescaler {
    const std::string& field;
    int16_t caption;
    int16_t box;
    forms::Label& label;
    forms::Line& line;
    bool lineEndsAtBox;  // X2 of the R line, X1 of the N line
  };
  const Prescaler prescalers[] = {
      {RP, frmPartControls::kRPrescalerCaption, frmPartControls::kRPrescalerBox, w.lblRPrescale(i),
       w.linPLL(DiagramIndex(i, lines_, frmPartControls::kRPrescalerLine)), true},
      {NP, frmPartControls::kNPrescalerCaption, frmPartControls::kNPrescalerBox, w.lblNPrescale(i),
       w.linPLL(DiagramIndex(i, lines_, frmPartControls::kNPrescalerLine)), false},
  };
  for (const Prescaler& p : prescalers) {
    const bool shown = !p.field.empty();
    w.lblPLL(DiagramIndex(i, labels_, p.caption)).Visible(shown);
    forms::Shape& box = w.shpPLL(DiagramIndex(i, shapes_, p.box));
    box.Visible(shown);
    p.label.Visible(shown);
    p.label.Tag(p.field);
    const float end = shown ? box.Left() : box.Left() + box.Width();
    if (p.lineEndsAtBox)
      p.line.X2(end);
    else
      p.line.X1(end);
  }
}

void cPart::ShowLastPLLFraction(const std::string& num, const std::string& den, bool tagSpinners) {
  const auto i = static_cast<int16_t>(PLLs().Count() - 1);
  if (num.empty())
    HideFractionControls(i);
  else
    ShowFractionControls(i, num, den, tagSpinners);
}

void cPart::ShowFractionControls(int16_t i, const std::string& num, const std::string& den, bool tagSpinners) {
  frmPartControls& w = *window_;
  w.txtFractNum(i).Visible(true);
  w.txtFractNum(i).Tag(num);
  w.SpnFractNum(i).Visible(true);
  if (tagSpinners) w.SpnFractNum(i).Tag(num);
  w.txtFractDen(i).Visible(true);
  w.txtFractDen(i).Tag(den);
  w.spnFractDen(i).Visible(true);
  if (tagSpinners) w.spnFractDen(i).Tag(den);
  w.lblPLL(DiagramIndex(i, labels_, frmPartControls::kFractionCaption)).Visible(true);
  w.linPLL(DiagramIndex(i, lines_, frmPartControls::kFractionBar)).Visible(true);
}

void cPart::HideFractionControls(int16_t i) {
  frmPartControls& w = *window_;
  w.txtFractNum(i).Visible(false);
  w.SpnFractNum(i).Visible(false);
  w.txtFractDen(i).Visible(false);
  w.spnFractDen(i).Visible(false);
  w.lblPLL(DiagramIndex(i, labels_, frmPartControls::kFractionCaption)).Visible(false);
  w.linPLL(DiagramIndex(i, lines_, frmPartControls::kFractionBar)).Visible(false);
  w.txtFractNum(i).Tag("");
  w.SpnFractNum(i).Tag("");
  w.txtFractDen(i).Tag("");
  w.spnFractDen(i).Tag("");
}
