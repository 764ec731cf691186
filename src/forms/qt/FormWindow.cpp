#include "forms/qt/FormWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_map>
#include <utility>

#include "forms/Services.h"
#include "forms/qt/Keys.h"
#include "forms/qt/NestedLoops.h"
#include "forms/qt/Text.h"
#include "forms/qt/TightStyle.h"
#include "forms/qt/Widgets.h"

namespace forms::qt {

namespace {

// The values of `seq` that make up its longest increasing run, found by patience sorting.
std::vector<size_t> LongestIncreasingRun(const std::vector<size_t>& seq) {
  std::vector<size_t> ends;  // for each length, where the run of it with the lowest last value ends
  std::vector<ptrdiff_t> previous(seq.size(), -1);
  for (size_t k = 0; k < seq.size(); ++k) {
    auto at = std::lower_bound(ends.begin(), ends.end(), seq[k],
                               [&](size_t end, size_t value) { return seq[end] < value; });
    if (at != ends.begin()) previous[k] = static_cast<ptrdiff_t>(*(at - 1));
    if (at == ends.end())
      ends.push_back(k);
    else
      *at = k;
  }
  std::vector<size_t> run;
  for (ptrdiff_t k = ends.empty() ? -1 : static_cast<ptrdiff_t>(ends.back()); k >= 0;
       k = previous[static_cast<size_t>(k)])
    run.push_back(seq[static_cast<size_t>(k)]);
  return run;
}

// Stacks the given children of `parent` in this order, bottom first, with few moves: each move
// repaints. The longest run of them that already stands in order stays; every other one goes
// right under the one that should be above it, or on top.
void StackInOrder(const QWidget& parent, const std::vector<QWidget*>& order) {
  std::unordered_map<const QObject*, size_t> rank;
  for (size_t i = 0; i < order.size(); ++i) rank[order[i]] = i;
  std::vector<size_t> now;  // their ranks, in the order they stand now
  for (const QObject* sibling : parent.children())
    if (auto it = rank.find(sibling); it != rank.end()) now.push_back(it->second);
  std::vector<bool> stays(order.size(), false);
  for (size_t r : LongestIncreasingRun(now)) stays[r] = true;
  QWidget* above = nullptr;
  for (size_t i = order.size(); i-- > 0;) {
    if (!stays[i]) {
      if (above)
        order[i]->stackUnder(above);
      else
        order[i]->raise();
    }
    above = order[i];
  }
}

// Counts a scope in `n`.
struct Within {
  explicit Within(int& n) : n_(n) { ++n_; }
  ~Within() { --n_; }
  Within(const Within&) = delete;
  Within& operator=(const Within&) = delete;

private:
  int& n_;
};

}  // namespace

QFont FormWindow::FontOf(const Control& c) const {
  QFont f = QApplication::font();
  const bool cells = c.FontName() == kCellFace;
  if (cells || c.FontName().find("Courier") != std::string::npos) {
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
  // The cell face is a fixed-pitch one spaced to its pitch: every character then advances the same.
  // Its stretch is its own, not one its container would pass on.
  if (cells) {
    f.setStretch(QFont::Unstretched);
    f.setLetterSpacing(QFont::AbsoluteSpacing,
                       CellPitch(c.FontSize()) - QFontMetricsF(f).horizontalAdvance(QChar('0')));
  }
  return f;
}

void FormWindow::Deliver(const std::function<void()>& call) {
  if (detached_) return;
  {
    const NestedLoops::Handler running;
    RunHandler(call);
  }
  // What the user did shows as soon as it is handled.
  if (!detached_) CatchUpTabs();
}

void FormWindow::DeliverAndShow(Control& c, Prop p, const std::function<void()>& call) {
  Deliver(call);
  if (!detached_) Apply(c, p);
}

FormWindow::FormWindow(Form& form)
    : form_(form),
      twipsPerPixel_(Services::Current().Screen().twipsPerPixelX),
      canvas_(new QWidget(this)),
      tightStyle_(new forms::qt::TightStyle) {
  tightStyle_->setParent(this);
  if (twipsPerPixel_ <= 0) twipsPerPixel_ = 15;
  setCentralWidget(canvas_);
  canvas_->setAutoFillBackground(true);
  // Each container's controls are stacked once they all stand.
  std::map<const Control*, std::vector<Control*>> inside{{nullptr, {}}};
  for (Control* c : form_.AllControls()) {
    CreateControl(*c);
    inside[c->Container()].push_back(c);
  }
  for (auto& [container, children] : inside) Restack(container, std::move(children));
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

QPointF FormWindow::Point(float x, float y) const {
  return QPointF(x / twipsPerPixel_, y / twipsPerPixel_);
}

QStyle* FormWindow::TightStyle() const { return tightStyle_; }

FormWindow::Mirror FormWindow::MirrorOf(const Control& c) const {
  auto it = mirrors_.find(&c);
  return it == mirrors_.end() ? Mirror{} : it->second;
}

Control* FormWindow::ControlOf(const QObject* o) const {
  auto it = controlOf_.find(o);
  return it == controlOf_.end() ? nullptr : it->second;
}

QWidget* FormWindow::WidgetOf(const Control& c) const { return MirrorOf(c).widget; }

QAction* FormWindow::ActionOf(const Control& c) const {
  auto it = actions_.find(&c);
  return it == actions_.end() ? nullptr : it->second;
}

QWidget* FormWindow::ContainerWidget(const Control& c) const {
  const Control* container = c.Container();
  QWidget* w = container ? WidgetOf(*container) : nullptr;
  if (!w) return canvas_;
  if (container->ControlKind() != Kind::TabStrip) return w;
  return &static_cast<TabStripWidget*>(w)->Page(c.OnTab());
}

// ---- Building

void FormWindow::CreateControl(Control& c) {
  if (c.ControlKind() == Kind::Timer) {
    auto* t = new QTimer(this);
    timers_[&c] = t;
    auto& timer = static_cast<Timer&>(c);
    // A tick that waited comes only while the timer still runs: the handler it waited for may
    // have stopped it.
    connect(t, &QTimer::timeout, this, [this, t, &timer] {
      NestedLoops::Tick(t, [this, t, &timer] {
        if (t->isActive()) Deliver([&] { timer.Tick(); });
      });
    });
    ApplyTimer(timer);
    return;
  }
  // Menus are built with the menu bar; the file dialog has no widget.
  const Binder* binder = BinderOf(c.ControlKind());
  if (!binder) return;
  const Mirror m{binder->Make(c, ContainerWidget(c), *this), binder};
  mirrors_[&c] = m;
  Watch(c, m);
  ApplyAll(c);
}

void FormWindow::Watch(Control& c, const Mirror& m) {
  controlOf_[m.widget] = &c;
  m.widget->installEventFilter(this);
  if (QWidget* inner = m.binder->InnerInput(*m.widget)) {
    controlOf_[inner] = &c;
    inner->installEventFilter(this);
  }
}

void FormWindow::ApplyAll(Control& c) {
  for (Prop p : {Prop::Font, Prop::Caption, Prop::Style, Prop::Text, Prop::Colors, Prop::Alignment,
                 Prop::Range, Prop::List, Prop::Value, Prop::Tabs, Prop::Enabled, Prop::Geometry,
                 Prop::Visible})
    Apply(c, p);
}

// ---- Engine to widgets

void FormWindow::PropertyChanged(Control& control, Prop what) {
  if (FollowsLater(control, what)) return;
  Apply(control, what);
}

void FormWindow::ControlLoaded(Control& control) {
  if (control.ControlKind() == Kind::Menu) {
    QueueMenuRebuild();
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
      // A submenu's own action goes with its menu.
      if (!a->menu()) Discard(a);
    }
    actions_.erase(&control);
    QueueMenuRebuild();
    return;
  }
  if (auto t = timers_.find(&control); t != timers_.end()) {
    delete t->second;
    timers_.erase(t);
  }
  restackPending_.erase(&control);
  movedOnTabs_.erase(&control);
  tabsChanged_.erase(&control);
  if (doubleClicked_ == &control) doubleClicked_ = nullptr;
  const Mirror m = MirrorOf(control);
  if (!m.widget) return;
  controlOf_.erase(m.widget);
  if (QWidget* inner = m.binder->InnerInput(*m.widget)) controlOf_.erase(inner);
  mirrors_.erase(&control);
  QObject::disconnect(m.widget, nullptr, this, nullptr);
  m.widget->hide();
  Discard(m.widget);
}

void FormWindow::Discard(QObject* mirror) {
  // While the user's input is handled, what goes may be what the input came from: it is freed once
  // the handler is done with it. Other code (a bus client's call) frees it at once, so that part
  // changes queued one after another never pile up the widgets of the parts they leave.
  NestedLoops::Free(mirror);
}

void FormWindow::Apply(Control& c, Prop p) {
  const Within syncing(syncing_);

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
  const Mirror m = MirrorOf(c);
  if (!m.widget) return;
  QWidget& w = *m.widget;

  switch (p) {
    case Prop::Visible: w.setVisible(c.Visible()); break;
    case Prop::Enabled: w.setEnabled(c.Enabled()); break;
    case Prop::Font: ApplyFont(c, m); break;
    case Prop::ZOrder: QueueRestack(c.Container()); break;
    case Prop::Container:
      w.setParent(ContainerWidget(c));
      // The font it had from its old container may not be its own.
      ApplyFont(c, m);
      m.binder->Apply(c, w, Prop::Geometry, *this);
      w.setVisible(c.Visible());
      QueueRestack(c.Container());
      break;
    case Prop::Focus:
      if (c.HasFocus() && !w.hasFocus()) w.setFocus();
      // A control that gave up the focus from code keeps no keyboard focus in its widget either.
      else if (!c.HasFocus() && w.hasFocus()) w.clearFocus();
      break;
    default: m.binder->Apply(c, w, p, *this); break;
  }
}

void FormWindow::ApplyFont(Control& c, const Mirror& m) {
  QWidget& w = *m.widget;
  const QFont font = FontOf(c);
  const QFont before = w.font();
  // A widget whose container gives it this font already keeps none of its own: setting one costs
  // a font change event, on which a combo box even builds its drop-down list.
  if (!w.testAttribute(Qt::WA_SetFont) && font.resolve(before) == before) return;
  w.setFont(font);
  if (w.font() == before) return;
  // Controls inside that had their font from this one have just been given the new one.
  for (Control* inner : form_.ChildrenOf(&c))
    if (WidgetOf(*inner)) Apply(*inner, Prop::Font);
  m.binder->Apply(c, w, Prop::Font, *this);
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
  // once, when it is done, instead of once per control.
  if (restackPending_.empty())
    NestedLoops::BetweenHandlers(this, [this] {
      std::set<const Control*> pending;
      pending.swap(restackPending_);
      if (detached_) return;
      for (const Control* c : pending) Restack(c);
    });
  restackPending_.insert(container);
}

bool FormWindow::FollowsLater(Control& c, Prop what) {
  // Selecting a tab shows its page and moves every control of the tab left and of the tab
  // selected. Code that selects tabs back and forth (a builder that adds an element to each of two
  // tabs, for hundreds of elements) would show and move every widget of both tabs each time. Once
  // the window has done as much of this as it holds widgets since it last caught up, the rest
  // follows in one pass: before the window paints again, or when the user's input is handled.
  const bool moved = what == Prop::Geometry && c.OnTab() >= 0;
  const bool tabs = what == Prop::Tabs && c.ControlKind() == Kind::TabStrip;
  if (!moved && !tabs) return false;
  if (tabMoves_ == 0)
    QTimer::singleShot(0, this, [this] {
      if (!detached_) CatchUpTabs();
    });
  if (tabMoves_ < mirrors_.size()) {
    ++tabMoves_;
    return false;
  }
  tabMoves_ = kLagging;
  (moved ? movedOnTabs_ : tabsChanged_).insert(&c);
  return true;
}

void FormWindow::CatchUpTabs() {
  tabMoves_ = 0;
  std::unordered_set<Control*> strips, moved;
  strips.swap(tabsChanged_);
  moved.swap(movedOnTabs_);
  // Pages first: the widgets of hidden pages move at no cost.
  for (Control* c : strips) Apply(*c, Prop::Tabs);
  for (Control* c : moved) Apply(*c, Prop::Geometry);
}

void FormWindow::Restack(const Control* container) {
  Restack(container, form_.ChildrenOf(container));
}

void FormWindow::Restack(const Control* container, std::vector<Control*> children) {
  std::vector<std::pair<const Control*, Mirror>> shown;
  for (const Control* c : children)
    if (const Mirror m = MirrorOf(*c); m.widget) shown.emplace_back(c, m);
  // Windowed controls over windowless ones, each group in drawing order.
  std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
    const bool aw = !a.second.binder->Windowless(), bw = !b.second.binder->Windowless();
    if (aw != bw) return bw;
    return a.first->DrawingOrder() < b.first->DrawingOrder();
  });
  // The controls of a tab strip stand on the pages of their tabs.
  std::map<QWidget*, std::vector<QWidget*>> order;
  for (const auto& [c, m] : shown) order[m.widget->parentWidget()].push_back(m.widget);
  for (const auto& [parent, widgets] : order) StackInOrder(*parent, widgets);
  if (container)
    if (const Mirror m = MirrorOf(*container); m.widget) m.binder->Restacked(*m.widget);
}

