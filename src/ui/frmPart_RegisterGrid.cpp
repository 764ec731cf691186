// The Registers tab's bit grid as an editor: a click or the arrow keys put the cursor on one bit
// cell, "1" and "0" set and clear that bit in the register, the row's value stands beside it in
// hexadecimal, the row's "Load" button sends or reads back its register, and the bit-order button
// flips every row. Grid edits change the model only: the register reaches the device with its
// "Load" button, "Load PLL" or the reload timer.

#include <algorithm>
#include <functional>
#include <optional>

#include "base/Conversions.h"
#include "forms/Services.h"
#include "model/cRegister.h"
#include "part/RegisterGrid.h"
#include "ui/RefreshAndLoad.h"
#include "ui/frmPart.h"

namespace {

enum : int16_t { kLeftKey = 37, kUpKey = 38, kRightKey = 39, kDownKey = 40 };

// The highlight box and the row's name: red on a bit the user may edit, blue on a control bit.
constexpr forms::Color kEditableMark = forms::RGB(255, 0, 0);
constexpr forms::Color kControlBitMark = forms::RGB(0, 0, 255);
constexpr forms::Color kUnmarked = forms::vbButtonText;

constexpr PartStep kGridEditDisplays[] = {&cPart::UpdatePLLDisplay, &cPart::UpdateBitDisplay,
                                          &cPart::UpdateRegisterDisplay};

constexpr float kRowPitch = 240;
// A row scrolled up to here stands above the first row's place, under the bit-number headers.
constexpr float kHiddenRowTop = 900;

constexpr const char* kLoadButtonHelp =
    "This command button will load only the specified register. Click on this button to load the "
    "register after changing specific bits or to reload the register.";

bool MsbLeft(const frmPartControls& w) { return w.cmdBitOrder.Caption() == grid::kMsbFirst; }

int32_t TextLength(const forms::TextBox& t) { return static_cast<int32_t>(t.Text().size()); }

// The column of rows that holds row i: 1 for a row the builder placed right of the first column.
int16_t ColumnOf(const frmPartControls& w, int16_t i) {
  return w.lblRegName(0).Left() + 20 < w.lblRegName(i).Left() && w.lblOnes.Count() > 1 ? 1 : 0;
}

// Puts the highlight box over the bit-number header of row i's column, above the cell whose
// digit stands at selStart (the headers and grids are set in the cell face).
void PlaceBitHiLite(frmPartControls& w, int16_t i, int32_t selStart) {
  const float twipsPerPixel = forms::Services::Current().Screen().twipsPerPixelX;
  const float pitch = forms::CellPitch(w.lblOnes(0).FontSize());
  w.shpBitHiLite.Left(twipsPerPixel * pitch * static_cast<float>(selStart) +
                      w.lblOnes(ColumnOf(w, i)).Left() - 50);
}

void MarkRow(frmPartControls& w, int16_t i, forms::Color color) {
  w.shpBitHiLite.BorderColor(color);
  w.lblRegName(i).ForeColor(color);
}

void UnmarkRows(frmPartControls& w) {
  for (forms::Control* name : w.lblRegName.Elements()) name->ForeColor(kUnmarked);
}

// Row i's value in hexadecimal beside the row, "Hex Value" above it; their visibility stays.
void ShowHexValue(frmPartControls& w, int16_t i) {
  std::string bits = grid::Bits(w.txtRegBits(i).Text(), MsbLeft(w));
  w.lblHexDisplay.Caption(gPart().ConvertBinaryToHex(bits));
  const forms::CommandButton& load = w.cmdLoadReg(i);
  const float left = load.Left() + load.Width() + 100;
  w.lblHexDisplay.Top(w.lblRegName(i).Top());
  w.lblHexDisplay.Left(left);
  w.lblHexValue.Top(w.lblHexDisplay.Top() - w.lblHexDisplay.Height() - 50);
  w.lblHexValue.Left(left);
}

// Selects the cell at selStart of row i and shows the box over it.
void SelectCell(frmPartControls& w, int16_t i, int32_t selStart, std::optional<forms::Color> mark) {
  forms::TextBox& row = w.txtRegBits(i);
  row.SelStart(selStart);
  row.SelLength(1);
  if (mark) MarkRow(w, i, *mark);
  PlaceBitHiLite(w, i, selStart);
  w.shpBitHiLite.Visible(true);
}

// The rows scrolled down by one row, as the tab's vertical scroll bar would: rows that come to
// stand above the first row's place stay hidden. The bar steps back with them, its Tag first so
// that its own handler does not move the rows again.
void ScrollRowsDownOneRow(frmPartControls& w) {
  for (forms::ArrayBase* array : w.RegisterRow())
    for (forms::Control* c : array->Elements()) c->Top(c->Top() + kRowPitch);
  for (forms::Control* name : w.lblRegName.Elements()) {
    const bool shown = name->Top() > kHiddenRowTop;
    for (forms::ArrayBase* array : w.RegisterRow()) array->Element(name->Index()).Visible(shown);
  }
  forms::ScrollBar& bar = w.vscRegisters;
  const int32_t value = std::max(bar.Value() - bar.SmallChange(), 0);
  bar.Tag(std::to_string(value));
  bar.Value(value);
}

// Up or Down: the cursor goes to the same position of the row `to`. A hidden row above is scrolled
// into view first; a hidden row below is not. The hexadecimal value follows in either case.
void MoveToRow(frmPartControls& w, int16_t from, int16_t to, int32_t selStart) {
  if (to < from && !w.lblRegName(to).Visible()) ScrollRowsDownOneRow(w);
  if (w.lblRegName(to).Visible()) {
    forms::TextBox& row = w.txtRegBits(to);
    row.SetFocus();
    row.SelStart(selStart);
    row.SelLength(1);
    w.lblRegName(to).ForeColor(kEditableMark);
    // The box follows into the other column; it keeps its visibility.
    PlaceBitHiLite(w, to, selStart);
    w.lblRegName(from).ForeColor(kUnmarked);
  }
  ShowHexValue(w, to);
}

// "Register = 5 = 00000000000000000101": the value read back, in decimal and as the register's
// digits, most significant first. The read-back refuses registers too long for its 32-bit result,
// so every digit shown is one the device answered.
std::string ReadBackMessage(int32_t value, int16_t registerLength) {
  std::string digits;
  for (int16_t d = 0; d < registerLength; ++d)
    digits.insert(digits.begin(), d < 31 && (value >> d & 1) ? '1' : '0');
  return "Register = " + std::to_string(value) + " = " + digits;
}

}  // namespace

