#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "ErrorOf.h"
#include "QtDesktop.h"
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
int gPreparationAnswer = 0;

int PrepareChild() noexcept {
  const int fd = ::open(gPreparedFile, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
  return gPreparationAnswer;
}

// The processes that ran a fork handler, a line each in a file: a child's memory is its own, so only
// a file shows a handler that ran in one. Written as the handlers run, between fork and exec too,
// with async-signal-safe calls only.
char gForkHandlerFile[4096];

void NoteForkHandler() {
  char line[16];
  char* end = line + sizeof line;
  char* digits = end;
  *--digits = '\n';
  for (pid_t pid = ::getpid(); pid > 0; pid /= 10) *--digits = static_cast<char>('0' + pid % 10);
  const int fd = ::open(gForkHandlerFile, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const ssize_t written = ::write(fd, digits, static_cast<size_t>(end - digits));
  static_cast<void>(written);
  ::close(fd);
}

// A folder first on PATH that holds a stand-in xdg-open: it notes its parent and session, then
// appends to a log whether the child was prepared before it ran, and what it was given.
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
        << "read -r _ _ _ parent _ session _ </proc/$$/stat\n"
        << "echo \"$parent $session\" >'" << (folder / "process").string() << "'\n"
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
    return QTest::qWaitFor([&] { return FileText(Log()).find('\n') != std::string::npos; }, 30000);
  }

  fs::path folder;
  std::string path;
};

// The opener runs detached, as a program the desktop starts: not as this program's child, and in
// a session of its own, so it and the browser outlive this program.
TEST_F(OpenAddress, TheOpenerOnThePathGetsTheAddressOnceTheChildIsPrepared) {
  forms::qt::QtServices services(PrepareChild);
  services.OpenAddress("https://example.org/a b?c=1&d=2", folder.string());
  ASSERT_TRUE(Started());
  EXPECT_EQ(FileText(Log()), "prepared https://example.org/a%20b?c=1&d=2\n");
  pid_t parent = 0, session = 0;
  std::istringstream(FileText(folder / "process")) >> parent >> session;
  EXPECT_NE(parent, 0);
  EXPECT_NE(parent, ::getpid());
  EXPECT_NE(session, 0);
  EXPECT_NE(session, ::getsid(0));
}

// A child that cannot give up what it must not hand on starts nothing, and the user is told why:
// a start after it is the only one the opener sees.
TEST_F(OpenAddress, AChildThatCannotBePreparedStartsNothingAndSaysWhy) {
  forms::qt::QtServices services(PrepareChild);
  gPreparationAnswer = EPERM;
  const std::string refusal =
      ErrorTextOf([&] { services.OpenAddress("https://example.org/refused", folder.string()); });
  gPreparationAnswer = 0;
  EXPECT_EQ(refusal,
            "1001: Cannot open https://example.org/refused: the program could not give up its port access (Operation "
            "not permitted), which xdg-open and the browser must not inherit, so it started neither. Open the address "
            "in a browser yourself.");
  ASSERT_TRUE(fs::exists(folder / "prepared"));
  fs::remove(folder / "prepared");
  services.OpenAddress("https://example.org/after", folder.string());
  ASSERT_TRUE(Started());
  EXPECT_EQ(FileText(Log()), "prepared https://example.org/after\n");
}

// Between fork and exec a child of a program with threads may make only async-signal-safe calls;
// fork is none: it runs the fork handlers, which take the C library's locks. The handlers that run
// before and after a fork in the process that forks run in this process only: the program forks
// once, and its child starts the opener without them.
TEST_F(OpenAddress, ForkHandlersRunOnlyInTheProgramsOwnProcess) {
  const fs::path handlers = folder / "fork-handlers";
  std::snprintf(gForkHandlerFile, sizeof gForkHandlerFile, "%s", handlers.c_str());
  static const int registered = ::pthread_atfork(NoteForkHandler, NoteForkHandler, nullptr);
  ASSERT_EQ(registered, 0);
  forms::qt::QtServices services(PrepareChild);
  services.OpenAddress("https://example.org/", folder.string());
  ASSERT_TRUE(Started());
  const std::string self = std::to_string(::getpid());
  EXPECT_EQ(FileText(handlers), self + "\n" + self + "\n");
  gForkHandlerFile[0] = '\0';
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
