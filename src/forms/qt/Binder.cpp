#include "forms/qt/Binder.h"

#include <QWidget>
#include <map>

#include "forms/qt/Binders.h"
#include "forms/qt/Widgets.h"

namespace forms::qt {

const Binder* BinderOf(Kind k) {
  static const std::map<Kind, const Binder*> table = [] {
    std::map<Kind, const Binder*> t;
    for (auto family : {TextBinders, ButtonBinders, ContainerBinders, DrawnBinders, RangeBinders})
      for (const auto& [kind, binder] : family()) t.emplace(kind, binder);
    return t;
  }();
  auto it = table.find(k);
  return it == table.end() ? nullptr : it->second;
}

QRect RectOf(const Control& c, const BinderHost& host) {
  // Each edge is rounded from where it stands in twips, so that controls that meet in twips meet
  // in pixels, wherever they stand.
  return QRect(QPoint(host.Px(c.Left()), host.Px(c.Top())),
               QPoint(host.Px(c.Left() + c.Width()) - 1, host.Px(c.Top() + c.Height()) - 1));
}

void SetGeometry(QWidget& w, const QRect& r) {
  if (w.geometry() != r) w.setGeometry(r);
}

void SetColors(QWidget& w, std::initializer_list<std::pair<QPalette::ColorRole, Color>> roles) {
  QPalette pal = w.palette();
  for (const auto& [role, color] : roles) {
    const bool text = role == QPalette::Text || role == QPalette::WindowText || role == QPalette::ButtonText;
    // A disabled control's text is greyed as the desktop greys it; its background stays.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      if (!text || group != QPalette::Disabled) pal.setColor(group, role, ToQColor(color));
  }
  w.setPalette(pal);
  w.update();
}

Qt::Alignment AlignmentOf(int16_t alignment) {
  switch (alignment) {
    case vbRightJustify: return Qt::AlignRight;
    case vbCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

}  // namespace forms::qt
