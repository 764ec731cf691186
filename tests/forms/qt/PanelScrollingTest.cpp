// The main window's panels as a user moves them: dragging a scroll bar moves the rows; resizing,
// maximising or restoring the window lays the tab strip out again, and minimising does not.

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QWindow>
#include <QTest>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "base/IniFile.h"
#include "forms/ScriptedServices.h"
#include "forms/qt/FormWindow.h"
#include "forms/qt/QtFormHost.h"
#include "part/cPart.h"
#include "ui/Windows.h"
#include "ui/frmPart.h"

using namespace forms;

namespace {
// The main window on screen with a part of 30 registers, more rows than the Registers tab holds.
class PanelScrolling : public ::testing::Test {
protected:
  PanelScrolling() {
    auto services = std::make_unique<ScriptedServices>();
    std::string pattern = (std::filesystem::temp_directory_path() / "tunevane-qt-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    services->SetAppPath(folder + "/");
    previous = Services::Install(std::move(services));
    std::string ini = "[SETUP]\nREGISTER_LENGTH=12\n[REGISTERS]\nCOUNT=30\n";
    for (int i = 0; i < 30; ++i) ini += rt::IniKey("NAME", i) + "=R" + std::to_string(i) + "\n";
    std::ofstream(folder + "/KZXS.ini") << ini;
    f.Show();
    std::string name = "KZXS";
    f.SetupPartForm(name);
    w = host.WindowOf(f);
  }
  ~PanelScrolling() override {
    host.CloseAll();
    ResetWindows();
    ResetPart();
    Services::Install(std::move(previous));
    std::filesystem::remove_all(folder);
  }

  // Writes part `name` with registers of `length` bits named R0, R1 ... and pins named P0, P1 ...
  // on port bits 0 to 11 in turn.
  void WritePart(const std::string& name, int registers, int length, int pins) const {
    std::string ini = "[SETUP]\nREGISTER_LENGTH=" + std::to_string(length) + "\n";
    ini += "[PINS]\nCOUNT=" + std::to_string(pins) + "\n";
    for (int i = 0; i < pins; ++i)
      ini += rt::IniKey("NAME", i) + "=P" + std::to_string(i) + "\n" + rt::IniKey("LOCATION", i) + "=" +
             std::to_string(i % 12) + "\n";
    ini += "[REGISTERS]\nCOUNT=" + std::to_string(registers) + "\n";
    for (int i = 0; i < registers; ++i) ini += rt::IniKey("NAME", i) + "=R" + std::to_string(i) + "\n";
    std::ofstream(folder + "/" + name + ".ini") << ini;
  }
  void SetUp(std::string name) {
    f.SetupPartForm(name);
    QCoreApplication::processEvents();  // the tab's page follows before the window paints
  }
  // The lowest pixel row of the current tab's panel that shows, on the tab's page: above the
  // horizontal bar when it shows, else the panel's inside.
  int PanelBottom(const ScrollBar& horizontal) const {
    const QWidget* bar = w->WidgetOf(horizontal);
    const int inside = bar->parentWidget()->mask().boundingRect().bottom();
    return horizontal.Visible() ? std::min(inside, bar->geometry().top() - 1) : inside;
  }

  std::unique_ptr<Services> previous;
  qt::QtFormHost host;
  std::string folder;
  frmPart& f = FreshWindow();
  qt::FormWindow* w = nullptr;

private:
  static frmPart& FreshWindow() {
    ResetWindows();
    ResetPart();
    return FrmPart();
  }
};

TEST_F(PanelScrolling, DraggingTheRegistersBarMovesTheRows) {
  ASSERT_NE(w, nullptr);
  f.tabPart.UserSelectTab(frmPart::kRegistersTab);
  auto* bar = qobject_cast<QScrollBar*>(w->WidgetOf(f.vscRegisters));
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->isVisible());
  QWidget* row = w->WidgetOf(f.lblRegName(5));
  const int before = row->y();

  // Down the thumb, which starts just below the bar's upper arrow.
  const QPoint thumb(bar->width() / 2, bar->width() + 4);
  QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
  QTest::mouseMove(bar, thumb + QPoint(0, 40));
  QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb + QPoint(0, 40));

