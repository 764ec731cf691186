#pragma once
// The look the layout was made for, over the desktop's own style: check and option marks of 11
// pixels with their captions 2 pixels away, and one-line text boxes whose text starts right at
// the frame. It draws exactly as the equivalent style sheet would, but one style object serves
// every such widget of a window: a style sheet is parsed and polished again for each widget,
// which made it the dearest part of building a window.

#include <QProxyStyle>

namespace forms::qt {

class TightStyle : public QProxyStyle {
public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override;
  QRect subElementRect(SubElement element, const QStyleOption* option,
                       const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
};

}  // namespace forms::qt
