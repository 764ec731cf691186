// Window layout and tab switching: the tab strip and the panels' scroll bars fitted to the window,
// and what a tab change shows, hides and clears.

#include <algorithm>

#include "base/Conversions.h"
#include "forms/Color.h"
#include "part/TabScrolling.h"
#include "ui/frmPart.h"

namespace {
// The least window size; smaller, the fixed rows of the Port Setup tab no longer fit.
constexpr float kLeastWidth = 9615;
constexpr float kLeastHeight = 6405;
// The Port Setup tab's panel as designed, from which its scroll ranges are taken: the tab strip's
// design width, and a height that holds the connector drawing.
constexpr double kPortSetupDesignWidth = 10755;
constexpr double kPortSetupDesignHeight = 6810;
// Room kept below the lowest pin frame, and below the connector drawing.
constexpr float kPinFrameMargin = 1060;
constexpr float kDrawingMargin = 1000;
// Positions that mean a panel stands at home (not scrolled).
constexpr float kPortSetupHomeLeft = 220;
constexpr float kDrawingHomeTop = 490;
constexpr float kRegistersHomeTop = 900;
constexpr float kRegistersHomeLeft = 70;

// A vertical scroll bar 255 twips inside the tab strip's right edge.
float VerticalBarLeft(const forms::TabStrip& strip) { return strip.Width() - 255; }

// A Left for a control of tab `tab`, where the tab strip holds it now: off to the left unless that
// tab is current.
float LeftOnTab(const forms::TabStrip& strip, int16_t tab, float left) {
  return strip.Tab() == tab ? left : left - forms::TabStrip::kOffTabShift;
}

// A scroll bar's maximum for a panel reaching `reach` twips past the tab, in steps of
// `twipsPerStep` twips: to the nearest twip, or the step that covers it. The steps keep every panel within a bar's range (a
// 16-bit value); should one ever reach further, it gets the bar's limit, so the window keeps laying
// out, changing part and closing.
int32_t BarRange(double reach, int32_t twipsPerStep = 1) {
  return std::clamp<int32_t>(Steps(reach, twipsPerStep), INT16_MIN, INT16_MAX);
}

// A Registers bar reaches the far edge of the rows at home, `excess` twips past the tab, with the
// margins part set-up keeps; it never falls below where the rows stand now, so they can always be
// scrolled home.
void RangeToReach(forms::ScrollBar& bar, double excess, int32_t twipsPerStep) {
  bar.Max(std::max<int32_t>(BarRange(excess + 120 + 250, twipsPerStep), bar.Value()));
}
}  // namespace

void frmPart::WireLayoutEvents() {
  // The window itself keeps the user from dragging it smaller; the resize handling below gives the
  // least size back to code that asks for less.
  LeastSize(kLeastWidth, kLeastHeight);
  Events().Resize = [this] { Form_Resize(); };
  tabPart.TabClick = [this](int16_t PreviousTab) { tabPart_Click(PreviousTab); };
}

void frmPart::Form_Resize() {
  // A minimised window keeps its layout; restoring it lays it out again.
  if (WindowState() == vbMinimized) return;
  // Each correction raises Resize again, which lays out the corrected size.
  if (Width() < kLeastWidth) Width(kLeastWidth);
  if (Height() < kLeastHeight) Height(kLeastHeight);

  tabPart.Width(Width() - 120);
  hscPrgmBits.Width(Width() - 395);
  hscRegisters.Width(Width() - 395);
  tabPart.Height(Height() - 790);
  for (ScrollBar* bar : {&hscPort, &hscPrgmBits, &hscRegisters}) bar->Top(Height() - 1070);
  vscRegisters.Height(tabPart.Height() - 585);
  vscRegisters.Top(320);
  // Resized while another tab is current, the bar must still come onto its tab at the new edge.
  vscRegisters.Left(LeftOnTab(tabPart, kRegistersTab, VerticalBarLeft(tabPart)));

  const int16_t tab = tabPart.Tab();
  if (tab != kPortSetupTab) {
    vscPort.Visible(false);
    hscPort.Visible(false);
  }
  if (tab != kRegistersTab) {
    vscRegisters.Visible(false);
    hscRegisters.Visible(false);
  }
  if (tab != kBitsPinsTab) hscPrgmBits.Visible(false);

  if (tab == kPortSetupTab) FitPortSetupBars();
  if (tab == kRegistersTab) {
    FitRegistersVerticalBar();
    FitRegistersHorizontalBar();
  }
  PlaceCornerBox(cmdBoxRegisters, vscRegisters, hscRegisters);
  AlignBitOrderButton();
}

// The tab strip moves the pin frames that part set-up loads on and off with the Port Setup tab,
// as it does every control it holds, so a tab change need not move them itself.
void frmPart::tabPart_Click(int16_t /*PreviousTab*/) {
  const int16_t tab = tabPart.Tab();
  if (tab == kPortSetupTab) FitPortSetupBars();
  if (tab == kRegistersTab) {
    // The grid editor's marks belong to the cell being edited, which a tab change ends.
    for (forms::Control* name : lblRegName.Elements()) name->ForeColor(forms::vbButtonText);
    shpBitHiLite.Visible(false);
    FitRegistersVerticalBar();
    FitRegistersHorizontalBar();
    PlaceCornerBox(cmdBoxRegisters, vscRegisters, hscRegisters);
    return;
  }
  // The hexadecimal value and its heading belong beside the grid row being edited; away from the
  // Registers tab no row is, so both go. This also clears "Hex Value" from its designed place under
  // the bit-number headers, which reach past it once a part's register length is set.
  vscRegisters.Visible(false);
  lblHexDisplay.Visible(false);
  lblHexValue.Visible(false);
}

