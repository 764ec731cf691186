#pragma once
// A real window that mirrors one form of the engine: every control a widget at its twip
// geometry, properties kept in step both ways, user input turned into the engine's events, menus
// with their shortcuts and timers as Qt timers. The engine stays the single source of truth.
// What differs by kind of control is in the binders (Binder.h); the window keeps what all kinds
// share, the menus and the timers.

#include <QMainWindow>
#include <QPointer>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "forms/Form.h"
#include "forms/qt/Binder.h"

class QAction;
class QMenu;
class QTimer;

namespace forms::qt {

class TightStyle;

class FormWindow : public QMainWindow, private FormObserver, private BinderHost {
  Q_OBJECT
public:
  explicit FormWindow(Form& form);
  ~FormWindow() override;

  Form& EngineForm() const { return form_; }
  // The widget, menu action or timer that mirrors a control (nullptr when it has none).
  QWidget* WidgetOf(const Control& c) const;
  QAction* ActionOf(const Control& c) const;
  // The form unloaded: the window stops mirroring it and closes.
  void Detach();
  // Of the windows on screen, the one activated or shown last (nullptr when none is on screen).
  static FormWindow* LastUsed();

  // Twips of the engine in pixels of this window, and back.
  int Px(float twips) const override;
  float Twips(int px) const { return static_cast<float>(px) * twipsPerPixel_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  // The widget that mirrors a control, and the binder of its kind.
  struct Mirror {
    QWidget* widget = nullptr;
    const Binder* binder = nullptr;
  };

  // FormObserver
  void PropertyChanged(Control& control, Prop what) override;
  void ControlLoaded(Control& control) override;
  void ControlUnloading(Control& control) override;
  void FormChanged(Prop what) override;

  // BinderHost
  QPointF Point(float x, float y) const override;
  QStyle* TightStyle() const override;
  QObject* Receiver() override { return this; }
  void Deliver(const std::function<void()>& call) override;
  void DeliverAndShow(Control& c, Prop p, const std::function<void()>& call) override;
  bool Syncing() const override { return syncing_ > 0; }

  // A copy: engine calls may unload the control while it is in use.
  Mirror MirrorOf(const Control& c) const;
  Control* ControlOf(const QObject* o) const;
  void CreateControl(Control& c);
  void Watch(Control& c, const Mirror& m);
  // The widget that holds the widget of `c`: its container's, or the page of its tab.
  QWidget* ContainerWidget(const Control& c) const;
  void Apply(Control& c, Prop p);
  void ApplyAll(Control& c);
  QFont FontOf(const Control& c) const;
  void ApplyFont(Control& c, const Mirror& m);
  void ApplyTimer(Timer& t);
  void ApplyMenu(Menu& m);
  void ApplyFormGeometry();
  void MarkUsed();
  void Restack(const Control* container);
  void Restack(const Control* container, std::vector<Control*> children);
  void QueueRestack(const Control* container);
  // Whether property `what` of `c`, a tab strip or a control on one, is shown later.
  bool FollowsLater(Control& c, Prop what);
  void CatchUpTabs();
  void RebuildMenus();
  void QueueMenuRebuild();
  void AddMenuItem(QWidget* parent, Menu& m);
  // Frees the widget or menu action of an unloaded control.
  void Discard(QObject* mirror);
  bool IsMenuShortcut(const QKeyEvent* event) const;

  Form& form_;
  float twipsPerPixel_;
  bool detached_ = false;
  // Where the window was last put by the form or by the user, in pixels; nullopt: not yet placed.
  std::optional<QPoint> placed_;
  int syncing_ = 0;
  QWidget* canvas_;
  forms::qt::TightStyle* tightStyle_;
  std::unordered_map<const Control*, Mirror> mirrors_;
  std::unordered_map<const QObject*, Control*> controlOf_;
  std::map<const Control*, QAction*> actions_;
  std::map<const Control*, QTimer*> timers_;
  std::vector<QMenu*> menus_;
  bool menusPending_ = false;  // a rebuild of the menus is queued
  std::set<const Control*> restackPending_;  // containers to restack; nullptr is the form
  // Tab selections and moves on tabs shown since the window last caught up; past as many as it
  // has widgets, it is kLagging and the strips and controls that change wait for the next catch-up.
  static constexpr size_t kLagging = SIZE_MAX;
  size_t tabMoves_ = 0;
  std::unordered_set<Control*> movedOnTabs_;
  std::unordered_set<Control*> tabsChanged_;  // tab strips
  const Control* doubleClicked_ = nullptr;    // its next release ends the double click
};

}  // namespace forms::qt
