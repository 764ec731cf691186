/*
 * Implements control arrays and forms. Adding a control runs through NewArray and Register, then
 * Place, Adopt and Hold. A runtime Load clones element 0 and follows the same Adopt and Hold path
 * before telling observers. Hold and Release keep held_ and onTab_ in step with each control's
 * container_ and tab_, so those two fields must not change while a control is held; PlaceOnTab
 * releases before changing them. Form properties notify observers through NotifyForm, and lifetime
 * changes also reach the shared FormHost.
 */
#include "forms/Form.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "base/Conversions.h"
#include "base/Error.h"

namespace forms {

namespace {
// Shared by every form; while nullptr, Show, Hide and unloading make no host calls.
FormHost* gHost = nullptr;

// The controls that stand in `c`. Only holders have any, so no other control is searched.
std::vector<Control*> Inside(const Form& form, const Control& c) {
  return c.HoldsControls() ? form.ChildrenOf(&c) : std::vector<Control*>{};
}
}  // namespace

void SetFormHost(FormHost* host) { gHost = host; }
FormHost* CurrentFormHost() { return gHost; }

// ---- ArrayBase

ArrayBase::ArrayBase(Form& form, std::string name, bool isArray)
    : form_(form), name_(std::move(name)), isArray_(isArray) {}

// The map is ordered by index, so the last key is the highest: elements 0, 2 and 5 give 5. A
// single control (index -1) also gives -1.
int16_t ArrayBase::UBound() const { return elements_.empty() ? -1 : elements_.rbegin()->first; }

Control& ArrayBase::Element(int16_t index) const {
  auto it = elements_.find(index);
  if (it == elements_.end()) throw rt::Error(rt::ControlArrayElementMissing);
  return *it->second;
}

// An index never adopted counts as not a design element.
bool ArrayBase::IsDesignElement(int16_t index) const {
  auto it = design_.find(index);
  return it != design_.end() && it->second;
}

std::vector<Control*> ArrayBase::Elements() const {
  std::vector<Control*> out;
  for (auto& [index, c] : elements_) out.push_back(c.get());
  return out;
}

// Every element shares the array's one Handlers object, so an event handler set on the array
// serves loaded copies too. Any element already at the index is replaced, so callers check Exists
// first.
void ArrayBase::Adopt(std::unique_ptr<Control> control, int16_t index, bool design) {
  control->name_ = name_;
  control->index_ = index;
  control->arrayRank_ = rank_;
  control->form_ = &form_;
  control->handlers_ = handlers_;
  elements_[index] = std::move(control);
  design_[index] = design;
}

// Checks run in this order: a single control fails first, then a negative index, then an index
// already loaded; a missing element 0 fails in Element.
Control& ArrayBase::Load(int16_t index) {
  if (!isArray_) throw rt::Error(rt::ObjectNotAnArray);
  if (index < 0) throw rt::Error(rt::SubscriptOutOfRange);
  if (Exists(index)) throw rt::Error(rt::ObjectAlreadyLoaded);
  const Control& first = Element(0);
  std::unique_ptr<Control> copy = first.Clone();
  copy->visible_ = false;
  // A copy standing on the tab strip belongs to the tab current now, at element 0's Left.
  copy->tab_ = Control::TabIn(first.container_);
  copy->drawingOrder_ = form_.NextFrontOrder();
  Adopt(std::move(copy), index, false);
  Control& loaded = *elements_[index];
  // Held before observers hear of it, so a renderer can already find it through ChildrenOf.
  form_.Hold(loaded);
  form_.NotifyLoaded(loaded);
  return loaded;
}

void ArrayBase::Unload(int16_t index) {
  Control& c = Element(index);
  if (IsDesignElement(index)) throw rt::Error(rt::CannotUnloadDesignControl);
  // What it contains goes with it; a design-time control inside, however deep, cannot go, so
  // nothing is unloaded then.
  std::vector<Control*> pending = Inside(form_, c);
  // An index loop, because push_back may invalidate iterators. The whole subtree is checked before
  // anything is unloaded, so a failure leaves every control in place.
  for (size_t i = 0; i < pending.size(); ++i) {
    if (form_.Array(pending[i]->Name()).IsDesignElement(pending[i]->Index()))
      throw rt::Error(rt::CannotUnloadDesignControl);
    for (Control* inner : Inside(form_, *pending[i])) pending.push_back(inner);
  }
  // Contents go first, each through its own array, so nested loaded controls are released before
  // their container.
  for (Control* child : Inside(form_, c)) form_.Array(child->Name()).Unload(child->Index());
  // An unloaded control loses the focus without an event, also when a renderer moves the focus on
  // while it takes the control's widget away.
  if (form_.active_ == &c) form_.active_ = nullptr;
  form_.NotifyUnloading(c);
  // Release must run while the control still exists, because it reads container_ and tab_; erasing
  // the map entry destroys the control.
  form_.Release(c);
  elements_.erase(index);
  design_.erase(index);
}

// Runs from the highest index down and checks Exists again, since unloading one element may
// already have removed others inside it. A single control (index -1) is never reached.
void ArrayBase::UnloadLoaded() {
  for (int16_t i = UBound(); i >= 0; --i)
    if (Exists(i) && !IsDesignElement(i)) Unload(i);
}

// ---- Form

Form::Form(std::string name) : name_(std::move(name)), caption_(name_) {}

Form::~Form() = default;

// Keys are upper-cased, so "Text1" and "TEXT1" collide. The rank is the array's position in
// order_, which DesignOrder compares first.
void Form::Register(std::unique_ptr<ArrayBase> a) {
  const std::string key = rt::ToUpper(a->Name());
  if (arrays_.count(key)) throw rt::Error(rt::DuplicateKey);
  a->rank_ = order_.size();
  order_.push_back(a.get());
  arrays_[key] = std::move(a);
}

// container_ and tab_ are set before Hold, because Hold files the control under them.
Control& Form::Place(ArrayBase& a, std::unique_ptr<Control> c, int16_t index, Control* container) {
  if (a.Exists(index)) throw rt::Error(rt::ObjectAlreadyLoaded);
  c->container_ = container;
  c->tab_ = Control::TabIn(container);
  c->drawingOrder_ = NextFrontOrder();
  a.Adopt(std::move(c), index, true);
  Control& placed = a.Element(index);
  Hold(placed);
  return placed;
}

// Released under its old container and tab, then held under the new ones. Off the current tab it
// shifts left: Left 600 on tab 1 while tab 0 is current becomes -74400.
void Form::PlaceOnTab(Control& control, TabStrip& strip, int16_t tab) {
  Release(control);
  control.container_ = &strip;
  control.tab_ = tab;
  Hold(control);
  if (tab != strip.Tab()) control.ShiftX(-TabStrip::kOffTabShift);
}

bool Form::HasControl(const std::string& name) const { return arrays_.count(rt::ToUpper(name)) != 0; }

ArrayBase& Form::Array(const std::string& name) const {
  auto it = arrays_.find(rt::ToUpper(name));
  if (it == arrays_.end()) throw rt::Error(rt::InvalidCall, "No control named " + name);
  return *it->second;
}

Control& Form::Item(const std::string& name, int16_t index) const {
  return Array(name).Element(index);
}

// Breadth-first; the index loop tolerates the vector growing as it goes.
std::vector<Control*> Form::AllControls() const {
  // Containers first: walk down from the form.
  std::vector<Control*> out;
  for (Control* c : ChildrenOf(nullptr)) out.push_back(c);
  for (size_t next = 0; next < out.size(); ++next)
    for (Control* c : ChildrenOf(out[next])) out.push_back(c);
  return out;
}

// Orders by array rank, then by element index.
bool Form::DesignOrder(const Control* a, const Control* b) {
  return a->arrayRank_ != b->arrayRank_ ? a->arrayRank_ < b->arrayRank_ : a->index_ < b->index_;
}

void Form::Hold(Control& c) {
  // try_emplace builds a new set with the DesignOrder comparator, since Held cannot be
  // default-constructed. A tab_ below 0 means the control is on no tab strip.
  held_.try_emplace(c.container_, DesignOrder).first->second.insert(&c);
  if (c.tab_ >= 0) onTab_.try_emplace({c.container_, c.tab_}, DesignOrder).first->second.insert(&c);
  c.Joined();
}

void Form::Release(Control& c) {
  const auto held = held_.find(c.container_);
  held->second.erase(&c);
  // Empty sets are dropped, so ChildrenOf finds no entry rather than an empty one.
  if (held->second.empty()) held_.erase(held);
  if (c.tab_ < 0) return;
  const auto tab = onTab_.find({c.container_, c.tab_});
  tab->second.erase(&c);
  if (tab->second.empty()) onTab_.erase(tab);
}

std::vector<Control*> Form::ChildrenOf(const Control* container) const {
  const auto held = held_.find(container);
  if (held == held_.end()) return {};
  return {held->second.begin(), held->second.end()};
}

// Both sets are already in design order, so merge yields one design-ordered list. With a equal to
// b the tab is counted once; a tab with no entry reads as the static empty set.
std::vector<Control*> Form::ChildrenOnTabs(const TabStrip& strip, int16_t a, int16_t b) const {
  static const Held none(DesignOrder);
  const auto on = [&](int16_t tab) -> const Held& {
    const auto held = onTab_.find({&strip, tab});
    return held == onTab_.end() ? none : held->second;
  };
  const Held& first = on(a);
  const Held& second = a == b ? none : on(b);
  std::vector<Control*> out;
  out.reserve(first.size() + second.size());
  std::merge(first.begin(), first.end(), second.begin(), second.end(), std::back_inserter(out), DesignOrder);
  return out;
}

void Form::NotifyForm(Prop p) {
  for (FormObserver* o : observers_) o->FormChanged(p);
}
void Form::NotifyChanged(Control& c, Prop p) {
  for (FormObserver* o : observers_) o->PropertyChanged(c, p);
}
void Form::NotifyLoaded(Control& c) {
  for (FormObserver* o : observers_) o->ControlLoaded(c);
}
void Form::NotifyUnloading(Control& c) {
  for (FormObserver* o : observers_) o->ControlUnloading(c);
}

void Form::AddObserver(FormObserver* o) { observers_.push_back(o); }
void Form::RemoveObserver(FormObserver* o) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), o), observers_.end());
}

