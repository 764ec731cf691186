// The Mode menu: Add stores the part's state under the name the user gives and shows it as the
// next Mode item; clicking an item puts its mode back on the window without sending anything.

#include "ErrorOf.h"
#include "MainWindowFixture.h"
#include "model/cPLL.h"
#include "model/cPrgmPin.h"
#include "model/cRegister.h"
#include "port/recording/RecordingPort.h"

namespace {
class Modes : public MainWindowFixture {
protected:
  Modes() : f(Loaded()) {}

  // Sets up KZXM with MODES as given: a pin, two registers, a bit box and a PLL.
  void SetUp(const std::string& modes) {
    WriteFile("KZXM.ini",
              "[SETUP]\nREGISTER_LENGTH=32\n"
              "[PINS]\nCOUNT=1\nNAME00=Mute\nLOCATION00=5\n"
              "[REGISTERS]\nCOUNT=2\nNAME00=R0\nMASK00=0\nVALUE00=80\nNAME01=R1\nMASK01=0\nVALUE01=16\n"
              "[BITS]\nCOUNT=3\nREG00=R0\nNAME00=Lock\nPOS00=0\nLEN00=1\nTYPE00=Bit\nDISPLAY00=True\n"
              "REG01=R0\nNAME01=NC\nPOS01=4\nLEN01=4\nREG02=R1\nNAME02=RC\nPOS02=4\nLEN02=4\n"
              "[PLLS]\nCOUNT=1\nNAME00=RF\nN00=NC\nR00=RC\n"
              "[MODES]\n" + modes);
    std::string name = "KZXM";
    f.SetupPartForm(name);
    port::Recording().Clear();
  }

  // What the register grid, the bits tab and the PLL tab show.
  std::vector<std::string> Shown() const {
    return {f.txtRegBits(0).Text(), f.txtRegBits(1).Text(), std::to_string(f.chkPrgmBit(0).Value()),
            std::to_string(f.chkPrgmPin(0).Value()), f.txtOsc(0).Text(), f.txtNCounter(0).Text()};
  }
  // The Mode menu's items: caption, "-" for a hidden one.
  std::vector<std::string> ModeItems() const {
    std::vector<std::string> items;
    for (int16_t i = 0; i < f.mnuMode.Count(); ++i)
      items.push_back(f.mnuMode(i).Visible() ? f.mnuMode(i).Caption() : "-");
    return items;
  }

  frmPart& f;
};

TEST_F(Modes, AddAsksForTheNameStoresTheModeAndShowsItAsTheNextItem) {
  const struct {
    const char* modes;
    const char* key;
    std::vector<std::string> items;
  } cases[] = {
      {"COUNT=0\n", "MODE00", {"Tx"}},
      {"COUNT=2\nMODE00=Rx\nMODE01=Idle\n", "MODE02", {"Rx", "Idle", "Tx"}},
  };
  for (const auto& c : cases) {
    SetUp(c.modes);
    services->QueueInputBox("Tx");
    f.mnuAddMode.UserClick();
    EXPECT_EQ(Setting("KZXM.ini", "MODES", c.key), "Tx") << c.modes;
    EXPECT_EQ(Setting("KZXM.ini", "MODES", "COUNT"), std::to_string(c.items.size())) << c.modes;
    EXPECT_EQ(ModeItems(), c.items) << c.modes;
  }
  ASSERT_EQ(services->InputBoxes().size(), 2u);
  const auto& asked = services->InputBoxes().front();
  EXPECT_EQ(asked.prompt, "Enter Name of Mode for pulldown menu item");
  EXPECT_EQ(asked.title, "Menu Name");
  EXPECT_EQ(asked.defaultText, "Recieve Mode");
}

TEST_F(Modes, ACancelledNameOrAFullModeCountChangesNothing) {
  const struct {
    const char* name;
    const char* count;
    int error;
  } cases[] = {{"", "1", 0}, {"Tx", "32767", rt::Overflow}};
  for (const auto& c : cases) {
    SetUp("COUNT=1\nMODE00=Rx\n");
    // The count is raised after the set-up, which would otherwise load 32767 items.
    rt::SavePrivateSetting(Path("KZXM.ini"), "MODES", "COUNT", c.count);
    const std::string before = ReadFile("KZXM.ini");
    services->QueueInputBox(c.name);
    EXPECT_EQ(ErrorOf([&] { f.mnuAddMode.UserClick(); }), c.error) << c.count;
    EXPECT_EQ(ReadFile("KZXM.ini"), before) << c.count;
    EXPECT_EQ(ModeItems(), std::vector<std::string>{"Rx"}) << c.count;
  }
}

TEST_F(Modes, AModeItemPutsItsModeBackOnTheWindowAndSendsNothing) {
  SetUp("COUNT=0\n");
  gPart().Registers()["R0"]->Value(4294967295.0);
  gPart().PrgmPins()["Mute"]->Enabled(true);
  gPart().UpdateDisplays();
  f.txtOsc(0).Text("12.8");
  const std::vector<std::string> stored = Shown();
  f.mnuAddMode.UserClick();

  gPart().Registers()["R0"]->Value(0);
  gPart().Registers()["R1"]->Value(0);
  gPart().PrgmPins()["Mute"]->Enabled(false);
  gPart().PLLs()["RF"]->XtalFrequency(10);
  gPart().UpdateDisplays();
  ASSERT_NE(Shown(), stored);
  port::Recording().Clear();

  f.mnuMode(0).UserClick();
  EXPECT_EQ(Shown(), stored);
  EXPECT_EQ(gPart().Registers()["R0"]->Value(), 4294967295.0);
  EXPECT_TRUE(port::Recording().Accesses().empty());
}

TEST_F(Modes, WithoutAPartTheModeGoesToTheFileOfTheEmptyName) {
  f.mnuAddMode.UserClick();  // the proposed name accepted
  EXPECT_EQ(Setting(".ini", "MODES", "MODE00"), "Recieve Mode");
  EXPECT_EQ(ModeItems(), std::vector<std::string>{"Recieve Mode"});
}

TEST_F(Modes, TheCrystalBoxsTextIsStoredOnlyWhenItReadsAsANumber) {
  const struct {
    const char* box;
    const char* stored;
  } cases[] = {{"12.8", "12.8"}, {"&HA", "&HA"}, {"abc", "14.4"}, {"1.5E", "14.4"}, {"", "14.4"}};
  for (const auto& c : cases) {
    SetUp("COUNT=0\n");
    gPart().PLLs()["RF"]->XtalFrequency(14.4);
    f.txtOsc(0).Text(c.box);
    f.mnuAddMode.UserClick();
    EXPECT_EQ(Setting("KZXM.ini", "MODES", "OSCIN0000"), c.stored) << c.box;
  }
}

}  // namespace
