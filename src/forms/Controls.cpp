/*
 * Implements the concrete controls on top of Control. Each setter checks its range, throwing the
 * control's invalid-value error, and then stores the value and notifies. Value-like properties go
 * through Change, so their Click or Change event fires only when the value really differs. Some
 * controls act across the form: a selected option button clears the others in its container, the
 * tab strip shifts the controls of the tab it leaves and the tab it enters, and the file dialog
 * asks the current Services for a file.
 */
#include "forms/Controls.h"

#include <algorithm>

#include "base/Error.h"
#include "forms/Form.h"
#include "forms/Services.h"

namespace forms {

namespace {
// The bounds are inclusive. Taking int32 lets values beyond int16 be caught before they are
// narrowed.
void CheckRange(const Control& c, const char* property, int32_t v, int32_t low, int32_t high) {
  if (v < low || v > high) throw c.InvalidValue(property, v);
}
// A value such as 40015 is rejected with its own number in the message instead of wrapping to a
// negative int16.
int16_t Int16Property(const Control& c, const char* property, int32_t v) {
  CheckRange(c, property, v, INT16_MIN, INT16_MAX);
  return static_cast<int16_t>(v);
}
}  // namespace

// ---- Label
Label::Label() : ControlOf(Kind::Label) {}
void Label::AutoSize(bool v) { Set(autoSize_, v, Prop::Style); }
void Label::WordWrap(bool v) { Set(wordWrap_, v, Prop::Style); }
void Label::BackStyle(int16_t v) {
  CheckRange(*this, "BackStyle", v, 0, 1);
  Set(backStyle_, v, Prop::Colors);
}

// ---- TextBox
TextBox::TextBox() : ControlOf(Kind::TextBox) {
  // Text boxes use window colours instead of the button colours every Control starts with.
  BackColor(vbWindowBackground);
  ForeColor(vbWindowText);
}

void TextBox::Text(const std::string& v) {
  // Assigning the text it already has keeps the caret and raises no Change.
  if (v != text_) Replace(v, 0);
}

void TextBox::Replace(const std::string& text, int32_t caret) {
  // The caret is clamped to 0..length, so a caret of 10 on "abc" lands at 3. Any selection is
  // dropped, then the form is notified before Change is raised.
  text_ = text;
  selStart_ = std::clamp<int32_t>(caret, 0, static_cast<int32_t>(text_.size()));
  selLength_ = 0;
  Notify(Prop::Text);
  RaiseChange();
}

void TextBox::UserEdit(const std::string& text, int32_t caret) {
  // Locked blocks only user edits; code can still set Text.
  if (locked_) return;
  // An unchanged text from the user only moves the caret and raises no Change.
  if (text == text_)
    SelStart(caret);
  else
    Replace(text, caret);
}

void TextBox::MultiLine(bool v) { Set(multiLine_, v, Prop::Style); }
void TextBox::ScrollBars(int16_t v) {
  CheckRange(*this, "ScrollBars", v, vbSBNone, vbBoth);
  Set(scrollBars_, v, Prop::Style);
}
void TextBox::Locked(bool v) { Set(locked_, v, Prop::Style); }

void TextBox::SelStart(int32_t v) {
  if (v < 0) throw InvalidValue("SelStart", v);
  // A start past the end moves to the end, and the selection length is reset.
  selStart_ = std::min<int32_t>(v, static_cast<int32_t>(text_.size()));
  selLength_ = 0;
  Notify(Prop::Selection);
}

void TextBox::SelLength(int32_t v) {
  if (v < 0) throw InvalidValue("SelLength", v);
  // The length is capped at the characters after the start: with 5 characters and a start of 3, a
  // request for 10 gives 2.
  selLength_ = std::min<int32_t>(v, static_cast<int32_t>(text_.size()) - selStart_);
  Notify(Prop::Selection);
}

std::string TextBox::SelText() const {
  // The setters and Replace keep start plus length within the text, so substr stays in range.
  return text_.substr(static_cast<size_t>(selStart_), static_cast<size_t>(selLength_));
}

// ---- CommandButton
CommandButton::CommandButton() : ControlOf(Kind::CommandButton) {}

// ---- CheckBox
CheckBox::CheckBox() : ControlOf(Kind::CheckBox) {}

void CheckBox::Value(int16_t v) {
  CheckRange(*this, "Value", v, vbUnchecked, vbGrayed);
  // Setting the value it already has raises no Click.
  if (Change(value_, v, Prop::Value)) RaiseClick();
}

void CheckBox::UserClick() {
  // A click unchecks a checked box and checks an unchecked or grayed one.
  if (Enabled()) Value(value_ == vbChecked ? vbUnchecked : vbChecked);
}

// ---- OptionButton
OptionButton::OptionButton() : ControlOf(Kind::OptionButton) {}

void OptionButton::Value(bool v) {
  // Setting the current value does nothing and raises no event.
  if (v == value_) return;
  value_ = v;
  if (v && HasParent()) {
    // One option per container: the others of the group are cleared without an event.
    for (Control* c : Parent().ChildrenOf(Container())) {
      auto* other = dynamic_cast<OptionButton*>(c);
      // The other buttons are cleared directly, without Click events; only this button raises
      // Click.
      if (other && other != this && other->value_) {
        other->value_ = false;
        other->Notify(Prop::Value);
      }
    }
  }
  Notify(Prop::Value);
  if (v) RaiseClick();
}

// The option buttons of a container are one group however they came into it, so one that comes in
// selected (a loaded copy of a selected element, or one moved in) yields to the one selected there.
void OptionButton::Joined() {
  // Only a selected newcomer on a form can clash. If another button is already selected, the
  // newcomer clears itself quietly.
  if (!value_ || !HasParent()) return;
  for (Control* c : Parent().ChildrenOf(Container())) {
    auto* other = dynamic_cast<OptionButton*>(c);
    if (other && other != this && other->value_) {
      value_ = false;
      Notify(Prop::Value);
      return;
    }
  }
}

void OptionButton::UserClick() {
  if (!Enabled()) return;
  // Clicking an option that is already selected raises Click again without changing anything.
  if (value_)
    RaiseClick();
  else
    Value(true);
}

// ---- ComboBox
ComboBox::ComboBox() : ControlOf(Kind::ComboBox) {
  BackColor(vbWindowBackground);
  ForeColor(vbWindowText);
}

void ComboBox::Style(int16_t v) {
  if (v != vbComboDropdown && v != vbComboDropdownList) throw InvalidValue("Style", v);
  Set(style_, v, Prop::Style);
}

void ComboBox::AddItem(const std::string& item, int16_t index) {
  // An index of -1 appends. Otherwise 0..ListCount is allowed, where ListCount itself also
  // appends, and any other index throws InvalidCall.
  if (index < -1 || index > ListCount()) throw rt::Error(rt::InvalidCall);
  const int16_t at = index == -1 ? ListCount() : index;
  items_.insert(items_.begin() + at, item);
  // Inserting at or before the selection keeps the same item selected: with item 2 selected,
  // inserting at 1 makes it 3. Appending never moves the selection.
  if (index != -1 && listIndex_ >= index) ++listIndex_;
  ListChanged(at);
}

void ComboBox::RemoveItem(int16_t index) {
  if (index < 0 || index >= ListCount()) throw rt::Error(rt::InvalidCall);
  items_.erase(items_.begin() + index);
  // Removing the selected item clears the selection with no Click, and removing an earlier item
  // shifts the selection down by one.
  if (listIndex_ == index)
    listIndex_ = -1;
  else if (listIndex_ > index)
    --listIndex_;
  ListChanged(index);
}

void ComboBox::Clear() {
  items_.clear();
  listIndex_ = -1;
  ListChanged(0);
}

void ComboBox::ListChanged(int16_t from) {
  // The index records where the list first differs, for renderers that redraw from there.
  listChangedFrom_ = from;
  Notify(Prop::List);
}

std::string ComboBox::List(int16_t index) const {
  // Reading out of range gives an empty string, while writing out of range throws.
  if (index < 0 || index >= ListCount()) return "";
  return items_[static_cast<size_t>(index)];
}

void ComboBox::List(int16_t index, const std::string& item) {
  if (index < 0 || index >= ListCount()) throw InvalidValue("List", index);
  items_[static_cast<size_t>(index)] = item;
  ListChanged(index);
}

void ComboBox::ListIndex(int16_t v) {
  if (v < -1 || v >= ListCount()) throw InvalidValue("ListIndex", v);
  // A value of -1 clears the selection. Click is raised only on a real change.
  if (Change(listIndex_, v, Prop::Value)) RaiseClick();
}

std::string ComboBox::Text() const { return List(listIndex_); }

// ---- Frame, PictureBox
Frame::Frame() : ControlOf(Kind::Frame) {}
void Frame::BorderStyle(int16_t v) {
  CheckRange(*this, "BorderStyle", v, 0, 1);
  Set(borderStyle_, v, Prop::Style);
}

PictureBox::PictureBox() : ControlOf(Kind::PictureBox) {}
void PictureBox::Picture(const std::string& v) { Set(picture_, v, Prop::Style); }
void PictureBox::BorderStyle(int16_t v) {
  CheckRange(*this, "BorderStyle", v, 0, 1);
  Set(borderStyle_, v, Prop::Style);
}

// ---- DrawnControl
void DrawnControl::BorderColor(Color c) { Set(borderColor_, c, Prop::Colors); }
void DrawnControl::BorderStyle(int16_t v) {
  CheckRange(*this, "BorderStyle", v, 0, 6);
  Set(borderStyle_, v, Prop::Style);
}
void DrawnControl::BorderWidth(int16_t v) {
  CheckRange(*this, "BorderWidth", v, 1, 8192);
  Set(borderWidth_, v, Prop::Style);
}

// ---- Shape
Shape::Shape() : ControlOf(Kind::Shape) {}
void Shape::ShapeKind(int16_t v) {
  CheckRange(*this, "ShapeKind", v, vbShapeRectangle, vbShapeRoundedSquare);
  Set(shape_, v, Prop::Style);
}
void Shape::BackStyle(int16_t v) {
  CheckRange(*this, "BackStyle", v, 0, 1);
  Set(backStyle_, v, Prop::Colors);
}
void Shape::FillStyle(int16_t v) {
  CheckRange(*this, "FillStyle", v, 0, 7);
  Set(fillStyle_, v, Prop::Colors);
}
void Shape::FillColor(Color c) { Set(fillColor_, c, Prop::Colors); }

// ---- Line
Line::Line() : ControlOf(Kind::Line) {}
void Line::X1(float v) { Set(x1_, v, Prop::Geometry); }
void Line::Y1(float v) { Set(y1_, v, Prop::Geometry); }
void Line::X2(float v) { Set(x2_, v, Prop::Geometry); }
void Line::Y2(float v) { Set(y2_, v, Prop::Geometry); }
void Line::Ends(float x1, float y1, float x2, float y2) {
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  Notify(Prop::Geometry);
}
// Left is the smaller x end, and setting it shifts both ends by the difference: with ends 100 and
// 40, Left is 40, and setting it to 60 moves the ends to 120 and 60.
float Line::Left() const { return std::min(x1_, x2_); }
void Line::Left(float v) { ShiftX(v - Left()); }
void Line::ShiftX(float dx) {
  x1_ += dx;
  x2_ += dx;
  Notify(Prop::Geometry);
}

// ---- ScrollBar
ScrollBar::ScrollBar(Kind kind) : ControlOf(kind) {
  // Only the horizontal and vertical kinds are accepted.
  if (kind != Kind::HScrollBar && kind != Kind::VScrollBar) throw rt::Error(rt::InvalidCall);
}

void ScrollBar::Value(int32_t v) {
  CheckRange(*this, "Value", v, Low(), High());
  // Change is raised only when the value differs from the current one.
  if (Change(value_, static_cast<int16_t>(v), Prop::Value)) RaiseChange();
}

// User scrolling is clamped into range instead of throwing.
void ScrollBar::UserScroll(int32_t v) { Value(std::clamp<int32_t>(v, Low(), High())); }

void ScrollBar::ClampAndRaise() {
  Notify(Prop::Range);
  // After Min or Max changes, the value is pulled into the new range; Change is raised only if
  // that moved it.
  const int16_t clamped = std::clamp(value_, Low(), High());
  if (Change(value_, clamped, Prop::Value)) RaiseChange();
}

void ScrollBar::Min(int32_t v) {
  // Values outside int16 are rejected before narrowing.
  min_ = Int16Property(*this, "Min", v);
  ClampAndRaise();
}
void ScrollBar::Max(int32_t v) {
  max_ = Int16Property(*this, "Max", v);
  ClampAndRaise();
}
void ScrollBar::SmallChange(int32_t v) {
  CheckRange(*this, "SmallChange", v, 0, INT16_MAX);
  smallChange_ = static_cast<int16_t>(v);
  Notify(Prop::Range);
}
void ScrollBar::LargeChange(int32_t v) {
  CheckRange(*this, "LargeChange", v, 0, INT16_MAX);
  largeChange_ = static_cast<int16_t>(v);
  Notify(Prop::Range);
}

// ---- UpDown
UpDown::UpDown() : ControlOf(Kind::UpDown) {}
void UpDown::UserUpClick() {
  if (Enabled()) Raise(Events().UpClick);
}
void UpDown::UserDownClick() {
  if (Enabled()) Raise(Events().DownClick);
}

// ---- Timer
Timer::Timer() : ControlOf(Kind::Timer) {}
void Timer::Interval(int32_t v) {
  // Values from 0 to 65535 are allowed.
  CheckRange(*this, "Interval", v, 0, 65535);
  Set(interval_, v, Prop::Interval);
}
void Timer::Tick() {
  // An interval of 0 stops ticking, and so does a disabled timer.
  if (Enabled() && interval_ > 0) Raise(Events().Timer);
}

// ---- Menu
Menu::Menu() : ControlOf(Kind::Menu) {}
void Menu::Checked(bool v) { Set(checked_, v, Prop::Checked); }
void Menu::Shortcut(const std::string& v) { Set(shortcut_, v, Prop::Shortcut); }

// ---- TabStrip
TabStrip::TabStrip() : ControlOf(Kind::TabStrip) {}

void TabStrip::CheckTab(int16_t tab) const {
  // The valid tabs are 0 to Tabs()-1.
  if (tab < 0 || tab >= Tabs()) throw InvalidValue("Tab", tab);
}

void TabStrip::Tab(int16_t v) {
  CheckTab(v);
  if (v == tab_) return;
  const int16_t previous = tab_;
  // The loop runs while tab_ still holds the old tab. Controls of the tab being left shift left by
  // kOffTabShift, and those of the entered tab shift back. TabClick then receives the previous
  // tab.
  if (HasParent())
    for (Control* c : Parent().ChildrenOnTabs(*this, previous, v))
      c->ShiftX(c->OnTab() == previous ? -kOffTabShift : kOffTabShift);
  tab_ = v;
  Notify(Prop::Tabs);
  if (TabClick) TabClick(previous);
}

void TabStrip::Tabs(int16_t v) {
  if (v < 1) throw InvalidValue("Tabs", v);
  // When shrinking below the current tab, the strip first switches to the last remaining tab, so
  // the controls there are shifted back before the captions are dropped.
  if (tab_ >= v) Tab(static_cast<int16_t>(v - 1));
  while (Tabs() < v) captions_.push_back("Tab " + std::to_string(Tabs()));
  captions_.resize(static_cast<size_t>(v));
  Notify(Prop::Tabs);
}

void TabStrip::TabsPerRow(int16_t v) {
  if (v < 1) throw InvalidValue("TabsPerRow", v);
  Set(tabsPerRow_, v, Prop::Tabs);
}

const std::string& TabStrip::TabCaption(int16_t tab) const {
  CheckTab(tab);
  return captions_[static_cast<size_t>(tab)];
}

void TabStrip::TabCaption(int16_t tab, const std::string& v) {
  CheckTab(tab);
  captions_[static_cast<size_t>(tab)] = v;
  Notify(Prop::Tabs);
}

void TabStrip::TabHeight(float v) {
  if (v < 0) throw InvalidValue("TabHeight", v);
  Set(tabHeight_, v, Prop::Tabs);
}

// ---- FileDialog
FileDialog::FileDialog() : ControlOf(Kind::FileDialog) {}

void FileDialog::Show(bool save) {
  FileRequest request{save, DialogTitle, Filter, FilterIndex, FileName, InitDir};
  std::optional<FileAnswer> answer = Services::Current().ChooseFile(request);
  // No answer means the user cancelled. It throws CancelSelected only when CancelError is set;
  // otherwise FileName and FilterIndex stay as they were.
  if (!answer) {
    if (CancelError) throw rt::Error(rt::CancelSelected);
    return;
  }
  FileName = answer->fileName;
  FilterIndex = answer->filterIndex;
}

}  // namespace forms
