#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "forms/qt/FormWindow.h"
#include "forms/qt/QtFormHost.h"
#include "forms/qt/QtServices.h"
#include "ui/Windows.h"
#include "ui/frmPart.h"

namespace fs = std::filesystem;

namespace {

// What the stand-in child preparation does: it leaves a file behind, so the started program can
// tell that it ran first, and answers as the case wants. Set before each start; the child reads
// its copy.
char gPreparedFile[4096];
bool gPreparationSucceeds = true;

bool PrepareChild() noexcept {
  const int fd = ::open(gPreparedFile, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
  return gPreparationSucceeds;
}

std::string Read(const fs::path& file) {
  std::ostringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

// A folder first on PATH that holds a stand-in xdg-open: it appends to a log whether the child
// was prepared before it ran, and what it was given.
class OpenAddress : public ::testing::Test {
protected:
  OpenAddress() {
    folder = fs::temp_directory_path() / ("tunevane-opener-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "bin");
    const fs::path prepared = folder / "prepared";
    std::snprintf(gPreparedFile, sizeof gPreparedFile, "%s", prepared.c_str());
    std::ofstream(folder / "bin" / "xdg-open")
        << "#!/bin/sh\n"
        << "state=unprepared; [ -e '" << prepared.string() << "' ] && state=prepared\n"
        << "printf '%s %s\\n' \"$state\" \"$*\" >>'" << Log().string() << "'\n";
    fs::permissions(folder / "bin" / "xdg-open", fs::perms::owner_all);
    path = std::getenv("PATH");
    setenv("PATH", ((folder / "bin").string() + ":" + path).c_str(), 1);
  }
  ~OpenAddress() override {
    setenv("PATH", path.c_str(), 1);
    fs::remove_all(folder);
  }

  fs::path Log() const { return folder / "log"; }
  // Waits until the stand-in has logged a start.
  bool Started() const {
    return QTest::qWaitFor([&] { return Read(Log()).find('\n') != std::string::npos; }, 30000);
  }

  fs::path folder;
  std::string path;
};

TEST_F(OpenAddress, TheOpenerOnThePathGetsTheAddressOnceTheChildIsPrepared) {
  forms::qt::QtServices services(PrepareChild);
  services.OpenAddress("https://example.org/a b?c=1&d=2", folder.string());
  ASSERT_TRUE(Started());
  EXPECT_EQ(Read(Log()), "prepared https://example.org/a%20b?c=1&d=2\n");
}

// A child that cannot give up what it must not hand on starts nothing: a start after it is the
// only one the opener sees.
TEST_F(OpenAddress, AChildThatCannotBePreparedStartsNothing) {
  forms::qt::QtServices services(PrepareChild);
  gPreparationSucceeds = false;
  services.OpenAddress("https://example.org/refused", folder.string());
  gPreparationSucceeds = true;
  ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(folder / "prepared"); }, 30000));
  fs::remove(folder / "prepared");
  services.OpenAddress("https://example.org/after", folder.string());
  ASSERT_TRUE(Started());
  EXPECT_EQ(Read(Log()), "prepared https://example.org/after\n");
}

}  // namespace

// File filters, and message boxes over the program's window, wide enough for their titles.

using namespace forms;

TEST(QtFileFilters, ShowEachPatternOnce) {
  struct Case {
    std::string filter;
    std::string shown;  // the dialog's filters, one after another
  };
  const Case cases[] = {
      {"BurstCommand Files (*.mac)|*.mac", "BurstCommand Files (*.mac)"},
      {"All Files (*.*)|*.*|Text Files (*.txt)|*.txt", "All Files (*.*) / Text Files (*.txt)"},
      {"Part Files|*.ini;*.mac", "Part Files (*.ini *.mac)"},
      {"Part Files (*.ini;*.mac)|*.ini;*.mac", "Part Files (*.ini *.mac)"},
      {"Settings (tunevn)|*.ini", "Settings (tunevn) (*.ini)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qt::NameFilters(c.filter).join(" / ").toStdString(), c.shown) << c.filter;
}

namespace {
bool NothingToGiveUp() noexcept { return true; }

// The main window on screen, not active, with the desktop's own dialogs installed.
class QtMessageBoxes : public ::testing::Test {
protected:
  QtMessageBoxes() {
    ResetWindows();
    previous = Services::Install(std::make_unique<qt::QtServices>(NothingToGiveUp));
    FrmPart().Show();
    window = host.WindowOf(FrmPart());
  }
  ~QtMessageBoxes() override {
    host.CloseAll();
    ResetWindows();
    Services::Install(std::move(previous));
  }
  // Shows a message box and reports its place and size, then closes it.
  QRect Shown(const std::string& prompt, const std::string& title) {
    QRect shown;
    QTimer::singleShot(0, [&] {
      QWidget* box = QApplication::activeModalWidget();
      if (!box) return;
      shown = box->frameGeometry();
      static_cast<QMessageBox*>(box)->accept();
    });
    Services::Current().MsgBox(prompt, vbOKOnly, title);
    return shown;
  }

  std::unique_ptr<Services> previous;
  qt::QtFormHost host;
  qt::FormWindow* window = nullptr;
};
}  // namespace

TEST_F(QtMessageBoxes, OpenOverTheProgramsWindowWhenNoWindowIsActive) {
  ASSERT_NE(window, nullptr);
  window->move(0, 0);
  QApplication::setActiveWindow(nullptr);
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  const QRect box = Shown("This BurstCommand File was built for another part.", "");
  ASSERT_FALSE(box.isEmpty());
  const QPoint centre = window->frameGeometry().center();
  EXPECT_NEAR(box.center().x(), centre.x(), 2);
  EXPECT_NEAR(box.center().y(), centre.y(), 2);
}

// Room for the title beside a title bar's window-menu icon and three buttons, each as wide as the
// bar is high, with as much again around the title.
TEST_F(QtMessageBoxes, AreWideEnoughForTheirTitles) {
  const QRect box = Shown("Power down", "Help");
  const int bar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
  const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
  EXPECT_GE(box.width(), title.horizontalAdvance("Help") + 5 * bar);
}

// A handler that yields (a burst run started by a bus call) serves the calls that were posted
// together with the one that started it.
TEST(QtYield, DeliversWhatWasPostedAlongsideTheYieldingEvent) {
  forms::qt::QtServices services(NothingToGiveUp);
  QObject receiver;
  bool second = false;
  int yields = 0;
  QMetaObject::invokeMethod(
      &receiver,
      [&] {
        while (!second && yields < 1000) {
          services.DoEvents();
          ++yields;
        }
      },
      Qt::QueuedConnection);
  QMetaObject::invokeMethod(&receiver, [&] { second = true; }, Qt::QueuedConnection);
  QCoreApplication::processEvents();
  EXPECT_TRUE(second);
  EXPECT_LT(yields, 1000);
}
