// What the desktop leaves to windows, on a screen of 1280 x 1024 pixels whose lowest 64 a desktop
// panel holds. Run under a virtual X server set up so by desktop_panel_test.sh, not offscreen.

#include <gtest/gtest.h>

#include "QtDesktop.h"
#include "forms/qt/QtServices.h"

TEST(DesktopPanel, TheRoomForWindowsIsTheScreenLessThePanel) {
  forms::qt::QtServices services(NothingToGiveUp);
  const forms::ScreenInfo screen = services.Screen();
  ASSERT_FLOAT_EQ(screen.twipsPerPixelY, 15);
  EXPECT_FLOAT_EQ(screen.height, 1024 * 15);
  EXPECT_FLOAT_EQ(screen.availableHeight, 960 * 15);
}
