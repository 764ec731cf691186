#include "forms/qt/TightStyle.h"

#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStyleOptionFrame>

namespace forms::qt {

namespace {

constexpr int kMark = 11;    // check and option marks, square
constexpr int kSpacing = 2;  // between a mark and its caption

// The mark: at the left edge, centred on the height.
QRect MarkRect(const QStyleOption& o) {
  const QRect& r = o.rect;
  return QStyle::visualRect(o.direction, r,
                            QRect(r.x(), r.y() + r.height() / 2 - kMark / 2, kMark, kMark));
}

// The caption: the rest of the width after the mark.
QRect CaptionRect(const QStyleOption& o) {
  const QRect& r = o.rect;
  return QStyle::visualRect(
      o.direction, r,
      QRect(r.x() + kMark + kSpacing, r.y(), r.width() - kMark - kSpacing, r.height()));
}

// A check box's focus frame hugs its caption's text, or its mark when it has no caption. The
// window's check boxes carry no icons.
QRect CheckFocusRect(const QStyleOptionButton& b, const QStyle& style) {
  if (b.text.isEmpty()) return MarkRect(b).adjusted(1, 1, -1, -1);
  const QRect caption = QStyle::visualRect(b.direction, b.rect, CaptionRect(b));
  const QRect text = style.itemTextRect(
      b.fontMetrics, caption,
      Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
      b.state & QStyle::State_Enabled, b.text);
  return QStyle::visualRect(b.direction, b.rect,
                            text.adjusted(-3, -2, 3, 2).intersected(b.rect));
}

}  // namespace

int TightStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                            const QWidget* widget) const {
  switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight: return kMark;
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing: return kSpacing;
    default: return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

QRect TightStyle::subElementRect(SubElement element, const QStyleOption* option,
                                 const QWidget* widget) const {
  switch (element) {
    case SE_CheckBoxIndicator:
    case SE_RadioButtonIndicator: return MarkRect(*option);
    case SE_CheckBoxContents:
    case SE_RadioButtonContents: return CaptionRect(*option);
    case SE_CheckBoxFocusRect:
      if (const auto* b = qstyleoption_cast<const QStyleOptionButton*>(option))
        return CheckFocusRect(*b, *this);
      break;
    case SE_CheckBoxClickRect:
      if (const auto* b = qstyleoption_cast<const QStyleOptionButton*>(option))
        return CheckFocusRect(*b, *this) | MarkRect(*b);
      break;
    case SE_RadioButtonFocusRect:
    case SE_RadioButtonClickRect: return option->rect;
    case SE_LineEditContents:
      // No padding inside the frame, whatever the desktop's style keeps there.
      if (const auto* f = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
        const int w = f->lineWidth;
        return visualRect(f->direction, f->rect, f->rect.adjusted(w, w, -w, -w));
      }
      break;
    default: break;
  }
  return QProxyStyle::subElementRect(element, option, widget);
}

void TightStyle::drawControl(ControlElement element, const QStyleOption* option,
                             QPainter* painter, const QWidget* widget) const {
  const auto* b = qstyleoption_cast<const QStyleOptionButton*>(option);
  if (!b || (element != CE_CheckBox && element != CE_RadioButton)) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  // The mark, the caption and the focus frame at this style's places; each drawn by the
  // desktop's style.
  const bool isOption = element == CE_RadioButton;
  QStyleOptionButton part = *b;
  part.rect = MarkRect(*b);
  proxy()->drawPrimitive(isOption ? PE_IndicatorRadioButton : PE_IndicatorCheckBox, &part,
                         painter, widget);
  part.rect = CaptionRect(*b);
  proxy()->drawControl(isOption ? CE_RadioButtonLabel : CE_CheckBoxLabel, &part, painter, widget);
  if (b->state & State_HasFocus) {
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(*b);
    // An option button's focus frame, like the area that takes its clicks, is the whole button.
    focus.rect = isOption ? b->rect : CheckFocusRect(*b, *this);
    proxy()->drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
  }
}

}  // namespace forms::qt
