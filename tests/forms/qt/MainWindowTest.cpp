// The main window and about box as real windows.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <stdlib.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "base/IniFile.h"
#include "forms/ScriptedServices.h"
#include "forms/qt/FormWindow.h"
#include "forms/qt/QtFormHost.h"
#include "forms/qt/Widgets.h"
#include "model/cPrgmBits.h"
#include "model/cRegister.h"
#include "port/recording/RecordingPort.h"
#include "ui/Windows.h"
#include "ui/frmAboutBox.h"
#include "ui/frmPart.h"

using namespace forms;

namespace {
class MainWindow : public ::testing::Test {
protected:
  MainWindow() {
    ResetWindows();
    previous = Services::Install(std::make_unique<ScriptedServices>());
  }
  ~MainWindow() override {
    host.CloseAll();
    ResetWindows();
    Services::Install(std::move(previous));
  }
  std::unique_ptr<Services> previous;
  qt::QtFormHost host;
};
}  // namespace

TEST_F(MainWindow, OpensOnTheFirstPLLTabAndTheAboutBoxUnfoldsItsHistory) {
  frmPart& f = FrmPart();
  f.Show();
  qt::FormWindow* w = host.WindowOf(f);
  ASSERT_NE(w, nullptr);
  auto* strip = static_cast<qt::TabStripWidget*>(w->WidgetOf(f.tabPart));
  EXPECT_EQ(strip->Bar().count(), 5);
  EXPECT_EQ(strip->Bar().currentIndex(), 4);
  EXPECT_EQ(strip->Bar().tabText(2), " Bits/Pins");
  EXPECT_GE(w->WidgetOf(f.txtOsc(0))->x(), 0);
  EXPECT_LT(w->WidgetOf(f.txtRegBits(0))->x(), 0);

  w->ActionOf(f.mnuAbout)->trigger();
  qt::FormWindow* about = host.WindowOf(FrmAboutBox());
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(about->isVisible());
  const int folded = about->height();
  QTest::mouseClick(qobject_cast<QPushButton*>(about->WidgetOf(FrmAboutBox().Command1)),
                    Qt::LeftButton);
  auto* history = qobject_cast<QPlainTextEdit*>(about->WidgetOf(FrmAboutBox().Text1));
  ASSERT_NE(history, nullptr);
  EXPECT_TRUE(history->toPlainText().startsWith("---- Ver 2.2.0 ----\nLong Filenames"));
  EXPECT_GT(about->height(), folded);
  const QRect shown = history->geometry();
  EXPECT_LE(shown.bottom(), about->centralWidget()->height());

  QTest::mouseClick(qobject_cast<QPushButton*>(about->WidgetOf(FrmAboutBox().OkayButton)),
                    Qt::LeftButton);
  EXPECT_FALSE(AboutBoxLoaded());
  EXPECT_EQ(host.WindowOf(FrmAboutBox()), nullptr);
}

// The window system takes a title in one request of bounded length: whatever caption the program
// sets, the title passed on is cut to a length every window system shows.
TEST_F(MainWindow, ACaptionLongerThanAnyTitleIsCutForTheWindowSystem) {
  frmPart& f = FrmPart();
  f.Show();
  qt::FormWindow* w = host.WindowOf(f);
  ASSERT_NE(w, nullptr);
  f.Caption("KZX1015");
  EXPECT_EQ(w->windowTitle(), "KZX1015");
  f.Caption(std::string(6000000, 'K'));
  EXPECT_LE(w->windowTitle().size(), 1024);
  EXPECT_TRUE(w->windowTitle().startsWith(QString(1000, 'K')));
  EXPECT_EQ(f.Caption().size(), 6000000u);
}

namespace {
// Counts the objects given to a window as its children: each rebuild of the menu bar gives it
// every submenu anew.
struct ChildrenAdded : QObject {
  int count = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::ChildAdded) ++count;
    return false;
  }
};
}  // namespace

// A part's modes are loaded and unloaded as menu items in one go: the menus are rebuilt once for
// all of them, not once per item, and then show every item.
TEST_F(MainWindow, MenuItemsLoadedInOneGoRebuildTheMenusOnce) {
  frmPart& f = FrmPart();
  f.Show();
  qt::FormWindow* w = host.WindowOf(f);
  ASSERT_NE(w, nullptr);
  ChildrenAdded added;
  w->installEventFilter(&added);
  const auto loadModes = [&](int16_t first, int16_t last) {
    for (int16_t i = first; i <= last; ++i) f.mnuMode.Load(i).Caption("Mode " + std::to_string(i));
    QCoreApplication::processEvents();
  };
  loadModes(1, 1);
  const int oneRebuild = added.count;
  EXPECT_GT(oneRebuild, 0);
  loadModes(2, 40);
  EXPECT_EQ(added.count, 2 * oneRebuild);
  ASSERT_NE(w->ActionOf(f.mnuMode(40)), nullptr);
  EXPECT_EQ(w->ActionOf(f.mnuMode(40))->text(), "Mode 40");
  for (int16_t i = 40; i >= 1; --i) f.mnuMode.Unload(i);
  QCoreApplication::processEvents();
  EXPECT_EQ(added.count, 3 * oneRebuild);
  w->removeEventFilter(&added);
}

