#pragma once
// The intrinsic controls of the forms engine. Writing a property from code raises the control's
// event at once (a text box's Change, a check box's or option button's Click, a list's Click, a
// scroll bar's Change), exactly as user input does.

#include <functional>
#include <string>
#include <vector>

#include "forms/Control.h"

namespace forms {

class Label : public ControlOf<Label> {
public:
  Label();
  bool AutoSize() const { return autoSize_; }
  void AutoSize(bool v);
  bool WordWrap() const { return wordWrap_; }
  void WordWrap(bool v);
  // 0 transparent, 1 opaque.
  int16_t BackStyle() const { return backStyle_; }
  void BackStyle(int16_t v);

private:
  bool autoSize_ = false;
  bool wordWrap_ = false;
  int16_t backStyle_ = 1;
};

class TextBox : public ControlOf<TextBox> {
public:
  // Scroll bars of a multi-line box.
  enum : int16_t { vbSBNone = 0, vbHorizontal = 1, vbVertical = 2, vbBoth = 3 };

  TextBox();
  const std::string& Text() const { return text_; }
  // A new text raises Change and puts the caret at the start.
  void Text(const std::string& v);
  bool MultiLine() const { return multiLine_; }
  void MultiLine(bool v);
  int16_t ScrollBars() const { return scrollBars_; }
  void ScrollBars(int16_t v);
  bool Locked() const { return locked_; }
  void Locked(bool v);

  // Selection in characters; a start past the end is taken as the end, a length past the end
  // as the rest of the text.
  int32_t SelStart() const { return selStart_; }
  void SelStart(int32_t v);
  int32_t SelLength() const { return selLength_; }
  void SelLength(int32_t v);
  std::string SelText() const;

  // The user's edit: the whole new text and where the caret stands.
  void UserEdit(const std::string& text, int32_t caret);

private:
  // A new text with the caret at `caret`: raises Change.
  void Replace(const std::string& text, int32_t caret);

  std::string text_;
  bool multiLine_ = false;
  int16_t scrollBars_ = vbSBNone;
  bool locked_ = false;
  int32_t selStart_ = 0;
  int32_t selLength_ = 0;
};

class CommandButton : public ControlOf<CommandButton> {
public:
  CommandButton();
};

class CheckBox : public ControlOf<CheckBox> {
public:
  enum : int16_t { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };
  CheckBox();
  int16_t Value() const { return value_; }
  // A new value raises Click.
  void Value(int16_t v);
  // The user's click toggles the box.
  void UserClick() override;

private:
  int16_t value_ = vbUnchecked;
};

class OptionButton : public ControlOf<OptionButton> {
public:
  OptionButton();
  bool Value() const { return value_; }
  // Selecting clears the other option buttons of the same container and raises Click.
  void Value(bool v);
  void UserClick() override;

protected:
  void Joined() override;

private:
  bool value_ = false;
};

class ComboBox : public ControlOf<ComboBox> {
public:
  // 0 drop-down combo (typing allowed), 2 drop-down list.
  enum : int16_t { vbComboDropdown = 0, vbComboDropdownList = 2 };
  ComboBox();
  int16_t Style() const { return style_; }
  void Style(int16_t v);
  // Inserts at index (the end when -1); an index past the end fails with error 5.
  void AddItem(const std::string& item, int16_t index = -1);
  void RemoveItem(int16_t index);
  void Clear();
  int16_t ListCount() const { return static_cast<int16_t>(items_.size()); }
  // The first item the list's last change may have touched: the items before it are as they were,
  // so a renderer that follows every change keeps them instead of comparing them again.
  int16_t ListChangedFrom() const { return listChangedFrom_; }
  // "" outside the list.
  std::string List(int16_t index) const;
  void List(int16_t index, const std::string& item);
  int16_t ListIndex() const { return listIndex_; }
  // -1 selects nothing; an index outside the list fails with error 380. A new index raises Click.
  void ListIndex(int16_t v);
  // The selected item's text.
  std::string Text() const;
  void UserSelect(int16_t index) { ListIndex(index); }

private:
  // A new list, from `from` on.
  void ListChanged(int16_t from);

