#pragma once
// The common part of every control of the forms engine: identity (name, array index, form),
// container, geometry in twips as single-precision numbers, caption, tag, visibility, font, colours,
// drawing order, focus, and the event handlers that code and user input raise synchronously.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/Error.h"
#include "forms/Color.h"

namespace forms {

class Form;

// The face of text that stands in character cells, as the register grid and its bit numbers do:
// every character advances the same pitch, half the font size taken to whole points, in pixels.
// Code that marks a cell of such text places the mark from that pitch; renderers draw the face so.
inline constexpr const char* kCellFace = "Cells";
// The pitch of the cell face at a font size, in pixels.
float CellPitch(float fontSize);

enum class Kind {
  Form,
  Label,
  TextBox,
  CommandButton,
  CheckBox,
  OptionButton,
  ComboBox,
  Frame,
  PictureBox,
  Shape,
  Line,
  HScrollBar,
  VScrollBar,
  UpDown,
  Timer,
  Menu,
  TabStrip,
  FileDialog,
};

// What changed on a control, for renderers that mirror the engine.
enum class Prop {
  Geometry,
  Caption,
  Text,
  Tag,
  Visible,
  Enabled,
  Container,
  Font,
  Colors,
  Alignment,
  Value,
  Range,
  List,
  Selection,
  Style,
  ZOrder,
  Tabs,
  Checked,
  Shortcut,
  Interval,
  Focus,
};

// Key shift state and mouse buttons as handlers receive them.
enum : int16_t { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };
enum : int16_t { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
// The character code a key press of Enter delivers.
enum : int16_t { vbKeyReturn = 13 };

// Alignment of a caption or text.
enum : int16_t { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };

// Event handlers of one control, shared by all elements of a control array. Each receives the
// element's index (-1 for a control outside an array); key codes are passed by reference so a
// handler can change or swallow the key (0).
struct Handlers {
  std::function<void(int16_t Index)> Click;
  std::function<void(int16_t Index)> DblClick;
  std::function<void(int16_t Index)> Change;
  std::function<void(int16_t Index)> GotFocus;
  std::function<void(int16_t Index)> LostFocus;
  std::function<void(int16_t Index)> DownClick;
  std::function<void(int16_t Index)> UpClick;
  std::function<void(int16_t Index)> Timer;
  std::function<void(int16_t Index, int16_t& KeyCode, int16_t Shift)> KeyDown;
  std::function<void(int16_t Index, int16_t& KeyAscii)> KeyPress;
  std::function<void(int16_t Index, int16_t Button, int16_t Shift, float X, float Y)> MouseDown;
};

class Control {
public:
  explicit Control(Kind kind);
  Control(const Control&) = default;
  Control& operator=(const Control&) = delete;
  virtual ~Control() = default;

  // A hidden copy of this control's properties, for loading a new array element.
  virtual std::unique_ptr<Control> Clone() const = 0;

  Kind ControlKind() const { return kind_; }
  const std::string& Name() const { return name_; }
  int16_t Index() const { return index_; }
  Form& Parent() const { return *form_; }
  bool HasParent() const { return form_ != nullptr; }

  // The frame, picture box, tab strip or menu that holds the control; nullptr on the form itself.
  Control* Container() const { return container_; }
  // Moves the control into another container, keeping its Left and Top as numbers.
  void Container(Control& container);
  // Whether anything can stand in this control: frames, picture boxes and the tab strip hold
  // controls, menus hold menu items.
  bool HoldsControls() const;
  // The tab of the tab strip that holds the control (-1 unless the tab strip is its container).
  int16_t OnTab() const { return tab_; }

  virtual float Left() const { return left_; }
  virtual void Left(float v);
  float Top() const { return top_; }
  void Top(float v);
  float Width() const { return width_; }
  void Width(float v);
  float Height() const { return height_; }
  void Height(float v);
  void Move(float left, float top, float width, float height);

