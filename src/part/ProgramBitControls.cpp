// The controls of the shown program-bit fields on the Bits/Pins tab: a check box, a counter (label,
// value box, spinner) or a list (label, drop-down list) per field, stacked in columns inside the
// frame of the field's group. Each group frame keeps its layout cursor in its Tag; the frames stand
// in frame columns across the tab, and the pins frame follows the last one.

#include <vector>

#include "base/Conversions.h"
#include "base/Error.h"
#include "model/cPrgmBits.h"
#include "part/TabScrolling.h"
#include "part/cPart.h"
#include "design/frmPartControls.h"

namespace {

// The frame 0 caption of a part whose groups have not claimed it yet.
constexpr const char* kUnclaimedFrame = "Program Bits";
// The layout cursor: X (the column's left edge) times 65536 plus Y (the next control's top).
constexpr int32_t kCursorField = 16383;
constexpr int32_t kCursorUnit = 65536;
constexpr int32_t kStartCursor = 60 * kCursorUnit + 240;
constexpr int32_t kColumnStep = 2340;
constexpr float kColumnWidening = 2350;

struct Cursor {
  int32_t x;
  int32_t y;
};

Cursor ReadCursor(const forms::Frame& frame) {
  const int32_t tag = rt::ToInt32(frame.Tag());
  return {(tag & (kCursorField * kCursorUnit)) / kCursorUnit, tag & kCursorField};
}

// Our choice for a layout the cursor cannot hold (a column past X 16383 or a column taller than
// 16383 twips): a clear overflow error instead of a cursor that wraps into nonsense.
void WriteCursor(forms::Frame& frame, int32_t x, int32_t y) {
  if (x < 0 || x > kCursorField || y < 0 || y > kCursorField)
    throw rt::Error(rt::Overflow, "The program bits do not fit in their frame.");
  frame.Tag(std::to_string((x * kCursorUnit) | y));
}

// The controls of one field, its first control (check box or label) leading.
frmPartControls::Row FieldArrays(frmPartControls& w, cPart::FieldControl kind) {
  switch (kind) {
    case cPart::FieldControl::Bit:
      return w.BitRow();
    case cPart::FieldControl::Counter:
      return w.CounterRow();
    case cPart::FieldControl::List:
      break;
  }
  return w.ListRow();
}

// The highest-numbered group frame captioned exactly `group`, or -1.
int16_t FrameOfGroup(const frmPartControls& w, const std::string& group) {
  for (int16_t k = w.fraPrgmBits.UBound(); k >= 0; --k)
    if (w.fraPrgmBits.Exists(k) && w.fraPrgmBits(k).Caption() == group) return k;
  return -1;
}

int16_t NewGroupFrame(frmPartControls& w, const std::string& group) {
  const int16_t k = w.fraPrgmBits.Count();
  forms::Frame& frame = w.fraPrgmBits.Load(k);
  frame.Caption(group);
  frame.Visible(true);
  frame.Width(2110);
  frame.Height(800);
  frame.Left(w.fraPrgmBits(static_cast<int16_t>(k - 1)).Left());
  WriteCursor(frame, 60, 240);
  return k;
}

}  // namespace

void cPart::AddFieldControls(FieldControl kind, const std::string& name, const std::optional<std::string>& group) {
  frmPartControls& w = *window_;
  w.tabPart.Tab(frmPartControls::kBitsPinsTab);
  const frmPartControls::Row arrays = FieldArrays(w, kind);
  // Element 0 of a kind is free until a field shows it.
  const bool free = !arrays.front()->Element(0).Visible();

  // The frame: no group means frame 0; a group takes the frame captioned with it, else the unclaimed
  // frame 0, else a new frame. A check box in a named frame never reuses element 0.
  int16_t frame = 0;
  bool useElementZero = free;
  forms::Frame& frame0 = w.fraPrgmBits(0);
  const int16_t named = group ? FrameOfGroup(w, *group) : -1;
  if (!group || (named < 0 && frame0.Caption() == kUnclaimedFrame)) {
    if (group) frame0.Caption(*group);
    if (free && rt::ToInt32(frame0.Tag()) == 0) frame0.Tag(std::to_string(kStartCursor));
  } else {
    frame = named >= 0 ? named : NewGroupFrame(w, *group);
    useElementZero = free && kind != FieldControl::Bit;
  }

  int16_t index = 0;
  if (!useElementZero) {
    index = arrays.front()->Count();
    for (forms::ArrayBase* a : arrays) a->Load(index);
  }
  for (forms::ArrayBase* a : arrays) a->Element(index).Container(w.fraPrgmBits(frame));

  switch (kind) {
    case FieldControl::Bit:
      w.chkPrgmBit(index).Caption(name);
      w.chkPrgmBit(index).Visible(true);
      break;
    case FieldControl::Counter:
      w.lblCntr(index).Caption(name);
      w.txtCntrVal(index).Tag(name);
      w.spnCntr(index).Tag(name);
      for (forms::ArrayBase* a : arrays) a->Element(index).Visible(true);
      break;
    case FieldControl::List: {
      w.lblCmbBits(index).Caption(name);
      w.lblCmbBits(index).Visible(true);
      forms::ComboBox& list = w.cmbBits(index);
      list.Visible(true);
      std::vector<std::string> entries;
      PrgmBits()[name]->GetStringArray(entries);
      // A field without a string list still shows one empty item.
      if (entries.empty()) entries.emplace_back();
      // A loaded list is a copy of element 0, items included: it starts from an empty list so that
      // each item's position is its entry's raw value.
      list.Clear();
      for (size_t i = 0; i < entries.size(); ++i) list.AddItem(entries[i], static_cast<int16_t>(i));
      break;
    }
  }

  PlaceFieldControls(kind, frame, index);
  PlaceLastGroupFrame();
}