  int16_t style_ = vbComboDropdownList;
  std::vector<std::string> items_;
  int16_t listIndex_ = -1;
  int16_t listChangedFrom_ = 0;
};

// A container with a caption and border; "" and BorderStyle 0 draw no frame line.
class Frame : public ControlOf<Frame> {
public:
  Frame();
  int16_t BorderStyle() const { return borderStyle_; }
  void BorderStyle(int16_t v);

private:
  int16_t borderStyle_ = 1;
};

// A container that shows an optional picture file; the about box uses it for decoration.
class PictureBox : public ControlOf<PictureBox> {
public:
  PictureBox();
  const std::string& Picture() const { return picture_; }
  void Picture(const std::string& v);
  int16_t BorderStyle() const { return borderStyle_; }
  void BorderStyle(int16_t v);

private:
  std::string picture_;
  int16_t borderStyle_ = 1;
};

// What shapes and lines are drawn with: a pen of a colour, a style and a width. Border styles:
// 0 none, 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot, 6 inside solid.
class DrawnControl : public Control {
public:
  enum : int16_t { vbTransparent = 0, vbBSSolid = 1, vbBSDash = 2, vbBSDot = 3 };

  using Control::Control;
  Color BorderColor() const { return borderColor_; }
  void BorderColor(Color c);
  int16_t BorderStyle() const { return borderStyle_; }
  void BorderStyle(int16_t v);
  int16_t BorderWidth() const { return borderWidth_; }
  void BorderWidth(int16_t v);

private:
  Color borderColor_ = vbWindowText;
  int16_t borderStyle_ = vbBSSolid;
  int16_t borderWidth_ = 1;
};

// A drawn shape, behind the container's windowed controls.
class Shape : public ControlOf<Shape, DrawnControl> {
public:
  enum : int16_t {
    vbShapeRectangle = 0,
    vbShapeSquare = 1,
    vbShapeOval = 2,
    vbShapeCircle = 3,
    vbShapeRoundedRectangle = 4,
    vbShapeRoundedSquare = 5,
  };
  // Fill styles: 0 solid, 1 transparent.
  enum : int16_t { vbFSSolid = 0, vbFSTransparent = 1 };

  Shape();
  int16_t ShapeKind() const { return shape_; }
  void ShapeKind(int16_t v);
  int16_t BackStyle() const { return backStyle_; }
  void BackStyle(int16_t v);
  int16_t FillStyle() const { return fillStyle_; }
  void FillStyle(int16_t v);
  Color FillColor() const { return fillColor_; }
  void FillColor(Color c);

private:
  int16_t shape_ = vbShapeRectangle;
  int16_t backStyle_ = vbTransparent;
  int16_t fillStyle_ = vbFSTransparent;
  Color fillColor_ = vbBlack;
};

// A drawn line from (X1, Y1) to (X2, Y2). Its Left is its leftmost end; the tab strip moves both
// ends.
class Line : public ControlOf<Line, DrawnControl> {
public:
  Line();
  float X1() const { return x1_; }
  void X1(float v);
  float Y1() const { return y1_; }
  void Y1(float v);
  float X2() const { return x2_; }
  void X2(float v);
  float Y2() const { return y2_; }
  void Y2(float v);
  void Ends(float x1, float y1, float x2, float y2);
  float Left() const override;
  void Left(float v) override;

protected:
  void ShiftX(float dx) override;

private:
  float x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
};

// Horizontal (Kind::HScrollBar) or vertical (Kind::VScrollBar) scroll bar. Every change of Value
// raises Change, also a change forced by a new Min or Max.
class ScrollBar : public ControlOf<ScrollBar> {
public:
  explicit ScrollBar(Kind kind);
  int16_t Value() const { return value_; }
  // Values outside Min..Max fail with error 380.
  void Value(int32_t v);
  int16_t Min() const { return min_; }
  void Min(int32_t v);
  int16_t Max() const { return max_; }
  void Max(int32_t v);
  int16_t SmallChange() const { return smallChange_; }
  void SmallChange(int32_t v);
  int16_t LargeChange() const { return largeChange_; }
  void LargeChange(int32_t v);
  // The user drags or steps the bar; the value is kept inside the range.
  void UserScroll(int32_t v);

private:
  int16_t Low() const { return min_ < max_ ? min_ : max_; }
  int16_t High() const { return min_ < max_ ? max_ : min_; }
  void ClampAndRaise();