// ---- Menus

void FormWindow::QueueMenuRebuild() {
  // Code that loads or unloads many items in one go (a part's modes) rebuilds the menus once,
  // instead of once per item, when that code is done: during a burst run, at the run's yield.
  // Until then a new item has no action.
  if (menusPending_) return;
  menusPending_ = true;
  NestedLoops::BetweenHandlers(this, [this] {
    menusPending_ = false;
    if (!detached_) RebuildMenus();
  });
}

void FormWindow::RebuildMenus() {
  std::vector<Menu*> bar;
  for (Control* c : form_.ChildrenOf(nullptr))
    if (c->ControlKind() == Kind::Menu) bar.push_back(static_cast<Menu*>(c));
  if (bar.empty()) return;
  // The old menus and the bar's own items go once no handler uses them: one of them may have
  // started the handler that is running.
  for (QAction* a : menuBar()->actions()) {
    menuBar()->removeAction(a);
    if (a->parent() == menuBar()) NestedLoops::Free(a);
  }
  actions_.clear();
  for (QMenu* m : menus_) NestedLoops::Free(m);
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
  // The window's own move, told to the form, is not mirrored back onto the window.
  if (what == Prop::Geometry && syncing_) return;
  ++syncing_;
  switch (what) {
    case Prop::Caption: setWindowTitle(Title(form_.Caption())); break;
    case Prop::Geometry: ApplyFormGeometry(); break;
    case Prop::Colors: {
      QPalette pal = canvas_->palette();
      pal.setColor(QPalette::Window, ToQColor(form_.BackColor()));
      canvas_->setPalette(pal);
      break;
    }
    case Prop::Style:
      if (form_.WindowState() == Form::vbMinimized) showMinimized();
      else if (form_.WindowState() == Form::vbMaximized) showMaximized();
      else if (isMinimized() || isMaximized()) showNormal();
      break;
    default: break;
  }
  --syncing_;
}

