// Boxes opened on the real window, with the desktop's own dialogs: their event loops run inside
// the handler that opened them, and what the handler is using outlives them; timers, a held
// button and the menus wait for them.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QElapsedTimer>
#include <QTimer>
#include <QToolButton>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "BoxWatch.h"
#include "QtDesktop.h"
#include "forms/qt/FormWindow.h"
#include "forms/qt/NestedLoops.h"
#include "forms/qt/QtFormHost.h"
#include "forms/qt/QtServices.h"
#include "part/cPart.h"
#include "port/recording/RecordingPort.h"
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
    std::ofstream(folder / "KZX7700.ini") << FileText(fs::path(TUNEVANE_EXAMPLES) / "KZX7700.ini");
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
    port::Recording().Clear();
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

  // Sets a part of the folder up, as a client does.
  static void Select(std::string name) { FrmPart().SetupPartForm(name); }

  // Shows the tab of the part's window that `c` stands on.
  static void ShowTabOf(const Control& c) {
    const Control* on = &c;
    while (on->Container() != &FrmPart().tabPart) on = on->Container();
    FrmPart().tabPart.Tab(on->OnTab());
  }

  // The items of the Mode menu as the window shows them.
  std::vector<std::string> ModeItems() const {
    std::vector<std::string> items;
    QAction* modes = window->ActionOf(FrmPart().mnuModes);
    if (!modes || !modes->menu()) return items;
    for (const QAction* a : modes->menu()->actions())
      if (a->isVisible() && !a->isSeparator()) items.push_back(a->text().remove('&').toStdString());
    return items;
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

namespace {

QToolButton* Arrow(QWidget& spinner, Qt::ArrowType type) {
  for (auto* b : spinner.findChildren<QToolButton*>())
    if (b->arrowType() == type) return b;
  return nullptr;
}

size_t PortWrites() {
  const auto& accesses = port::Recording().Accesses();
  return static_cast<size_t>(std::count_if(accesses.begin(), accesses.end(),
                                           [](const port::Access& a) { return a.kind == port::Access::Write; }));
}

}  // namespace

// Every step of the held R-counter spinner fails with the port's error. The first step's box is the
// only one: the steps the button repeats while it is open end the repeat, so once the box is
// answered nothing steps again, and a call that came meanwhile is served.
TEST_F(MenuHandlerBox, ASpinnerHeldWhileEachStepFailsOpensOneBoxAndLetsGo) {
  ASSERT_NE(window, nullptr);
  frmPart& f = FrmPart();
  Select("KZX1015");
  ShowTabOf(f.spnRCounter(0));
  QToolButton* up = Arrow(*window->WidgetOf(f.spnRCounter(0)), Qt::UpArrow);
  ASSERT_NE(up, nullptr);
  port::Recording().FailWrites(static_cast<uint16_t>(gPart().PortAddress()));
  int steps = 0;
  QObject::connect(up, &QToolButton::clicked, [&] { ++steps; });
  bool served = false, servedWhileOpen = false;
  BoxWatch watch([&](QDialog&) {
    if (!served && qt::NestedLoops::CallsWaiting() == 0)
      qt::NestedLoops::Call(window, [&] {
        served = true;
        servedWhileOpen = BoxWatch::OpenNow() > 0;
      });
    // A repeat that goes on is ended here, so that the boxes it stacks can be closed.
    if (BoxWatch::OpenNow() > 3) up->setDown(false);
    return !up->isDown();
  });
  QTest::mousePress(up, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return watch.closed > 0 && BoxWatch::OpenNow() == 0 && served; }));
  QTest::mouseRelease(up, Qt::LeftButton);
  EXPECT_EQ(watch.most, 1);
  EXPECT_EQ(watch.closed, 1);
  EXPECT_GE(steps, 2) << "the button repeated no step while the box was open";
  EXPECT_FALSE(up->isDown());
  EXPECT_FALSE(servedWhileOpen);
}

// The lower arrow of the Registers bar of a part of 250 registers is held, and a box opens from
// the event loop (a client's call that fails, say) once the bar repeats: the bar steps no further
// while the box is open, and once the box is answered the repeat has ended.
TEST_F(MenuHandlerBox, AScrollBarHeldWhileABoxOpensStepsNoFurtherAndLetsGo) {
  ASSERT_NE(window, nullptr);
  frmPart& f = FrmPart();
  std::string ini = "[SETUP]\nREGISTER_LENGTH=12\n[REGISTERS]\nCOUNT=250\n";
  for (int i = 0; i < 250; ++i) ini += "NAME" + std::to_string(i) + "=R" + std::to_string(i) + "\n";
  std::ofstream(folder / "KZXROWS.ini") << ini;
  Select("KZXROWS");
  f.tabPart.Tab(frmPart::kRegistersTab);
  window->resize(300, 200);
  QCoreApplication::processEvents();
  auto* bar = qobject_cast<QScrollBar*>(window->WidgetOf(f.vscRegisters));
  ASSERT_TRUE(bar && bar->isVisible());
  int valueAtOpen = -1, valueAtClose = -1;
  QElapsedTimer open;
  BoxWatch watch([&](QDialog&) {
    if (valueAtOpen < 0) {
      valueAtOpen = f.vscRegisters.Value();
      open.start();
    }
    if (open.elapsed() < 400) return false;
    valueAtClose = f.vscRegisters.Value();
    return true;
  });
  QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - bar->width() / 2));
  // The bar repeats once it has been held half a second.
  QTimer::singleShot(800, [] { MsgBox("A call that failed"); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return watch.closed == 1; }));
  ASSERT_GT(valueAtOpen, 1) << "the bar did not repeat before the box opened";
  ASSERT_LT(valueAtOpen, f.vscRegisters.Max());
  EXPECT_EQ(valueAtClose, valueAtOpen) << "the bar stepped while the box was open";
  QTest::qWait(300);
  EXPECT_EQ(f.vscRegisters.Value(), valueAtClose) << "the bar still repeats after the box";
  EXPECT_EQ(bar->value(), f.vscRegisters.Value());
  EXPECT_EQ(watch.most, 1);
  QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - bar->width() / 2));
}