  const int16_t value = f.vscRegisters.Value();
  ASSERT_GT(value, 0);
  EXPECT_EQ(bar->value(), value);
  EXPECT_EQ(f.vscRegisters.Tag(), std::to_string(value));
  // The rows move by the value taken up to whole pixels of 15 twips.
  EXPECT_DOUBLE_EQ(f.lblRegName(5).Top(), 960 + 5 * 240 - std::ceil(value / 15.0) * 15);
  EXPECT_EQ(row->y(), w->Px(f.lblRegName(5).Top()));
  EXPECT_LT(row->y(), before);
  EXPECT_FALSE(w->WidgetOf(f.lblRegName(0))->isVisible());  // scrolled up under the bit headers
}

// Right after the window shows, with no resize yet, the Registers tab's horizontal bar reaches
// the corner box, as it does once the part is chosen.
TEST_F(PanelScrolling, TheHorizontalBarReachesTheCornerBoxAsTheWindowShows) {
  ASSERT_NE(w, nullptr);
  std::string ini = "[SETUP]\nREGISTER_LENGTH=48\n[REGISTERS]\nCOUNT=30\n";
  for (int i = 0; i < 30; ++i) ini += rt::IniKey("NAME", i) + "=R" + std::to_string(i) + "\n";
  std::ofstream(folder + "/KZXW.ini") << ini;
  std::string name = "KZXW";
  f.SetupPartForm(name);
  f.tabPart.UserSelectTab(frmPart::kBurstModeTab);
  f.tabPart.UserSelectTab(frmPart::kRegistersTab);
  ASSERT_TRUE(f.hscRegisters.Visible());
  ASSERT_TRUE(f.cmdBoxRegisters.Visible());
  QCoreApplication::processEvents();  // the tab's page follows before the window paints
  QWidget* bar = w->WidgetOf(f.hscRegisters);
  QWidget* box = w->WidgetOf(f.cmdBoxRegisters);
  ASSERT_TRUE(bar->isVisible());
  ASSERT_TRUE(box->isVisible());
  EXPECT_EQ(bar->geometry().right() + 1, box->geometry().left());
  EXPECT_EQ(bar->geometry().bottom(), box->geometry().bottom());
}

// A part of 250 registers of 32 bits in the window at its least size: the vertical bar dragged to
// its end shows the last row whole above the horizontal bar.
TEST_F(PanelScrolling, TheLastOfManyRowsIsShownWithTheBarAtItsEnd) {
  ASSERT_NE(w, nullptr);
  std::string ini = "[SETUP]\nREGISTER_LENGTH=32\n[REGISTERS]\nCOUNT=250\n";
  for (int i = 0; i < 250; ++i) ini += rt::IniKey("NAME", i) + "=R" + std::to_string(i) + "\n";
  std::ofstream(folder + "/KZXL.ini") << ini;
  w->resize(300, 200);  // the window keeps its least size
  std::string name = "KZXL";
  f.SetupPartForm(name);
  f.tabPart.UserSelectTab(frmPart::kRegistersTab);
  QCoreApplication::processEvents();  // the tab's page follows before the window paints
  auto* bar = qobject_cast<QScrollBar*>(w->WidgetOf(f.vscRegisters));
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->isVisible());
  bar->triggerAction(QAbstractSlider::SliderToMaximum);
  EXPECT_EQ(f.vscRegisters.Value(), f.vscRegisters.Max());

  QWidget* last = w->WidgetOf(f.cmdLoadReg(249));
  QWidget* horizontal = w->WidgetOf(f.hscRegisters);
  ASSERT_TRUE(last->isVisible());
  EXPECT_LE(last->geometry().bottom(), horizontal->geometry().top());
  EXPECT_GT(w->WidgetOf(f.lblRegName(249))->geometry().top(), w->Px(900));
}

// Parts whose rows need both Registers bars, set up one after another in windows of two heights
// (as a part is chosen from the menu, or opened as the window first shows): the disabled corner
// box stands in the square between the bars, without any resize.
TEST_F(PanelScrolling, TheRegistersCornerBoxFillsTheSquareBetweenTheBarsOnceAPartIsSetUp) {
  ASSERT_NE(w, nullptr);
  WritePart("KZXW", 40, 48, 0);
  WritePart("KZXV", 60, 40, 0);
  for (const auto& [height, part] : {std::pair{200, "KZXW"}, std::pair{560, "KZXV"}}) {
    w->resize(300, height);  // below the least width, which the window keeps
    SetUp(part);
    ASSERT_EQ(f.tabPart.Tab(), frmPart::kRegistersTab) << height;
    const QWidget* vertical = w->WidgetOf(f.vscRegisters);
    const QWidget* horizontal = w->WidgetOf(f.hscRegisters);
    const QWidget* box = w->WidgetOf(f.cmdBoxRegisters);
    ASSERT_TRUE(vertical->isVisible()) << height;
    ASSERT_TRUE(horizontal->isVisible()) << height;
    EXPECT_TRUE(box->isVisible()) << height;
    EXPECT_FALSE(box->isEnabled()) << height;
    EXPECT_EQ(box->geometry().left(), vertical->geometry().left()) << height;
    EXPECT_EQ(box->geometry().top(), horizontal->geometry().top()) << height;
    EXPECT_EQ(box->geometry().left(), horizontal->geometry().right() + 1) << height;
    EXPECT_EQ(box->geometry().bottom(), horizontal->geometry().bottom()) << height;
  }
}