namespace {
// The runs of columns that hold dark (text) pixels inside a rectangle of an image, left to right:
// one per character where characters stand apart. Runs closer than a gap of three columns are one
// character whose thin middle strokes came out light.
std::vector<std::pair<int, int>> InkRuns(const QImage& image, const QRect& r) {
  std::vector<std::pair<int, int>> runs;
  for (int x = r.left(); x <= r.right(); ++x) {
    bool ink = false;
    for (int y = r.top(); y <= r.bottom() && !ink; ++y) ink = image.pixelColor(x, y).lightness() < 100;
    if (!ink) continue;
    if (!runs.empty() && x - runs.back().second <= 3)
      runs.back().second = x;
    else
      runs.emplace_back(x, x);
  }
  return runs;
}

// Leftmost and rightmost columns of the dark (text) pixels inside a rectangle of an image.
std::pair<int, int> InkColumns(const QImage& image, const QRect& r) {
  const auto runs = InkRuns(image, r);
  if (runs.empty()) return {INT_MAX, -1};
  return {runs.front().first, runs.back().second};
}

// How many pixels of two pictures of one size differ, in some colour by more than `tolerance`.
int PixelsThatDiffer(const QImage& a, const QImage& b, int tolerance = 0) {
  if (a.size() != b.size()) return a.width() * a.height();
  int differ = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) == b.pixel(x, y)) continue;
      const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
      differ += std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                          std::abs(p.blue() - q.blue())}) > tolerance;
    }
  return differ;
}

// The widget's rectangle in the pixels of the window's central widget.
QRect InWindow(const qt::FormWindow& w, const QWidget& widget) {
  return QRect(widget.mapTo(w.centralWidget(), QPoint(0, 0)), widget.size());
}
}  // namespace

TEST_F(MainWindow, BitHeaderDigitsStandOverTheGridsDigits) {
  frmPart& f = FrmPart();
  f.Show();
  qt::FormWindow* w = host.WindowOf(f);
  ASSERT_NE(w, nullptr);
  // The grid shows the same digits as the header above it, so both ends must line up.
  f.txtRegBits(0).Width(20 * 180 + 75);
  f.txtRegBits(0).Text(f.lblOnes(0).Caption());
  f.tabPart.Tab(frmPart::kRegistersTab);
  const QImage image = w->centralWidget()->grab().toImage();
  const QRect header = w->WidgetOf(f.lblOnes(0))->geometry();
  const QRect grid = w->WidgetOf(f.txtRegBits(0))->geometry().adjusted(3, 3, -3, -3);
  const auto [headerFirst, headerLast] = InkColumns(image, header);
  const auto [gridFirst, gridLast] = InkColumns(image, grid);
  ASSERT_GT(headerLast, headerFirst);
  EXPECT_NEAR(headerFirst, gridFirst, 2);
  EXPECT_NEAR(headerLast, gridLast, 2);
}