void cPart::PlaceFieldControls(FieldControl kind, int16_t frame, int16_t index) {
  frmPartControls& w = *window_;
  forms::Frame& f = w.fraPrgmBits(frame);
  Cursor cursor = ReadCursor(f);
  const frmPartControls::Row arrays = FieldArrays(w, kind);
  forms::Control& first = arrays.front()->Element(index);
  // The value control under a counter's or list's label (the check box has none).
  forms::Control* value = arrays.size() > 1 ? &arrays[1]->Element(index) : nullptr;

  const double room = w.Height() - 1000.0;
  const double needed = value ? cursor.y + 120.0 + first.Height() + 60 + value->Height() + 120
                              : cursor.y + 60.0 + first.Height() + 60;
  const bool full = static_cast<float>(needed) >= static_cast<float>(room);
  float top = static_cast<float>(cursor.y);
  if (full) {
    cursor.x += kColumnStep;
    top = 240;
    f.Width(f.Width() + kColumnWidening);
  }

  const auto x = static_cast<float>(cursor.x);
  double nextY = 0;
  if (!value) {
    first.Left(x);
    first.Top(top);
    nextY = first.Top() + first.Height() + 60.0;
  } else {
    first.Left(x + 60);
    first.Top(top);
    value->Left(x);
    value->Top(first.Top() + first.Height() + 60);
    if (kind == FieldControl::Counter) {
      forms::Control& spinner = w.spnCntr(index);
      spinner.Left(x + value->Width());
      spinner.Top(value->Top());
    }
    nextY = value->Top() + value->Height() + 120.0;
  }
  const int32_t y = rt::ToInt32(nextY);
  if (!full && static_cast<float>(y) > f.Height()) f.Height(static_cast<float>(y));
  WriteCursor(f, cursor.x, y);
}

void cPart::PlaceLastGroupFrame() {
  frmPartControls& w = *window_;
  const auto n = static_cast<int16_t>(w.fraPrgmBits.Count() - 1);
  forms::Frame& last = w.fraPrgmBits(n);
  // Only the last frame moves, against the one before it: under it while the window has room,
  // else at the top of a new frame column.
  if (n >= 1) {
    const forms::Frame& before = w.fraPrgmBits(static_cast<int16_t>(n - 1));
    if (last.Left() == before.Left()) {
      const auto bottom = static_cast<float>(before.Top() + before.Height() + last.Height() + 240.0);
      if (bottom <= static_cast<float>(w.Height() - 1000.0)) {
        last.Top(before.Top() + before.Height() + 120);
        last.Left(before.Left());
      } else {
        last.Top(w.fraPrgmBits(0).Top());
        last.Left(before.Left() + before.Width() + 240);
      }
    }
  }

  // The pins frame stands right of the last frame, and never moves back left.
  forms::Frame& pins = w.fraPrgmPins(0);
  const double d = last.Width() > 3000 ? 4700 : 2350;
  const int16_t m = rt::ToInt16(last.Left() + d - 120);
  if (pins.Left() < m) pins.Left(m + 120.0f);

  const int16_t right = rt::ToInt16(pins.Width() + pins.Left() + 120.0);
  const forms::TabStrip& tab = w.tabPart;
  if (tab.Width() < right)
    RangeScrollBar(w.hscPrgmBits, rt::ToInt16(right - static_cast<double>(tab.Width())), rt::ToInt16(tab.Width()));
}
