// Closing the window and changing parts write the device settings (when the option is checked)
// and the recent list.

#include <sys/stat.h>

#include "ErrorOf.h"
#include "MainWindowFixture.h"
#include "UnreadableFiles.h"
#include "Main.h"
#include "model/cPLL.h"
#include "model/cPrgmPin.h"
#include "model/cRegister.h"

namespace {
const char* const kSettings = "[MENU]\nCOUNT=1\nITEM00=KZXT\n[RECENTPARTS]\nCOUNT=2\nITEM00=KZXS\nITEM01=OLD\n";

class DeviceSettings : public MainWindowFixture {
protected:
  DeviceSettings() {
    WriteFile("tunevn.ini", kSettings);
    WriteFile("KZXS.ini",
              "; a part with two pins, three registers and one PLL\n"
              "[SETUP]\nREGISTER_LENGTH=52\nADDRESS=&H278\nCLOCK=8\n"
              "[PINS]\nCOUNT=2\nNAME00=Trigger\nLOCATION00=9\nENABLED00=True\nNAME01=Mute\nLOCATION01=10\n"
              "[REGISTERS]\nCOUNT=3\nNAME00=R0\nVALUE00=5\nNAME01=R1\nNAME02=R2\n"
              "[BITS]\nCOUNT=2\nREG00=R0\nNAME00=NC\nPOS00=3\nLEN00=12\nREG01=R0\nNAME01=RC\nPOS01=15\nLEN01=8\n"
              "[PLLS]\nCOUNT=1\nNAME00=RF\nN00=NC\nR00=RC\nOSCIN00=10\n");
  }
  // Starts on KZXS, changes its state, then picks KZXT and closes the window.
  void RunSession(bool saveSettings) {
    Main();
    frmPart& f = FrmPart();
    if (!saveSettings) f.mnuSaveDeviceSettings.UserClick();
    cPart& part = gPart();
    part.PortAddress(0x3BC);
    part.LEPosition(64);
    part.PrgmPins()["Trigger"]->Enabled(false);
    part.PrgmPins()["Mute"]->Position(11);
    part.Registers()["R0"]->Value(327685.0);
    part.Registers()["R1"]->Value(4294967295.0);
    part.Registers()["R2"]->Value(4503599627370495.0);  // 2^52 - 1
    f.txtOsc(0).Text("12.8");
    kzxsBefore = ReadFile("KZXS.ini");
    f.mnuKZXxxxx(0).UserClick();
    EXPECT_EQ(gPart().ID(), "KZXT");
    EXPECT_TRUE(f.Unload());
  }
  std::string kzxsBefore;
};

TEST_F(DeviceSettings, CheckedWritesThePartFilesKeysAndTheRecentList) {
  RunSession(true);
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } keys[] = {
      {"SETUP", "ADDRESS", "956"},          {"SETUP", "CLOCK", "8"},          {"SETUP", "DATA", "2"},
      {"SETUP", "LE", "64"},                {"PINS", "LOCATION00", "9"},      {"PINS", "ENABLED00", "False"},
      {"PINS", "LOCATION01", "11"},         {"PINS", "ENABLED01", "False"},   {"REGISTERS", "VALUE00", "327685"},
      {"REGISTERS", "VALUE01", "4294967295"}, {"REGISTERS", "VALUE02", "4503599627370495"},
      {"PLLS", "OSCIN00", "12.8"},
      // Keys the settings do not own stay as they were.
      {"SETUP", "REGISTER_LENGTH", "52"},   {"PINS", "NAME01", "Mute"},       {"REGISTERS", "NAME02", "R2"},
  };
  for (const auto& k : keys) EXPECT_EQ(Setting("KZXS.ini", k.section, k.key), k.value) << k.section << " " << k.key;
  EXPECT_EQ(ReadFile("KZXS.ini").rfind("; a part with two pins", 0), 0u);
  // The part chosen second had no file: closing with the option on creates it.
  EXPECT_EQ(Setting("KZXT.ini", "SETUP", "ADDRESS"), "888");
  EXPECT_EQ(Setting("tunevn.ini", "RECENTPARTS", "ITEM00"), "KZXT");
  EXPECT_EQ(Setting("tunevn.ini", "RECENTPARTS", "ITEM01"), "KZXS");
  EXPECT_EQ(Setting("tunevn.ini", "RECENTPARTS", "COUNT"), "2");
}