// active_ changes before the events, so LostFocus and GotFocus handlers already see the new
// ActiveControl.
void Form::Activate(Control* c) {
  if (c == active_) return;
  Control* previous = active_;
  active_ = c;
  if (previous) {
    previous->Notify(Prop::Focus);
    previous->Raise(previous->Events().LostFocus);
  }
  if (c) {
    c->Notify(Prop::Focus);
    c->Raise(c->Events().GotFocus);
  }
}

void Form::DropFocus() {
  Control* previous = std::exchange(active_, nullptr);
  if (previous) previous->Notify(Prop::Focus);
}

void Form::Caption(const std::string& v) { Set(caption_, v, Prop::Caption); }

void Form::Left(float v) { Set(left_, v, Prop::Geometry); }
void Form::Top(float v) { Set(top_, v, Prop::Geometry); }
// Both coordinates are stored before the single notification.
void Form::Move(float left, float top) {
  left_ = left;
  top_ = top;
  NotifyForm(Prop::Geometry);
}

void Form::LeastSize(float width, float height) {
  leastWidth_ = width;
  leastHeight_ = height;
  NotifyForm(Prop::Geometry);
}

void Form::Width(float v) { Resize(v, height_); }
void Form::Height(float v) { Resize(width_, v); }

// Outer width is client width plus the border. Outer height adds the current non-client height: a
// client of 3000 by 2000 on a form with a menu bar gives 3120 by 2790 (2000 + 405 + 385).
void Form::ClientSize(float width, float height) {
  Resize(width + kBorderWidth, height + (height_ - ScaleHeight()));
}

