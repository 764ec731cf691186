/*
 * Implements the behaviour every control shares. Property setters check their value, store it and
 * report the change to the owning form through Notify; a control with no form changes silently.
 * Events are raised synchronously through a Handlers object that a copied control shares with its
 * source, and each call passes the control's index. Bad values throw an error whose text names the
 * control, its index, the property and the value. Moving a control to another container releases
 * it from the form before the move and holds it again after, so the form files it under its new
 * container.
 */
#include "forms/Control.h"

#include "base/Conversions.h"
#include "base/Error.h"
#include "forms/Form.h"

namespace forms {

// rt::ToInt16 first takes the font size to a whole number, which is then halved: 12 points gives a
// pitch of 6 pixels, and 8.25 gives 8, then 4.
float CellPitch(float fontSize) { return static_cast<float>(rt::ToInt16(fontSize)) / 2; }

Control::Control(Kind kind) : kind_(kind) {}

rt::Error Control::InvalidValue(const char* property, const std::string& value) const {
  std::string control = name_;
  // An index of -1 means the control is not in an array; an element gets its index appended, so
  // element 3 of "cmd" reads "cmd(3)".
  if (index_ >= 0) control += "(" + std::to_string(index_) + ")";
  return rt::Error(rt::InvalidPropertyValue,
                   rt::ErrorText(rt::InvalidPropertyValue) + ": " + control + "." + property + " = " + value);
}

rt::Error Control::InvalidValue(const char* property, double value) const {
  // The number is formatted by rt::NumberText and then reported like any other value.
  return InvalidValue(property, rt::NumberText(value));
}

void Control::Notify(Prop p) {
  // Only a control attached to a form reports changes; a clone still waiting to be loaded does
  // not.
  if (form_) form_->NotifyChanged(*this, p);
}

void Control::Raise(const std::function<void(int16_t)>& handler) {
  // An empty handler is skipped, so controls with no code attached raise nothing.
  if (handler) handler(index_);
}

void Control::RaiseClick() { Raise(handlers_->Click); }
void Control::RaiseChange() { Raise(handlers_->Change); }

bool Control::HoldsControls() const {
  return kind_ == Kind::Frame || kind_ == Kind::PictureBox || kind_ == Kind::TabStrip ||
         kind_ == Kind::Menu;
}

void Control::Container(Control& container) {
  // Menu items go into menus, other controls into the rest of the holders.
  const bool holds = container.HoldsControls() &&
                     (kind_ == Kind::Menu) == (container.ControlKind() == Kind::Menu);
  // There are three ways the move fails: the target holds nothing of this kind (menu items go only
  // into menus, and other controls go into frames, picture boxes and tab strips), the target is
  // the control itself, or the target lies on another form.
  if (!holds || &container == this || container.form_ != form_) throw InvalidValue("Container", container.name_);
  // The loop walks up from the target through its containers. Finding this control on the way
  // means the target sits inside it, and the move would make a cycle.
  for (Control* c = container.container_; c; c = c->container_)
    if (c == this) throw InvalidValue("Container", container.name_);  // would contain itself
  // The control is released while its old container and tab still stand, and held again after both
  // are updated.
  if (form_) form_->Release(*this);
  container_ = &container;
  // This recomputes the tab, so the control joins the current tab of a tab strip, or gets -1 in
  // any other container.
  tab_ = TabIn(&container);
  if (form_) form_->Hold(*this);
  Notify(Prop::Container);
}

int16_t Control::TabIn(const Control* container) {
  // Only a TabStrip yields a tab; any other container, and nullptr, give -1.
  auto* strip = dynamic_cast<const TabStrip*>(container);
  return strip ? strip->Tab() : -1;
}

void Control::Left(float v) { Set(left_, v, Prop::Geometry); }
void Control::Top(float v) { Set(top_, v, Prop::Geometry); }
void Control::Width(float v) {
  if (v < 0) throw InvalidValue("Width", v);
  Set(width_, v, Prop::Geometry);
}
void Control::Height(float v) {
  if (v < 0) throw InvalidValue("Height", v);
  Set(height_, v, Prop::Geometry);
}
void Control::Move(float left, float top, float width, float height) {
  // Both sizes are checked before anything is assigned, so a rejected call leaves all four values
  // unchanged. The form is then notified once rather than four times.
  if (width < 0) throw InvalidValue("Width", width);
  if (height < 0) throw InvalidValue("Height", height);
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Notify(Prop::Geometry);
}

void Control::ShiftX(float dx) {
  // There is no validation and no event here; the tab strip uses this shift to move controls off
  // and back onto the visible area.
  left_ += dx;
  Notify(Prop::Geometry);
}

void Control::Caption(const std::string& v) { Set(caption_, v, Prop::Caption); }
void Control::Tag(const std::string& v) { Set(tag_, v, Prop::Tag); }
void Control::Visible(bool v) { Set(visible_, v, Prop::Visible); }
void Control::Enabled(bool v) { Set(enabled_, v, Prop::Enabled); }
void Control::ForeColor(Color c) { Set(foreColor_, c, Prop::Colors); }
void Control::BackColor(Color c) { Set(backColor_, c, Prop::Colors); }
void Control::FontName(const std::string& v) { Set(fontName_, v, Prop::Font); }
void Control::FontSize(float v) {
  if (v <= 0) throw InvalidValue("FontSize", v);
  Set(fontSize_, v, Prop::Font);
}
void Control::FontBold(bool v) { Set(fontBold_, v, Prop::Font); }
void Control::Alignment(int16_t v) {
  // Only the values 0 to 2 are accepted.
  if (v < vbLeftJustify || v > vbCenter) throw InvalidValue("Alignment", v);
  Set(alignment_, v, Prop::Alignment);
}

void Control::ZOrder(int16_t position) {
  if (!form_) return;
  // Position 0 takes the form's next front order, and any other value takes its next back order. A
  // control with no form keeps its order.
  drawingOrder_ = position == 0 ? form_->NextFrontOrder() : form_->NextBackOrder();
  Notify(Prop::ZOrder);
}

void Control::SetFocus() {
  // As the runtime does: a hidden or disabled control cannot take the focus.
  if (!visible_ || !enabled_ || !form_) throw rt::Error(rt::InvalidCall);
  form_->Activate(this);
}

bool Control::HasFocus() const { return form_ && form_->ActiveControl() == this; }

void Control::UserClick() {
  if (enabled_) RaiseClick();
}

void Control::UserDblClick() {
  if (enabled_) Raise(handlers_->DblClick);
}

int16_t Control::UserKeyDown(int16_t keyCode, int16_t shift) {
  // The handler gets keyCode by reference, so the value returned is whatever the handler left
  // there, and 0 when it swallowed the key. Unlike clicks, this does not check Enabled.
  if (handlers_->KeyDown) handlers_->KeyDown(index_, keyCode, shift);
  return keyCode;
}

int16_t Control::UserKeyPress(int16_t keyAscii) {
  // With KeyPreview set, the form sees the key first and may change it or zero it; a zeroed key
  // never reaches this control's KeyPress handler.
  if (form_ && form_->KeyPreview()) keyAscii = form_->UserKeyPress(keyAscii);
  if (keyAscii != 0 && handlers_->KeyPress) handlers_->KeyPress(index_, keyAscii);
  return keyAscii;
}

void Control::UserMouseDown(int16_t button, int16_t shift, float x, float y) {
  if (enabled_ && handlers_->MouseDown) handlers_->MouseDown(index_, button, shift, x, y);
}

}  // namespace forms
