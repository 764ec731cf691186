// The about box and the Help menu.

#include <gtest/gtest.h>

#include "WindowFixture.h"

using namespace forms;

namespace {
// Opens the box the way a user does, through the About item of the part form's menu.
class AboutBox : public WindowFixture {
protected:
  frmAboutBox& Open() {
    FrmPart().mnuAbout.UserClick();
    return FrmAboutBox();
  }
};

// Splits at each CRLF and always keeps the piece after the last one: "a\r\nb" gives {"a","b"}, and
// a trailing CRLF would add an empty last line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t crlf; (crlf = text.find("\r\n", start)) != std::string::npos; start = crlf + 2)
    out.push_back(text.substr(start, crlf - start));
  out.push_back(text.substr(start));
  return out;
}
}  // namespace

TEST_F(AboutBox, OpensCentredWithTheVersionsBeforeAnyPart) {
  // Screen width 19200 and height 14400 are the figures the centring below uses.
  services->SetScreen({19200, 14400, 15, 15});
  frmAboutBox& box = Open();
  EXPECT_TRUE(AboutBoxLoaded());
  EXPECT_TRUE(box.Visible());
  EXPECT_EQ(box.Caption(), "About Tunevane");
  EXPECT_FLOAT_EQ(box.ScaleWidth(), 3855);
  EXPECT_FLOAT_EQ(box.ScaleHeight(), 2355);
  EXPECT_FLOAT_EQ(box.Left(), (19200 - box.Width()) / 2);
  EXPECT_FLOAT_EQ(box.Top(), (14400 - box.Height()) / 2);
  EXPECT_EQ(box.lblPrgmVersion.Caption(), "Program Version:   2.2.0");
  EXPECT_EQ(box.lblPartVersion.Caption(), "Part File Version: ");
  EXPECT_EQ(box.LAB_1.Caption(), "Tunevane 2");
  EXPECT_EQ(box.Label5.Caption(), "Quellmark");
  EXPECT_EQ(box.OkayButton.Caption(), "&OK");
  EXPECT_EQ(box.Text1.Text(), "");
  // Text1 waits below the inner area.
  EXPECT_GE(box.Text1.Top(), box.ScaleHeight());
}

TEST_F(AboutBox, VersionInfoUnfoldsTheHistoryCharacterForCharacter) {
  frmAboutBox& box = Open();
  box.Command1.UserClick();
  EXPECT_FLOAT_EQ(box.Height(), 4500);
  EXPECT_GE(box.ScaleHeight(), box.Text1.Top() + box.Text1.Height());
  const std::vector<std::string> lines = Lines(box.Text1.Text());
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], "---- Ver 2.2.0 ----");
  EXPECT_EQ(lines[1],
            "Long Filenames, Long Denominator Bug Fix, Upgraded Register Map (32 Bits) & Selection "
            "Menu");
  // The history is compared character for character, so this line keeps the next version's heading
  // joined to it without a break.
  EXPECT_EQ(lines[8], "Fix bug with fractional N value entry on PLL Screen---- Ver 2.1.3 ----");
  EXPECT_EQ(lines[17], "---- Previous  ----");
  EXPECT_EQ(lines[21], "Add Save Part Stup and BurstCommands");
  EXPECT_EQ(lines[24], "Fix Data Entry");
  EXPECT_NE(box.Text1.Text().back(), '\n');
  box.Command1.UserClick();  // again: the same
  EXPECT_FLOAT_EQ(box.Height(), 4500);
  // A second click leaves the height at 4500 and the text equal to the full ReleaseHistory.
  EXPECT_EQ(box.Text1.Text(), frmAboutBox::ReleaseHistory());
}

TEST_F(AboutBox, PartVersionIsReadWhenTheBoxLoadsOnly) {
  frmAboutBox& first = Open();
  first.Command1.UserClick();
  // Changing the part version while the box is open does not reach the label; only a box loaded
  // after OK shows "b".
  FrmPart().txtINIVersion = "b";
  FrmPart().mnuAbout.UserClick();  // open: only comes forward
  EXPECT_EQ(&FrmAboutBox(), &first);
  EXPECT_EQ(first.lblPartVersion.Caption(), "Part File Version: ");
  first.OkayButton.UserClick();
  EXPECT_FALSE(AboutBoxLoaded());
  frmAboutBox& second = Open();
  EXPECT_EQ(second.lblPartVersion.Caption(), "Part File Version: b");
  // A fresh box: folded again.
  EXPECT_FLOAT_EQ(second.ScaleHeight(), 2355);
  EXPECT_EQ(second.Text1.Text(), "");
}

TEST_F(AboutBox, KeyPressOnTheButtonOrTheBoxUnloadsIt) {
  Open().OkayButton.UserKeyPress(' ');
  EXPECT_FALSE(AboutBoxLoaded());
  // 27 is the Escape key, which unloads the box when pressed on the box itself.
  Open().UserKeyPress(27);
  EXPECT_FALSE(AboutBoxLoaded());
  Open().Command1.UserKeyPress('x');  // a key on another button does not close it
  EXPECT_TRUE(AboutBoxLoaded());
}

TEST_F(AboutBox, MakersPageOpensInTheBrowserFromTheProgramFolder) {
  services->SetAppPath("/opt/tunevane/");
  // The page is opened with the program folder as working folder, and only once per click.
  FrmPart().mnuQMKWireless.UserClick();
  ASSERT_EQ(services->OpenedAddresses().size(), 1u);
  EXPECT_EQ(services->OpenedAddresses()[0].address, kMakerWebPage);
  EXPECT_EQ(services->OpenedAddresses()[0].workingFolder, "/opt/tunevane/");
}