namespace {
// The main window with the program's folder in a temporary folder that holds a part file.
class MainWindowWithPart : public MainWindow {
protected:
  MainWindowWithPart() {
    ResetPart();
    std::string pattern = (std::filesystem::temp_directory_path() / "tunevane-qt-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    static_cast<ScriptedServices&>(Services::Current()).SetAppPath(folder + "/");
  }
  ~MainWindowWithPart() override {
    host.CloseAll();
    ResetWindows();
    ResetPart();
    std::filesystem::remove_all(folder);
  }
  // Shows the main window with the part `name` set up from the part-definition text `ini`; its
  // Qt window.
  qt::FormWindow* ShowPart(const std::string& name, const std::string& ini) {
    std::ofstream(folder + "/" + name + ".ini") << ini;
    frmPart& f = FrmPart();
    f.Show();
    std::string path = name;
    f.SetupPartForm(path);
    return host.WindowOf(f);
  }
  std::string folder;
};
}  // namespace

namespace {
// Counts the moves of visible widgets: each one redraws where the widget was and where it goes.
struct WidgetMoves : QObject {
  int count = 0;
  bool eventFilter(QObject* o, QEvent* event) override {
    if (event->type() == QEvent::Move && o->isWidgetType()) ++count;
    return false;
  }
};

// Parts whose builder selects two tabs for each pin or PLL it adds, and each selection moves
// every control of both tabs.
struct ManyElements {
  const char* name;
  std::string ini;
  friend void PrintTo(const ManyElements& e, std::ostream* os) { *os << e.name; }
};

std::string PLLsPart(int count) {
  std::string ini = "[REGISTERS]\nCOUNT=1\nNAME00=R0\n[BITS]\nCOUNT=2\nREG00=R0\nNAME00=N\nPOS00=2\nLEN00=8\n"
                    "REG01=R0\nNAME01=R\nPOS01=10\nLEN01=8\n[PLLS]\nCOUNT=" + std::to_string(count) + "\n";
  for (int i = 0; i < count; ++i) ini += rt::IniKey("N", i) + "=N\n" + rt::IniKey("R", i) + "=R\n";
  return ini;
}

class MainWindowWithManyElements : public MainWindowWithPart, public ::testing::WithParamInterface<ManyElements> {};
}  // namespace

// The window moves each widget a few times while a part of many elements is set up, not once for
// every selection of its tab, and only the current tab's widgets are shown; in the end every
// widget stands where its control does.
TEST_P(MainWindowWithManyElements, MoveEachWidgetAFewTimesAndEndWhereTheirControlsAre) {
  frmPart& f = FrmPart();
  WidgetMoves moves;
  qApp->installEventFilter(&moves);
  qt::FormWindow* w = ShowPart("KZXMANY", GetParam().ini);
  QCoreApplication::processEvents();
  qApp->removeEventFilter(&moves);
  ASSERT_NE(w, nullptr);
  const auto widgets = static_cast<int>(w->findChildren<QWidget*>().size());
  EXPECT_LT(moves.count, 2 * widgets);
  for (forms::Control* c : f.ChildrenOf(&f.tabPart)) {
    QWidget* widget = w->WidgetOf(*c);
    if (!widget) continue;
    if (c->ControlKind() != Kind::Line) {
      EXPECT_EQ(widget->pos(), QPoint(w->Px(c->Left()), w->Px(c->Top()))) << c->Name() << c->Index();
    }
    EXPECT_EQ(widget->isVisible(), c->Visible() && c->OnTab() == f.tabPart.Tab()) << c->Name() << c->Index();
  }
}

INSTANTIATE_TEST_SUITE_P(Parts, MainWindowWithManyElements,
                         ::testing::Values(ManyElements{"Pins", "[PINS]\nCOUNT=150\n"},
                                           ManyElements{"PLLs", PLLsPart(40)}),
                         [](const ::testing::TestParamInfo<ManyElements>& p) { return std::string(p.param.name); });

// Part changes that follow one another before the window returns to its event loop, as a bus
// client's queued calls do, free the widgets and menu items of each part they leave at once: the
// window holds those of one part however many changes queue up.
TEST_F(MainWindowWithPart, PartChangesInARowFreeTheWidgetsOfThePartsTheyLeave) {
  frmPart& f = FrmPart();
  qt::FormWindow* w = ShowPart("KZXQ", "[PINS]\nCOUNT=3\n[REGISTERS]\nCOUNT=2\n[MODES]\nCOUNT=3\n");
  ASSERT_NE(w, nullptr);
  QCoreApplication::processEvents();  // the menus take the part's modes
  const auto widgets = QApplication::allWidgets().size();
  const QPointer<QWidget> pin = w->WidgetOf(f.fraExternalPin(2));
  const QPointer<QWidget> row = w->WidgetOf(f.txtRegBits(1));
  const QPointer<QAction> mode = w->ActionOf(f.mnuMode(2));
  ASSERT_TRUE(pin && row && mode);
  for (int i = 0; i < 3; ++i) {
    std::string name = "KZXQ";
    f.SetupPartForm(name);
  }
  EXPECT_FALSE(pin);
  EXPECT_FALSE(row);
  EXPECT_FALSE(mode);
  EXPECT_EQ(QApplication::allWidgets().size(), widgets);
}

TEST_F(MainWindowWithPart, ClickingAProgramBitBoxTogglesItsFieldAndTheGridFollows) {
  frmPart& f = FrmPart();
  qt::FormWindow* w = ShowPart("KZXQ", "[SETUP]\nREGISTER_LENGTH=8\n"
                                       "[REGISTERS]\nCOUNT=1\nNAME00=R0\nMASK00=0\nVALUE00=0\n"
                                       "[BITS]\nCOUNT=1\nREG00=R0\nNAME00=Lock\nPOS00=2\nLEN00=1\n"
                                       "TYPE00=Bit\nDISPLAY00=True\n");
  f.tabPart.Tab(frmPart::kBitsPinsTab);
  ASSERT_NE(w, nullptr);
  auto* box = qobject_cast<QCheckBox*>(w->WidgetOf(f.chkPrgmBit(0)));
  auto* grid = qobject_cast<QLineEdit*>(w->WidgetOf(f.txtRegBits(0)));
  ASSERT_NE(box, nullptr);
  ASSERT_NE(grid, nullptr);
  const QString before = grid->text();

  // On the box's indicator: the rest of its width takes no click.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
  EXPECT_EQ(gPart().PrgmBits()["Lock"]->Value(), 1);
  EXPECT_TRUE(box->isChecked());
  EXPECT_NE(grid->text(), before);
  EXPECT_EQ(grid->text().toStdString(), f.txtRegBits(0).Text());
}

TEST_F(MainWindowWithPart, TheReloadTimerLoadsTheRegistersFromTheEventLoopUntilSwitchedOff) {
  frmPart& f = FrmPart();
  qt::FormWindow* w = ShowPart("KZXQ", "[SETUP]\nREGISTER_LENGTH=8\n"
                                       "[REGISTERS]\nCOUNT=1\nNAME00=R0\nMASK00=0\nVALUE00=5\n");
  ASSERT_NE(w, nullptr);
  // Shorter than the interval box allows, to keep the test quick.
  f.tmrAutoReload.Interval(20);
  port::Recording().Clear();

  w->ActionOf(f.mnuAutoReload)->trigger();
  EXPECT_TRUE(w->ActionOf(f.mnuAutoReload)->isChecked());
  EXPECT_TRUE(port::Recording().Accesses().empty());
  EXPECT_TRUE(QTest::qWaitFor([] { return !port::Recording().Accesses().empty(); }));

  w->ActionOf(f.mnuAutoReload)->trigger();
  EXPECT_FALSE(w->ActionOf(f.mnuAutoReload)->isChecked());
  port::Recording().Clear();
  QTest::qWait(60);
  EXPECT_TRUE(port::Recording().Accesses().empty());
}

TEST_F(MainWindowWithPart, EnterLeavingAndFunctionKeysOnAPLLTabReachTheirHandlers) {
  frmPart& f = FrmPart();
  qt::FormWindow* w = ShowPart("KZXL", "[SETUP]\nREGISTER_LENGTH=16\n"
                                       "[REGISTERS]\nCOUNT=2\nNAME00=R0\nMASK00=0\nVALUE00=10\n"
                                       "NAME01=N0\nMASK01=0\nVALUE01=100\n"
                                       "[BITS]\nCOUNT=2\nREG00=R0\nNAME00=R\nPOS00=0\nLEN00=8\n"
                                       "REG01=N0\nNAME01=N\nPOS01=0\nLEN01=12\n"
                                       "[PLLS]\nCOUNT=1\nNAME00=LO\nN00=N\nR00=R\n");
  ASSERT_NE(w, nullptr);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  auto* vco = qobject_cast<QLineEdit*>(w->WidgetOf(f.txtVCO(0)));
  auto* crystal = qobject_cast<QLineEdit*>(w->WidgetOf(f.txtOsc(0)));
  auto* n = qobject_cast<QLineEdit*>(w->WidgetOf(f.txtNCounter(0)));
  ASSERT_TRUE(vco && crystal && n);
  cPrgmBits& field = *gPart().PrgmBits()["N"];

  auto* nGrid = qobject_cast<QLineEdit*>(w->WidgetOf(f.txtRegBits(1)));
  ASSERT_NE(nGrid, nullptr);
  // The set-up left every register changed: sent once, only the edit's changes go out below.
  gPart().LoadChanges();
  port::Recording().Clear();

  // 10 MHz over R 10 is 1 MHz: the VCO frequency is N in MHz.
  vco->setFocus();
  vco->selectAll();
  QTest::keyClicks(vco, "120");
  QTest::keyClick(vco, Qt::Key_Return);
  EXPECT_EQ(field.Value(), 120);
  EXPECT_EQ(n->text(), "120");
  EXPECT_EQ(nGrid->text().toStdString(), "0  0  0  0  0  0  0  0  0  1  1  1  1  0  0  0");
  // "AutoReload with Changes" is checked as designed: Enter sent the N register alone.
  const std::vector<port::Access> sent = port::Recording().Accesses();
  port::Recording().Clear();
  std::string nRegister = "N0";
  gPart().LoadRegister(nRegister);
  EXPECT_EQ(sent, port::Recording().Accesses());
  vco->selectAll();
  QTest::keyClicks(vco, "130");
  crystal->setFocus();
  EXPECT_EQ(field.Value(), 130);
  QTest::keyClick(crystal, Qt::Key_F2);
  EXPECT_EQ(field.Value(), 131);
  EXPECT_EQ(n->text(), "131");
}

TEST_F(MainWindowWithPart, ClickingAClockOptionRecoloursTheConnectorDrawing) {
  frmPart& f = FrmPart();
  qt::FormWindow* w = ShowPart("KZXQ", "[SETUP]\nREGISTER_LENGTH=8\nCLOCK=1\nDATA=2\nLE=4\n"
                                       "[REGISTERS]\nCOUNT=1\nNAME00=R0\nMASK00=0\nVALUE00=0\n");
  f.tabPart.Tab(frmPart::kPortSetupTab);
  ASSERT_NE(w, nullptr);
  auto* option = qobject_cast<QRadioButton*>(w->WidgetOf(f.optClockBit(1)));
  ASSERT_NE(option, nullptr);
  // The colour painted at the centre of connector pin `pin`.
  const auto painted = [&](int16_t pin) {
    QWidget* shape = w->WidgetOf(f.DB(pin));
    const QPoint centre = shape->mapTo(w->centralWidget(), shape->rect().center());
    return w->centralWidget()->grab().toImage().pixelColor(centre);
  };
  EXPECT_EQ(painted(2), QColor(Qt::cyan));
  EXPECT_EQ(painted(3), QColor(Qt::green));

  // Clock onto the data line's bit: its connector pin turns red and the clock's old pin grey.
  QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(4, option->height() / 2));
  EXPECT_EQ(gPart().ClockPosition(), 2);
  EXPECT_EQ(painted(3), QColor(Qt::red));
  EXPECT_EQ(painted(2), QColor(0x80, 0x80, 0x80));
}