void frmPart::WireRegisterGridEvents() {
  // User input only: the register display writes the grids' Text, which raises none of these.
  txtRegBits.Events().Click = std::bind_front(&frmPart::txtRegBits_Click, this);
  txtRegBits.Events().DblClick = std::bind_front(&frmPart::txtRegBits_DblClick, this);
  txtRegBits.Events().KeyDown = std::bind_front(&frmPart::txtRegBits_KeyDown, this);
  txtRegBits.Events().KeyPress = std::bind_front(&frmPart::txtRegBits_KeyPress, this);
  cmdLoadReg.Events().Click = std::bind_front(&frmPart::cmdLoadReg_Click, this);
  cmdLoadReg.Events().MouseDown = std::bind_front(&frmPart::cmdLoadReg_MouseDown, this);
  cmdBitOrder.Events().Click = [this](int16_t) { cmdBitOrder_Click(); };
}

// Works with or without a part, on whatever the row shows. A click on a control bit shows where it
// is (blue) but selects nothing, so typing there changes nothing.
void frmPart::txtRegBits_Click(int16_t Index) {
  forms::TextBox& row = txtRegBits(Index);
  row.SelLength(0);
  const int32_t length = TextLength(row);
  const int32_t caret = row.SelStart();
  UnmarkRows(*this);
  const int32_t start = grid::CellStart(caret);
  const bool controlBit = grid::InControlBits(caret, length, gPart().ControlLength(), MsbLeft(*this));
  row.SelStart(start);
  row.SelLength(controlBit ? 0 : 1);
  MarkRow(*this, Index, controlBit ? kControlBitMark : kEditableMark);
  ShowHexValue(*this, Index);
  lblHexDisplay.Visible(true);
  lblHexValue.Visible(true);
  PlaceBitHiLite(*this, Index, start);
  shpBitHiLite.Visible(true);
  shpBitHiLite.Top(lblTens(0).Top() - 30);
}

void frmPart::txtRegBits_DblClick(int16_t Index) { txtRegBits(Index).SelLength(0); }