  virtual const std::string& Caption() const { return caption_; }
  virtual void Caption(const std::string& v);
  const std::string& Tag() const { return tag_; }
  void Tag(const std::string& v);
  bool Visible() const { return visible_; }
  virtual void Visible(bool v);
  bool Enabled() const { return enabled_; }
  virtual void Enabled(bool v);

  Color ForeColor() const { return foreColor_; }
  void ForeColor(Color c);
  Color BackColor() const { return backColor_; }
  void BackColor(Color c);
  const std::string& FontName() const { return fontName_; }
  void FontName(const std::string& v);
  float FontSize() const { return fontSize_; }
  void FontSize(float v);
  bool FontBold() const { return fontBold_; }
  void FontBold(bool v);
  int16_t Alignment() const { return alignment_; }
  void Alignment(int16_t v);

  // Drawing order: 0 brings the control to the front of its container, 1 sends it to the back.
  void ZOrder(int16_t position = 0);
  int64_t DrawingOrder() const { return drawingOrder_; }

  // Gives the control the focus; the control that had it raises LostFocus.
  void SetFocus();
  bool HasFocus() const;

  Handlers& Events() { return *handlers_; }

  // ---- User input, as a renderer or a test delivers it.
  virtual void UserClick();
  void UserDblClick();
  // Return the key after the handlers: 0 when a handler swallowed it.
  int16_t UserKeyDown(int16_t keyCode, int16_t shift);
  virtual int16_t UserKeyPress(int16_t keyAscii);
  void UserMouseDown(int16_t button, int16_t shift, float x, float y);

  // The invalid-property-value error for setting `property` of this control to `value`: its text
  // names the control, the property and the value ("Invalid property value: vscRegisters.Max =
  // 40015"), so an error from deep inside a layout says what was being set.
  rt::Error InvalidValue(const char* property, const std::string& value) const;
  rt::Error InvalidValue(const char* property, double value) const;

protected:
  void Notify(Prop p);
  // Stores a property and tells the renderers.
  template <typename T>
  void Set(T& field, const T& v, Prop p) {
    field = v;
    Notify(p);
  }
  // As Set, for properties whose event is raised only when the value really changes: returns
  // whether it did.
  template <typename T>
  bool Change(T& field, const T& v, Prop p) {
    if (field == v) return false;
    Set(field, v, p);
    return true;
  }
  void RaiseClick();
  void RaiseChange();
  void Raise(const std::function<void(int16_t)>& handler);
  // The tab strip holds controls of tabs that are not current this far to the left.
  virtual void ShiftX(float dx);
  // The control has come into its container, however it came: placed, loaded or moved there.
  virtual void Joined() {}

private:
  friend class Form;
  friend class ArrayBase;
  friend class TabStrip;

  // The tab a control placed in `container` belongs to: the tab strip's current tab, -1 in any
  // other container.
  static int16_t TabIn(const Control* container);

  Kind kind_;
  std::string name_;
  int16_t index_ = -1;
  size_t arrayRank_ = 0;  // where its array stands among the form's arrays
  Form* form_ = nullptr;
  Control* container_ = nullptr;
  int16_t tab_ = -1;
  float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  std::string caption_;
  std::string tag_;
  bool visible_ = true;
  bool enabled_ = true;
  Color foreColor_ = vbButtonText;
  Color backColor_ = vbButtonFace;
  std::string fontName_ = "MS Sans Serif";
  float fontSize_ = 8.25f;
  bool fontBold_ = false;
  int16_t alignment_ = vbLeftJustify;
  int64_t drawingOrder_ = 0;
  std::shared_ptr<Handlers> handlers_ = std::make_shared<Handlers>();
};

// The standard clone of a concrete control type.
template <typename Derived, typename Base = Control>
class ControlOf : public Base {
public:
  using Base::Base;
  std::unique_ptr<Control> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace forms