TEST_F(MainWindowWithPart, TheBurstTabsButtonsFillTheListBoxAndSaveChoosesAFile) {
  frmPart& f = FrmPart();
  qt::FormWindow* w = ShowPart("KZXQ", "[REGISTERS]\nCOUNT=1\nNAME00=R0\n");
  f.tabPart.Tab(frmPart::kBurstModeTab);
  ASSERT_NE(w, nullptr);
  auto* list = qobject_cast<QPlainTextEdit*>(w->WidgetOf(f.txtBurstCmds));
  ASSERT_NE(list, nullptr);

  QTest::mouseClick(qobject_cast<QPushButton*>(w->WidgetOf(f.cmdDelay)), Qt::LeftButton);
  QTest::mouseClick(qobject_cast<QPushButton*>(w->WidgetOf(f.cmdSetPins)), Qt::LeftButton);
  EXPECT_EQ(list->toPlainText(), "Delay of 1000000\nChange Pin State\n");

  const std::string file = folder + "/list.mac";
  static_cast<ScriptedServices&>(Services::Current()).QueueFile({file, 3});
  w->ActionOf(f.mnuSave)->trigger();
  EXPECT_EQ(rt::GetPrivateSetting(file, "BURST", "COUNT", ""), "2");
}

namespace {
// The middle of the character at `position` of a line edit, in the widget's pixels.
QPoint CharacterCentre(QLineEdit& edit, int position) {
  const auto caretX = [&edit](int p) {
    edit.setCursorPosition(p);
    return edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
  };
  return {(caretX(position) + caretX(position + 1)) / 2, edit.height() / 2};
}
}  // namespace

