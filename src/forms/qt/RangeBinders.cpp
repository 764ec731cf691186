// Controls that step through a range: the scroll bars and the spinner.

#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "forms/Controls.h"
#include "forms/qt/Binders.h"
#include "forms/qt/NestedLoops.h"
#include "forms/qt/Widgets.h"

namespace forms::qt {

namespace {

// Binds a ScrollBar control to a QScrollBar of one fixed orientation. A single instance serves
// every bar of that orientation, so each control's state lives only in the lambda captures.
class ScrollBarBinding final : public TypedBinder<ScrollBar, QScrollBar> {
public:
  explicit ScrollBarBinding(Qt::Orientation orientation) : orientation_(orientation) {}

protected:
  QScrollBar* MakeFor(ScrollBar& c, QWidget* parent, BinderHost& host) const override {
    auto* s = new QScrollBar(orientation_, parent);
    QObject::connect(s, &QScrollBar::valueChanged, host.Receiver(), [s, &host, &c](int v) {
      // Values set while the host syncs the widget from the control are not user scrolls, so they
      // are not delivered back.
      if (host.Syncing()) return;
      // A user move is delivered as a scroll only if NestedLoops lets the repeated step run. When
      // it refuses, the bar has already moved, so it is put back to the control's value. Signals
      // are blocked during that reset so this handler does not fire again on it.
      if (!NestedLoops::Repeat(*s, [&] { host.DeliverAndShow(c, Prop::Value, [&] { c.UserScroll(v); }); })) {
        const QSignalBlocker quiet(s);
        s->setValue(c.Value());
      }
    });
    return s;
  }

  void ApplyTo(ScrollBar& c, QScrollBar& w, Prop p, BinderHost& host) const override {
    switch (p) {
      case Prop::Geometry: SetGeometry(w, RectOf(c, host)); break;
      case Prop::Value: w.setValue(c.Value()); break;
      case Prop::Range:
        // The widget needs min below max, so a control with Min 10 and Max 0 gets the range 0..10
        // shown inverted, which puts the control's Min at the bar's start.
        w.setRange(std::min(c.Min(), c.Max()), std::max(c.Min(), c.Max()));
        w.setInvertedAppearance(c.Min() > c.Max());
        w.setSingleStep(c.SmallChange());
        w.setPageStep(c.LargeChange());
        w.setValue(c.Value());
        break;
      case Prop::Colors: SetColors(w, {}); break;
      default: break;
    }
  }

private:
  Qt::Orientation orientation_;
};

class UpDownBinding final : public TypedBinder<UpDown, UpDownWidget> {
protected:
  UpDownWidget* MakeFor(UpDown& c, QWidget* parent, BinderHost& host) const override {
    auto* u = new UpDownWidget(parent);
    QObject::connect(u, &UpDownWidget::UpClicked, host.Receiver(),
                     [&host, &c] { host.Deliver([&] { c.UserUpClick(); }); });
    QObject::connect(u, &UpDownWidget::DownClicked, host.Receiver(),
                     [&host, &c] { host.Deliver([&] { c.UserDownClick(); }); });
    return u;
  }

  void ApplyTo(UpDown& c, UpDownWidget& w, Prop p, BinderHost& host) const override {
    switch (p) {
      case Prop::Geometry: SetGeometry(w, RectOf(c, host)); break;
      case Prop::Colors: SetColors(w, {}); break;
      default: break;
    }
  }
};

}  // namespace

KindBinders RangeBinders() {
  static const ScrollBarBinding hScrollBar(Qt::Horizontal);
  static const ScrollBarBinding vScrollBar(Qt::Vertical);
  static const UpDownBinding upDown;
  return {
      {Kind::HScrollBar, &hScrollBar},
      {Kind::VScrollBar, &vScrollBar},
      {Kind::UpDown, &upDown}
  };
}

}  // namespace forms::qt
