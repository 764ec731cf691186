// The application object on the headless window: each member reaches the window or the part, the
// setters show and send their change, the window stays open while a client holds the object.

#include <functional>
#include <optional>
#include <set>

#include "ErrorOf.h"
#include "automation/Application.h"
#include "displays/ScriptedYield.h"
#include "mainwin/MainWindowFixture.h"
#include "model/cPLL.h"
#include "model/cPrgmBits.h"
#include "model/cPrgmPin.h"
#include "model/cRegister.h"
#include "port/recording/RecordingPort.h"

namespace {
// The part each test selects as KZXA. Worked values: R0 = 80 (binary 1010000) gives NC = bits 4-7
// = 5, Lock = 0 and Gain = 0; R1 = 16 gives RC = 1; Spare has position -1 and so no register bits;
// Gain reads as 10 plus 2 per step. Mode Rx sets R0 = 83, R1 = 32 (so RC = 2), an OSCin of 20 and
// pin word 32, which is Mute's location 5 as 1 << 5.
constexpr char kPartFile[] =
    "[SETUP]\nREGISTER_LENGTH=12\n"
    "[PINS]\nCOUNT=1\nNAME00=Mute\nLOCATION00=5\n"
    "[REGISTERS]\nCOUNT=2\nNAME00=R0\nMASK00=0\nVALUE00=80\nNAME01=R1\nMASK01=0\nVALUE01=16\n"
    "[BITS]\nCOUNT=5\n"
    "REG00=R0\nNAME00=Lock\nPOS00=0\nLEN00=1\nTYPE00=Bit\nDISPLAY00=True\n"
    "REG01=R0\nNAME01=NC\nPOS01=4\nLEN01=4\n"
    "REG02=R1\nNAME02=RC\nPOS02=4\nLEN02=4\n"
    "REG03=R1\nNAME03=Spare\nPOS03=-1\nLEN03=4\n"
    "REG04=R0\nNAME04=Gain\nPOS04=1\nLEN04=3\nZEROVALUE04=10\nSTEPVALUE04=2\n"
    "[PLLS]\nCOUNT=1\nNAME00=RF\nN00=NC\nR00=RC\n"
    "[MODES]\nCOUNT=1\nMODE00=Rx\nNAME0000=R0\nVALUE0000=83\nNAME0001=R1\nVALUE0001=32\nOSCIN0000=20\nPINS00=32\n";

class Automation : public MainWindowFixture {
protected:
  // The client creates the object and selects the part; as if loaded since, nothing waits to be sent.
  void Start() {
    WriteFile("KZXA.ini", kPartFile);
    app.emplace();
    std::string name = "KZXA";
    // A named string, since SelectPart writes the part file's full path back into its argument.
    app->SelectPart(name);
    gPart().LoadChanges();
    port::Recording().Clear();
  }

  frmPart& Window() { return FrmPart(); }
  // What the register grid, the bits tab and the PLL tab show.
  std::vector<std::string> Shown() {
    frmPart& f = Window();
    return {f.txtRegBits(0).Text(), f.txtRegBits(1).Text(), std::to_string(f.chkPrgmBit(0).Value()),
            std::to_string(f.chkPrgmPin(0).Value()), f.txtOsc(0).Text(), f.txtNCounter(0).Text()};
  }
  // The port accesses since the last call, forgetting them.
  static std::vector<port::Access> Taken() {
    std::vector<port::Access> sent = port::Recording().Accesses();
    port::Recording().Clear();
    return sent;
  }