void Form::UserResize(float width, float height) { Resize(width, height); }

float Form::ScaleHeight() const {
  bool hasMenu = false;
  // Only menus placed directly on the form (menu-bar titles) add the menu bar height.
  for (Control* c : ChildrenOf(nullptr)) hasMenu = hasMenu || c->ControlKind() == Kind::Menu;
  return height_ - kCaptionHeight - (hasMenu ? kMenuBarHeight : 0);
}

void Form::Resize(float width, float height) {
  if (width < 0 || height < 0) throw rt::Error(rt::InvalidPropertyValue);
  // An unchanged size raises no Resize; a new one notifies observers first, then raises Resize.
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  NotifyForm(Prop::Geometry);
  if (events_.Resize) events_.Resize();
}

// Raises Resize even when the state is unchanged.
void Form::WindowState(int16_t v) {
  if (v < 0 || v > 2) throw rt::Error(rt::InvalidPropertyValue);
  windowState_ = v;
  NotifyForm(Prop::Style);
  if (events_.Resize) events_.Resize();
}

void Form::BackColor(Color c) { Set(backColor_, c, Prop::Colors); }

void Form::Load() {
  if (loaded_) return;
  loaded_ = true;
  if (events_.Load) events_.Load();
}

void Form::Show() {
  Load();
  // A Load handler may have unloaded the form, and then it is not shown.
  if (!loaded_) return;
  const bool coming = !visible_;
  visible_ = true;
  NotifyForm(Prop::Visible);
  // A form coming onto the screen is laid out for the size it shows at, as after a resize.
  if (coming && events_.Resize) events_.Resize();
  if (gHost) gHost->FormShown(*this);
}

void Form::Hide() {
  visible_ = false;
  NotifyForm(Prop::Visible);
  if (gHost) gHost->FormHidden(*this);
}

bool Form::RunUnload(int16_t mode) {
  int16_t cancel = 0;
  if (events_.QueryUnload) events_.QueryUnload(cancel, mode);
  // A non-zero Cancel from either handler stops the unload with the form still loaded.
  if (cancel) return false;
  if (events_.Unload) events_.Unload(cancel);
  if (cancel) return false;
  loaded_ = false;
  unloaded_ = true;
  visible_ = false;
  if (gHost) gHost->FormUnloaded(*this);
  return true;
}

// Code unloading a form that is not loaded does nothing and returns false; UserClose runs the
// handlers regardless.
bool Form::Unload() { return loaded_ && RunUnload(vbFormCode); }

bool Form::UserClose() { return RunUnload(vbFormControlMenu); }

int16_t Form::UserKeyPress(int16_t keyAscii) {
  // The handler may rewrite the key; the caller gets the rewritten value.
  if (events_.KeyPress) events_.KeyPress(keyAscii);
  return keyAscii;
}

}  // namespace forms
