#pragma once
// Watches the program's boxes from inside their own event loops: counts those open at once and
// closes the one on top once the test says so.

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>

class BoxWatch {
public:
  // `closeNow` is asked at each look while a box is open.
  explicit BoxWatch(std::function<bool(QDialog&)> closeNow) : closeNow_(std::move(closeNow)) {
    poll_.setInterval(5);
    QObject::connect(&poll_, &QTimer::timeout, [this] { Look(); });
    poll_.start();
  }

  static int OpenNow() {
    const auto widgets = QApplication::topLevelWidgets();
    return static_cast<int>(std::count_if(widgets.begin(), widgets.end(), [](const QWidget* w) {
      return w->isVisible() && qobject_cast<const QDialog*>(w);
    }));
  }

  int most = 0;    // boxes open at once, at most
  int closed = 0;  // boxes this watch closed

private:
  void Look() {
    most = std::max(most, OpenNow());
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || !closeNow_(*box)) return;
    ++closed;
    box->reject();
  }

  std::function<bool(QDialog&)> closeNow_;
  QTimer poll_;
};
