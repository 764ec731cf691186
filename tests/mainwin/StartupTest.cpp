// Start-up and shutdown: the window's load, Main with and without recent parts, refused and
// accepted requests to close.

#include <new>
#include <string>
#include <utility>

#include "Main.h"
#include "MainWindowFixture.h"
#include "displays/ScriptedYield.h"
#include "model/cRegister.h"
#include "port/recording/RecordingPort.h"
#include "partfiles/ProgramFiles.h"

namespace {
class Startup : public MainWindowFixture {};

// A renderer that runs out of memory as it builds the widget of one control.
class OutOfMemoryOn : public forms::FormObserver {
public:
  OutOfMemoryOn(std::string name, int16_t index) : name_(std::move(name)), index_(index) {}
  void ControlLoaded(forms::Control& c) override {
    if (c.Name() == name_ && c.Index() == index_) throw std::bad_alloc();
  }
  void PropertyChanged(forms::Control&, forms::Prop) override {}
  void ControlUnloading(forms::Control&) override {}
  void FormChanged(forms::Prop) override {}

private:
  std::string name_;
  int16_t index_;
};

// The recording is cleared first so the open count and the empty access list cover only this load:
// the port is opened once and nothing is read from or written to it.
TEST_F(Startup, LoadingSetsTheLengthsTheFolderAndOpensThePortLast) {
  port::Recording().Clear();
  frmPart& f = Loaded();
  EXPECT_EQ(gPart().Window(), &f);
  EXPECT_EQ(gPart().RegisterLength(), 20);
  EXPECT_EQ(gPart().ControlLength(), 2);
  // With a register length of 20 the header lists bit numbers 19 down to 0 by their last digit
  // only, so "9 … 0" appears twice, two spaces apart.
  EXPECT_EQ(f.lblOnes(0).Caption(), "9  8  7  6  5  4  3  2  1  0  9  8  7  6  5  4  3  2  1  0");
  EXPECT_EQ(AppFolder, folder + "/");
  EXPECT_EQ(port::Recording().Opens(), 1);
  EXPECT_TRUE(port::Recording().Accesses().empty());
  EXPECT_TRUE(gPart().ID().empty());
}

// The three cases cover a bare root, which keeps its single slash; a folder without a trailing
// slash, which gains one; and a folder with one, which is not doubled.
TEST_F(Startup, TheProgramFolderGetsOneSlashAndKeepsItsLetterCase) {
  const struct {
    const char* path;
    const char* folder;
  } cases[] = {{"/", "/"}, {"/Opt/Tunevane", "/Opt/Tunevane/"}, {"/Opt/Tunevane/", "/Opt/Tunevane/"}};
  for (const auto& c : cases) {
    // Each case needs a fresh window so that the load reads the path set just below.
    ResetWindows();
    services->SetAppPath(c.path);
    Loaded();
    EXPECT_EQ(AppFolder, c.folder) << c.path;
  }
}

TEST_F(Startup, WithoutRecentPartsThePlaceholderIsSetUpAndSavedOnClose) {
  Main();
  frmPart& f = FrmPart();
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(f.Caption(), "....");
  EXPECT_EQ(gPart().ID(), "....");
  EXPECT_EQ(gPart().Registers().Count(), 0);
  EXPECT_EQ(gPart().RegisterLength(), 24);  // the part file's defaults
  EXPECT_FALSE(Exists("...." ".ini"));

  // The placeholder's part file appears only when the window unloads, carrying the four SETUP
  // values checked below.
  EXPECT_TRUE(f.Unload());
  EXPECT_EQ(Setting("...." ".ini", "SETUP", "ADDRESS"), "888");
  EXPECT_EQ(Setting("...." ".ini", "SETUP", "CLOCK"), "1");
  EXPECT_EQ(Setting("...." ".ini", "SETUP", "DATA"), "2");
  EXPECT_EQ(Setting("...." ".ini", "SETUP", "LE"), "4");
  // No recent list in the settings file: nothing creates one.
  EXPECT_FALSE(Exists("tunevn.ini"));
}

// The program starts the way its event loop runs a handler.
TEST_F(Startup, RunningOutOfMemoryWhileTheFirstPartIsSetUpIsShownAndTheWindowGoesOn) {
  // KZXA has two registers, so the observer can fail on its second row; KZXB is left intact to
  // show the window still works afterwards.
  WriteFile("tunevn.ini", "[RECENTPARTS]\nCOUNT=2\nITEM00=KZXA\nITEM01=KZXB\n");
  WriteFile("KZXA.ini", "[REGISTERS]\nCOUNT=2\nNAME00=R0\nVALUE00=7\nNAME01=R1\nVALUE01=1\n");
  WriteFile("KZXB.ini", "[REGISTERS]\nCOUNT=1\nNAME00=B0\nVALUE00=3\n");
  frmPart& f = FrmPart();
  // Index 1 lets the first row of register bits load and throws on the second, midway through
  // set-up.
  OutOfMemoryOn secondRow("txtRegBits", 1);
  f.AddObserver(&secondRow);
  // RunHandler turns the escaped std::bad_alloc into the single run-time error 7 box checked below
  // instead of ending the test.
  forms::RunHandler(Main);
  f.RemoveObserver(&secondRow);
  ASSERT_EQ(services->MsgBoxes().size(), 1u);
  EXPECT_EQ(services->MsgBoxes()[0].prompt, "Run-time error '7':\n\nOut of memory");
  EXPECT_TRUE(f.Visible());

  // Choosing the second recent part after the failure sets it up completely: its caption, its
  // value and exactly one bits row for its one register.
  f.mnuRecent(1).UserClick();
  EXPECT_EQ(f.Caption(), "KZXB");
  EXPECT_EQ(gPart().Registers()["B0"]->Value(), 3);
  EXPECT_EQ(f.txtRegBits.Count(), 1);
}

TEST_F(Startup, TheFirstRecentPartIsSetUpAndTheMenuKeepsItsName) {
  WriteFile("tunevn.ini", "[RECENTPARTS]\nCOUNT=2\nITEM00=KZXA\nITEM01=KZXB\n");
  // The part file's REGISTER_LENGTH of 16 replaces the default of 24 that the placeholder gets.
  WriteFile("KZXA.ini", "[SETUP]\nREGISTER_LENGTH=16\n[REGISTERS]\nCOUNT=1\nNAME00=R0\nVALUE00=7\n");
  Main();
  frmPart& f = FrmPart();
  EXPECT_EQ(f.Caption(), "KZXA");
  EXPECT_EQ(gPart().ID(), "KZXA");
  EXPECT_EQ(gPart().RegisterLength(), 16);
  EXPECT_EQ(gPart().Registers()["R0"]->Value(), 7);
  EXPECT_EQ(f.mnuRecent(0).Caption(), "KZXA");
  EXPECT_EQ(f.mnuRecent(1).Caption(), "KZXB");
}

TEST_F(Startup, AnAutomationClientKeepsTheWindowOpenUntilItLetsGo) {
  WriteFile("tunevn.ini", "[RECENTPARTS]\nCOUNT=1\nITEM00=KZXA\n");
  Main();
  frmPart& f = FrmPart();
  const std::string before = ReadFile("tunevn.ini");
  // While the flag is set, both Unload and the close box are refused silently: no part file, no
  // change to the recent list, no message box.
  f.bOLEServer = true;
  EXPECT_FALSE(f.Unload());
  EXPECT_FALSE(f.UserClose());
  EXPECT_TRUE(f.Loaded());
  EXPECT_EQ(gPart().ID(), "KZXA");
  EXPECT_FALSE(Exists("KZXA.ini"));
  EXPECT_EQ(ReadFile("tunevn.ini"), before);
  EXPECT_TRUE(services->MsgBoxes().empty());

  f.bOLEServer = false;
  // Once the flag is cleared, closing saves KZXA.ini and detaches the controller from its part and
  // window.
  EXPECT_TRUE(f.UserClose());
  EXPECT_TRUE(gPart().ID().empty());
  EXPECT_EQ(gPart().Window(), nullptr);
  EXPECT_TRUE(Exists("KZXA.ini"));
}

TEST_F(Startup, ExitUnloadsTheWindowAsTheCloseBoxDoes) {
  Main();
  frmPart& f = FrmPart();
  f.mnuExit.UserClick();
  EXPECT_FALSE(f.Loaded());
  EXPECT_TRUE(gPart().ID().empty());
  EXPECT_TRUE(Exists("...." ".ini"));
}

// A window dropped without unloading (at shutdown, or by a test) must not leave the part controller
// writing into freed controls.
TEST_F(Startup, AWindowDestroyedWhileLoadedLetsGoOfThePart) {
  WriteFile("tunevn.ini", "[RECENTPARTS]\nCOUNT=1\nITEM00=KZXA\n");
  WriteFile("KZXA.ini", "[REGISTERS]\nCOUNT=1\nNAME00=R0\nVALUE00=7\n");
  Main();
  ASSERT_NE(gPart().Window(), nullptr);
  // Destroys the window without unloading it, which must clear the controller's window pointer.
  ResetWindows();
  EXPECT_EQ(gPart().Window(), nullptr);
  // The controller still works on its model, with no window to show it on.
  gPart().RegisterLength(12);
  gPart().UpdateDisplays();
  gPart().ClearPLL();
  EXPECT_EQ(gPart().Registers().Count(), 0);
}

TEST_F(Startup, ClosingWithNoPartSetUpWritesNothing) {
  WriteFile("tunevn.ini", "[RECENTPARTS]\nCOUNT=1\nITEM00=KZXA\n");
  const std::string before = ReadFile("tunevn.ini");
  // Loading without Main sets up no part, so unloading writes neither the recent list nor a part
  // file.
  frmPart& f = Loaded();
  EXPECT_TRUE(f.Unload());
  EXPECT_EQ(ReadFile("tunevn.ini"), before);
  EXPECT_FALSE(Exists(".ini"));
}

TEST_F(Startup, ExitDuringABurstLoopStopsTheRunAndKeepsTheWindow) {
  // These services call onYield on each DoEvents; the path puts the part files in the test folder.
  InstalledServices yielding;
  yielding->SetAppPath(folder + "/");
  WriteFile("tunevn.ini", "[RECENTPARTS]\nCOUNT=1\nITEM00=KZXA\n");
  WriteFile("KZXA.ini", "[REGISTERS]\nCOUNT=1\nNAME00=R0\nVALUE00=7\n");
  Main();
  frmPart& f = FrmPart();
  const std::string partFile = ReadFile("KZXA.ini");
  gPart().AddBurstCommand("R0", 0);
  ASSERT_EQ(f.cmdLoop.Caption(), "Loop");
  bool stillOpen = false;
  yielding->onYield = [&](int yield) {
    // Exit is clicked during the first yield of the burst loop; stillOpen records that the window
    // and its part survive it.
    if (yield == 1) {
      f.mnuExit.UserClick();
      stillOpen = f.Loaded() && !gPart().ID().empty();
    }
    // A run that ignores Exit would keep yielding, so a third yield fails the test instead of
    // looping forever.
    ASSERT_LE(yield, 2) << "the run did not stop";
  };
  gPart().RunBurstCommands();
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(yielding->DoEventsCount(), 1);  // the pass that was running when Exit came
  EXPECT_FALSE(gPart().BurstRunning());
  EXPECT_EQ(f.cmdRun.Caption(), "Run");
  // Exit during the run saves nothing; a second Exit, once the run has stopped, unloads and writes
  // the part's SETUP.
  EXPECT_EQ(ReadFile("KZXA.ini"), partFile);

  f.mnuExit.UserClick();
  EXPECT_FALSE(f.Loaded());
  EXPECT_EQ(Setting("KZXA.ini", "SETUP", "ADDRESS"), "888");
}
}  // namespace