  int16_t value_ = 0;
  int16_t min_ = 0;
  int16_t max_ = 32767;
  int16_t smallChange_ = 1;
  int16_t largeChange_ = 1;
};

// Spinner: two arrow buttons raising DownClick and UpClick.
class UpDown : public ControlOf<UpDown> {
public:
  UpDown();
  void UserUpClick();
  void UserDownClick();
};

class Timer : public ControlOf<Timer> {
public:
  Timer();
  // Milliseconds, 0 to 65535; 0 stops the timer.
  int32_t Interval() const { return interval_; }
  void Interval(int32_t v);
  // Raises the Timer event while enabled with an interval above 0.
  void Tick();

private:
  int32_t interval_ = 0;
};

// A menu item. Its container is the menu that holds it (nullptr for a menu-bar title). "-" is a
// separator; "&" marks the access key. Shortcut is a key name such as "Ctrl+L" or "F2".
class Menu : public ControlOf<Menu> {
public:
  Menu();
  bool Checked() const { return checked_; }
  void Checked(bool v);
  const std::string& Shortcut() const { return shortcut_; }
  void Shortcut(const std::string& v);
  bool IsSeparator() const { return Caption() == "-"; }

private:
  bool checked_ = false;
  std::string shortcut_;
};

// The tab strip: tabs with captions, one of them current. The controls it holds for a tab other
// than the current one stand 75000 twips to the left of their place; a control loaded or moved
// into the tab strip belongs to the tab that is current at that moment.
class TabStrip : public ControlOf<TabStrip> {
public:
  static constexpr float kOffTabShift = 75000.0f;

  TabStrip();
  int16_t Tab() const { return tab_; }
  // Selects a tab: moves the controls of the old tab off and those of the new tab on, then
  // raises TabClick with the previous tab. An index outside 0..Tabs-1 fails with error 380.
  void Tab(int16_t v);
  int16_t Tabs() const { return static_cast<int16_t>(captions_.size()); }
  // New tabs are captioned "Tab n"; cutting the count below the current tab selects the last one.
  void Tabs(int16_t v);
  int16_t TabsPerRow() const { return tabsPerRow_; }
  void TabsPerRow(int16_t v);
  const std::string& TabCaption(int16_t tab) const;
  void TabCaption(int16_t tab, const std::string& v);
  // The current tab's caption.
  const std::string& Caption() const override { return TabCaption(tab_); }
  void Caption(const std::string& v) override { TabCaption(tab_, v); }
  float TabHeight() const { return tabHeight_; }
  void TabHeight(float v);

  std::function<void(int16_t PreviousTab)> TabClick;

  void UserSelectTab(int16_t tab) { Tab(tab); }

private:
  void CheckTab(int16_t tab) const;

  int16_t tab_ = 0;
  int16_t tabsPerRow_ = 3;
  float tabHeight_ = 300;
  std::vector<std::string> captions_{"Tab 0"};
};

// Request and answer of the file dialog service.
struct FileRequest {
  bool save = false;
  std::string title;
  std::string filter;       // "Text (*.txt)|*.txt|All (*.*)|*.*"
  int16_t filterIndex = 1;  // 1-based
  std::string fileName;
  std::string initDir;
};
struct FileAnswer {
  std::string fileName;
  int16_t filterIndex = 1;
};

// The file dialog control: settings made by the code that opens it. A cancelled dialog leaves
// FileName alone, or fails with error 32755 ("Cancel was selected.") when CancelError is set.
class FileDialog : public ControlOf<FileDialog> {
public:
  FileDialog();
  std::string Filter, DialogTitle, FileName, InitDir;
  int16_t FilterIndex = 1;
  bool CancelError = false;
  int32_t Flags = 0;

  void ShowOpen() { Show(false); }
  void ShowSave() { Show(true); }

private:
  void Show(bool save);
};

}  // namespace forms
