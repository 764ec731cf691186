#pragma once
// A form: a window holding named controls and control arrays, its menus, and its own events.
// Every control is reachable by name and index; arrays load hidden copies of element 0.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "forms/Controls.h"

namespace forms {

class Form;

// What a renderer learns of a form.
class FormObserver {
public:
  virtual ~FormObserver() = default;
  virtual void PropertyChanged(Control& control, Prop what) = 0;
  virtual void ControlLoaded(Control& control) = 0;
  virtual void ControlUnloading(Control& control) = 0;
  virtual void FormChanged(Prop what) = 0;
};

// The named control or control array of a form. A single control is an "array" of one element
// with index -1.
class ArrayBase {
public:
  ArrayBase(Form& form, std::string name, bool isArray);
  ArrayBase(const ArrayBase&) = delete;
  ArrayBase& operator=(const ArrayBase&) = delete;
  virtual ~ArrayBase() = default;

  const std::string& Name() const { return name_; }
  bool IsArray() const { return isArray_; }
  int16_t Count() const { return static_cast<int16_t>(elements_.size()); }
  int16_t UBound() const;
  bool Exists(int16_t index) const { return elements_.count(index) != 0; }
  // Missing element: error 340.
  Control& Element(int16_t index) const;
  // Loads a hidden copy of element 0 at index, in element 0's container. Error 360 when the index
  // is loaded, 343 for a single control.
  Control& Load(int16_t index);
  // Unloads a loaded element (and the loaded elements it contains). Elements that exist from the
  // start cannot be unloaded (error 362).
  void Unload(int16_t index);
  // Unloads every loaded element, leaving the design-time ones.
  void UnloadLoaded();
  bool IsDesignElement(int16_t index) const;

  Handlers& Events() { return *handlers_; }
  // Elements in index order.
  std::vector<Control*> Elements() const;

private:
  friend class Form;
  void Adopt(std::unique_ptr<Control> control, int16_t index, bool design);

  Form& form_;
  std::string name_;
  bool isArray_;
  size_t rank_ = 0;  // where it stands among the form's arrays
  std::map<int16_t, std::unique_ptr<Control>> elements_;
  std::map<int16_t, bool> design_;
  std::shared_ptr<Handlers> handlers_ = std::make_shared<Handlers>();
};

template <typename T>
class ControlArray : public ArrayBase {
public:
  using ArrayBase::ArrayBase;
  T& operator()(int16_t index) const { return static_cast<T&>(Element(index)); }
  T& Load(int16_t index) { return static_cast<T&>(ArrayBase::Load(index)); }
};

// Events of the form itself.
struct FormHandlers {
  std::function<void()> Load;
  std::function<void()> Resize;
  // UnloadMode: 0 the user closes the window, 1 code unloads it.
  std::function<void(int16_t& Cancel, int16_t UnloadMode)> QueryUnload;
  std::function<void(int16_t& Cancel)> Unload;
  std::function<void(int16_t& KeyAscii)> KeyPress;
};

enum : int16_t { vbFormControlMenu = 0, vbFormCode = 1 };

class Form {
public:
  // Outer size less client size: borders, caption bar and the menu bar.
  static constexpr float kBorderWidth = 120;
  static constexpr float kCaptionHeight = 405;
  static constexpr float kMenuBarHeight = 385;

  explicit Form(std::string name);
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  virtual ~Form();

  const std::string& Name() const { return name_; }

  // ---- Design: building the controls. Container nullptr = the form itself; a control placed on
  // the tab strip belongs to the tab given (the current one by default).
  template <typename T, typename... Args>
  T& Add(const std::string& name, Control* container, Args&&... args) {
    auto& a = NewArray<ArrayBase>(name, false);
    return static_cast<T&>(Place(a, std::make_unique<T>(std::forward<Args>(args)...), -1, container));
  }
  // Adds element `index` of an array (created with its first element).
  template <typename T, typename... Args>
  T& AddElement(ControlArray<T>& array, int16_t index, Control* container, Args&&... args) {
    return static_cast<T&>(
        Place(array, std::make_unique<T>(std::forward<Args>(args)...), index, container));
  }
  template <typename T>
  ControlArray<T>& AddArray(const std::string& name) {
    return NewArray<ControlArray<T>>(name, true);
  }
  // Design placement on a given tab of a tab strip: positions are those the control has while
  // its tab is current.
  void PlaceOnTab(Control& control, TabStrip& strip, int16_t tab);

  // ---- Lookup by name (case-insensitive, as the window code names controls).
  bool HasControl(const std::string& name) const;
  // Unknown name: error 5.
  ArrayBase& Array(const std::string& name) const;
  // index -1 for a single control.
  Control& Item(const std::string& name, int16_t index = -1) const;
  // Arrays in design order.
  const std::vector<ArrayBase*>& Arrays() const { return order_; }
  // Every control, containers before what they contain.
  std::vector<Control*> AllControls() const;
  // Controls whose container is `container` (nullptr: the form), in design order.
  std::vector<Control*> ChildrenOf(const Control* container) const;
  // The controls of tabs `a` and `b` of a tab strip, in design order.
  std::vector<Control*> ChildrenOnTabs(const TabStrip& strip, int16_t a, int16_t b) const;