  // Empty until a test creates the application object, so each test decides when the window loads
  // and with which files in place.
  std::optional<Application> app;
};

cPLL& RF() { return *gPart().PLLs()["RF"]; }

TEST_F(Automation, CreatingShowsTheLoadedWindowWithNoPartAndKeepsItOpen) {
  port::Recording().Clear();
  app.emplace();
  frmPart& f = Window();
  EXPECT_TRUE(f.Loaded());
  EXPECT_TRUE(f.Visible());
  EXPECT_TRUE(f.bOLEServer);
  EXPECT_TRUE(gPart().ID().empty());
  // Creating the object opens the port exactly once, through the window's load.
  EXPECT_EQ(port::Recording().Opens(), 1);
  EXPECT_EQ(&app->Part(), &gPart());

  // Closing by the user, by Unload and by the Exit menu are each refused while a client holds the
  // object, and silently, as no message box appears.
  EXPECT_FALSE(f.UserClose());
  EXPECT_FALSE(f.Unload());
  f.mnuExit.UserClick();
  EXPECT_TRUE(f.Loaded());
  EXPECT_TRUE(services->MsgBoxes().empty());
}

TEST_F(Automation, ReleasingClosesTheWindowWhichSavesTheDeviceSettings) {
  Start();
  // Release closes the window; its unload saves the part's device settings, so the port address
  // appears in the part file.
  EXPECT_TRUE(app->Release());
  EXPECT_FALSE(FrmPart().Loaded());
  EXPECT_TRUE(gPart().ID().empty());
  EXPECT_EQ(Setting("KZXA.ini", "SETUP", "ADDRESS"), "888");
}

TEST_F(Automation, SelectingAPartReturnsItsFileSendsNothingAndLeavesTheRecentList) {
  WriteFile("tunevn.ini", "[RECENTPARTS]\nCOUNT=1\nITEM00=KZXB\n");
  WriteFile("KZXA.ini", kPartFile);
  app.emplace();
  port::Recording().Clear();
  std::string name = "KZXA";
  app->SelectPart(name);
  // The client's bare name comes back as the full path of the part file.
  EXPECT_EQ(name, Path("KZXA.ini"));
  EXPECT_EQ(app->Part().ID(), "KZXA");
  EXPECT_EQ(Window().Caption(), "KZXA");
  EXPECT_TRUE(Taken().empty());
  // Selecting through the client leaves the recent list alone, both in the menu and in tunevn.ini.
  EXPECT_EQ(Window().mnuRecent(0).Caption(), "KZXB");
  EXPECT_EQ(Setting("tunevn.ini", "RECENTPARTS", "COUNT"), "1");
}

// A name that is no part goes back to the client as error 5; the part selected before stays, with
// its caption, and no file is read or written for the name.
TEST_F(Automation, SelectingANameThatIsNoPartFailsAndKeepsThePart) {
  using namespace std::string_literals;
  Start();
  // A file under the name the first bad name reads as up to its NUL; the last check shows it is
  // neither taken as a part nor overwritten.
  WriteFile("tunevn", "\x7f" "ELF");
  // One name with an embedded NUL and one of 17,000,000 characters; each fails with InvalidCall.
  for (const std::string& bad : {"tunevn\0"s, std::string(17000000, 'K')}) {
    std::string name = bad;
    EXPECT_EQ(ErrorOf([&] { app->SelectPart(name); }), rt::InvalidCall);
    EXPECT_EQ(app->Part().ID(), "KZXA");
    EXPECT_EQ(Window().Caption(), "KZXA");
  }
  EXPECT_EQ(ReadFile("tunevn"), "\x7f" "ELF");
}

TEST_F(Automation, GettersReadTheNamedObjects) {
  Start();
  EXPECT_EQ(app->GetOSCinFrequency("RF"), 10);
  EXPECT_EQ(app->GetPDFrequency("RF"), "10000");  // kHz: 10 MHz over R = 1
  // PLL names match regardless of case here, unlike the tab captions in SelectTab.
  EXPECT_EQ(app->GetVCOFrequency("rf"), 50);      // 10 MHz times N = 5
  EXPECT_EQ(app->GetPrgmBits("NC"), 5);
  EXPECT_EQ(app->GetPrgmBitValue("NC"), 5);
  gPart().PrgmBits()["Gain"]->BitValue(3);
  EXPECT_EQ(app->GetPrgmBits("Gain"), 3);
  EXPECT_EQ(app->GetPrgmBitValue("Gain"), 16);  // 10 + 3 steps of 2
  EXPECT_EQ(app->GetPrgmBits("Spare"), -1);  // no register bits
  EXPECT_FALSE(app->GetPrgmPins("Mute"));
  // With R still 1, a 12.5 MHz crystal gives a comparison frequency of 12500 kHz.
  RF().XtalFrequency(12.5);
  gPart().PrgmPins()["Mute"]->Enabled(true);
  EXPECT_EQ(app->GetPDFrequency("RF"), "12500");
  EXPECT_TRUE(app->GetPrgmPins("Mute"));
  // None of the getters touches the port.
  EXPECT_TRUE(Taken().empty());
}

// A setter of the client, and the registers its change sends, by number.
struct SetterCase {
  const char* name;
  std::function<void(Application&)> set;
  std::function<double()> result;
  double expected;
  std::vector<int16_t> sends;
};

// Register numbers are 1-based, R0 being 1. Every case lists 2 because of the change the test
// leaves waiting in R1; the NC and VCO cases also change the N counter in R0, hence 1.
const SetterCase kSetters[] = {
    {"PrgmBits", [](Application& a) { a.SetPrgmBits("NC", 9); }, [] { return gPart().PrgmBits()["NC"]->BitValue(); },
     9, {1, 2}},
    {"PrgmBitValue", [](Application& a) { a.SetPrgmBitValue("RC", 2); },
     [] { return gPart().PrgmBits()["RC"]->Value(); }, 2, {2}},
    {"PDFrequency", [](Application& a) { a.SetPDFrequency("RF", 5000); }, [] { return RF().PDFrequency(); }, 5000,
     {2}},
    {"VCOFrequency", [](Application& a) { a.SetVCOFrequency("RF", 70); }, [] { return RF().VCOFrequency(); }, 70,
     {1, 2}},
    {"OSCinFrequency", [](Application& a) { a.SetOSCinFrequency("RF", 20); }, [] { return RF().XtalFrequency(); },
     20, {2}},
};

void PrintTo(const SetterCase& c, std::ostream* os) { *os << c.name; }

class Setters : public Automation, public ::testing::WithParamInterface<SetterCase> {};

TEST_P(Setters, ChangeTheModelShowItAndSendTheChangedRegistersWithoutAutoReload) {
  const SetterCase& c = GetParam();
  Start();
  // With auto reload off, the setters still send their change.
  Window().mnuAutoReloadChange.Checked(false);
  // A change waiting in bits no field holds: whatever the setter changes, it sends this too.
  gPart().Registers()["R1"]->Value(17);
  gPart().UpdateDisplays();
  const std::vector<std::string> before = Shown();

  c.set(*app);
  EXPECT_EQ(c.result(), c.expected);
  const std::vector<std::string> after = Shown();
  // The setter refreshes the displays itself: they change, and a further full refresh changes
  // nothing.
  EXPECT_NE(after, before);
  gPart().UpdateDisplays();
  EXPECT_EQ(Shown(), after);

  const std::vector<port::Access> sent = Taken();
  // What the setter sent must equal loading each listed register in turn.
  for (int16_t r : c.sends) gPart().LoadRegisterNumber(r);
  EXPECT_EQ(sent, Taken());
}

INSTANTIATE_TEST_SUITE_P(Each, Setters, ::testing::ValuesIn(kSetters), [](const auto& test) { return test.param.name; });

TEST_F(Automation, SettingAPinSendsOnlyThePinWordAndOnlyWithUpdate) {
  Start();
  // The third argument false changes the model only: the pin word becomes 32, but the check box
  // stays clear and nothing is sent.
  app->SetPrgmPins("Mute", true, false);
  EXPECT_TRUE(app->GetPrgmPins("Mute"));
  EXPECT_EQ(gPart().OutputPinValue(), 32);
  EXPECT_EQ(Window().chkPrgmPin(0).Value(), forms::CheckBox::vbUnchecked);
  EXPECT_TRUE(Taken().empty());

  app->SetPrgmPins("Mute", false);
  EXPECT_EQ(gPart().OutputPinValue(), 0);
  app->SetPrgmPins("Mute", true);
  EXPECT_EQ(Window().chkPrgmPin(0).Value(), forms::CheckBox::vbChecked);
  // Switching with the default update shows it in the check box and sends the pin word each time;
  // the last switch's accesses must equal what a fresh UpdateOutputPins sends.
  const std::vector<port::Access> sent = Taken();
  gPart().UpdateOutputPins();
  EXPECT_EQ(sent.size(), 4u);  // the word when switched off, then on
  EXPECT_EQ(std::vector(sent.begin() + 2, sent.end()), Taken());
}

// A member that loads registers, and the controller's own load that sends the same.
struct LoadCase {
  const char* name;
  std::function<void(Application&)> call;
  std::function<void()> same;
};

// LoadReg takes a 0-based index, the controller's LoadRegisterNumber a 1-based number.
const LoadCase kLoads[] = {
    {"LoadPart", [](Application& a) { a.LoadPart(); }, [] { gPart().LoadAll(); }},
    {"LoadRegFirst", [](Application& a) { a.LoadReg(0); }, [] { gPart().LoadRegisterNumber(1); }},
    {"LoadRegSecond", [](Application& a) { a.LoadReg(1); }, [] { gPart().LoadRegisterNumber(2); }},
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class Loads : public Automation, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(Loads, SendWhatTheControllerSends) {
  Start();
  GetParam().call(*app);
  const std::vector<port::Access> sent = Taken();
  GetParam().same();
  // A load must send something, so matching empty traffic cannot pass.
  EXPECT_FALSE(sent.empty());
  EXPECT_EQ(sent, Taken());
}

INSTANTIATE_TEST_SUITE_P(Each, Loads, ::testing::ValuesIn(kLoads), [](const auto& test) { return test.param.name; });

TEST_F(Automation, LoadRegOutsideTheRegistersSendsNothing) {
  Start();
  // Indexes with no register are ignored without an error; 32767 is the one that fails, with
  // Overflow, as kFailures shows.
  for (const int16_t index : std::initializer_list<int16_t>{-1, 2, 32766}) {
    EXPECT_EQ(ErrorOf([&] { app->LoadReg(index); }), 0) << index;
    EXPECT_TRUE(Taken().empty()) << index;
  }
}

// A call that fails, and its error number.
struct FailureCase {
  const char* name;
  std::function<void(Application&)> call;
  int error;
};

// Mode 3 fails because the part file stores only mode 0.
const FailureCase kFailures[] = {
    {"UnknownPLL", [](Application& a) { a.GetPDFrequency("IF"); }, rt::InvalidCall},
    {"UnknownPLLSet", [](Application& a) { a.SetVCOFrequency("IF", 1); }, rt::InvalidCall},
    {"UnknownField", [](Application& a) { a.GetPrgmBits("XX"); }, rt::InvalidCall},
    {"UnknownFieldSet", [](Application& a) { a.SetPrgmBitValue("XX", 1); }, rt::InvalidCall},
    {"UnknownPin", [](Application& a) { a.GetPrgmPins("Trigger"); }, rt::InvalidCall},
    {"UnknownPinSet", [](Application& a) { a.SetPrgmPins("Trigger", true); }, rt::InvalidCall},
    {"LastIndex", [](Application& a) { a.LoadReg(32767); }, rt::Overflow},
    {"ModeNotStored", [](Application& a) { a.SetMode(3); }, rt::InvalidCall},
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class Failures : public Automation, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(Failures, ReachTheClientWithTheirNumberAndSendNothing) {
  Start();
  EXPECT_EQ(ErrorOf([&] { GetParam().call(*app); }), GetParam().error);
  // A failed call leaves the port untouched and the window open.
  EXPECT_TRUE(Taken().empty());
  EXPECT_TRUE(Window().Loaded());
}

INSTANTIATE_TEST_SUITE_P(Each, Failures, ::testing::ValuesIn(kFailures),
                         [](const auto& test) { return test.param.name; });

// Before any SelectPart the part is empty, so every lookup by name fails.
TEST_F(Automation, WithNoPartSelectedEveryNameIsUnknown) {
  app.emplace();
  EXPECT_EQ(ErrorOf([&] { app->GetVCOFrequency("RF"); }), rt::InvalidCall);
  EXPECT_EQ(ErrorOf([&] { app->GetPrgmBitValue("NC"); }), rt::InvalidCall);
}

TEST_F(Automation, SelectTabFindsTheTabByItsCaption) {
  Start();
  // Captions match case-sensitively, so rf selects nothing; a leading space still finds Bits/Pins,
  // an unknown or empty caption gives tab 0, and Registers twice shows that reselecting the
  // current tab switches nothing.
  const struct {
    const char* caption;
    int16_t tab;
  } cases[] = {{"RF", 4}, {"Bits/Pins", 2}, {"BurstMode", 3}, {" Bits/Pins", 2}, {"Registers", 1},
               {"Nowhere", 0}, {"rf", 0}, {"Registers", 1}, {"", 0}};
  forms::TabStrip& tabs = Window().tabPart;
  // The window's own switching still runs, once per change of tab and for no tab on the way.
  std::vector<int16_t> switches;
  // Wraps the window's own handler, captured by copy, to record the tab at each click before
  // passing the click on.
  tabs.TabClick = [&tabs, &switches, windows = tabs.TabClick](int16_t PreviousTab) {
    switches.push_back(tabs.Tab());
    windows(PreviousTab);
  };
  for (const auto& c : cases) {
    const int16_t before = tabs.Tab();
    switches.clear();
    app->SelectTab(c.caption);
    EXPECT_EQ(tabs.Tab(), c.tab) << c.caption;
    // Exactly one switch straight to the target, or none when it is already current.
    EXPECT_EQ(switches, c.tab == before ? std::vector<int16_t>{} : std::vector<int16_t>{c.tab}) << c.caption;
  }
}

TEST_F(Automation, SetModePutsTheModeBackAndSendsNothing) {
  Start();
  const std::vector<std::string> before = Shown();
  // Mode 0 from the part file reaches the model and the displays without any register being
  // loaded.
  app->SetMode(0);
  EXPECT_EQ(gPart().Registers()["R0"]->Value(), 83);
  EXPECT_EQ(gPart().Registers()["R1"]->Value(), 32);
  EXPECT_EQ(app->GetOSCinFrequency("RF"), 20);
  EXPECT_TRUE(app->GetPrgmPins("Mute"));
  EXPECT_NE(Shown(), before);
  EXPECT_TRUE(Taken().empty());
}

TEST_F(Automation, RestoreSetupCompletesABareNameWithTheProgramFolder) {
  Start();
  // The setup names KZXA, sets R0 to 9 and R1 to 7, and holds one burst command.
  const std::string setup = "[SETUP]\nPART=KZXA\n[MODES]\nNAME00=R0\nVALUE00=9\nNAME01=R1\nVALUE01=7\n"
                            "[BURST]\nCOUNT=1\nCOMMAND00=2\nREGISTER00=500\n";
  WriteFile("a.mac", setup);
  std::filesystem::create_directory(Path("sub"));
  WriteFile("sub/b.mac", setup);
  // A bare name is resolved against the program folder and a full path is taken as given; either
  // way the argument comes back as the full path.
  const struct {
    std::string name;
    std::string path;
  } cases[] = {{"a.mac", Path("a.mac")}, {Path("sub/b.mac"), Path("sub/b.mac")}};
  int32_t commands = gPart().BurstCmds().Count();
  for (const auto& c : cases) {
    // R0 is reset each time so that the value 9 proves this restore applied it.
    gPart().Registers()["R0"]->Value(1);
    std::string name = c.name;
    app->RestoreSetup(name);
    EXPECT_EQ(name, c.path);
    EXPECT_EQ(gPart().Registers()["R0"]->Value(), 9) << c.name;
    // Each restore appends the file's one burst command to those already there.
    EXPECT_EQ(gPart().BurstCmds().Count(), ++commands) << c.name;
  }
  EXPECT_TRUE(services->MsgBoxes().empty());
}

TEST_F(Automation, RestoreSetupOfAnotherPartsFileShowsTheMessageAndReturns) {
  Start();
  WriteFile("a.mac", "[SETUP]\nPART=KZXB\n[MODES]\nNAME00=R0\nVALUE00=9\n");
  std::string name = "a.mac";
  // A setup for another part is refused with a message box, not an error, and the registers keep
  // the part file's values.
  EXPECT_EQ(ErrorOf([&] { app->RestoreSetup(name); }), 0);
  EXPECT_EQ(gPart().Registers()["R0"]->Value(), 80);
  EXPECT_EQ(services->MsgBoxes().size(), 1u);
}

TEST_F(Automation, TheWindowMembersSetItsState) {
  Start();
  frmPart& f = Window();
  app->Maximize();
  EXPECT_EQ(f.WindowState(), 2);
  app->Minimize();
  EXPECT_EQ(f.WindowState(), 1);
  // Hidden first, so ShowTunevane must show the window again.
  f.Hide();
  app->ShowTunevane();
  EXPECT_TRUE(f.Visible());
}

TEST_F(Automation, SetAutoReloadSetsOnlyTheCheckMarkWhichTheWindowsEditsObey) {
  Start();
  frmPart& f = Window();
  for (bool on : {false, true}) {
    // Only the menu check mark changes and nothing is sent; the next click on the Lock check box
    // sends only while it is on.
    app->SetAutoReload(on);
    EXPECT_EQ(f.mnuAutoReloadChange.Checked(), on);
    EXPECT_EQ(app->GetAutoReload(), on);
    EXPECT_TRUE(Taken().empty());
    f.chkPrgmBit(0).UserClick();
    EXPECT_EQ(Taken().empty(), !on) << on;
  }
}

TEST_F(Automation, SetSaveSettingsDecidesWhetherReleaseSavesTheDeviceSettings) {
  Start();
  EXPECT_TRUE(app->GetSaveSettings());
  app->SetSaveSettings(false);
  EXPECT_FALSE(Window().mnuSaveDeviceSettings.Checked());
  EXPECT_FALSE(app->GetSaveSettings());
  EXPECT_TRUE(app->Release());
  // With saving off, Release leaves the part file without an ADDRESS key.
  EXPECT_EQ(Setting("KZXA.ini", "SETUP", "ADDRESS"), "<missing>");
}

// Burst runs yield once per pass; the script acts there as a second client or the window would.
class BurstRuns : public Automation {
protected:
  // Scripted yields, with the program folder set, drive the run; the one burst command loads R0.
  BurstRuns() {
    yielding->SetAppPath(folder + "/");
    Start();
    gPart().AddBurstCommand("R0", 0);
  }
  InstalledServices yielding;
};

TEST_F(BurstRuns, RunBurstModeReturnsAfterStopBurstModeEndsTheLoop) {
  // The Loop button shows its idle caption, so no run is going yet.
  ASSERT_EQ(Window().cmdLoop.Caption(), "Loop");
  yielding->onYield = [&](int yield) {
    // The stop at the second yield ends the run after that pass; the assertion keeps a run that
    // ignores it from looping forever.
    if (yield == 2) app->StopBurstMode();
    ASSERT_LE(yield, 3) << "the run did not stop";
  };
  app->RunBurstMode();
  EXPECT_EQ(yielding->DoEventsCount(), 2);
  EXPECT_FALSE(gPart().BurstRunning());
  const std::vector<port::Access> sent = Taken();
  // Two passes, each sending register 1 (R0) once.
  gPart().LoadRegisterNumber(1);
  gPart().LoadRegisterNumber(1);
  EXPECT_EQ(sent, Taken());
}

TEST_F(BurstRuns, ReleaseDuringARunStopsItAndKeepsTheWindow) {
  bool closed = true;
  yielding->onYield = [&](int yield) {
    // Release is refused mid-run and only stops the run after that pass.
    if (yield == 1) closed = app->Release();
    ASSERT_LE(yield, 2) << "the run did not stop";
  };
  app->RunBurstMode();
  EXPECT_FALSE(closed);
  EXPECT_EQ(yielding->DoEventsCount(), 1);
  frmPart& f = Window();
  EXPECT_TRUE(f.Loaded());
  // The client's hold ends with Release though the window stays, and the part stays selected.
  EXPECT_FALSE(f.bOLEServer);
  EXPECT_EQ(gPart().ID(), "KZXA");
  // No client holds it any more: the next request closes it.
  EXPECT_TRUE(f.UserClose());
}

TEST(AutomationIdentifiers, EachProgramHasItsOwnDistinctIdentifiers) {
  ASSERT_EQ(std::size(kAutomationIdentifiers), 2u);
  std::set<std::string> seen;
  for (const AutomationIdentifiers& ids : kAutomationIdentifiers)
    for (const char* id : {ids.typeLibrary, ids.classId, ids.interfaceId}) {
      // 38 characters is the length of a braced GUID such as the one the interface test tries to
      // set; each identifier must also differ across both programs.
      EXPECT_EQ(std::string(id).size(), 38u) << id;
      EXPECT_TRUE(seen.insert(id).second) << id;
    }
}
}  // namespace
