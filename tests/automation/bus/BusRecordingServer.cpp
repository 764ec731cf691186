// The automation program as the member tests run it: the same server with the recording port, and
// one more object, /Test, through which the test script reads what went to the port and what the
// window shows, asks the window to close as its title bar's close button would, and has message
// boxes answered as a user would. Nothing else outside the process can: the offscreen platform has
// no window manager to send the request.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QEvent>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>
#include <QRegularExpression>
#include <QString>
#include <QTabBar>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <exception>

#include "automation/Application.h"
#include "automation/bus/BusServer.h"
#include "forms/Form.h"
#include "forms/qt/FormWindow.h"
#include "forms/qt/NestedLoops.h"
#include "port/recording/RecordingPort.h"

namespace {

constexpr char kTestPath[] = "/Test";
constexpr char kTestError[] = "Tunevane2x.Error.Test";

class TestObject : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "Tunevane2x.Test")

public slots:
  // The port writes since the last call, forgetting them: "address:byte" in hexadecimal, one
  // after another in the order written.
  QString PortWrites() {
    QStringList writes;
    for (const port::Access& a : port::Recording().Accesses())
      if (a.kind == port::Access::Write)
        writes << QString::asprintf("%X:%02X", unsigned{a.address}, unsigned{a.value});
    port::Recording().Clear();
    return writes.join(' ');
  }

  // Whether the main window closed.
  bool RequestClose() {
    forms::qt::FormWindow* window = MainWindow();
    return window && window->close();
  }

  // The text of the message box that is open; closes it when close is true.
  QString MessageBox(bool close) {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return Fail("No message box is open");
    const QString text = box->text();
    if (close) box->close();
    return text;
  }

  // From now on, every message box that opens has its default button pressed from inside its own
  // loop, as a user who reads each box and presses Enter.
  void AnswerBoxes() { qApp->installEventFilter(this); }

  // The most message boxes open at once since AnswerBoxes.
  int DeepestBoxes() { return deepestBoxes_; }

  // The bus calls the server keeps for their turn.
  int CallsWaiting() { return static_cast<int>(forms::qt::NestedLoops::CallsWaiting()); }

  // "normal", "minimized" or "maximized".
  QString WindowState() {
    forms::qt::FormWindow* window = MainWindow();
    if (!window) return Fail("The main window is not shown");
    return window->isMinimized() ? "minimized" : window->isMaximized() ? "maximized" : "normal";
  }

  // What the widget of a control of the main window shows, the control named as "tabPart" or
  // "chkPrgmPin(0)": a tab strip its current tab's caption, a check box or menu item "checked" or
  // "unchecked", a button its caption.
  QString Shows(const QString& control) {
    forms::qt::FormWindow* window = MainWindow();
    if (!window) return Fail("The main window is not shown");
    const auto match = QRegularExpression(R"(^(\w+)(?:\((\d+)\))?$)").match(control);
    if (!match.hasMatch()) return Fail("No control is named " + control);
    const forms::Control* c = nullptr;
    try {
      c = &window->EngineForm().Item(match.captured(1).toStdString(),
                                     match.captured(2).isEmpty() ? int16_t{-1} : match.captured(2).toShort());
    } catch (const std::exception& e) {
      return Fail(control + ": " + e.what());
    }
    if (const QAction* action = window->ActionOf(*c)) return action->isChecked() ? "checked" : "unchecked";
    QWidget* widget = window->WidgetOf(*c);
    if (const auto* bar = widget ? widget->findChild<QTabBar*>() : nullptr) return bar->tabText(bar->currentIndex());
    if (const auto* button = qobject_cast<QAbstractButton*>(widget))
      return !button->isCheckable() ? button->text() : button->isChecked() ? "checked" : "unchecked";
    return Fail(control + " shows nothing this test reads");
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (box && event->type() == QEvent::Show) {
      const auto widgets = QApplication::topLevelWidgets();
      const auto open = std::count_if(widgets.begin(), widgets.end(), [](const QWidget* w) {
        return qobject_cast<const QMessageBox*>(w) && w->isVisible();
      });
      deepestBoxes_ = std::max(deepestBoxes_, static_cast<int>(open));
      QTimer::singleShot(0, box, [box] { box->defaultButton()->click(); });
    }
    return QObject::eventFilter(watched, event);
  }

private:
  static forms::qt::FormWindow* MainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* window = qobject_cast<forms::qt::FormWindow*>(w))
        if (window->isVisible() && window->EngineForm().Name() == "frmPart") return window;
    return nullptr;
  }

  QString Fail(const QString& why) {
    sendErrorReply(kTestError, why);
    return {};
  }

  int deepestBoxes_ = 0;
};

// Exported as soon as the server's application exists, before the server takes its name.
void ExportTestObject() {
  auto* object = new TestObject;
  object->setParent(QCoreApplication::instance());
  if (!QDBusConnection::sessionBus().registerObject(kTestPath, object, QDBusConnection::ExportAllSlots))
    std::fprintf(stderr, "Cannot export the test object\n");
}
Q_COREAPP_STARTUP_FUNCTION(ExportTestObject)

}  // namespace

int main(int argc, char** argv) { return RunBusServer(argc, argv, IdentifiersOf("tunevnx")); }

#include "BusRecordingServer.moc"
