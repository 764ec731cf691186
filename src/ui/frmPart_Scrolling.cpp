// Panel scrolling. A scroll bar scrolls no viewport: its Change moves every control of its panel
// by the change in its value, and its Tag holds the value at which those controls stand ("0" at
// home), so each move starts from where the controls really are. A value counts twips, or steps of
// several twips on a panel that spans more twips than a bar counts. The panel moves in whole pixels
// of the screen: its controls keep the pixels between them, which a move by a fraction of a pixel
// would round differently for each (the bit numbers over the grid's digits).

#include <cmath>
#include <string>
#include <vector>

#include "base/Conversions.h"
#include "forms/Services.h"
#include "model/cPrgmPin.h"
#include "part/TabScrolling.h"
#include "ui/frmPart.h"

namespace {
// Above this Top a control would cover the tab captions, so it hides while scrolled there.
constexpr float kPortPanelTop = 480;
constexpr float kRegistersPanelTop = 900;

// A bar that no builder has ranged yet holds no Tag: its controls are at home.
void HomeIfUntagged(forms::ScrollBar& bar) {
  if (bar.Tag().empty()) bar.Tag("0");
}

// How far from home the panel stands for a value of the bar, in twips: the value's steps taken up to
// a whole number of pixels (across for a horizontal bar, down for a vertical one), so that the end of
// the bar's range shows all that the range reaches.
double WholePixels(const forms::ScrollBar& bar, int32_t value, int32_t twipsPerStep) {
  const forms::ScreenInfo screen = forms::Services::Current().Screen();
  const double perPixel =
      bar.ControlKind() == forms::Kind::HScrollBar ? screen.twipsPerPixelX : screen.twipsPerPixelY;
  return std::ceil(static_cast<double>(value) * twipsPerStep / perPixel) * perPixel;
}

// How far the panel's controls move to stand where the bar now is: down or right when the value
// went down.
double PanelShift(const forms::ScrollBar& bar, int32_t twipsPerStep = 1) {
  return WholePixels(bar, rt::ToInt16(bar.Tag()), twipsPerStep) - WholePixels(bar, bar.Value(), twipsPerStep);
}

void StoreValue(forms::ScrollBar& bar) { bar.Tag(std::to_string(bar.Value())); }

void MoveLefts(const std::vector<forms::Control*>& panel, double shift) {
  if (shift == 0) return;
  for (forms::Control* c : panel) c->Left(c->Left() + static_cast<float>(shift));
}

void AppendElements(std::vector<forms::Control*>& panel, const forms::ArrayBase& array) {
  for (forms::Control* c : array.Elements()) panel.push_back(c);
}

// Element `i` of each array of a row, in the row's order.
void AppendRow(std::vector<forms::Control*>& panel, const frmPartControls::Row& row, int16_t i) {
  for (forms::ArrayBase* array : row) panel.push_back(&array->Element(i));
}
}  // namespace

void frmPart::WireScrollingEvents() {
  hscPort.Events().Change = [this](int16_t) { hscPort_Change(); };
  vscPort.Events().Change = [this](int16_t) { vscPort_Change(); };
  hscPrgmBits.Events().Change = [this](int16_t) { hscPrgmBits_Change(); };
  hscRegisters.Events().Change = [this](int16_t) { hscRegisters_Change(); };
  vscRegisters.Events().Change = [this](int16_t) { vscRegisters_Change(); };
}

std::vector<forms::Control*> frmPart::PortSetupPanel() {
  std::vector<forms::Control*> panel;
  AppendElements(panel, fraExternalPin);
  for (forms::Control* c : std::initializer_list<forms::Control*>{
           &fraPortAdr, &fraClockBit, &fraDataBit, &fraLEBit, &lblAutoReload, &txtAutoReload, &lblAutoRelaodUnits})
    panel.push_back(c);
  return panel;
}

void frmPart::hscPort_Change() {
  HomeIfUntagged(hscPort);
  MoveLefts(PortSetupPanel(), PanelShift(hscPort));
  // The connector drawing does not scroll away: it keeps its place beside the port-bit rows.
  Frame1.Left(fraClockBit.Left() + fraClockBit.Width() + 65);
  StoreValue(hscPort);
  if (Frame1.Left() + Frame1.Width() + 300 > Width())
    hscPort.Visible(true);
  else
    hscPort.Visible(fraPortAdr.Left() < 170);
}

void frmPart::vscPort_Change() {
  HomeIfUntagged(vscPort);
  const double shift = PanelShift(vscPort, PinFramesTwipsPerStepDown(*this));
  if (shift != 0) {
    // The pin frames past the part's pins are the hidden template, which scrolling never shows.
    const int32_t pinFrames = gPart().PrgmPins().Count();
    for (forms::Control* c : PortSetupPanel()) {
      c->Top(c->Top() + static_cast<float>(shift));
      const bool unusedPinFrame = c->Name() == fraExternalPin.Name() && c->Index() >= pinFrames;
      c->Visible(c->Top() >= kPortPanelTop && !unusedPinFrame);
    }
  }
  StoreValue(vscPort);
}

void frmPart::hscPrgmBits_Change() {
  HomeIfUntagged(hscPrgmBits);
  std::vector<forms::Control*> panel;
  AppendElements(panel, fraPrgmBits);
  AppendElements(panel, fraPrgmPins);
  MoveLefts(panel, PanelShift(hscPrgmBits));
  StoreValue(hscPrgmBits);
}

void frmPart::hscRegisters_Change() {
  HomeIfUntagged(hscRegisters);
  std::vector<forms::Control*> panel;
  const Row rows = RegisterRow();
  for (int16_t i = 0; i < rows.front()->Count(); ++i) AppendRow(panel, rows, i);
  panel.push_back(&shpBitHiLite);
  const Row headers = BitHeaderRow();
  for (int16_t i = 0; i < headers.front()->Count(); ++i) AppendRow(panel, headers, i);
  MoveLefts(panel, PanelShift(hscRegisters, RowsTwipsPerStepAcross(*this)));
  if (tabPart.Tab() == kRegistersTab) FitRegistersHorizontalBar();
  AlignBitOrderButton();
  StoreValue(hscRegisters);
}

// A row shows only below the bit-number headers. Moving down, the label's new place decides; moving
// up, the button's: a row whose label is past the line and whose button is not yet shows when the
// rows moved down and hides when they moved up.
void frmPart::vscRegisters_Change() {
  HomeIfUntagged(vscRegisters);
  const double shift = PanelShift(vscRegisters, RowsTwipsPerStepDown(*this));
  const Row rows = RegisterRow();
  for (int16_t i = 0; shift != 0 && i < rows.front()->Count(); ++i) {
    std::vector<forms::Control*> row;
    AppendRow(row, rows, i);
    if (shift > 0) {
      std::vector<float> tops;
      for (forms::Control* c : row)
        tops.push_back(static_cast<float>(rt::ToInt32(c->Top() + shift)));
      const bool shown = tops.front() > kRegistersPanelTop;
      for (forms::Control* c : row) c->Visible(shown);
      for (size_t k = 0; k < row.size(); ++k) row[k]->Top(tops[k]);
    } else {
      for (forms::Control* c : row) c->Top(c->Top() + static_cast<float>(shift));
      const bool shown = row.back()->Top() >= kRegistersPanelTop;
      for (forms::Control* c : row) c->Visible(shown);
    }
  }
  if (tabPart.Tab() == kRegistersTab) FitRegistersVerticalBar();
  StoreValue(vscRegisters);
}