// A part of 900 pins grows the window for its pin frames as far as the screen leaves room, which
// two screens give two heights; there, and resized smaller and then taller while the rows stand at
// the bar's end, the Port Setup bar at its end shows the last pin frame whole, its row of options
// above the tab's lower edge, with less empty tab below it than one more frame would take.
TEST_F(PanelScrolling, TheLastOfManyPinFramesIsWholeAtTheEndOfItsBar) {
  ASSERT_NE(w, nullptr);
  WritePart("KZXPINS", 1, 24, 900);
  auto& services = static_cast<ScriptedServices&>(Services::Current());
  for (const float screenHeight : {11520.0f, 15360.0f}) {
    services.SetScreen({19200, screenHeight, 15, 15, screenHeight - 600});
    w->resize(700, 300);
    SetUp("KZXPINS");
    ASSERT_FLOAT_EQ(f.Height(), screenHeight - 600);
    ASSERT_EQ(f.tabPart.Tab(), frmPart::kPortSetupTab);
    for (const int resizedTo : {0, 450, 600}) {
      const std::string what = std::to_string(screenHeight) + " resized to " + std::to_string(resizedTo);
      if (resizedTo > 0) w->resize(700, resizedTo);
      QCoreApplication::processEvents();
      auto* bar = qobject_cast<QScrollBar*>(w->WidgetOf(f.vscPort));
      ASSERT_TRUE(bar->isVisible()) << what;
      bar->triggerAction(QAbstractSlider::SliderToMaximum);
      ASSERT_EQ(f.vscPort.Value(), f.vscPort.Max()) << what;

      const QWidget* last = w->WidgetOf(f.fraExternalPin(899));
      const QWidget* lastOption = w->WidgetOf(f.optPrgmBit(static_cast<int16_t>(899 * 12 + 11)));
      ASSERT_TRUE(last->isVisible()) << what;
      const int bottom = PanelBottom(f.hscPort);
      EXPECT_LE(lastOption->mapTo(last->parentWidget(), lastOption->rect().bottomLeft()).y(), bottom) << what;
      EXPECT_LE(last->geometry().bottom(), bottom + 1) << what;
      EXPECT_LT(bottom - last->geometry().bottom(), w->Px(600)) << what;
    }
  }
}

// Scrolled to the end of its Port Setup bar in the least window, then given a window tall enough
// for the whole tab: the rows come home and the bar, with nothing left to scroll, goes.
TEST_F(PanelScrolling, APortSetupPanelThatFitsATallerWindowComesHomeWithoutItsBar) {
  ASSERT_NE(w, nullptr);
  WritePart("KZXFEW", 1, 24, 6);
  auto& services = static_cast<ScriptedServices&>(Services::Current());
  services.SetScreen({19200, 15360, 15, 15, 14760});
  SetUp("KZXFEW");
  f.tabPart.UserSelectTab(frmPart::kPortSetupTab);
  w->resize(300, 200);
  QCoreApplication::processEvents();
  auto* bar = qobject_cast<QScrollBar*>(w->WidgetOf(f.vscPort));
  ASSERT_TRUE(bar->isVisible());
  const float homeTop = f.fraPortAdr.Top();
  bar->triggerAction(QAbstractSlider::SliderToMaximum);
  ASSERT_GT(f.vscPort.Value(), 0);
  ASSERT_LT(f.fraPortAdr.Top(), homeTop);

  w->resize(1000, 900);
  QCoreApplication::processEvents();
  EXPECT_EQ(f.vscPort.Value(), 0);
  EXPECT_FLOAT_EQ(f.fraPortAdr.Top(), homeTop);
  EXPECT_FALSE(f.vscPort.Visible());
  EXPECT_FALSE(bar->isVisible());
}

