#pragma once
// The binders of the kinds (Binder.h), each defined beside its kin, and what they share.

#include <QPalette>
#include <QRect>
#include <initializer_list>
#include <utility>
#include <vector>

#include "forms/Color.h"
#include "forms/qt/Binder.h"

namespace forms::qt {

// A binder of controls of type C shown on widgets of type W. The table pairs each kind with its
// binder, so this is the one place that casts the engine's and Qt's base types to them.
template <typename C, typename W>
class TypedBinder : public Binder {
public:
  QWidget* Make(Control& c, QWidget* parent, BinderHost& host) const final {
    return MakeFor(static_cast<C&>(c), parent, host);
  }
  void Apply(Control& c, QWidget& w, Prop p, BinderHost& host) const final {
    ApplyTo(static_cast<C&>(c), static_cast<W&>(w), p, host);
  }

protected:
  virtual W* MakeFor(C& c, QWidget* parent, BinderHost& host) const = 0;
  virtual void ApplyTo(C& c, W& w, Prop p, BinderHost& host) const = 0;
};

// The binders of one family of kinds, each paired with its kind.
using KindBinders = std::vector<std::pair<Kind, const Binder*>>;
KindBinders TextBinders();       // TextBinders.cpp
KindBinders ButtonBinders();     // ButtonBinders.cpp
KindBinders ContainerBinders();  // ContainerBinders.cpp
KindBinders DrawnBinders();      // DrawnBinders.cpp
KindBinders RangeBinders();      // RangeBinders.cpp

// ---- Shared by the binders

// The control's place and size in pixels of its container, each edge rounded from its place.
QRect RectOf(const Control& c, const BinderHost& host);
// Moves and sizes the widget, unless it stands there already.
void SetGeometry(QWidget& w, const QRect& r);
// Sets the given roles of the widget's palette and repaints it; the text of a disabled widget
// keeps the desktop's greyed colour. Kinds whose colours the window does not show pass none.
void SetColors(QWidget& w, std::initializer_list<std::pair<QPalette::ColorRole, Color>> roles);
// The horizontal alignment of a caption or text.
Qt::Alignment AlignmentOf(int16_t alignment);

}  // namespace forms::qt