TEST_F(MainWindowWithPart, ABitCellClickedAndTypedOverSetsTheBitAndTheCursorMovesOn) {
  frmPart& f = FrmPart();
  qt::FormWindow* w = ShowPart("KZXR", "[SETUP]\nREGISTER_LENGTH=8\nCONTROL_LENGTH=2\n"
                                       "[REGISTERS]\nCOUNT=2\nNAME00=R0\nMASK00=0\nVALUE00=0\n"
                                       "NAME01=R1\nMASK01=0\nVALUE01=0\n");
  f.tabPart.Tab(frmPart::kRegistersTab);
  ASSERT_NE(w, nullptr);
  auto* grid = qobject_cast<QLineEdit*>(w->WidgetOf(f.txtRegBits(1)));
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->text(), "0  0  0  0  0  0  0  0");

  // Bit 5's digit, the third cell with the most significant bit on the left.
  QTest::mouseClick(grid, Qt::LeftButton, {}, CharacterCentre(*grid, 6));
  EXPECT_EQ(f.txtRegBits(1).SelStart(), 6);
  EXPECT_EQ(f.txtRegBits(1).SelLength(), 1);
  EXPECT_EQ(grid->selectionStart(), 6);
  EXPECT_EQ(grid->selectedText(), "0");
  EXPECT_TRUE(f.shpBitHiLite.Visible());
  EXPECT_EQ(f.lblHexDisplay.Caption(), "00");

  QTest::keyClick(grid, Qt::Key_1);
  EXPECT_EQ(gPart().Registers()["R1"]->Value(), 32);
  EXPECT_EQ(grid->text(), "0  0  1  0  0  0  0  0");
  EXPECT_EQ(grid->text().toStdString(), f.txtRegBits(1).Text());
  // On to bit 6; the arrow key goes back to bit 5 and "0" clears it.
  EXPECT_EQ(grid->selectionStart(), 3);
  QTest::keyClick(grid, Qt::Key_Right);
  EXPECT_EQ(grid->selectionStart(), 6);
  EXPECT_EQ(grid->selectedText(), "1");
  QTest::keyClick(grid, Qt::Key_0);
  EXPECT_EQ(gPart().Registers()["R1"]->Value(), 0);
  EXPECT_EQ(grid->text(), "0  0  0  0  0  0  0  0");

  // Up goes to the same cell of the row above.
  QTest::keyClick(grid, Qt::Key_Up);
  auto* above = qobject_cast<QLineEdit*>(w->WidgetOf(f.txtRegBits(0)));
  EXPECT_EQ(f.ActiveControl(), &f.txtRegBits(0));
  EXPECT_EQ(above->selectionStart(), 3);
  EXPECT_EQ(above->selectedText(), "0");
}

namespace {
// Whether a pixel is pure red or blue: the highlight box, on an editable or a control bit.
bool Marks(const QColor& c) {
  const bool red = c.red() > 200 && c.green() < 80 && c.blue() < 80;
  const bool blue = c.blue() > 200 && c.green() < 80 && c.red() < 80;
  return red || blue;
}

// The columns of the window's marking pixels between two rows, left and right.
std::pair<int, int> MarkColumns(const QImage& image, int top, int bottom) {
  int first = INT_MAX, last = -1;
  for (int y = top; y <= bottom; ++y)
    for (int x = 0; x < image.width(); ++x)
      if (Marks(image.pixelColor(x, y))) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  return {first, last};
}
}  // namespace

// The highlight box stands over the bit-number header of the selected cell and the grid's digit
// below it, at either end and in the middle of rows of every length, in both bit orders.
TEST_F(MainWindowWithPart, TheHighlightBoxStandsOverTheSelectedBitsHeadersAndDigit) {
  frmPart& f = FrmPart();
  for (const int length : {8, 24, 32}) {
    const std::string name = "KZXH" + std::to_string(length);
    qt::FormWindow* w = ShowPart(name, "[SETUP]\nREGISTER_LENGTH=" + std::to_string(length) +
                                           "\n[REGISTERS]\nCOUNT=1\nNAME00=R0\nMASK00=0\nVALUE00=5\n");
    ASSERT_NE(w, nullptr);
    f.tabPart.Tab(frmPart::kRegistersTab);
    auto* grid = qobject_cast<QLineEdit*>(w->WidgetOf(f.txtRegBits(0)));
    auto* order = qobject_cast<QPushButton*>(w->WidgetOf(f.cmdBitOrder));
    ASSERT_TRUE(grid && order);
    for (const char* caption : {"MSB -->", "LSB -->"}) {
      if (f.cmdBitOrder.Caption() != caption) QTest::mouseClick(order, Qt::LeftButton);
      ASSERT_EQ(f.cmdBitOrder.Caption(), caption);
      QCoreApplication::processEvents();
      // The digits as they stand before a selection colours one of them.
      const QImage plain = w->centralWidget()->grab().toImage();
      const QRect inside = InWindow(*w, *grid).adjusted(3, 3, -3, -3);
      const auto gridDigits = InkRuns(plain, inside);
      const auto ones = InkRuns(plain, InWindow(*w, *w->WidgetOf(f.lblOnes(0))));
      const auto tens = InkRuns(plain, InWindow(*w, *w->WidgetOf(f.lblTens(0))));
      ASSERT_EQ(gridDigits.size(), static_cast<size_t>(length)) << caption;
      ASSERT_EQ(ones.size(), static_cast<size_t>(length)) << caption;
      ASSERT_EQ(tens.size(), static_cast<size_t>(length)) << caption;
      // The last bit number is drawn whole: as wide as the same digit further along.
      const auto width = [](const std::pair<int, int>& run) { return run.second - run.first; };
      if (length > 10) {
        EXPECT_EQ(width(ones.back()), width(ones[ones.size() - 11])) << caption;
      }
      for (const int cell : {0, length / 2, length - 1}) {
        SCOPED_TRACE(std::to_string(length) + " bits, " + caption + ", cell " + std::to_string(cell));
        QTest::mouseClick(grid, Qt::LeftButton, {}, CharacterCentre(*grid, 3 * cell));
        ASSERT_EQ(f.txtRegBits(0).SelStart(), 3 * cell);
        ASSERT_TRUE(f.shpBitHiLite.Visible());
        const QRect box = InWindow(*w, *w->WidgetOf(f.shpBitHiLite));
        const QImage marked = w->centralWidget()->grab().toImage();
        const auto [left, right] = MarkColumns(marked, box.top(), box.bottom());
        const size_t k = static_cast<size_t>(cell);
        for (const auto& [first, last] : {ones[k], tens[k], gridDigits[k]}) {
          EXPECT_LE(left, first);
          EXPECT_GE(right, last);
        }
        // Drawn whole, over the headers.
        int border = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) border += Marks(marked.pixelColor(left, y));
        EXPECT_GE(border, box.height() - 4);
      }
    }
    QTest::mouseClick(order, Qt::LeftButton);
  }
}

