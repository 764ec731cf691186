// The window's tight style draws check boxes, option buttons and one-line text boxes exactly as
// the style sheet it stands for would: the same pixels, focused or not, and the same areas taking
// clicks and the caret.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOptionButton>

#include <functional>
#include <string>

#include "forms/qt/TightStyle.h"

namespace {

// The style sheet TightStyle is measured against: 2 pixels of spacing between indicator and
// caption, 11-pixel indicators, and no padding in line edits.
constexpr const char* kSheet =
    "QRadioButton, QCheckBox { spacing: 2px; }"
    "QRadioButton::indicator, QCheckBox::indicator { width: 11px; height: 11px; }"
    "QLineEdit { padding: 0px; }";

// Exposes the button's own style option.
template <typename B>
class Button : public B {
public:
  using B::B;
  // initStyleOption is protected in the Qt button classes, so this subclass exposes the option the
  // widget paints with.
  QStyleOptionButton Option() const {
    QStyleOptionButton o;
    this->initStyleOption(&o);
    return o;
  }
};
using CheckBox = Button<QCheckBox>;
using OptionButton = Button<QRadioButton>;

bool IsCheckBox(const QWidget* w) { return qobject_cast<const QCheckBox*>(w); }

// The static_cast holds because Check and Option build every button as one of these subclasses;
// callers pass only buttons, never line edits.
QStyleOptionButton OptionOf(const QWidget* w) {
  return IsCheckBox(w) ? static_cast<const CheckBox*>(w)->Option()
                       : static_cast<const OptionButton*>(w)->Option();
}

// One parameter set: the name shown in test listings, the size the widget is given, and how to
// build it under a parent.
struct Case {
  const char* name;
  QSize size;
  std::function<QWidget*(QWidget* parent)> make;
};
// Test listings name a case, not its bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Tristate, so a case can show the partly checked state.
QWidget* Check(QWidget* parent, const QString& caption, Qt::CheckState state, bool enabled = true) {
  auto* b = new CheckBox(caption, parent);
  b->setTristate(true);
  b->setCheckState(state);
  b->setEnabled(enabled);
  return b;
}

QWidget* Option(QWidget* parent, const QString& caption, bool checked, bool enabled = true) {
  auto* b = new OptionButton(caption, parent);
  // Both copies of a case share the same parent, so auto-exclusive option buttons would uncheck
  // each other; turning it off lets each keep its own checked state.
  b->setAutoExclusive(false);
  b->setChecked(checked);
  b->setEnabled(enabled);
  return b;
}

QWidget* Edit(QWidget* parent, const QString& text, Qt::Alignment align, bool enabled = true) {
  auto* e = new QLineEdit(text, parent);
  // Vertical centring is always added to the given horizontal alignment.
  e->setAlignment(align | Qt::AlignVCenter);
  e->setEnabled(enabled);
  return e;
}

class TightStyleLook : public ::testing::TestWithParam<Case> {
protected:
  // The same widget twice: with the style sheet and with the tight style.
  void SetUp() override {
    // Both copies get the same semi-condensed font at a fixed 10 pixels, so differences between
    // the images come only from the styling.
    QFont font = QApplication::font();
    font.setStretch(QFont::SemiCondensed);
    font.setPixelSize(10);
    const auto make = [&] {
      QWidget* w = GetParam().make(&window);
      w->setFont(font);
      w->setGeometry(QRect(QPoint(0, 0), GetParam().size));
      return w;
    };
    // Both copies are built the same way at the same origin; only the style sheet on one and the
    // tight style on the other tell them apart.
    sheet = make();
    tight = make();
    sheet->setStyleSheet(kSheet);
    tight->setStyle(&style);
    window.show();
  }

