#include "DesktopProgram.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "Main.h"
#include "base/Error.h"
#include "forms/qt/QtFormHost.h"
#include "forms/qt/QtServices.h"
#include "ui/Windows.h"
#include "ui/frmPart.h"

namespace {

bool AnyWindowVisible() {
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) return true;
  return false;
}

// A form window closes by hiding when its form unloads (File > Exit too, which no close event
// reports): the program ends once no window of it is left open.
class ProgramHost : public forms::qt::QtFormHost {
public:
  void FormUnloaded(forms::Form& form) override {
    QtFormHost::FormUnloaded(form);
    QTimer::singleShot(0, [] {
      if (!AnyWindowVisible()) QCoreApplication::quit();
    });
  }
};

}  // namespace

int RunDesktopProgram(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tunevane");
  forms::Services::Install(std::make_unique<forms::qt::QtServices>());
  ProgramHost host;
  // An error while the window loads or the first part is set up is shown like any other error.
  // The window then shows what was built; a window that could not even load ends the program.
  try {
    Main();
  } catch (const rt::Error& e) {
    forms::ReportRunTimeError(e);
  }
  if (!FrmPart().Visible()) return 1;
  const int code = QApplication::exec();
  host.CloseAll();
  ResetWindows();
  return code;
}