namespace {
// A part of 40 registers of 24 bits, each holding 0: its rows fill the Registers tab's height, go on
// below the tab's lower edge and, from row 35, stand in a second column.
std::string FortyRegisters() {
  std::string ini = "[SETUP]\nREGISTER_LENGTH=24\n[REGISTERS]\nCOUNT=40\n";
  for (int i = 0; i < 40; ++i)
    ini += rt::IniKey("NAME", i) + "=REGISTER" + std::to_string(i) + "\n" + rt::IniKey("VALUE", i) + "=0\n";
  return ini;
}

// A click on a horizontal scroll bar's right arrow, the square at its right end.
void ClickRightArrow(QWidget& bar) {
  QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(bar.width() - bar.height() / 2, bar.height() / 2));
}

// Where the bit numbers of a selected cell and the highlight box over them stand, in pixels right
// of the left edge of the cell's digit in the grid.
struct CellMarks {
  int ones = 0, tens = 0, box = 0;
  bool operator==(const CellMarks&) const = default;
  friend void PrintTo(const CellMarks& m, std::ostream* os) {
    *os << "ones " << m.ones << ", tens " << m.tens << ", box " << m.box;
  }
};

// Clicks each of `cells` in row `row`, whose headers are those of column `column`, and measures
// where the cell's marks stand. The box must cover the cell's digit and both its bit numbers.
std::vector<CellMarks> MarksOfCells(qt::FormWindow& w, frmPart& f, int16_t row, int16_t column,
                                    const std::vector<int>& cells) {
  auto* grid = qobject_cast<QLineEdit*>(w.WidgetOf(f.txtRegBits(row)));
  QCoreApplication::processEvents();
  // The digits as they stand before a selection colours one of them, as far as the tab shows them:
  // left of the vertical scroll bar.
  const QImage plain = w.centralWidget()->grab().toImage();
  const QRect shown(0, 0, InWindow(w, *w.WidgetOf(f.vscRegisters)).left(), plain.height());
  const auto inkShown = [&](const QWidget& widget) { return InkRuns(plain, InWindow(w, widget).intersected(shown)); };
  const auto digits = InkRuns(plain, InWindow(w, *grid).adjusted(3, 3, -3, -3).intersected(shown));
  const auto ones = inkShown(*w.WidgetOf(f.lblOnes(column)));
  const auto tens = inkShown(*w.WidgetOf(f.lblTens(column)));
  std::vector<CellMarks> marks;
  for (const int cell : cells) {
    const auto k = static_cast<size_t>(cell);
    if (digits.size() <= k || ones.size() <= k || tens.size() <= k) {
      ADD_FAILURE() << "cell " << cell << " is not shown whole";
      return marks;
    }
    QTest::mouseClick(grid, Qt::LeftButton, {}, CharacterCentre(*grid, 3 * cell));
    EXPECT_EQ(f.txtRegBits(row).SelStart(), 3 * cell);
    EXPECT_TRUE(f.shpBitHiLite.Visible());
    const QRect box = InWindow(w, *w.WidgetOf(f.shpBitHiLite));
    const QImage marked = w.centralWidget()->grab().toImage();
    const auto [left, right] = MarkColumns(marked, box.top(), box.bottom());
    for (const auto& [first, last] : {ones[k], tens[k], digits[k]}) {
      EXPECT_LE(left, first) << "cell " << cell;
      EXPECT_GE(right, last) << "cell " << cell;
    }
    const int digit = digits[k].first;
    marks.push_back({ones[k].first - digit, tens[k].first - digit, left - digit});
  }
  return marks;
}
}  // namespace