  // ---- Properties of the form.
  const std::string& Caption() const { return caption_; }
  void Caption(const std::string& v);
  float Left() const { return left_; }
  float Top() const { return top_; }
  float Width() const { return width_; }
  float Height() const { return height_; }
  void Left(float v);
  void Top(float v);
  // Outer size; a change raises Resize.
  void Width(float v);
  void Height(float v);
  void Move(float left, float top);
  // The outer size below which the form's Resize handling gives the window back its least size;
  // the window lets the user drag it no smaller (0 by 0: any size).
  float LeastWidth() const { return leastWidth_; }
  float LeastHeight() const { return leastHeight_; }
  void LeastSize(float width, float height);
  void ClientSize(float width, float height);
  float ScaleWidth() const { return width_ - kBorderWidth; }
  float ScaleHeight() const;
  bool Visible() const { return visible_; }
  enum : int16_t { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };
  int16_t WindowState() const { return windowState_; }
  void WindowState(int16_t v);
  bool KeyPreview() const { return keyPreview_; }
  void KeyPreview(bool v) { keyPreview_ = v; }
  Color BackColor() const { return backColor_; }
  void BackColor(Color c);
  Control* ActiveControl() const { return active_; }
  // The control that has the focus gives it up without LostFocus, as an unloaded one does: an edit
  // in it ends without being taken. No control has the focus afterwards.
  void DropFocus();

  FormHandlers& Events() { return events_; }

  // ---- Lifetime.
  // Raises Load once, the first time.
  void Load();
  bool Loaded() const { return loaded_; }
  // The form was loaded once and has been unloaded since.
  bool WasUnloaded() const { return unloaded_; }
  // Loads and shows the form (modeless); coming onto the screen, it raises Resize.
  void Show();
  void Hide();
  // Code unloads the form: QueryUnload and Unload may cancel. Returns whether it unloaded.
  bool Unload();

  // ---- User input.
  void UserResize(float width, float height);
  // The user closes the window; returns whether it unloaded.
  bool UserClose();
  // A key the form receives with no control focused, or first with KeyPreview.
  int16_t UserKeyPress(int16_t keyAscii);

  // ---- Renderers.
  void AddObserver(FormObserver* o);
  void RemoveObserver(FormObserver* o);

  // ---- Engine internals used by controls.
  void NotifyChanged(Control& c, Prop p);
  void NotifyLoaded(Control& c);
  void NotifyUnloading(Control& c);
  void Activate(Control* c);
  // A control of the form went into or out of its container.
  void Hold(Control& c);
  void Release(Control& c);
  int64_t NextFrontOrder() { return ++frontOrder_; }
  int64_t NextBackOrder() { return --backOrder_; }

private:
  template <typename A>
  A& NewArray(const std::string& name, bool isArray) {
    auto a = std::make_unique<A>(*this, name, isArray);
    A& ref = *a;
    Register(std::move(a));
    return ref;
  }
  void Register(std::unique_ptr<ArrayBase> a);
  Control& Place(ArrayBase& a, std::unique_ptr<Control> c, int16_t index, Control* container);
  bool RunUnload(int16_t mode);
  // New outer size; a change raises Resize.
  void Resize(float width, float height);
  friend class ArrayBase;
  void NotifyForm(Prop p);
  // Stores a property of the form and tells the renderers.
  template <typename T>
  void Set(T& field, const T& v, Prop p) {
    field = v;
    NotifyForm(p);
  }

  std::string name_;
  std::string caption_;
  float left_ = 0, top_ = 0, width_ = 4800, height_ = 3600;
  float leastWidth_ = 0, leastHeight_ = 0;
  bool visible_ = false;
  bool loaded_ = false;
  bool unloaded_ = false;
  bool keyPreview_ = false;
  int16_t windowState_ = 0;
  Color backColor_ = vbButtonFace;
  Control* active_ = nullptr;
  int64_t frontOrder_ = 0;
  int64_t backOrder_ = 0;
  std::map<std::string, std::unique_ptr<ArrayBase>> arrays_;  // keyed by upper-case name
  std::vector<ArrayBase*> order_;
  // The controls in each container (nullptr: the form) in design order, so that asking one for
  // its controls costs what it holds, not what the form holds.
  static bool DesignOrder(const Control* a, const Control* b);
  using Held = std::set<Control*, bool (*)(const Control*, const Control*)>;
  std::unordered_map<const Control*, Held> held_;
  // The same by tab of a tab strip: selecting a tab costs what its old and new tab hold.
  std::map<std::pair<const Control*, int16_t>, Held> onTab_;
  std::vector<FormObserver*> observers_;
  FormHandlers events_;
};

// Where shown and unloaded forms go: the renderer opens and closes their windows.
class FormHost {
public:
  virtual ~FormHost() = default;
  virtual void FormShown(Form& form) = 0;
  virtual void FormHidden(Form& form) = 0;
  virtual void FormUnloaded(Form& form) = 0;
};
// The renderer in use; nullptr for headless runs.
void SetFormHost(FormHost* host);
FormHost* CurrentFormHost();

}  // namespace forms