TEST_F(DeviceSettings, UncheckedWritesOnlyTheRecentList) {
  RunSession(false);
  EXPECT_EQ(ReadFile("KZXS.ini"), kzxsBefore);
  EXPECT_FALSE(Exists("KZXT.ini"));
  EXPECT_EQ(Setting("tunevn.ini", "RECENTPARTS", "ITEM00"), "KZXT");
  EXPECT_EQ(Setting("tunevn.ini", "RECENTPARTS", "ITEM01"), "KZXS");
}

TEST_F(DeviceSettings, SavedSettingsComeBackWithThePart) {
  RunSession(true);
  ResetWindows();
  ResetPart();
  WriteFile("tunevn.ini", "[RECENTPARTS]\nCOUNT=1\nITEM00=KZXS\n");
  Main();
  cPart& part = gPart();
  EXPECT_EQ(part.PortAddress(), 0x3BC);
  EXPECT_EQ(part.LEPosition(), 64);
  EXPECT_FALSE(part.PrgmPins()["Trigger"]->Enabled());
  EXPECT_EQ(part.PrgmPins()["Mute"]->Position(), 11);
  EXPECT_EQ(part.Registers()["R2"]->Value(), 4503599627370495.0);
  EXPECT_DOUBLE_EQ(part.PLLs()["RF"]->XtalFrequency(), 12.8);
}

// A part file that cannot be read fails the set-up, and no settings go into its place later.
TEST_F(DeviceSettings, APartFileThatCannotBeReadGetsNoSettings) {
  for (const UnreadableFile& c : kUnreadableFiles) {
    SCOPED_TRACE(c.name);
    ResetWindows();
    ResetPart();
    WriteFile("tunevn.ini", kSettings);
    std::filesystem::remove(Path("KZXS.ini"));
    c.make(Path("KZXS.ini"));
    const auto type = std::filesystem::symlink_status(Path("KZXS.ini")).type();
    EXPECT_EQ(ErrorOf([] { Main(); }), rt::PathFileAccess);
    frmPart& f = FrmPart();
    EXPECT_EQ(ErrorOf([&] { f.mnuKZXxxxx(0).UserClick(); }), 0);
    EXPECT_EQ(gPart().ID(), "KZXT");
    EXPECT_EQ(std::filesystem::symlink_status(Path("KZXS.ini")).type(), type);
    if (type == std::filesystem::file_type::directory) {
      EXPECT_TRUE(std::filesystem::is_empty(Path("KZXS.ini")));
    }
  }
}

// Write-protected files: the part change and the close go on, and each failed save is told once
// with its file and the reason.
TEST_F(DeviceSettings, AFailedSaveIsToldOnceAndTheWindowGoesOn) {
  const std::string kzxs = ReadFile("KZXS.ini");
  const std::string settings = ReadFile("tunevn.ini");
  ASSERT_EQ(::chmod(Path("KZXS.ini").c_str(), 0444), 0);
  ASSERT_EQ(::chmod(Path("tunevn.ini").c_str(), 0444), 0);
  Main();
  frmPart& f = FrmPart();
  gPart().PortAddress(0x3BC);
  f.mnuKZXxxxx(0).UserClick();
  EXPECT_EQ(gPart().ID(), "KZXT");
  EXPECT_TRUE(f.Unload());
  const auto& boxes = services->MsgBoxes();
  const struct {
    const char* what;
    const char* file;
  } told[] = {{"The device settings", "KZXS.ini"},
              {"The recent parts list", "tunevn.ini"},
              {"The recent parts list", "tunevn.ini"}};  // at the close; KZXT.ini was written
  ASSERT_EQ(boxes.size(), std::size(told));
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(boxes[i].prompt.rfind(told[i].what, 0), 0u) << boxes[i].prompt;
    EXPECT_NE(boxes[i].prompt.find("\"" + Path(told[i].file) + "\""), std::string::npos) << boxes[i].prompt;
    EXPECT_NE(boxes[i].prompt.find("no write permission"), std::string::npos) << boxes[i].prompt;
    EXPECT_EQ(boxes[i].buttons, forms::vbExclamation);
  }
  EXPECT_EQ(ReadFile("KZXS.ini"), kzxs);
  EXPECT_EQ(ReadFile("tunevn.ini"), settings);
  EXPECT_EQ(Setting("KZXT.ini", "SETUP", "ADDRESS"), "888");
}