void FormWindow::ApplyFormGeometry() {
  ++syncing_;
  const int menu = menuWidget() ? menuWidget()->sizeHint().height() : 0;
  // The form's least size is the least the user can drag the window to; the window manager learns
  // it as the window's minimum size.
  const float nonClientWidth = form_.Width() - form_.ScaleWidth();
  const float nonClientHeight = form_.Height() - form_.ScaleHeight();
  setMinimumSize(std::max(0, Px(form_.LeastWidth() - nonClientWidth)),
                 std::max(0, Px(form_.LeastHeight() - nonClientHeight)) + menu);
  resize(Px(form_.ScaleWidth()), Px(form_.ScaleHeight()) + menu);
  // Moved only when code moved the form: a size the form corrects, told while the window manager
  // may not yet have told the window's new place or its frame, leaves the window where it is.
  const QPoint place(Px(form_.Left()), Px(form_.Top()));
  if (place != placed_) {
    placed_ = place;
    move(place);
  }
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

// The form keeps the window's place, so laying the window out again (a size the form corrects)
// leaves it where the user put it.
void FormWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  if (syncing_ || detached_ || !isVisible()) return;
  ++syncing_;
  form_.Move(Twips(x()), Twips(y()));
  placed_ = QPoint(Px(form_.Left()), Px(form_.Top()));
  --syncing_;
}