// Each column of rows, and the rows scrolled sideways by the tab's arrow, show the bit numbers and
// the highlight box where the first column shows them at home: to the pixel over the cell's digit.
TEST_F(MainWindowWithPart, EveryColumnAndEveryScrollStepKeepTheHeadersOverTheDigits) {
  frmPart& f = FrmPart();
  qt::FormWindow* w = ShowPart("KZXCOLS", FortyRegisters());
  ASSERT_NE(w, nullptr);
  f.tabPart.UserSelectTab(frmPart::kRegistersTab);
  ASSERT_EQ(f.lblOnes.Count(), 2);
  ASSERT_GT(f.lblRegName(36).Left(), f.lblRegName(0).Left());
  QWidget* bar = w->WidgetOf(f.hscRegisters);
  ASSERT_TRUE(bar->isVisible());
  const std::vector<int> cells{0, 2, 5};
  const std::vector<CellMarks> home = MarksOfCells(*w, f, 0, 0, cells);
  ASSERT_EQ(home.size(), cells.size());

  // Each row is measured before any of its cells is selected.
  struct Case {
    int clicks;  // on the horizontal bar's right arrow, from home
    int16_t row, column;
  };
  const Case kCases[] = {{0, 36, 1}, {2, 1, 0}, {2, 37, 1}, {5, 2, 0}, {5, 38, 1}, {8, 3, 0}, {8, 39, 1}};
  int clicked = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.clicks) + " clicks, row " + std::to_string(c.row));
    for (; clicked < c.clicks; ++clicked) ClickRightArrow(*bar);
    ASSERT_EQ(f.hscRegisters.Value(), c.clicks * f.hscRegisters.SmallChange());
    EXPECT_EQ(MarksOfCells(*w, f, c.row, c.column, cells), home);
  }
}

namespace {
// The main window with a part, on a 1024 x 768 screen of the given twips per pixel.
class MainWindowOnScreen : public MainWindowWithPart, public ::testing::WithParamInterface<float> {
protected:
  MainWindowOnScreen() {
    const float perPixel = GetParam();
    static_cast<ScriptedServices&>(Services::Current()).SetScreen({1024 * perPixel, 768 * perPixel, perPixel, perPixel});
  }
};
}  // namespace

