/*
 * Keeps one FormWindow per form, keyed by the form's address: it is made on first show, hidden on
 * hide and deleted on unload. The map holds QPointer, so an entry whose window was deleted
 * elsewhere reads as null. The program host also quits Qt once no top-level widget is visible.
 */
#include "forms/qt/QtFormHost.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "forms/qt/NestedLoops.h"

namespace forms::qt {

QtFormHost::QtFormHost() { SetFormHost(this); }

QtFormHost::~QtFormHost() {
  CloseAll();
  if (CurrentFormHost() == this) SetFormHost(nullptr);
}

FormWindow* QtFormHost::WindowOf(const Form& form) const {
  auto it = windows_.find(&form);
  return it == windows_.end() ? nullptr : it->second.data();
}

void QtFormHost::FormShown(Form& form) {
  FormWindow* w = WindowOf(form);
  if (!w) {
    w = new FormWindow(form);
    windows_[&form] = w;
  }
  w->show();
  w->raise();
  w->activateWindow();
}

void QtFormHost::FormHidden(Form& form) {
  if (FormWindow* w = WindowOf(form)) w->hide();
}

void ProgramFormHost::FormUnloaded(Form& form) {
  QtFormHost::FormUnloaded(form);
  // The visibility check waits for a later turn of the event loop instead of running inside the
  // unload.
  QTimer::singleShot(0, [] {
    if (!WindowOpen()) QCoreApplication::quit();
  });
}

bool ProgramFormHost::WindowOpen() {
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) return true;
  return false;
}

void QtFormHost::FormUnloaded(Form& form) {
  FormWindow* w = WindowOf(form);
  windows_.erase(&form);
  if (!w) return;
  // The unload may come from one of the window's own handlers: it goes once they are done.
  w->Detach();
  NestedLoops::AfterHandlers(w, [w] { delete w; });
}

void QtFormHost::CloseAll() {
  for (auto& [form, w] : windows_) {
    // Skips windows already deleted elsewhere, whose QPointer has gone null.
    if (!w) continue;
    w->Detach();
    delete w.data();
  }
  windows_.clear();
}

}  // namespace forms::qt