namespace {
// The windows in the order they were last activated or shown, the latest last.
std::vector<QPointer<FormWindow>>& UseOrder() {
  static std::vector<QPointer<FormWindow>> order;
  return order;
}
}  // namespace

void FormWindow::MarkUsed() {
  auto& order = UseOrder();
  std::erase_if(order, [this](const QPointer<FormWindow>& w) { return !w || w == this; });
  order.emplace_back(this);
}

FormWindow* FormWindow::LastUsed() {
  const auto& order = UseOrder();
  for (auto w = order.rbegin(); w != order.rend(); ++w)
    if (*w && (*w)->isVisible()) return w->data();
  return nullptr;
}

void FormWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  MarkUsed();
}

// Activated: dialogs open over this window while none is active. Minimised, maximised or restored
// by the user: the form's Resize handling learns it.
void FormWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) MarkUsed();
  if (event->type() != QEvent::WindowStateChange || syncing_ || detached_) return;
  const int16_t state = isMinimized() ? 1 : isMaximized() ? 2 : 0;
  if (state != form_.WindowState()) Deliver([&] { form_.WindowState(state); });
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
  Control* found = ControlOf(watched);
  if (!found || detached_) return QMainWindow::eventFilter(watched, event);
  Control& c = *found;
  const Mirror m = MirrorOf(c);
  QWidget* widget = m.widget;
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
      // A key its KeyDown handler took (KeyCode 0) does nothing of the widget's own, but the
      // character it types still reaches KeyPress and, unless that takes it too, the text.
      bool taken = false;
      if (int16_t code = KeyCodeOf(key->key())) {
        Deliver([&] { code = c.UserKeyDown(code, shift); });
        if (detached_) return true;
        taken = code == 0;
      }
      const QString text = key->text();
      if (text.size() == 1 && text[0].unicode() < 256) {
        const auto ascii = static_cast<int16_t>(text[0].unicode());
        int16_t result = ascii;
        Deliver([&] { result = c.UserKeyPress(ascii); });
        if (result == 0 || detached_) return true;
        if (result != ascii || taken) {
          if (widget) m.binder->Type(*widget, QString(QChar(static_cast<ushort>(result))));
          return true;
        }
      }
      if (taken) return true;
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
      // Controls without a click signal of their own. The release that ends a double click is no
      // click.
      auto* mouse = static_cast<QMouseEvent*>(event);
      const bool endsDoubleClick = std::exchange(doubleClicked_, nullptr) == &c;
      if (widget && m.binder->ClicksOnRelease() && !endsDoubleClick &&
          mouse->button() == Qt::LeftButton &&
          widget->rect().contains(widget->mapFromGlobal(mouse->globalPosition().toPoint())))
        Deliver([&] {
          m.binder->TakeSelection(c, *widget);
          c.UserClick();
        });
      break;
    }
    case QEvent::MouseButtonDblClick: {
      doubleClicked_ = &c;
      const bool widgetFirst = widget && watched == widget && m.binder->ActsBeforeDoubleClick(*widget);
      if (widgetFirst) static_cast<QObject*>(widget)->event(event);
      Deliver([&] {
        if (widget) m.binder->TakeSelection(c, *widget);
        c.UserDblClick();
      });
      if (widgetFirst) return true;
      break;
    }
    case QEvent::FocusIn:
      if (!c.HasFocus() && c.Visible() && c.Enabled()) Deliver([&] { c.SetFocus(); });
      break;
    default: break;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace forms::qt