// With the Port Setup tab current: each bar shows while its panel does not fit the window or
// stands scrolled, ranged to reach the panel's far edge.
void frmPart::FitPortSetupBars() {
  const bool drawingFitsAcross = Frame1.Left() + Frame1.Width() + 300 <= Width();
  if (drawingFitsAcross && fraPortAdr.Left() >= kPortSetupHomeLeft) {
    hscPort.Visible(false);
  } else {
    hscPort.Visible(true);
    if (!drawingFitsAcross) hscPort.Max(BarRange(kPortSetupDesignWidth - tabPart.Width()));
  }

  const Frame& lastPin = fraExternalPin(static_cast<int16_t>(fraExternalPin.Count() - 1));
  const bool pinsFit = lastPin.Top() + lastPin.Height() + kPinFrameMargin <= Height();
  const bool drawingFitsDown = Frame1.Top() + Frame1.Height() + kDrawingMargin <= Height();
  // Scrolling down hides the address frame, so its visibility tells whether the rows stand at home.
  const bool atHome = Frame1.Top() >= kDrawingHomeTop && fraPortAdr.Visible();
  vscPort.Height(tabPart.Height() - (hscPort.Visible() ? 585 : 350));
  if (pinsFit && drawingFitsDown && atHome) {
    vscPort.Visible(false);
  } else {
    vscPort.Left(VerticalBarLeft(tabPart));
    vscPort.Visible(true);
    // The range reaches the connector drawing and, however many pins the part has, the last pin
    // frame, and no further: rows that stood further on, in a window since made taller, come down
    // with the value the range takes back, so no empty tab shows below the last frame.
    const int32_t step = PinFramesTwipsPerStepDown(*this);
    const double homeBottom = lastPin.Top() + static_cast<double>(vscPort.Value()) * step + lastPin.Height();
    const double reach = std::max(kPortSetupDesignHeight - tabPart.Height() + 300,
                                  homeBottom + kPinFrameMargin - Height());
    vscPort.Max(std::max(BarRange(reach, step), 0));
    ArrowStep(vscPort, kPinsArrowDown, step);
    vscPort.LargeChange(std::max(1, Steps(kPinsPageDown, step)));
    // A range taken back to nothing has brought the rows home, where all of them fit.
    if (vscPort.Max() == 0) vscPort.Visible(false);
  }
  // Sized once the vertical bar is settled, so the two bars never overlap.
  if (hscPort.Visible()) hscPort.Width(Width() - (vscPort.Visible() ? 395 : 160));
  PlaceCornerBox(cmdBoxPort, vscPort, hscPort);
}

// The Registers tab's vertical bar shows while the lowest row reaches past the tab or the rows
// stand scrolled up.
void frmPart::FitRegistersVerticalBar() {
  float lowest = 0;
  for (forms::Control* name : lblRegName.Elements()) lowest = std::max(lowest, name->Top());
  const bool atHome = lblRegName(0).Top() > kRegistersHomeTop;
  vscRegisters.Visible(tabPart.Height() - 600 < lowest || !atHome);
  if (!vscRegisters.Visible()) return;
  // Ranged for the tab's height now, as part set-up ranges it for the height the tab had then.
  const int32_t step = RowsTwipsPerStepDown(*this);
  const double scrolled = static_cast<double>(vscRegisters.Value()) * step;
  double bottom = 0;
  for (forms::Control* load : cmdLoadReg.Elements())
    bottom = std::max(bottom, static_cast<double>(load->Top()) + scrolled + load->Height());
  RangeToReach(vscRegisters, bottom - tabPart.Height(), step);
  ArrowStep(vscRegisters, kRowsArrowDown, step);
}

// The Registers tab's horizontal bar shows while the last "Load" button reaches past the tab or
// the rows stand scrolled sideways. The bit-order button follows the first name label sideways,
// so the label is what tells.
void frmPart::FitRegistersHorizontalBar() {
  const Button& lastLoad = cmdLoadReg(static_cast<int16_t>(cmdLoadReg.Count() - 1));
  const bool atHome = lblRegName(0).Left() > kRegistersHomeLeft;
  hscRegisters.Visible(tabPart.Width() < lastLoad.Left() + lastLoad.Width() + 300 || !atHome);
  if (!hscRegisters.Visible()) return;
  const int32_t step = RowsTwipsPerStepAcross(*this);
  const double scrolled = static_cast<double>(hscRegisters.Value()) * step;
  double right = 0;
  for (forms::Control* load : cmdLoadReg.Elements())
    right = std::max(right, static_cast<double>(load->Left()) + scrolled + load->Width());
  RangeToReach(hscRegisters, right - tabPart.Width(), step);
  ArrowStep(hscRegisters, kRowsArrowAcross, step);
}

// The disabled button that fills the square between a tab's two scroll bars.
void frmPart::PlaceCornerBox(Button& box, const ScrollBar& vertical, const ScrollBar& horizontal) {
  if (vertical.Visible() && horizontal.Visible()) {
    box.Left(vertical.Left());
    box.Top(horizontal.Top());
    box.Visible(true);
  } else {
    box.Visible(false);
  }
}

// The bit-order button's right edge stays on the name labels' right edge, also while the rows
// are scrolled sideways.
void frmPart::AlignBitOrderButton() {
  cmdBitOrder.Left(lblRegName(0).Left() + lblRegName(0).Width() - cmdBitOrder.Width());
}