// With a part, every key is the editor's: the box itself never moves its caret, deletes or
// scrolls; typed characters still reach the key-press handler. Left and Right stop before the
// control bits when moving towards them, and may leave them (after a click put the cursor there).
// A caret between cells never moves before the start of the text.
void frmPart::txtRegBits_KeyDown(int16_t Index, int16_t& KeyCode, int16_t /*Shift*/) {
  if (gPart().ID().empty()) return;
  const forms::TextBox& row = txtRegBits(Index);
  const int32_t length = TextLength(row);
  const int32_t p = row.SelStart();
  const int32_t control = 3 * gPart().ControlLength();
  const bool msbLeft = MsbLeft(*this);
  switch (KeyCode) {
    case kLeftKey:
      if (msbLeft && p >= 3)
        SelectCell(*this, Index, p - 3, p <= length - control + 2 ? std::optional(kEditableMark) : std::nullopt);
      // Our choice: the guard keeps this move on an editable cell, which turns the cursor red.
      else if (!msbLeft && p > control && p >= 3)
        SelectCell(*this, Index, p - 3, kEditableMark);
      break;
    case kRightKey:
      if (msbLeft && p < length - control - 2)
        SelectCell(*this, Index, p + 3, std::nullopt);
      else if (!msbLeft && p < length - 2)
        SelectCell(*this, Index, p + 3, p >= control - 3 ? std::optional(kEditableMark) : std::nullopt);
      break;
    case kUpKey:
      if (Index > 0) MoveToRow(*this, Index, static_cast<int16_t>(Index - 1), p);
      break;
    case kDownKey:
      if (Index < txtRegBits.Count() - 1) MoveToRow(*this, Index, static_cast<int16_t>(Index + 1), p);
      break;
    default: break;
  }
  KeyCode = 0;
}

// The bit editor: "1" sets and "0" clears the selected bit (a register's own Mask may keep it), and
// the cursor then moves one cell towards the most significant bit, whatever was typed. Nothing
// typed ever reaches the text, and nothing is loaded.
void frmPart::txtRegBits_KeyPress(int16_t Index, int16_t& KeyAscii) {
  if (gPart().ID().empty()) return;
  forms::TextBox& row = txtRegBits(Index);
  const int32_t p0 = row.SelStart();
  const int32_t length = TextLength(row);
  const bool msbLeft = MsbLeft(*this);
  // Only a selected cell takes a digit.
  const int16_t typed = row.SelLength() == 1 ? KeyAscii : 0;
  if (!grid::InControlBits(p0, length, gPart().ControlLength(), msbLeft)) {
    const auto bit = static_cast<int16_t>(grid::BitAt(p0, length, msbLeft));
    if (typed == '1' || typed == '0') {
      cRegister& reg = *gPart().Registers()[lblRegName(Index).Caption()];
      if (typed == '1')
        reg.SetBits(1, bit, 1);
      else
        reg.ClrBit(bit);
      // The new grid text drops the selection; the move below restores it.
      Refresh(kGridEditDisplays);
    }
    if (msbLeft && p0 >= 3) {
      row.SelStart(p0 - 3);
      row.SelLength(1);
    } else if (!msbLeft && p0 < length) {
      row.SelStart(p0 + 3 < length ? p0 + 3 : p0);
      row.SelLength(1);
    }
    PlaceBitHiLite(*this, Index, row.SelStart());
    shpBitHiLite.Visible(true);
  }
  KeyAscii = 0;
}

// A plain left press loads the register, and the click that follows loads it again; the middle
// button, or the left one with Shift, Ctrl or Alt, reads it back instead (only in serial-bus mode:
// otherwise the read-back answers -1 and nothing is shown). The right button explains the button.
void frmPart::cmdLoadReg_MouseDown(int16_t Index, int16_t MouseButton, int16_t Shift, float /*X*/, float /*Y*/) {
  const auto number = static_cast<int16_t>(Index + 1);
  const bool modified = (Shift & (forms::vbShiftMask | forms::vbCtrlMask | forms::vbAltMask)) != 0;
  if (MouseButton == forms::vbMiddleButton || (MouseButton == forms::vbLeftButton && modified)) {
    const int32_t value = gPart().ReadRegister(number);
    if (value != -1) forms::MsgBox(ReadBackMessage(value, gPart().RegisterLength()), forms::vbOKOnly);
  } else if (MouseButton == forms::vbLeftButton) {
    gPart().LoadRegisterNumber(number);
  } else if (MouseButton == forms::vbRightButton) {
    forms::MsgBox(kLoadButtonHelp, forms::vbOKOnly);
  }
}

// Once the row is sent, no cell is being edited.
void frmPart::cmdLoadReg_Click(int16_t Index) {
  gPart().LoadRegisterNumber(static_cast<int16_t>(Index + 1));
  UnmarkRows(*this);
  shpBitHiLite.Visible(false);
  lblHexDisplay.Visible(false);
  lblHexValue.Visible(false);
}

// The headers are reversed with the rows so each stays over its cell.
void frmPart::cmdBitOrder_Click() {
  cmdBitOrder.Caption(MsbLeft(*this) ? grid::kLsbFirst : grid::kMsbFirst);
  shpBitHiLite.Visible(false);
  UnmarkRows(*this);
  for (forms::ArrayBase* header : BitHeaderRow())
    for (forms::Control* c : header->Elements()) {
      std::string caption = c->Caption();
      std::reverse(caption.begin(), caption.end());
      c->Caption(caption);
    }
  lblHexDisplay.Visible(false);
  lblHexValue.Visible(false);
  gPart().UpdateRegisterDisplay();
}
