// Designer preview: the main window and the about box as designed, before any part is set up.
// Not the program: no part file, no port, no start-up.
//
//   frmpart_preview [--tab N] [--about]
//     --tab N   show tab N of the main window (the first PLL's tab by default)
//     --about   open the about box with its release history unfolded

#include <QApplication>
#include <QCommandLineParser>

#include "forms/qt/QtFormHost.h"
#include "forms/qt/QtServices.h"
#include "port/PortAccess.h"
#include "ui/Windows.h"
#include "ui/frmAboutBox.h"
#include "ui/frmPart.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("frmpart_preview");
  QApplication::setStyle("Fusion");

  QCommandLineParser parser;
  parser.setApplicationDescription("Designer preview of the main window and the about box.");
  parser.addHelpOption();
  const QCommandLineOption tab("tab", "Show tab <n> of the main window.", "n");
  const QCommandLineOption about("about", "Open the about box with its history unfolded.");
  parser.addOption(tab);
  parser.addOption(about);
  parser.process(app);

  forms::Services::Install(std::make_unique<forms::qt::QtServices>(port::ReleaseAccessInChild));
  forms::qt::QtFormHost host;

  frmPart& window = FrmPart();
  window.Caption(window.Caption() + " - design preview");
  window.Show();
  if (parser.isSet(tab)) {
    bool ok = false;
    const int n = parser.value(tab).toInt(&ok);
    if (!ok || n < 0 || n >= window.tabPart.Tabs()) parser.showHelp(1);
    window.tabPart.Tab(static_cast<int16_t>(n));
  }
  if (parser.isSet(about)) {
    window.mnuAbout.UserClick();
    FrmAboutBox().Command1.UserClick();
  }
  const int result = QApplication::exec();
  host.CloseAll();
  ResetWindows();
  return result;
}
