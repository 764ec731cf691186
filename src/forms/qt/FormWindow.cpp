#include "forms/qt/FormWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "base/Error.h"
#include "forms/Services.h"
#include "forms/qt/Keys.h"
#include "forms/qt/Text.h"
#include "forms/qt/Widgets.h"

namespace forms::qt {

namespace {

// Check and option buttons stand close together in rows; their marks are kept small.
constexpr const char* kTightIndicator =
    "QRadioButton, QCheckBox { spacing: 2px; }"
    "QRadioButton::indicator, QCheckBox::indicator { width: 11px; height: 11px; }";

// Windowless controls are drawn on their container, under every windowed control.
bool IsWindowless(Kind k) { return k == Kind::Label || k == Kind::Shape || k == Kind::Line; }


Qt::Alignment AlignmentOf(int16_t a) {
  switch (a) {
    case vbRightJustify: return Qt::AlignRight;
    case vbCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

template <typename T>
T* As(QWidget* w) {
  return qobject_cast<T*>(w);
}

}  // namespace

QFont FormWindow::FontOf(const Control& c) const {
  QFont f = QApplication::font();
  if (c.FontName().find("Courier") != std::string::npos) {
    f.setFamily("DejaVu Sans Mono");
    f.setStyleHint(QFont::Monospace);
  }
  // A point is 20 twips. The layout was made for a narrow face: the sans-serif is taken in its
  // semi-condensed cut where the desktop has one, and a little smaller, to keep captions inside
  // their controls.
  if (f.styleHint() != QFont::Monospace) f.setStretch(QFont::SemiCondensed);
  constexpr double kWidthMatch = 0.92;
  f.setPixelSize(std::max(6, static_cast<int>(std::lround(c.FontSize() * 20 / twipsPerPixel_ *
                                                           kWidthMatch))));
  f.setBold(c.FontBold());
  return f;
}

template <typename F>
void FormWindow::Deliver(F&& f) {
  if (detached_) return;
  try {
    f();
  } catch (const rt::Error& e) {
    ReportRunTimeError(e);
  } catch (const std::exception& e) {
    ReportRunTimeError(rt::Error(rt::InvalidCall, e.what()));
  }
}

template <typename F>
void FormWindow::DeliverValue(Control& c, F&& f) {
  Deliver(f);
  if (!detached_) Apply(c, Prop::Value);
}

FormWindow::FormWindow(Form& form)
    : form_(form),
      twipsPerPixel_(Services::Current().Screen().twipsPerPixelX),
      canvas_(new QWidget(this)) {
  if (twipsPerPixel_ <= 0) twipsPerPixel_ = 15;
  setCentralWidget(canvas_);
  canvas_->setAutoFillBackground(true);
  const std::vector<Control*> controls = form_.AllControls();
  for (Control* c : controls) CreateControl(*c);
  for (Control* c : controls) Restack(c);
  Restack(nullptr);
  RebuildMenus();
  FormChanged(Prop::Caption);
  FormChanged(Prop::Colors);
  ApplyFormGeometry();
  form_.AddObserver(this);
}

FormWindow::~FormWindow() {
  if (!detached_) form_.RemoveObserver(this);
}

void FormWindow::Detach() {
  if (detached_) return;
  detached_ = true;
  form_.RemoveObserver(this);
  for (auto& [c, t] : timers_) t->stop();
  hide();
}

int FormWindow::Px(float twips) const {
  return static_cast<int>(std::lround(twips / twipsPerPixel_));
}

QWidget* FormWindow::WidgetOf(const Control& c) const {
  auto it = widgets_.find(&c);
  return it == widgets_.end() ? nullptr : it->second;
}

QAction* FormWindow::ActionOf(const Control& c) const {
  auto it = actions_.find(&c);
  return it == actions_.end() ? nullptr : it->second;
}

QWidget* FormWindow::ContainerWidget(const Control* container) const {
  if (!container) return canvas_;
  QWidget* w = WidgetOf(*container);
  return w ? w : canvas_;
}

// ---- Building

void FormWindow::CreateControl(Control& c) {
  switch (c.ControlKind()) {
    case Kind::Menu:
    case Kind::FileDialog: return;
    case Kind::Timer: {
      auto* t = new QTimer(this);
      timers_[&c] = t;
      auto& timer = static_cast<Timer&>(c);
      connect(t, &QTimer::timeout, this, [this, &timer] { Deliver([&] { timer.Tick(); }); });
      ApplyTimer(timer);
      return;
    }
    default: break;
  }
  QWidget* w = MakeWidget(c, ContainerWidget(c.Container()));
  widgets_[&c] = w;
  Watch(w, c);
  ApplyAll(c);
}

void FormWindow::Watch(QWidget* w, Control& c) {
  controlOf_[w] = &c;
  w->installEventFilter(this);
  if (auto* edit = As<QPlainTextEdit>(w)) {
    controlOf_[edit->viewport()] = &c;
    edit->viewport()->installEventFilter(this);
  }
}

QWidget* FormWindow::MakeWidget(Control& c, QWidget* parent) {
  switch (c.ControlKind()) {
    case Kind::Label: {
      auto* l = new QLabel(parent);
      l->setTextFormat(Qt::PlainText);
      return l;
    }
    case Kind::TextBox: {
      auto& t = static_cast<TextBox&>(c);
      if (t.MultiLine()) {
        auto* e = new QPlainTextEdit(parent);
        e->setFrameShape(QFrame::StyledPanel);
        connect(e, &QPlainTextEdit::textChanged, this, [this, e, &t] {
          if (syncing_) return;
          const QString before = e->toPlainText().left(e->textCursor().position());
          const auto caret = static_cast<int32_t>(before.size() + before.count('\n'));
          Deliver([&] { t.UserEdit(ToCrLf(e->toPlainText()), caret); });
        });
        return e;
      }
      auto* e = new QLineEdit(parent);
      // Text boxes are laid out tight: the text starts right at the frame, as the layout expects.
      e->setStyleSheet("QLineEdit { padding: 0px; }");
      connect(e, &QLineEdit::textEdited, this, [this, e, &t](const QString& text) {
        Deliver([&] { t.UserEdit(text.toStdString(), e->cursorPosition()); });
      });
      return e;
    }
    case Kind::CommandButton: {
      auto* b = new QPushButton(parent);
      b->setAutoDefault(false);
      connect(b, &QPushButton::clicked, this, [this, &c] { Deliver([&] { c.UserClick(); }); });
      return b;
    }
    case Kind::CheckBox: {
      auto* b = new QCheckBox(parent);
      b->setStyleSheet(kTightIndicator);
      connect(b, &QCheckBox::clicked, this,
              [this, &c] { DeliverValue(c, [&] { c.UserClick(); }); });
      return b;
    }
    case Kind::OptionButton: {
      auto* b = new QRadioButton(parent);
      b->setAutoExclusive(false);  // the engine keeps the groups
      b->setStyleSheet(kTightIndicator);
      connect(b, &QRadioButton::clicked, this,
              [this, &c] { DeliverValue(c, [&] { c.UserClick(); }); });
      return b;
    }
    case Kind::ComboBox: {
      auto* b = new QComboBox(parent);
      auto& combo = static_cast<ComboBox&>(c);
      connect(b, &QComboBox::activated, this, [this, &combo](int index) {
        DeliverValue(combo, [&] { combo.UserSelect(static_cast<int16_t>(index)); });
      });
      return b;
    }
    case Kind::Frame: return new FrameWidget(parent);
    case Kind::PictureBox: {
      auto* f = new QFrame(parent);
      f->setAutoFillBackground(true);
      return f;
    }
    case Kind::Shape: return new ShapeWidget(static_cast<Shape&>(c), parent);
    case Kind::Line: return new LineWidget(static_cast<Line&>(c), parent);
    case Kind::HScrollBar:
    case Kind::VScrollBar: {
      auto* s = new QScrollBar(c.ControlKind() == Kind::HScrollBar ? Qt::Horizontal : Qt::Vertical,
                               parent);
      auto& bar = static_cast<ScrollBar&>(c);
      connect(s, &QScrollBar::valueChanged, this, [this, &bar](int v) {
        if (!syncing_) DeliverValue(bar, [&] { bar.UserScroll(v); });
      });
      return s;
    }
    case Kind::UpDown: {
      auto* u = new UpDownWidget(parent);
      auto& spin = static_cast<UpDown&>(c);
      connect(u, &UpDownWidget::UpClicked, this, [this, &spin] { Deliver([&] { spin.UserUpClick(); }); });
      connect(u, &UpDownWidget::DownClicked, this,
              [this, &spin] { Deliver([&] { spin.UserDownClick(); }); });
      return u;
    }
    case Kind::TabStrip: {
      auto* t = new TabStripWidget(parent);
      auto& strip = static_cast<TabStrip&>(c);
      connect(&t->Bar(), &QTabBar::currentChanged, this, [this, &strip](int index) {
        if (syncing_ || index < 0) return;
        Deliver([&] { strip.UserSelectTab(static_cast<int16_t>(index)); });
        if (!detached_) ApplyTabs(strip);
      });
      return t;
    }
    default: return new QWidget(parent);
  }
}

void FormWindow::ApplyAll(Control& c) {
  for (Prop p : {Prop::Font, Prop::Caption, Prop::Style, Prop::Text, Prop::Colors, Prop::Alignment,
                 Prop::Range, Prop::List, Prop::Value, Prop::Tabs, Prop::Enabled, Prop::Geometry,
                 Prop::Visible})
    Apply(c, p);
}

// ---- Engine to widgets

void FormWindow::PropertyChanged(Control& control, Prop what) { Apply(control, what); }

void FormWindow::ControlLoaded(Control& control) {
  if (control.ControlKind() == Kind::Menu) {
    RebuildMenus();
    return;
  }
  CreateControl(control);
  QueueRestack(control.Container());
}

void FormWindow::ControlUnloading(Control& control) {
  if (control.ControlKind() == Kind::Menu) {
    // The item is dead at once; the menus are rebuilt once it is gone.
    if (QAction* a = ActionOf(control)) {
      a->disconnect(this);
      a->setVisible(false);
    }
    actions_.erase(&control);
    QTimer::singleShot(0, this, [this] {
      if (!detached_) RebuildMenus();
    });
    return;
  }
  if (auto t = timers_.find(&control); t != timers_.end()) {
    delete t->second;
    timers_.erase(t);
  }
  restackPending_.erase(&control);
  if (QWidget* w = WidgetOf(control)) {
    controlOf_.erase(w);
    if (auto* edit = As<QPlainTextEdit>(w)) controlOf_.erase(edit->viewport());
    widgets_.erase(&control);
    QObject::disconnect(w, nullptr, this, nullptr);
    w->hide();
    w->deleteLater();
  }
}

void FormWindow::Apply(Control& c, Prop p) {
  ++syncing_;
  struct Done {
    int& n;
    ~Done() { --n; }
  } done{syncing_};

  if (c.ControlKind() == Kind::Menu) {
    if (p == Prop::Container)
      RebuildMenus();
    else
      ApplyMenu(static_cast<Menu&>(c));
    return;
  }
  if (c.ControlKind() == Kind::Timer) {
    ApplyTimer(static_cast<Timer&>(c));
    return;
  }
  QWidget* w = WidgetOf(c);
  if (!w) return;

  switch (p) {
    case Prop::Geometry: ApplyGeometry(c); break;
    case Prop::Visible: w->setVisible(c.Visible()); break;
    case Prop::Enabled: w->setEnabled(c.Enabled()); break;
    case Prop::Font:
      w->setFont(FontOf(c));
      if (c.ControlKind() == Kind::Label) ApplyGeometry(c);
      break;
    case Prop::Colors: ApplyColors(c, w); break;
    case Prop::ZOrder: QueueRestack(c.Container()); break;
    case Prop::Container:
      w->setParent(ContainerWidget(c.Container()));
      ApplyGeometry(c);
      w->setVisible(c.Visible());
      QueueRestack(c.Container());
      break;
    case Prop::Focus:
      if (c.HasFocus() && !w->hasFocus()) w->setFocus();
      break;
    case Prop::Caption:
      if (auto* l = As<QLabel>(w)) {
        l->setText(Q(c.Caption()));
        ApplyGeometry(c);
      } else if (auto* b = As<QAbstractButton>(w)) {
        b->setText(Q(c.Caption()));
      } else if (auto* frame = dynamic_cast<FrameWidget*>(w)) {
        frame->SetCaption(Q(c.Caption()));
      }
      break;
    case Prop::Alignment:
      if (auto* l = As<QLabel>(w)) l->setAlignment(AlignmentOf(c.Alignment()) | Qt::AlignTop);
      if (auto* e = As<QLineEdit>(w)) e->setAlignment(AlignmentOf(c.Alignment()) | Qt::AlignVCenter);
      break;
    case Prop::Style:
      if (auto* l = As<QLabel>(w)) {
        l->setWordWrap(static_cast<Label&>(c).WordWrap());
        ApplyGeometry(c);
      } else if (auto* t = dynamic_cast<TextBox*>(&c)) {
        if (auto* line = As<QLineEdit>(w)) line->setReadOnly(t->Locked());
        if (auto* e = As<QPlainTextEdit>(w)) {
          e->setReadOnly(t->Locked());
          const int16_t bars = t->ScrollBars();
          e->setLineWrapMode(bars & TextBox::vbHorizontal ? QPlainTextEdit::NoWrap
                                                          : QPlainTextEdit::WidgetWidth);
          e->setVerticalScrollBarPolicy(bars & TextBox::vbVertical ? Qt::ScrollBarAlwaysOn
                                                                   : Qt::ScrollBarAlwaysOff);
          e->setHorizontalScrollBarPolicy(bars & TextBox::vbHorizontal ? Qt::ScrollBarAlwaysOn
                                                                       : Qt::ScrollBarAlwaysOff);
        }
      } else if (auto* f = dynamic_cast<Frame*>(&c)) {
        static_cast<FrameWidget*>(w)->SetBorder(f->BorderStyle() != 0);
      } else if (auto* pic = dynamic_cast<PictureBox*>(&c)) {
        auto* frame = As<QFrame>(w);
        frame->setFrameStyle(pic->BorderStyle() ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
      } else if (auto* combo = dynamic_cast<ComboBox*>(&c)) {
        As<QComboBox>(w)->setEditable(combo->Style() == ComboBox::vbComboDropdown);
      }
      w->update();
      break;
    case Prop::Text:
      if (auto* t = dynamic_cast<TextBox*>(&c)) ApplyText(*t, w);
      break;
    case Prop::Selection:
      if (auto* t = dynamic_cast<TextBox*>(&c)) ApplySelection(*t, w);
      break;
    case Prop::List:
      if (auto* combo = dynamic_cast<ComboBox*>(&c)) {
        auto* b = As<QComboBox>(w);
        b->clear();
        for (int16_t i = 0; i < combo->ListCount(); ++i) b->addItem(Q(combo->List(i)));
        b->setCurrentIndex(combo->ListIndex());
      }
      break;
    case Prop::Value:
      if (auto* chk = dynamic_cast<CheckBox*>(&c)) {
        As<QCheckBox>(w)->setCheckState(chk->Value() == CheckBox::vbChecked   ? Qt::Checked
                                        : chk->Value() == CheckBox::vbGrayed ? Qt::PartiallyChecked
                                                                              : Qt::Unchecked);
      } else if (auto* opt = dynamic_cast<OptionButton*>(&c)) {
        As<QRadioButton>(w)->setChecked(opt->Value());
      } else if (auto* combo = dynamic_cast<ComboBox*>(&c)) {
        As<QComboBox>(w)->setCurrentIndex(combo->ListIndex());
      } else if (auto* bar = dynamic_cast<ScrollBar*>(&c)) {
        As<QScrollBar>(w)->setValue(bar->Value());
      }
      break;
    case Prop::Range:
      if (auto* bar = dynamic_cast<ScrollBar*>(&c)) {
        auto* s = As<QScrollBar>(w);
        s->setRange(std::min(bar->Min(), bar->Max()), std::max(bar->Min(), bar->Max()));
        s->setInvertedAppearance(bar->Min() > bar->Max());
        s->setSingleStep(bar->SmallChange());
        s->setPageStep(bar->LargeChange());
        s->setValue(bar->Value());
      }
      break;
    case Prop::Tabs:
      if (auto* strip = dynamic_cast<TabStrip*>(&c)) ApplyTabs(*strip);
      break;
    default: break;
  }
}

void FormWindow::ApplyGeometry(Control& c) {
  QWidget* w = WidgetOf(c);
  if (!w) return;
  if (auto* line = dynamic_cast<Line*>(&c)) {
    auto point = [this](float x, float y) {
      return QPointF(x / twipsPerPixel_, y / twipsPerPixel_);
    };
    static_cast<LineWidget*>(w)->Place(point(line->X1(), line->Y1()), point(line->X2(), line->Y2()));
    return;
  }
  QRect r(Px(c.Left()), Px(c.Top()), Px(c.Width()), Px(c.Height()));
  auto* label = dynamic_cast<Label*>(&c);
  if (label && label->AutoSize()) r.setSize(w->sizeHint());
  w->setGeometry(r);
  if (auto* strip = dynamic_cast<TabStrip*>(&c))
    static_cast<TabStripWidget*>(w)->SetBarHeight(Px(strip->TabHeight()));
}

void FormWindow::ApplyColors(Control& c, QWidget* w) {
  QPalette pal = w->palette();
  const QColor back = ToQColor(c.BackColor());
  const QColor fore = ToQColor(c.ForeColor());
  switch (c.ControlKind()) {
    case Kind::Label:
      pal.setColor(QPalette::Window, back);
      pal.setColor(QPalette::WindowText, fore);
      w->setAutoFillBackground(static_cast<Label&>(c).BackStyle() == 1);
      break;
    case Kind::TextBox:
    case Kind::ComboBox:
      pal.setColor(QPalette::Base, back);
      pal.setColor(QPalette::Text, fore);
      break;
    case Kind::PictureBox:
    case Kind::Frame:
      pal.setColor(QPalette::Window, back);
      break;
    default: break;
  }
  w->setPalette(pal);
  w->update();
}

void FormWindow::ApplyText(TextBox& t, QWidget* w) {
  if (auto* line = As<QLineEdit>(w)) {
    if (line->text() != Q(t.Text())) line->setText(Q(t.Text()));
  } else if (auto* multi = As<QPlainTextEdit>(w)) {
    if (multi->toPlainText() != FromCrLf(t.Text())) multi->setPlainText(FromCrLf(t.Text()));
  }
  ApplySelection(t, w);
}

void FormWindow::ApplySelection(TextBox& t, QWidget* w) {
  const std::string& text = t.Text();
  // Positions count CR LF as two characters; the editors count one.
  auto editorPos = [&](int32_t pos) {
    const std::string head = text.substr(0, static_cast<size_t>(pos));
    return static_cast<int>(Q(head).size() - Q(head).count("\r\n"));
  };
  const int start = editorPos(t.SelStart());
  const int end = editorPos(t.SelStart() + t.SelLength());
  if (auto* line = As<QLineEdit>(w)) {
    line->setSelection(start, end - start);
  } else if (auto* multi = As<QPlainTextEdit>(w)) {
    QTextCursor cursor = multi->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    multi->setTextCursor(cursor);
  }
}

void FormWindow::ApplyTabs(TabStrip& s) {
  auto* w = static_cast<TabStripWidget*>(WidgetOf(s));
  if (!w) return;
  ++syncing_;
  QTabBar& bar = w->Bar();
  while (bar.count() > s.Tabs()) bar.removeTab(bar.count() - 1);
  while (bar.count() < s.Tabs()) bar.addTab(QString());
  for (int16_t i = 0; i < s.Tabs(); ++i) bar.setTabText(i, Q(s.TabCaption(i)));
  bar.setCurrentIndex(s.Tab());
  --syncing_;
}

void FormWindow::ApplyTimer(Timer& t) {
  QTimer* timer = timers_.at(&t);
  timer->setInterval(t.Interval());
  if (t.Enabled() && t.Interval() > 0 && !detached_)
    timer->start();
  else
    timer->stop();
}

void FormWindow::QueueRestack(const Control* container) {
  // Code that loads or moves many controls in one go (a part's set-up) restacks each container
  // once, before the window paints again, instead of once per control.
  if (restackPending_.empty())
    QTimer::singleShot(0, this, [this] {
      std::set<const Control*> pending;
      pending.swap(restackPending_);
      if (detached_) return;
      for (const Control* c : pending) Restack(c);
    });
  restackPending_.insert(container);
}

void FormWindow::Restack(const Control* container) {
  std::vector<Control*> children = form_.ChildrenOf(container);
  std::stable_sort(children.begin(), children.end(), [](const Control* a, const Control* b) {
    const bool aw = !IsWindowless(a->ControlKind()), bw = !IsWindowless(b->ControlKind());
    if (aw != bw) return bw;
    return a->DrawingOrder() < b->DrawingOrder();
  });
  for (Control* c : children)
    if (QWidget* w = WidgetOf(*c)) w->raise();
  if (auto* strip = dynamic_cast<const TabStrip*>(container))
    if (auto* w = static_cast<TabStripWidget*>(WidgetOf(*strip))) w->Bar().raise();
}

// ---- Menus

void FormWindow::RebuildMenus() {
  std::vector<Menu*> bar;
  for (Control* c : form_.ChildrenOf(nullptr))
    if (c->ControlKind() == Kind::Menu) bar.push_back(static_cast<Menu*>(c));
  if (bar.empty()) return;
  menuBar()->clear();
  actions_.clear();
  for (QMenu* m : menus_) m->deleteLater();
  menus_.clear();
  for (Menu* m : bar) AddMenuItem(menuBar(), *m);
}

void FormWindow::AddMenuItem(QWidget* parent, Menu& m) {
  std::vector<Menu*> items;
  for (Control* c : form_.ChildrenOf(&m))
    if (c->ControlKind() == Kind::Menu) items.push_back(static_cast<Menu*>(c));
  QAction* action;
  if (!items.empty()) {
    auto* sub = new QMenu(this);
    menus_.push_back(sub);
    action = sub->menuAction();
    parent->addAction(action);
    for (Menu* item : items) AddMenuItem(sub, *item);
  } else {
    action = new QAction(parent);
    parent->addAction(action);
    connect(action, &QAction::triggered, this, [this, &m] {
      Deliver([&] { m.UserClick(); });
      if (!detached_ && actions_.count(&m)) ApplyMenu(m);
    });
  }
  actions_[&m] = action;
  ApplyMenu(m);
}

void FormWindow::ApplyMenu(Menu& m) {
  QAction* a = ActionOf(m);
  if (!a) return;
  // A separator keeps no text: the style would draw the "-" as a section title.
  a->setSeparator(m.IsSeparator());
  a->setText(m.IsSeparator() ? QString() : Q(m.Caption()));
  a->setVisible(m.Visible());
  a->setEnabled(m.Enabled());
  a->setCheckable(m.Checked());
  a->setChecked(m.Checked());
  a->setShortcut(QKeySequence(Q(m.Shortcut())));
  a->setShortcutContext(Qt::WindowShortcut);
}

bool FormWindow::IsMenuShortcut(const QKeyEvent* event) const {
  const QKeySequence pressed(event->keyCombination());
  for (auto& [c, a] : actions_)
    if (!a->shortcut().isEmpty() && a->shortcut() == pressed && a->isEnabled()) return true;
  return false;
}

// ---- The form

void FormWindow::FormChanged(Prop what) {
  ++syncing_;
  switch (what) {
    case Prop::Caption: setWindowTitle(Q(form_.Caption())); break;
    case Prop::Geometry: ApplyFormGeometry(); break;
    case Prop::Colors: {
      QPalette pal = canvas_->palette();
      pal.setColor(QPalette::Window, ToQColor(form_.BackColor()));
      canvas_->setPalette(pal);
      break;
    }
    case Prop::Style:
      if (form_.WindowState() == 1) showMinimized();
      else if (form_.WindowState() == 2) showMaximized();
      else if (isMinimized() || isMaximized()) showNormal();
      break;
    default: break;
  }
  --syncing_;
}

void FormWindow::ApplyFormGeometry() {
  ++syncing_;
  const int menu = menuWidget() ? menuWidget()->sizeHint().height() : 0;
  resize(Px(form_.ScaleWidth()), Px(form_.ScaleHeight()) + menu);
  move(Px(form_.Left()), Px(form_.Top()));
  --syncing_;
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (syncing_ || detached_ || !isVisible()) return;
  const float nonClientWidth = form_.Width() - form_.ScaleWidth();
  const float nonClientHeight = form_.Height() - form_.ScaleHeight();
  Deliver([&] {
    form_.UserResize(Twips(canvas_->width()) + nonClientWidth,
                     Twips(canvas_->height()) + nonClientHeight);
  });
}

void FormWindow::closeEvent(QCloseEvent* event) {
  if (detached_) {
    event->accept();
    return;
  }
  bool unloaded = false;
  Deliver([&] { unloaded = form_.UserClose(); });
  if (unloaded)
    event->accept();
  else
    event->ignore();
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  if (text.size() == 1 && text[0].unicode() < 256)
    Deliver([&] { form_.UserKeyPress(static_cast<int16_t>(text[0].unicode())); });
  else
    QMainWindow::keyPressEvent(event);
}

// ---- User input

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
  auto it = controlOf_.find(watched);
  if (it == controlOf_.end() || detached_) return QMainWindow::eventFilter(watched, event);
  Control& c = *it->second;
  auto* widget = WidgetOf(c);
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // Menu shortcuts win over a text box's own keys (Ctrl+C, Ctrl+X ...).
      if (IsMenuShortcut(static_cast<QKeyEvent*>(event))) {
        event->ignore();
        return true;
      }
      break;
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      const int16_t shift = ShiftStateOf(key->modifiers());
      if (int16_t code = KeyCodeOf(key->key())) {
        Deliver([&] { code = c.UserKeyDown(code, shift); });
        if (code == 0 || detached_) return true;
      }
      const QString text = key->text();
      if (text.size() == 1 && text[0].unicode() < 256) {
        const auto ascii = static_cast<int16_t>(text[0].unicode());
        int16_t result = ascii;
        Deliver([&] { result = c.UserKeyPress(ascii); });
        if (result == 0 || detached_) return true;
        if (result != ascii) {
          const QString replacement(QChar(static_cast<ushort>(result)));
          if (auto* e = As<QLineEdit>(widget)) e->insert(replacement);
          if (auto* e = As<QPlainTextEdit>(widget)) e->insertPlainText(replacement);
          return true;
        }
      }
      break;
    }
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const QPoint at = widget ? widget->mapFromGlobal(mouse->globalPosition().toPoint()) : QPoint();
      Deliver([&] {
        c.UserMouseDown(MouseButtonOf(mouse->button()), ShiftStateOf(mouse->modifiers()),
                        Twips(at.x()), Twips(at.y()));
      });
      break;
    }
    case QEvent::MouseButtonRelease: {
      // Controls without a click signal of their own.
      const Kind k = c.ControlKind();
      auto* mouse = static_cast<QMouseEvent*>(event);
      if ((k == Kind::Label || k == Kind::PictureBox || k == Kind::Frame) && widget &&
          mouse->button() == Qt::LeftButton &&
          widget->rect().contains(widget->mapFromGlobal(mouse->globalPosition().toPoint())))
        Deliver([&] { c.UserClick(); });
      break;
    }
    case QEvent::MouseButtonDblClick: Deliver([&] { c.UserDblClick(); }); break;
    case QEvent::FocusIn:
      if (!c.HasFocus() && c.Visible() && c.Enabled()) Deliver([&] { c.SetFocus(); });
      break;
    default: break;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace forms::qt