// A part of 40 registers fills the Registers tab's rows beyond its lower edge and into a second
// column: its scroll bars, their corner box and the hexadecimal value beside the selected row are
// drawn over the rows, which show nowhere through them, nor between the horizontal bar and the
// tab's lower edge, whatever size the window is given and at 96, 120 and 168 dots per inch.
TEST_P(MainWindowOnScreen, TheRegistersTabsBarsAndHexLabelsStandOverTheRows) {
  frmPart& f = FrmPart();
  qt::FormWindow* w = ShowPart("KZXROWS", FortyRegisters());
  ASSERT_NE(w, nullptr);
  f.tabPart.UserSelectTab(frmPart::kRegistersTab);
  auto* grid = qobject_cast<QLineEdit*>(w->WidgetOf(f.txtRegBits(0)));
  ASSERT_NE(grid, nullptr);
  // The first row's value beside it, over the second column's first name.
  QTest::mouseClick(grid, Qt::LeftButton, {}, CharacterCentre(*grid, 3));
  ASSERT_TRUE(f.lblHexDisplay.Visible());
  ASSERT_GE(f.lblRegName.Count(), 36);
  // What stands over the rows.
  const std::vector<forms::Control*> over{&f.shpBitHiLite, &f.hscRegisters,  &f.vscRegisters,
                                          &f.cmdBoxRegisters, &f.lblHexValue, &f.lblHexDisplay};
  QWidget* strip = w->WidgetOf(f.tabPart);
  // Resizes show the corner box between the two bars, and each puts the bar at a new height over
  // the rows that go on below the tab's lower edge.
  const QSize kResizes[] = {{15, 0}, {0, 7}, {0, 9}};
  for (const QSize& by : kResizes) {
    SCOPED_TRACE(std::to_string(by.width()) + " by " + std::to_string(by.height()));
    w->resize(w->size() + by);
    QCoreApplication::processEvents();
    const QImage window = w->centralWidget()->grab().toImage();
    std::vector<QWidget*> rows;
    for (forms::ArrayBase* array : f.RegisterRow())
      for (forms::Control* c : array->Elements())
        if (QWidget* row = w->WidgetOf(*c); row->isVisible()) rows.push_back(row);
    for (QWidget* row : rows) row->hide();
    const QImage withoutRows = w->centralWidget()->grab().toImage();
    for (QWidget* row : rows) row->show();
    for (forms::Control* c : over) {
      SCOPED_TRACE(c->Name());
      QWidget* widget = w->WidgetOf(*c);
      ASSERT_TRUE(widget->isVisible());
      const QRect r = InWindow(*w, *widget);
      EXPECT_EQ(PixelsThatDiffer(window.copy(r), withoutRows.copy(r)), 0);
    }
    // The horizontal bar shows whole (its own picture, whose shading may come out a level apart
    // where it is drawn), and nothing of a row shows below it.
    QWidget* bar = w->WidgetOf(f.hscRegisters);
    const QRect barRect = InWindow(*w, *bar);
    EXPECT_EQ(PixelsThatDiffer(window.copy(barRect), bar->grab().toImage(), 8), 0);
    const QRect tab = InWindow(*w, *strip);
    const QRect below(QPoint(tab.left(), barRect.bottom() + 1), tab.bottomRight());
    ASSERT_GT(below.height(), 0);
    EXPECT_EQ(PixelsThatDiffer(window.copy(below), withoutRows.copy(below)), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(DotsPerInch, MainWindowOnScreen, ::testing::Values(15.0f, 12.0f, 1440.0f / 168),
                         [](const ::testing::TestParamInfo<float>& p) {
                           return "At" + std::to_string(std::lround(1440 / p.param));
                         });

// A text box that cannot be typed into shows its text greyed, as the desktop draws it: the port
// address box while LPT1 is chosen, and again in black once "Other" is.
TEST_F(MainWindowWithPart, ADisabledTextBoxShowsItsTextGreyed) {
  frmPart& f = FrmPart();
  qt::FormWindow* w = ShowPart("KZXQ", "[REGISTERS]\nCOUNT=1\nNAME00=R0\n");
  ASSERT_NE(w, nullptr);
  f.tabPart.UserSelectTab(frmPart::kPortSetupTab);
  QWidget* address = w->WidgetOf(f.txtPortAdr);
  // The darkest pixel of the address text.
  const auto darkest = [&] {
    QCoreApplication::processEvents();
    const QImage image = address->grab().toImage();
    int least = 255;
    for (int y = 3; y < image.height() - 3; ++y)
      for (int x = 3; x < image.width() - 3; ++x) least = std::min(least, image.pixelColor(x, y).lightness());
    return least;
  };
  const auto choose = [&](int16_t option) {
    auto* button = qobject_cast<QRadioButton*>(w->WidgetOf(f.optPortAdr(option)));
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
  };
  choose(3);
  ASSERT_TRUE(f.txtPortAdr.Enabled());
  const int enabled = darkest();
  choose(0);
  ASSERT_FALSE(f.txtPortAdr.Enabled());
  const int disabled = darkest();
  EXPECT_LT(enabled, 60);
  EXPECT_GT(disabled, enabled + 60);
  EXPECT_EQ(address->palette().color(QPalette::Disabled, QPalette::Text),
            QApplication::palette().color(QPalette::Disabled, QPalette::Text));
}

// A box of the old part's PLL tab that keeps the focus, typed into or not, while another part is
// chosen: the part change ends its edit without acting on it, so the next click, on a grid cell of
// the new part or on its LPT1 option, does what it shows, and nothing goes to the port.
TEST_F(MainWindowWithPart, APartChangeEndsTheEditOfTheOldPartsBoxesAndTheNextClickActs) {
  frmPart& f = FrmPart();
  const char kPLLPart[] = "[SETUP]\nREGISTER_LENGTH=16\n"
                          "[REGISTERS]\nCOUNT=2\nNAME00=R0\nMASK00=0\nVALUE00=10\nNAME01=N0\nMASK01=0\nVALUE01=100\n"
                          "[BITS]\nCOUNT=2\nREG00=R0\nNAME00=R\nPOS00=0\nLEN00=8\n"
                          "REG01=N0\nNAME01=N\nPOS01=0\nLEN01=12\n"
                          "[PLLS]\nCOUNT=1\nNAME00=Synthesizer\nN00=N\nR00=R\n";
  const char kOtherPart[] = "[SETUP]\nREGISTER_LENGTH=8\nADDRESS=&H278\n"
                            "[REGISTERS]\nCOUNT=1\nNAME00=S0\nMASK00=0\nVALUE00=0\n";
  using Boxes = frmPart::Array<TextBox>& (*)(frmPart&);
  const Boxes vco = [](frmPart& p) -> frmPart::Array<TextBox>& { return p.txtVCO; };
  const Boxes rCounter = [](frmPart& p) -> frmPart::Array<TextBox>& { return p.txtRCounter; };
  const Boxes crystal = [](frmPart& p) -> frmPart::Array<TextBox>& { return p.txtOsc; };
  const struct {
    const char* name;
    Boxes box;
    const char* typed;
    bool thenGrid;  // else the LPT1 option
  } cases[] = {
      {"VCO box, then a grid cell", vco, "", true},
      {"R counter box typed into, then a grid cell", rCounter, "7", true},
      {"crystal box, then LPT1", crystal, "", false},
      {"VCO box typed into, then LPT1", vco, "55", false},
  };
  auto& scripted = static_cast<ScriptedServices&>(Services::Current());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qt::FormWindow* w = ShowPart("KZXL", kPLLPart);
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    f.tabPart.Tab(4);
    auto* box = qobject_cast<QLineEdit*>(w->WidgetOf(c.box(f)(0)));
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_EQ(f.ActiveControl(), &c.box(f)(0));
    QTest::keyClicks(box, c.typed);

    // Written anew: the device settings saved as the last case left it hold the port chosen there.
    std::ofstream(folder + "/KZXN.ini") << kOtherPart;
    std::string name = "KZXN";
    f.SetupPartForm(name);
    // No key typed next reaches the old box either.
    EXPECT_EQ(f.ActiveControl(), nullptr);
    EXPECT_FALSE(box->hasFocus());
    port::Recording().Clear();
    const size_t boxes = scripted.MsgBoxes().size();
    if (c.thenGrid) {
      f.tabPart.Tab(frmPart::kRegistersTab);
      auto* grid = qobject_cast<QLineEdit*>(w->WidgetOf(f.txtRegBits(0)));
      ASSERT_NE(grid, nullptr);
      QTest::mouseClick(grid, Qt::LeftButton, {}, CharacterCentre(*grid, 6));
      EXPECT_EQ(f.ActiveControl(), &f.txtRegBits(0));
      EXPECT_EQ(f.txtRegBits(0).SelStart(), 6);
      EXPECT_EQ(f.txtRegBits(0).SelLength(), 1);
      EXPECT_TRUE(f.shpBitHiLite.Visible());
    } else {
      f.tabPart.Tab(frmPart::kPortSetupTab);
      auto* lpt1 = qobject_cast<QRadioButton*>(w->WidgetOf(f.optPortAdr(0)));
      ASSERT_NE(lpt1, nullptr);
      ASSERT_FALSE(lpt1->isChecked());
      QTest::mouseClick(lpt1, Qt::LeftButton, {}, QPoint(4, lpt1->height() / 2));
      EXPECT_TRUE(lpt1->isChecked());
      EXPECT_EQ(gPart().PortAddress(), 0x378);
    }
    EXPECT_EQ(scripted.MsgBoxes().size(), boxes);
    EXPECT_TRUE(port::Recording().Accesses().empty());
  }
}
