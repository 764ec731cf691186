#include "DesktopProgram.h"

#include <QApplication>

#include "Main.h"
#include "forms/qt/QtFormHost.h"
#include "forms/qt/QtServices.h"
#include "port/PortAccess.h"
#include "ui/Windows.h"
#include "ui/frmPart.h"

int RunDesktopProgram(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tunevane");
  forms::Services::Install(std::make_unique<forms::qt::QtServices>(port::ReleaseAccessInChild));
  forms::qt::ProgramFormHost host;
  // An error while the window loads or the first part is set up, out of memory too, is shown like
  // any other error. The window then shows what was built; a window that could not even load ends
  // the program.
  forms::RunHandler(Main);
  if (!FrmPart().Visible()) return 1;
  const int code = QApplication::exec();
  host.CloseAll();
  ResetWindows();
  return code;
}
