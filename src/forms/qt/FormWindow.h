#pragma once
// A real window that mirrors one form of the engine: every control a widget at its twip
// geometry, properties kept in step both ways, user input turned into the engine's events, menus
// with their shortcuts and timers as Qt timers. The engine stays the single source of truth.

#include <QMainWindow>
#include <map>
#include <set>
#include <vector>

#include "forms/Form.h"

class QAction;
class QMenu;
class QTimer;

namespace forms::qt {

class FormWindow : public QMainWindow, private FormObserver {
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

  // Twips of the engine in pixels of this window, and back.
  int Px(float twips) const;
  float Twips(int px) const { return static_cast<float>(px) * twipsPerPixel_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  // FormObserver
  void PropertyChanged(Control& control, Prop what) override;
  void ControlLoaded(Control& control) override;
  void ControlUnloading(Control& control) override;
  void FormChanged(Prop what) override;

  void CreateControl(Control& c);
  QWidget* MakeWidget(Control& c, QWidget* parent);
  void Watch(QWidget* w, Control& c);
  QWidget* ContainerWidget(const Control* container) const;
  void Apply(Control& c, Prop p);
  void ApplyAll(Control& c);
  QFont FontOf(const Control& c) const;
  void ApplyGeometry(Control& c);
  void ApplyColors(Control& c, QWidget* w);
  void ApplyText(TextBox& t, QWidget* w);
  void ApplySelection(TextBox& t, QWidget* w);
  void ApplyTabs(TabStrip& s);
  void ApplyTimer(Timer& t);
  void ApplyMenu(Menu& m);
  void ApplyFormGeometry();
  void Restack(const Control* container);
  void QueueRestack(const Control* container);
  void RebuildMenus();
  void AddMenuItem(QWidget* parent, Menu& m);
  bool IsMenuShortcut(const QKeyEvent* event) const;
  // Runs an engine call from user input; an error is shown and the program goes on.
  template <typename F>
  void Deliver(F&& f);
  // Runs user input that changes a control's value, then shows the engine's value again: the
  // engine may have kept it (a disabled control, a value outside the range).
  template <typename F>
  void DeliverValue(Control& c, F&& f);

  Form& form_;
  float twipsPerPixel_;
  bool detached_ = false;
  int syncing_ = 0;
  QWidget* canvas_;
  std::map<const Control*, QWidget*> widgets_;
  std::map<const QObject*, Control*> controlOf_;
  std::map<const Control*, QAction*> actions_;
  std::map<const Control*, QTimer*> timers_;
  std::vector<QMenu*> menus_;
  std::set<const Control*> restackPending_;  // containers to restack; nullptr is the form
};

}  // namespace forms::qt