// A part file as large as the reader takes: the settings would grow it past that, so the close
// tells the user and leaves the file, and the part still sets up at the next start.
TEST_F(DeviceSettings, ASaveThatWouldOutgrowThePartFileIsToldAndTheFileStays) {
  const std::string head = ReadFile("KZXS.ini");
  const std::string full = head + std::string(kLargestFile - head.size() - 1, ';') + "\n";
  WriteFile("KZXS.ini", full);
  ASSERT_EQ(ErrorOf([] { Main(); }), 0);
  gPart().PortAddress(0x3BC);
  EXPECT_TRUE(FrmPart().Unload());
  const auto& boxes = services->MsgBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].prompt.rfind("The device settings", 0), 0u) << boxes[0].prompt.substr(0, 200);
  EXPECT_NE(boxes[0].prompt.find("\"" + Path("KZXS.ini") + "\": larger than 16 MB"), std::string::npos);
  EXPECT_TRUE(ReadFile("KZXS.ini") == full);
  ResetWindows();
  ResetPart();
  EXPECT_EQ(ErrorOf([] { Main(); }), 0);
  EXPECT_EQ(gPart().PortAddress(), 0x278);
}

TEST_F(DeviceSettings, APartWhoseSetUpFailedLeavesItsFileAsItWas) {
  // The set-up ends at the first key: a save would write port settings the file never gave.
  const std::string bad = "[SETUP]\nREGISTER_LENGTH=abc\nADDRESS=&H278\nCLOCK=8\nDATA=16\nLE=32\n";
  const struct {
    const char* how;
    bool choosesAnother;
  } cases[] = {{"choosing another part, then closing", true}, {"closing", false}};
  for (const auto& c : cases) {
    ResetWindows();
    ResetPart();
    WriteFile("tunevn.ini", "[MENU]\nCOUNT=1\nITEM00=KZXT\n[RECENTPARTS]\nCOUNT=1\nITEM00=KZXS\n");
    WriteFile("KZXS.ini", bad);
    EXPECT_EQ(ErrorOf([] { Main(); }), rt::TypeMismatch) << c.how;
    frmPart& f = FrmPart();
    ASSERT_TRUE(f.mnuSaveDeviceSettings.Checked());
    if (c.choosesAnother) f.mnuKZXxxxx(0).UserClick();
    EXPECT_TRUE(f.Unload());
    EXPECT_EQ(ReadFile("KZXS.ini"), bad) << c.how;
    // A part set up after the failed one has its settings saved as ever.
    EXPECT_EQ(Exists("KZXT.ini"), c.choosesAnother) << c.how;
    std::filesystem::remove(Path("KZXT.ini"));
  }
}

// The crystal box's text goes into the file as the user left it, but only when it reads back as a
// number; anything else would fail the part's next set-up, so the PLL's own frequency is written.
TEST_F(DeviceSettings, TheCrystalBoxsTextIsSavedOnlyWhenItReadsAsANumber) {
  const struct {
    const char* box;
    const char* saved;
  } cases[] = {{"12.8", "12.8"}, {"&HA", "&HA"}, {"2E1", "2E1"},  {"abc", "14.4"},
               {"1.5E", "14.4"}, {"", "14.4"},   {"12,8", "14.4"}, {"-", "14.4"}};
  for (const auto& c : cases) {
    ResetWindows();
    ResetPart();
    Main();
    frmPart& f = FrmPart();
    gPart().PLLs()["RF"]->XtalFrequency(14.4);
    f.txtOsc(0).Text(c.box);
    EXPECT_TRUE(f.Unload());
    EXPECT_EQ(Setting("KZXS.ini", "PLLS", "OSCIN00"), c.saved) << c.box;
  }
}

}  // namespace
