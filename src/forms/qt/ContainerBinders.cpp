// Containers: the frame, the picture box and the tab strip, whose widgets hold the widgets of the
// controls inside them.

#include <QFrame>

#include "forms/Controls.h"
#include "forms/qt/Binders.h"
#include "forms/qt/Text.h"
#include "forms/qt/Widgets.h"

namespace forms::qt {

namespace {

class FrameBinding final : public TypedBinder<Frame, FrameWidget> {
public:
  bool ClicksOnRelease() const override { return true; }

protected:
  FrameWidget* MakeFor(Frame&, QWidget* parent, BinderHost&) const override {
    return new FrameWidget(parent);
  }

  void ApplyTo(Frame& c, FrameWidget& w, Prop p, BinderHost& host) const override {
    switch (p) {
      case Prop::Geometry: SetGeometry(w, RectOf(c, host)); break;
      case Prop::Caption: w.SetCaption(Q(c.Caption())); break;
      case Prop::Style:
        w.SetBorder(c.BorderStyle() != 0);
        w.update();
        break;
      case Prop::Colors: SetColors(w, {{QPalette::Window, c.BackColor()}}); break;
      default: break;
    }
  }
};

class PictureBoxBinding final : public TypedBinder<PictureBox, QFrame> {
public:
  bool ClicksOnRelease() const override { return true; }

protected:
  QFrame* MakeFor(PictureBox&, QWidget* parent, BinderHost&) const override {
    auto* f = new QFrame(parent);
    f->setAutoFillBackground(true);
    return f;
  }

  void ApplyTo(PictureBox& c, QFrame& w, Prop p, BinderHost& host) const override {
    switch (p) {
      case Prop::Geometry: SetGeometry(w, RectOf(c, host)); break;
      case Prop::Style:
        w.setFrameStyle(c.BorderStyle() ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
        w.update();
        break;
      case Prop::Colors: SetColors(w, {{QPalette::Window, c.BackColor()}}); break;
      default: break;
    }
  }
};

// The tab strip's lower edge, in twips: the window's layouts keep their horizontal scroll bars this
// far above the strip's lower edge, so the edge reaches up to the bars and nothing shows between.
constexpr float kTabStripLowerEdge = 30;

class TabStripBinding final : public TypedBinder<TabStrip, TabStripWidget> {
public:
  // The tabs stay over the controls of the tab strip.
  void Restacked(QWidget& w) const override { static_cast<TabStripWidget&>(w).Bar().raise(); }

protected:
  TabStripWidget* MakeFor(TabStrip& c, QWidget* parent, BinderHost& host) const override {
    auto* t = new TabStripWidget(parent);
    QObject::connect(&t->Bar(), &QTabBar::currentChanged, host.Receiver(),
                     [&host, &c](int index) {
                       if (host.Syncing() || index < 0) return;
                       host.DeliverAndShow(c, Prop::Tabs,
                                           [&] { c.UserSelectTab(static_cast<int16_t>(index)); });
                     });
    return t;
  }

  void ApplyTo(TabStrip& c, TabStripWidget& w, Prop p, BinderHost& host) const override {
    switch (p) {
      case Prop::Geometry:
        SetGeometry(w, RectOf(c, host));
        w.SetPanel(host.Px(c.TabHeight()), host.Px(c.Height() - kTabStripLowerEdge));
        break;
      case Prop::Tabs:
        ShowTabs(c, w.Bar());
        w.ShowPage(c.Tab());
        break;
      case Prop::Colors: SetColors(w, {}); break;
      default: break;
    }
  }

private:
  static void ShowTabs(const TabStrip& c, QTabBar& bar) {
    while (bar.count() > c.Tabs()) bar.removeTab(bar.count() - 1);
    while (bar.count() < c.Tabs()) bar.addTab(QString());
    for (int16_t i = 0; i < c.Tabs(); ++i) {
      // Each new caption lays the whole bar out again: only the changed ones are set.
      const QString caption = Q(c.TabCaption(i));
      if (bar.tabText(i) != caption) bar.setTabText(i, caption);
    }
    bar.setCurrentIndex(c.Tab());
  }
};

}  // namespace

KindBinders ContainerBinders() {
  static const FrameBinding frame;
  static const PictureBoxBinding pictureBox;
  static const TabStripBinding tabStrip;
  return {{Kind::Frame, &frame}, {Kind::PictureBox, &pictureBox}, {Kind::TabStrip, &tabStrip}};
}

}  // namespace forms::qt
