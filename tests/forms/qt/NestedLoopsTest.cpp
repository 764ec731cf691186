// A message box opened by a menu's handler on the real window, with the desktop's own dialogs: its
// event loop runs inside the handler, and what the handler is using outlives it.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "QtDesktop.h"
#include "forms/qt/FormWindow.h"
#include "forms/qt/QtFormHost.h"
#include "forms/qt/QtServices.h"
#include "part/cPart.h"
#include "ui/Windows.h"
#include "ui/frmPart.h"

namespace fs = std::filesystem;
using namespace forms;

namespace {

// The desktop's own dialogs, with the program's folder a folder of the test's.
class FolderServices : public qt::QtServices {
public:
  explicit FolderServices(std::string folder) : QtServices(NothingToGiveUp), folder_(std::move(folder)) {}
  std::string AppPath() override { return folder_; }

private:
  std::string folder_;
};

// Presses the default button of every message box that opens, from inside the box's own loop,
// keeping its text.
class BoxAnswerer {
public:
  BoxAnswerer() {
    poll_.setInterval(5);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      // While the user reads the box, its loop goes through what is pending, deferred deletions too.
      QCoreApplication::sendPostedEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      texts.push_back(box->text().toStdString());
      box->defaultButton()->click();
    });
    poll_.start();
  }
  std::vector<std::string> texts;

private:
  QTimer poll_;
};

// The main window of a program whose folder holds the example part KZX1015, a copy of it whose
// set-up fails (a bit position that is no number), and a settings file that lists both in the
// Select Device menu.
class MenuHandlerBox : public ::testing::Test {
protected:
  MenuHandlerBox() {
    ResetWindows();
    ResetPart();
    std::string pattern = (fs::temp_directory_path() / "tunevane-loops-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    const std::string good = FileText(fs::path(TUNEVANE_EXAMPLES) / "KZX1015.ini");
    std::ofstream(folder / "KZX1015.ini") << good;
    std::ofstream(folder / "KZXBAD.ini") << std::regex_replace(good, std::regex("POS05=21"), "POS05=abc");
    std::ofstream(folder / "tunevn.ini") << "[MENU]\nCOUNT=2\nITEM00=KZX1015\nITEM01=KZXBAD\n";
    previous = Services::Install(std::make_unique<FolderServices>(folder.string() + "/"));
    FrmPart().Show();
    window = host.WindowOf(FrmPart());
  }
  ~MenuHandlerBox() override {
    host.CloseAll();
    ResetWindows();
    ResetPart();
    Services::Install(std::move(previous));
    fs::remove_all(folder);
  }

  // Chooses an item of the Select Device menu as a user does: opens the menu and clicks the item.
  // Returns whether the menu still existed when the item's handler had returned.
  bool Choose(Menu& item) {
    QAction* action = window->ActionOf(item);
    if (!action) {
      ADD_FAILURE() << "no action for " << item.Caption();
      return false;
    }
    QPointer<QMenu> menu = qobject_cast<QMenu*>(action->parent());
    if (!menu) {
      ADD_FAILURE() << item.Caption() << " is in no menu";
      return false;
    }
    bool lived = false;
    // Connected after the window's own handling, so it runs once the handler has returned.
    const auto after = QObject::connect(action, &QAction::triggered, [&] { lived = !menu.isNull(); });
    menu->popup(window->mapToGlobal(QPoint(0, 0)));
    if (!QTest::qWaitForWindowExposed(menu)) ADD_FAILURE() << "the menu does not open";
    // Clicked from the event loop, as the program's event loop delivers the user's click.
    QEventLoop loop;
    QTimer::singleShot(0, [&] {
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
      loop.quit();
    });
    loop.exec();
    QObject::disconnect(after);
    return lived;
  }

  fs::path folder;
  std::unique_ptr<Services> previous;
  qt::QtFormHost host;
  qt::FormWindow* window = nullptr;
};

}  // namespace

// The failed set-up empties the Modes menu before its error box shows: the menus are rebuilt only
// once the handler has returned, so the Select Device menu it was chosen from outlives it, and the
// menus go on working.
TEST_F(MenuHandlerBox, AFailedSetUpChosenFromAMenuLeavesTheMenuToItsHandler) {
  ASSERT_NE(window, nullptr);
  frmPart& f = FrmPart();
  BoxAnswerer answerer;
  EXPECT_TRUE(Choose(f.mnuKZXxxxx(0)));
  ASSERT_EQ(gPart().ID(), "KZX1015");
  ASSERT_TRUE(f.mnuMode.Exists(1));
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->ActionOf(f.mnuMode(1)) != nullptr; }));

  const QPointer<QMenu> chosenFrom = qobject_cast<QMenu*>(window->ActionOf(f.mnuKZXxxxx(1))->parent());
  EXPECT_TRUE(Choose(f.mnuKZXxxxx(1)));
  ASSERT_EQ(answerer.texts.size(), 1u);
  EXPECT_EQ(answerer.texts[0].rfind("Run-time error '13':", 0), 0u) << answerer.texts[0];
  EXPECT_FALSE(f.mnuMode.Exists(1));
  // The menus are rebuilt from the event loop once the handler is done.
  EXPECT_TRUE(QTest::qWaitFor([&] { return chosenFrom.isNull(); }));

  EXPECT_TRUE(Choose(f.mnuKZXxxxx(0)));
  EXPECT_EQ(gPart().ID(), "KZX1015");
  EXPECT_EQ(answerer.texts.size(), 1u);
}