// A part of 1,000 registers and 900 pins in the least window: its rows and pin frames span more
// twips than a bar counts, so the bars count coarser steps. One click on a bar's lower arrow still
// moves the rows one row (285 twips) and the pin frames one frame (600 twips), give or take a step
// and the pixel the move is taken up to.
TEST_F(PanelScrolling, AnArrowOfACoarseSteppedBarMovesThePanelOneRow) {
  ASSERT_NE(w, nullptr);
  WritePart("KZXBIG", 1000, 32, 900);
  w->resize(300, 200);
  SetUp("KZXBIG");
  struct Case {
    int16_t tab;
    const ScrollBar& bar;
    const Control& moved;
    float arrow;
  };
  const Case kCases[] = {{frmPart::kRegistersTab, f.vscRegisters, f.lblRegName(0), 285},
                         {frmPart::kPortSetupTab, f.vscPort, f.fraPortAdr, 600}};
  for (const Case& c : kCases) {
    f.tabPart.UserSelectTab(c.tab);
    QCoreApplication::processEvents();
    auto* bar = qobject_cast<QScrollBar*>(w->WidgetOf(c.bar));
    ASSERT_TRUE(bar->isVisible()) << c.bar.Name();
    const float before = c.moved.Top();
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - bar->width() / 2));
    const float moved = before - c.moved.Top();
    EXPECT_GE(moved, c.arrow) << c.bar.Name();
    EXPECT_LT(moved, c.arrow + 20 + 15) << c.bar.Name();
  }
}

TEST_F(PanelScrolling, ResizingAndMaximisingTheWindowLayTheTabStripOut) {
  ASSERT_NE(w, nullptr);
  QWidget* strip = w->WidgetOf(f.tabPart);
  w->resize(300, 200);  // below the least size, which the window keeps
  EXPECT_FLOAT_EQ(f.Width(), 9615);
  EXPECT_FLOAT_EQ(f.Height(), 6405);
  EXPECT_EQ(strip->width(), w->Px(9615 - 120));
  EXPECT_GE(w->centralWidget()->width(), strip->width());

  w->showMaximized();
  QTest::qWait(50);
  EXPECT_GT(f.Width(), 9615);
  EXPECT_EQ(strip->width(), w->Px(f.Width() - 120));
  EXPECT_NEAR(strip->width(), w->centralWidget()->width(), 1);
}

TEST_F(PanelScrolling, AWindowKeptAtItsLeastSizeStaysWhereTheUserPutIt) {
  ASSERT_NE(w, nullptr);
  w->move(200, 150);
  const QPoint place = w->pos();
  w->resize(300, 200);
  ASSERT_FLOAT_EQ(f.Width(), 9615);
  EXPECT_EQ(w->pos(), place);
}

// The window manager learns the least size as the window's minimum, so the user cannot drag the
// window smaller: 9615 x 6405 twips less the borders, caption and menu bar (120 and 790 twips) at
// 15 twips a pixel, and the menu bar as the window draws it.
TEST_F(PanelScrolling, TheWindowTellsItsLeastSizeAsItsMinimum) {
  ASSERT_NE(w, nullptr);
  const int menu = w->menuWidget()->sizeHint().height();
  ASSERT_GT(menu, 0);
  EXPECT_EQ(w->minimumSize(), QSize(633, 374 + menu));
  ASSERT_NE(w->windowHandle(), nullptr);
  EXPECT_EQ(w->windowHandle()->minimumSize(), QSize(633, 374 + menu));
}

// A window manager may tell the window a new size before its new place (a drag by the upper left
// corner), or place it before the window hears of it: here it is put elsewhere while hidden. Dragged
// to its least size, which the form then corrects by the twips a pixel leaves over, the window stays
// at the place it was put.
TEST_F(PanelScrolling, AWindowKeptAtItsLeastSizeStaysWhereTheWindowManagerPutIt) {
  ASSERT_NE(w, nullptr);
  w->move(200, 150);
  w->hide();
  w->move(260, 190);
  w->show();
  w->resize(300, 200);
  EXPECT_FLOAT_EQ(f.Height(), 6405);
  EXPECT_EQ(w->pos(), QPoint(260, 190));
}

TEST_F(PanelScrolling, MinimisingLeavesTheLayoutAndRestoringLaysItOut) {
  ASSERT_NE(w, nullptr);
  w->showMinimized();
  EXPECT_EQ(f.WindowState(), 1);
  f.Width(5000);  // minimised, the window keeps what code gives it
  EXPECT_FLOAT_EQ(f.Width(), 5000);
  w->showNormal();
  EXPECT_EQ(f.WindowState(), 0);
  EXPECT_FLOAT_EQ(f.Width(), 9615);
}
}  // namespace