  // A button drawn with the focus frame, by its widget's style.
  static QImage Focused(const QWidget* w) {
    // The focus state is added to the option rather than given to the widget, and the control is
    // painted on white by the widget's own style, so focused looks compare without moving keyboard
    // focus.
    QStyleOptionButton o = OptionOf(w);
    o.state |= QStyle::State_HasFocus;
    QImage image(w->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    w->style()->drawControl(IsCheckBox(w) ? QStyle::CE_CheckBox : QStyle::CE_RadioButton, &o, &p,
                            w);
    return image;
  }

  // Declared before window so it outlives the tight widget that uses it, since members are
  // destroyed in reverse order.
  forms::qt::TightStyle style;
  QWidget window;
  QWidget* sheet = nullptr;
  QWidget* tight = nullptr;
};

TEST_P(TightStyleLook, DrawsAsTheStyleSheetDoes) {
  EXPECT_EQ(sheet->grab().toImage(), tight->grab().toImage());
  // Line edits skip the focus comparison because Focused paints only buttons.
  if (!qobject_cast<QLineEdit*>(sheet)) {
    EXPECT_EQ(Focused(sheet), Focused(tight));
  }
}

TEST_P(TightStyleLook, TakesClicksAndTheCaretWhereTheStyleSheetDoes) {
  if (auto* edit = qobject_cast<QLineEdit*>(sheet)) {
    // Every x along the middle row must give the same caret position in both edits.
    for (int x = 0; x < sheet->width(); ++x) {
      const QPoint at(x, sheet->height() / 2);
      EXPECT_EQ(edit->cursorPositionAt(at), static_cast<QLineEdit*>(tight)->cursorPositionAt(at))
          << "at x " << x;
    }
    return;
  }
  const bool check = IsCheckBox(sheet);
  const QStyleOptionButton a = OptionOf(sheet), b = OptionOf(tight);
  // For buttons, the area taking clicks and the focus frame must match, with the sub-elements
  // chosen by kind of button.
  const QStyle::SubElement areas[] = {
      check ? QStyle::SE_CheckBoxClickRect : QStyle::SE_RadioButtonClickRect,
      check ? QStyle::SE_CheckBoxFocusRect : QStyle::SE_RadioButtonFocusRect};
  for (QStyle::SubElement e : areas)
    EXPECT_EQ(sheet->style()->subElementRect(e, &a, sheet),
              tight->style()->subElementRect(e, &b, tight))
        << "sub-element " << e;
}

// Sizes cover rows taller and shorter than the 11-pixel indicator, a box or option with no
// caption, and a caption cut short by the width; the name function labels each test with its
// case's name.
INSTANTIATE_TEST_SUITE_P(
    Widgets, TightStyleLook,
    ::testing::Values(
        Case{"CheckedBox", {80, 17},
             [](QWidget* p) { return Check(p, "&Enable", Qt::Checked); }},
        Case{"GrayedBoxInATallRow", {120, 25},
             [](QWidget* p) { return Check(p, "Bit", Qt::PartiallyChecked); }},
        Case{"DisabledBoxInAShortRow", {40, 12},
             [](QWidget* p) { return Check(p, "Lock", Qt::Unchecked, false); }},
        Case{"BoxWithoutCaption", {15, 17},
             [](QWidget* p) { return Check(p, "", Qt::Checked); }},
        Case{"CaptionCutShort", {30, 17},
             [](QWidget* p) { return Check(p, "A caption far too long", Qt::Unchecked); }},
        Case{"SelectedOption", {80, 17},
             [](QWidget* p) { return Option(p, "&High", true); }},
        Case{"DisabledOptionInAnOddRow", {60, 14},
             [](QWidget* p) { return Option(p, "Low", false, false); }},
        Case{"OptionWithoutCaption", {15, 8},
             [](QWidget* p) { return Option(p, "", true); }},
        Case{"Digits", {80, 21},
             [](QWidget* p) { return Edit(p, "0101100111", Qt::AlignLeft); }},
        Case{"RightAlignedNumber", {60, 17},
             [](QWidget* p) { return Edit(p, "1000000", Qt::AlignRight); }},
        Case{"DisabledCentredText", {100, 30},
             [](QWidget* p) { return Edit(p, "Mid", Qt::AlignHCenter, false); }}),
    [](const ::testing::TestParamInfo<Case>& c) { return std::string(c.param.name); });

}  // namespace
