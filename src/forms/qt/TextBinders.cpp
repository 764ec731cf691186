// Controls that show text: the label, the text box (a one-line editor, or a text area when it is
// made multi-line) and the combo box.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

#include "forms/Controls.h"
#include "forms/qt/Binders.h"
#include "forms/qt/Text.h"

namespace forms::qt {

namespace {

class LabelBinding final : public TypedBinder<Label, QLabel> {
public:
  bool Windowless() const override { return true; }
  bool ClicksOnRelease() const override { return true; }

protected:
  QLabel* MakeFor(Label&, QWidget* parent, BinderHost&) const override {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    return l;
  }

  void ApplyTo(Label& c, QLabel& w, Prop p, BinderHost& host) const override {
    switch (p) {
      case Prop::Geometry:
      case Prop::Font: Place(c, w, host); break;
      case Prop::Caption:
        w.setText(Q(c.Caption()));
        Place(c, w, host);
        break;
      case Prop::Alignment: w.setAlignment(AlignmentOf(c.Alignment()) | Qt::AlignTop); break;
      case Prop::Style:
        w.setWordWrap(c.WordWrap());
        Place(c, w, host);
        w.update();
        break;
      case Prop::Colors:
        w.setAutoFillBackground(c.BackStyle() == 1);
        SetColors(w, {{QPalette::Window, c.BackColor()}, {QPalette::WindowText, c.ForeColor()}});
        break;
      default: break;
    }
  }

private:
  // An autosized label takes the size its caption needs, with room for a last character that
  // reaches past its advance (a face spaced tighter than its glyphs).
  static void Place(const Label& c, QLabel& w, const BinderHost& host) {
    QRect r = RectOf(c, host);
    if (c.AutoSize()) {
      r.setSize(w.sizeHint());
      if (!w.wordWrap())
        r.setWidth(std::max(r.width(), w.fontMetrics().boundingRect(w.text()).right() + 1 + 2 * w.margin()));
    }
    SetGeometry(w, r);
  }
};

class TextBoxBinding final : public TypedBinder<TextBox, QWidget> {
public:
  void Type(QWidget& w, const QString& text) const override {
    if (auto* line = qobject_cast<QLineEdit*>(&w))
      line->insert(text);
    else if (auto* area = qobject_cast<QPlainTextEdit*>(&w))
      area->insertPlainText(text);
  }

  QWidget* InnerInput(QWidget& w) const override {
    auto* area = qobject_cast<QPlainTextEdit*>(&w);
    return area ? area->viewport() : nullptr;
  }

  // A click in a text box tells its handler where the press put the caret.
  bool ClicksOnRelease() const override { return true; }

  void TakeSelection(Control& c, QWidget& w) const override {
    QString text;
    int start = 0, end = 0;
    if (auto* line = qobject_cast<QLineEdit*>(&w)) {
      text = line->text();
      start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
      end = line->hasSelectedText() ? line->selectionEnd() : start;
    } else if (auto* area = qobject_cast<QPlainTextEdit*>(&w)) {
      text = area->toPlainText();
      start = area->textCursor().selectionStart();
      end = area->textCursor().selectionEnd();
    }
    // The editors count a line break as one character; the engine counts CR LF as two.
    const auto enginePos = [&text](int pos) {
      const QString head = text.left(pos);
      return static_cast<int32_t>(head.size() + head.count('\n'));
    };
    auto& t = static_cast<TextBox&>(c);
    t.SelStart(enginePos(start));
    t.SelLength(enginePos(end) - enginePos(start));
  }

  bool ActsBeforeDoubleClick(QWidget& w) const override {
    return qobject_cast<QLineEdit*>(&w) != nullptr;
  }

protected:
  QWidget* MakeFor(TextBox& t, QWidget* parent, BinderHost& host) const override {
    if (t.MultiLine()) {
      auto* e = new QPlainTextEdit(parent);
      e->setFrameShape(QFrame::StyledPanel);
      QObject::connect(e, &QPlainTextEdit::textChanged, host.Receiver(), [&host, e, &t] {
        if (host.Syncing()) return;
        const QString before = e->toPlainText().left(e->textCursor().position());
        const auto caret = static_cast<int32_t>(before.size() + before.count('\n'));
        host.Deliver([&] { t.UserEdit(ToCrLf(e->toPlainText()), caret); });
      });
      return e;
    }
    auto* e = new QLineEdit(parent);
    // Text boxes are laid out tight: the text starts right at the frame, as the layout expects.
    e->setStyle(host.TightStyle());
    QObject::connect(e, &QLineEdit::textEdited, host.Receiver(),
                     [&host, e, &t](const QString& text) {
                       host.Deliver([&] { t.UserEdit(text.toStdString(), e->cursorPosition()); });
                     });
    return e;
  }

