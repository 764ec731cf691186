// The main window and about box as real windows.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "forms/ScriptedServices.h"
#include "forms/qt/FormWindow.h"
#include "forms/qt/QtFormHost.h"
#include "forms/qt/Widgets.h"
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