struct HeldBox {
  const char* name;
  std::function<void(qt::FormWindow&)> open;
};
void PrintTo(const HeldBox& b, std::ostream* os) { *os << b.name; }

class ReloadWaits : public MenuHandlerBox, public ::testing::WithParamInterface<HeldBox> {};

// The reload timer ticks several times while the box is open: the part goes to the port only once
// the box has closed.
TEST_P(ReloadWaits, NoTickLoadsThePortWhileTheBoxIsOpen) {
  ASSERT_NE(window, nullptr);
  frmPart& f = FrmPart();
  Select("KZX1015");
  constexpr int kInterval = 40;
  f.tmrAutoReload.Interval(kInterval);
  f.tmrAutoReload.Enabled(true);
  QTimer* reload = nullptr;
  for (QTimer* t : window->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
    if (t->interval() == kInterval && t->isActive()) reload = t;
  ASSERT_NE(reload, nullptr);
  int ticks = 0;
  QObject::connect(reload, &QTimer::timeout, [&] { ++ticks; });
  int ticksAtOpen = -1;
  size_t writesWhileOpen = 0;
  BoxWatch watch([&](QDialog&) {
    if (ticksAtOpen < 0) {
      ticksAtOpen = ticks;
      port::Recording().Clear();
    }
    if (ticks < ticksAtOpen + 3) return false;
    writesWhileOpen = PortWrites();
    return true;
  });
  QTimer::singleShot(0, [&] { GetParam().open(*window); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return watch.closed == 1 && BoxWatch::OpenNow() == 0; }));
  EXPECT_EQ(writesWhileOpen, 0u);
  EXPECT_TRUE(QTest::qWaitFor([] { return PortWrites() > 0; })) << "no tick came after the box";
  f.tmrAutoReload.Enabled(false);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ReloadWaits,
    ::testing::Values(HeldBox{"TheUsersAddModeBox",
                              [](qt::FormWindow& w) { w.ActionOf(FrmPart().mnuAddMode)->trigger(); }},
                      HeldBox{"ACallsMessageBox",
                              [](qt::FormWindow& w) {
                                qt::NestedLoops::Call(&w, [] { MsgBox("A call's box"); });
                              }}),
    [](const ::testing::TestParamInfo<HeldBox>& p) { return std::string(p.param.name); });

// The user runs the burst list in a loop; a client selects KZX7700 at the run's yield. While the
// run goes on, the Mode menu comes to list the new part's modes.
TEST_F(MenuHandlerBox, TheModeMenuFollowsAPartChangeWhileABurstRunGoesOn) {
  ASSERT_NE(window, nullptr);
  frmPart& f = FrmPart();
  Select("KZX1015");
  const std::vector<std::string> oldModes{"Receive 915 MHz", "Transmit 868 MHz", "Add"};
  EXPECT_TRUE(QTest::qWaitFor([&] { return ModeItems() == oldModes; })) << testing::PrintToString(ModeItems());
  f.cmbLdBurst.UserSelect(0);
  ASSERT_EQ(f.cmdLoop.Caption(), "Loop");
  ShowTabOf(f.cmdRun);
  const std::vector<std::string> newModes{"Receive", "Transmit", "Add"};
  constexpr int kMostLooks = 1000;
  bool changed = false, stopping = false;
  int looks = 0;
  std::vector<std::string> duringRun;
  QTimer look;
  look.setInterval(5);
  QObject::connect(&look, &QTimer::timeout, [&] {
    if (f.cmdRun.Caption() != "Stop" || stopping) return;
    if (!changed) {
      changed = true;
      qt::NestedLoops::Call(window, [] { Select("KZX7700"); });
      return;
    }
    duringRun = ModeItems();
    if (duringRun == newModes || ++looks > kMostLooks) {
      stopping = true;
      qt::NestedLoops::Call(window, [] { gPart().StopBurstCommands(); });
    }
  });
  look.start();
  QTest::mouseClick(window->WidgetOf(f.cmdRun), Qt::LeftButton);
  ASSERT_TRUE(changed) << "the run did not start";
  EXPECT_EQ(gPart().ID(), "KZX7700");
  EXPECT_EQ(duringRun, newModes);
  EXPECT_EQ(f.cmdRun.Caption(), "Run");
}