  void ApplyTo(TextBox& t, QWidget& w, Prop p, BinderHost& host) const override {
    auto* line = qobject_cast<QLineEdit*>(&w);
    auto* area = line ? nullptr : qobject_cast<QPlainTextEdit*>(&w);
    switch (p) {
      case Prop::Geometry: SetGeometry(w, RectOf(t, host)); break;
      case Prop::Alignment:
        if (line) line->setAlignment(AlignmentOf(t.Alignment()) | Qt::AlignVCenter);
        break;
      case Prop::Style:
        if (line) line->setReadOnly(t.Locked());
        if (area) ShowScrollBars(t, *area);
        w.update();
        break;
      case Prop::Text:
        if (line && line->text() != Q(t.Text())) line->setText(Q(t.Text()));
        if (area && area->toPlainText() != FromCrLf(t.Text()))
          area->setPlainText(FromCrLf(t.Text()));
        ShowSelection(t, line, area);
        break;
      case Prop::Selection: ShowSelection(t, line, area); break;
      case Prop::Colors:
        SetColors(w, {{QPalette::Base, t.BackColor()}, {QPalette::Text, t.ForeColor()}});
        break;
      default: break;
    }
  }

private:
  static void ShowScrollBars(const TextBox& t, QPlainTextEdit& area) {
    area.setReadOnly(t.Locked());
    const int16_t bars = t.ScrollBars();
    area.setLineWrapMode(bars & TextBox::vbHorizontal ? QPlainTextEdit::NoWrap
                                                      : QPlainTextEdit::WidgetWidth);
    area.setVerticalScrollBarPolicy(bars & TextBox::vbVertical ? Qt::ScrollBarAlwaysOn
                                                               : Qt::ScrollBarAlwaysOff);
    area.setHorizontalScrollBarPolicy(bars & TextBox::vbHorizontal ? Qt::ScrollBarAlwaysOn
                                                                   : Qt::ScrollBarAlwaysOff);
  }

  static void ShowSelection(const TextBox& t, QLineEdit* line, QPlainTextEdit* area) {
    const std::string& text = t.Text();
    // Positions count CR LF as two characters; the editors count one.
    auto editorPos = [&](int32_t pos) {
      const std::string head = text.substr(0, static_cast<size_t>(pos));
      return static_cast<int>(Q(head).size() - Q(head).count("\r\n"));
    };
    const int start = editorPos(t.SelStart());
    const int end = editorPos(t.SelStart() + t.SelLength());
    if (line) {
      line->setSelection(start, end - start);
    } else if (area) {
      QTextCursor cursor = area->textCursor();
      cursor.setPosition(start);
      cursor.setPosition(end, QTextCursor::KeepAnchor);
      area->setTextCursor(cursor);
    }
  }
};

class ComboBoxBinding final : public TypedBinder<ComboBox, QComboBox> {
protected:
  QComboBox* MakeFor(ComboBox& c, QWidget* parent, BinderHost& host) const override {
    auto* b = new QComboBox(parent);
    QObject::connect(b, &QComboBox::activated, host.Receiver(), [&host, &c](int index) {
      host.DeliverAndShow(c, Prop::Value, [&] { c.UserSelect(static_cast<int16_t>(index)); });
    });
    return b;
  }

  void ApplyTo(ComboBox& c, QComboBox& w, Prop p, BinderHost& host) const override {
    switch (p) {
      case Prop::Geometry: SetGeometry(w, RectOf(c, host)); break;
      case Prop::Style:
        w.setEditable(c.Style() == ComboBox::vbComboDropdown);
        w.update();
        break;
      case Prop::List: ShowList(c, w); break;
      case Prop::Value: w.setCurrentIndex(c.ListIndex()); break;
      case Prop::Colors:
        SetColors(w, {{QPalette::Base, c.BackColor()}, {QPalette::Text, c.ForeColor()}});
        break;
      default: break;
    }
  }

private:
  // Code fills a list an item at a time, so the items the box shows before the first one the
  // change touched stay, unread, and only the rest are replaced: filling a list costs time linear
  // in its length. An editable box is filled anew, which also resets its edit field.
  static void ShowList(const ComboBox& c, QComboBox& w) {
    const int kept = w.isEditable() ? 0 : std::min(w.count(), static_cast<int>(c.ListChangedFrom()));
    if (kept == 0) w.clear();
    while (w.count() > kept) w.removeItem(w.count() - 1);
    for (auto i = static_cast<int16_t>(kept); i < c.ListCount(); ++i) w.addItem(Q(c.List(i)));
    w.setCurrentIndex(c.ListIndex());
  }
};

}  // namespace

KindBinders TextBinders() {
  static const LabelBinding label;
  static const TextBoxBinding textBox;
  static const ComboBoxBinding comboBox;
  return {{Kind::Label, &label}, {Kind::TextBox, &textBox}, {Kind::ComboBox, &comboBox}};
}

}  // namespace forms::qt
