// The register rows of the Registers tab: one name label, bit grid and "Load" button per register,
// 240 twips apart in a first column and, once a row no longer fits from row 35 on, in a second
// column beside it; the tab's scroll bars are ranged from the last row that reaches past the tab.

#include "base/Conversions.h"
#include "model/cRegister.h"
#include "part/TabScrolling.h"
#include "part/cPart.h"
#include "design/frmPartControls.h"

namespace {

// Rows below this index always continue the first column, even beyond the tab's lower edge.
constexpr int16_t kFirstSecondColumnRow = 35;

}  // namespace

void cPart::AddRegisterRow(const std::string& RegName) {
  frmPartControls& w = *window_;
  const auto i = static_cast<int16_t>(Registers().Count() - 1);
  // The first register takes the row the window already has, where it stands. A loaded row (and a
  // column's headers) comes in front of every control; what stands over them goes in front again.
  if (i >= 1) {
    PlaceRegisterRow(i);
    for (forms::Control* c : w.OverRegisterRows()) c->ZOrder(0);
  }
  w.lblRegName(i).Caption(RegName);
  // Our choice for very long registers: a grid wider than a 16-bit width (above 181 bits) fails
  // with the overflow error rather than drawing a row the scroll bars cannot reach.
  w.txtRegBits(i).Width(rt::ToInt16(RegisterLength() * 180.0 + 75));
  w.cmdLoadReg(i).Left(w.txtRegBits(i).Left() + w.txtRegBits(i).Width() + 45);
  RangeRegisterScrollBars(i);
  w.cmbLdBurst.AddItem(RegName, i);
}

void cPart::PlaceRegisterRow(int16_t i) {
  frmPartControls& w = *window_;
  w.tabPart.Tab(frmPartControls::kRegistersTab);
  const auto previous = static_cast<int16_t>(i - 1);
  const forms::Label& p = w.lblRegName(previous);
  const bool fits = static_cast<float>(p.Top() + 2 * p.Height() + kRegisterRowPitch) <= w.hscRegisters.Top();
  const bool previousInFirstColumn = p.Left() == w.lblRegName(0).Left();
  if (!fits && i >= kFirstSecondColumnRow && previousInFirstColumn) {
    OpenSecondRegisterColumn(i);
    return;
  }
  // Our choice for a second column that is full too: it goes on downwards like the first, so the
  // grid editor's two header columns keep heading every row.
  for (forms::ArrayBase* array : w.RegisterRow()) {
    const forms::Control& above = array->Element(previous);
    forms::Control& c = array->Load(i);
    c.Top(above.Top() + kRegisterRowPitch);
    c.Left(above.Left());
    c.Visible(true);
  }
  if (!fits) w.vscRegisters.Visible(true);
}

void cPart::OpenSecondRegisterColumn(int16_t i) {
  frmPartControls& w = *window_;
  const forms::CommandButton& firstButton = w.cmdLoadReg(0);
  forms::Label& name = w.lblRegName.Load(i);
  name.Top(w.lblRegName(0).Top());
  name.Left(firstButton.Left() + firstButton.Width() + 300);
  name.Visible(true);
  forms::TextBox& bits = w.txtRegBits.Load(i);
  bits.Top(w.txtRegBits(0).Top());
  bits.Left(name.Left() + name.Width() + kRegisterRowPitch);
  bits.Visible(true);
  forms::CommandButton& button = w.cmdLoadReg.Load(i);
  button.Top(firstButton.Top());
  button.Visible(true);
  // The column's bit-number headers: copies of the first column's, standing as far right of its
  // grids as the first column's stand of theirs, so that each column's numbers meet its digits as
  // the first column's do.
  const int16_t c = w.lblOnes.Count();
  for (forms::ArrayBase* header : w.BitHeaderRow()) {
    forms::Control& h = header->Load(c);
    h.Left(bits.Left() + header->Element(0).Left() - w.txtRegBits(0).Left());
    h.Visible(true);
  }
  w.vscRegisters.Visible(true);
}

void cPart::RangeRegisterScrollBars(int16_t i) {
  frmPartControls& w = *window_;
  const forms::CommandButton& button = w.cmdLoadReg(i);
  const forms::TabStrip& tab = w.tabPart;

  // Ranged in twips, or in coarser steps for rows that span more than a bar counts.
  const double left = OnTabPosition(button.Left());
  const int32_t right = rt::ToInt32(left + button.Width() + 120);
  if (tab.Width() < static_cast<float>(right)) {
    const int32_t step = RowsTwipsPerStepAcross(w);
    RangeScrollBar(w.hscRegisters, Steps(right - static_cast<double>(tab.Width()) + 250, step),
                   Steps(tab.Width(), step));
    ArrowStep(w.hscRegisters, frmPartControls::kRowsArrowAcross, step);
  }

  const double top = OnTabPosition(button.Top());
  const int32_t bottom = rt::ToInt32(top + button.Height() + 120);
  if (tab.Height() < static_cast<float>(top + kRegisterRowPitch)) {
    const int32_t step = RowsTwipsPerStepDown(w);
    w.vscRegisters.Left(tab.Width() - 255);
    RangeScrollBar(w.vscRegisters, Steps(bottom - static_cast<double>(tab.Height()) + 250, step), Steps(1140, step));
    ArrowStep(w.vscRegisters, frmPartControls::kRowsArrowDown, step);
  }
}
