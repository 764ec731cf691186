// Buttons: the command button, and the check box and option button, whose clicks the engine
// turns into their new values.

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "forms/Controls.h"
#include "forms/qt/Binders.h"
#include "forms/qt/Text.h"

namespace forms::qt {

namespace {

// Uses Deliver alone: the push button keeps no value that the engine could keep or refuse.
class CommandButtonBinding final : public TypedBinder<CommandButton, QPushButton> {
protected:
  QPushButton* MakeFor(CommandButton& c, QWidget* parent, BinderHost& host) const override {
    auto* b = new QPushButton(parent);
    // A focused button must not become the default button that Enter presses.
    b->setAutoDefault(false);
    // The lambdas hold `host` and `c` by reference; Receiver's connections end when the control
    // unloads, before either reference could dangle.
    QObject::connect(b, &QPushButton::clicked, host.Receiver(),
                     [&host, &c] { host.Deliver([&] { c.UserClick(); }); });
    return b;
  }

  void ApplyTo(CommandButton& c, QPushButton& w, Prop p, BinderHost& host) const override {
    switch (p) {
      case Prop::Geometry: SetGeometry(w, RectOf(c, host)); break;
      case Prop::Caption: w.setText(Q(c.Caption())); break;
      // Passing no roles only repaints: the window shows no colours of this kind.
      case Prop::Colors: SetColors(w, {}); break;
      default: break;
    }
  }
};

class CheckBoxBinding final : public TypedBinder<CheckBox, QCheckBox> {
protected:
  QCheckBox* MakeFor(CheckBox& c, QWidget* parent, BinderHost& host) const override {
    auto* b = new QCheckBox(parent);
    // Check boxes stand close together in rows; their marks are kept small.
    b->setStyle(host.TightStyle());
    // Qt has already toggled the mark; the engine's UserClick decides the new value, and
    // DeliverAndShow writes Value back, so a refused click leaves the widget as the engine has it.
    QObject::connect(b, &QCheckBox::clicked, host.Receiver(),
                     [&host, &c] { host.DeliverAndShow(c, Prop::Value, [&] { c.UserClick(); }); });
    return b;
  }

  void ApplyTo(CheckBox& c, QCheckBox& w, Prop p, BinderHost& host) const override {
    switch (p) {
      case Prop::Geometry: SetGeometry(w, RectOf(c, host)); break;
      case Prop::Caption: w.setText(Q(c.Caption())); break;
      case Prop::Value:
        // Any value other than checked or grayed shows as unchecked.
        w.setCheckState(c.Value() == CheckBox::vbChecked   ? Qt::Checked
                        : c.Value() == CheckBox::vbGrayed ? Qt::PartiallyChecked
                                                          : Qt::Unchecked);
        break;
      case Prop::Colors: SetColors(w, {}); break;
      default: break;
    }
  }
};

class OptionButtonBinding final : public TypedBinder<OptionButton, QRadioButton> {
protected:
  QRadioButton* MakeFor(OptionButton& c, QWidget* parent, BinderHost& host) const override {
    auto* b = new QRadioButton(parent);
    b->setAutoExclusive(false);  // the engine keeps the groups
    // Option buttons stand close together in rows; their marks are kept small.
    b->setStyle(host.TightStyle());
    // Without auto-exclusion, a click on a checked button could clear it in Qt; showing Value
    // again after the engine's click restores whatever the engine kept.
    QObject::connect(b, &QRadioButton::clicked, host.Receiver(),
                     [&host, &c] { host.DeliverAndShow(c, Prop::Value, [&] { c.UserClick(); }); });
    return b;
  }

  void ApplyTo(OptionButton& c, QRadioButton& w, Prop p, BinderHost& host) const override {
    switch (p) {
      case Prop::Geometry: SetGeometry(w, RectOf(c, host)); break;
      case Prop::Caption: w.setText(Q(c.Caption())); break;
      // Any nonzero Value shows as checked.
      case Prop::Value: w.setChecked(c.Value()); break;
      case Prop::Colors: SetColors(w, {}); break;
      default: break;
    }
  }
};

}  // namespace

KindBinders ButtonBinders() {
  // Function-local statics outlive every caller, so the pointers BinderOf keeps in its table stay
  // valid.
  static const CommandButtonBinding commandButton;
  static const CheckBoxBinding checkBox;
  static const OptionButtonBinding optionButton;
  return {
      {Kind::CommandButton, &commandButton},
      {Kind::CheckBox, &checkBox},
      {Kind::OptionButton, &optionButton}
  };
}

}  // namespace forms::qt
