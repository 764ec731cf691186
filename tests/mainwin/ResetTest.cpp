// The reset between parts: unloads of what the builders loaded, and the templates' states after.

#include "MainWindowFixture.h"
#include "ErrorOf.h"
#include "model/cPLL.h"

namespace {
// Each test starts from the loaded window. Every tab the window selects is recorded in
// tabsSelected, in order, so a test can check which tabs the reset passes through and which one it
// ends on.
class Reset : public MainWindowFixture {
protected:
  Reset() : f(Loaded()) {
    // The handler records the strip's current tab after the click rather than the handler's
    // argument, so the list shows the tab actually selected.
    f.tabPart.TabClick = [this](int16_t) { tabsSelected.push_back(f.tabPart.Tab()); };
  }
  // Loads elements 1 to n - 1 of an array, as a builder does.
  template <typename T>
  static void Grow(forms::ControlArray<T>& array, int16_t n) {
    // Element 0 is the design's template, which is already loaded, so loading starts at 1. For
    // example, n = 3 loads elements 1 and 2 and leaves a count of 3.
    for (int16_t i = 1; i < n; ++i) array.Load(i);
  }
  frmPart& f;
  std::vector<int16_t> tabsSelected;
};

// With no part set up, ClearForm must leave the test folder empty. It visits tab 2 and then tab 1,
// and it ends on tab 1, as checked at the end of the test.
TEST_F(Reset, AWindowWithoutAPartGetsItsTemplatesBackAndWritesNothing) {
  EXPECT_TRUE(f.spnCntr(0).Visible());
  EXPECT_TRUE(f.fraPrgmPins(0).Visible());
  f.ClearForm();
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  EXPECT_EQ(tabsSelected, (std::vector<int16_t>{2, 1}));

  // Every bits template must come back to this frame. The frame itself gets back its design
  // caption, tag and size.
  const auto& home = f.fraPrgmBits(0);
  EXPECT_EQ(home.Caption(), "Program Bits");
  EXPECT_EQ(home.Tag(), "0");
  EXPECT_FLOAT_EQ(home.Width(), 2110);
  EXPECT_FLOAT_EQ(home.Height(), 800);
  // Positions are relative to the home frame. The spin control sits 1875 to the right of the
  // counter box, at the same top of 720.
  const struct {
    forms::Control& c;
    const char* caption;
    float left, top;
  } templates[] = {
      {f.chkPrgmBit(0), "PrgmBit", 60, 240},
      {f.lblCntr(0), "Counter", 60, 480},
      {f.spnCntr(0), "", 60 + 1875, 720},
      {f.lblCmbBits(0), " List Box", 60, 1380},
      {f.cmbBits(0), "", 60, 1140},
      {f.txtCntrVal(0), "", 60, 720},
  };
  for (const auto& t : templates) {
    EXPECT_FALSE(t.c.Visible()) << t.c.Name();
    EXPECT_EQ(t.c.Container(), &home) << t.c.Name();
    // An empty caption in the table means the caption is not checked, for controls such as the
    // spin, combo and text boxes.
    if (*t.caption) {
      EXPECT_EQ(t.c.Caption(), t.caption) << t.c.Name();
    }
    EXPECT_FLOAT_EQ(t.c.Left(), t.left) << t.c.Name();
    EXPECT_FLOAT_EQ(t.c.Top(), t.top) << t.c.Name();
  }
  EXPECT_EQ(f.txtCntrVal(0).Text(), "0");
  EXPECT_FALSE(f.fraPrgmPins(0).Visible());
  // On the Bits/Pins tab while another tab is current.
  EXPECT_FLOAT_EQ(f.fraPrgmPins(0).Left() + forms::TabStrip::kOffTabShift, 180 + 2350);
  EXPECT_FLOAT_EQ(f.fraPrgmPins(0).Width(), 2110);
  EXPECT_FALSE(f.fraExternalPin(0).Visible());
  EXPECT_EQ(f.fraExternalPin(0).Caption(), "Prgm Pin");

  // The register-row template returns to a three-bit row: the tens labels are all zero and the
  // ones count 0 to 2. Its Load button sits right after the 615-wide bits box.
  EXPECT_EQ(f.lblTens(0).Caption(), "0 0 0");
  EXPECT_EQ(f.lblOnes(0).Caption(), "0 1 2");
  EXPECT_EQ(f.lblRegName(0).Caption(), "RegName");
  EXPECT_EQ(f.txtRegBits(0).Text(), "1 1 1");
  EXPECT_FLOAT_EQ(f.txtRegBits(0).Width(), 615);
  EXPECT_FLOAT_EQ(f.cmdLoadReg(0).Left(), 1710 + 615);
  EXPECT_TRUE(f.txtRegBits(0).Visible());
  EXPECT_EQ(f.tabPart.Tab(), 1);
}

// With a single pin, nothing beyond the template frame exists. The frame keeps its 12 options and
// only loses its caption and visibility, and tab 0 is never selected.
TEST_F(Reset, OnePinKeepsItsOptionsAndThePortTabStaysUnselected) {
  f.fraExternalPin(0).Caption("Mute");
  f.fraExternalPin(0).Visible(true);
  f.ClearForm();
  EXPECT_EQ(f.fraExternalPin(0).Caption(), "Prgm Pin");
  EXPECT_FALSE(f.fraExternalPin(0).Visible());
  EXPECT_EQ(f.optPrgmBit.Count(), 12);
  EXPECT_EQ(tabsSelected, (std::vector<int16_t>{2, 1}));
}

// Options 12 to 35 are placed by i / 12. For example, option 20 goes into frame 1 and option 30
// into frame 2. After the reset, only the template frame's 12 options remain, and here tab 0 is
// visited before tabs 2 and 1.
TEST_F(Reset, ThreePinsLoseTheSecondAndThirdFramesWithTheirOptions) {
  Grow(f.fraExternalPin, 3);
  for (int16_t i = 12; i < 36; ++i) f.optPrgmBit.Load(i).Container(f.fraExternalPin(static_cast<int16_t>(i / 12)));
  f.ClearForm();
  EXPECT_EQ(f.fraExternalPin.Count(), 1);
  EXPECT_EQ(f.optPrgmBit.Count(), 12);
  EXPECT_EQ(f.optPrgmBit(11).Caption(), "C4");
  EXPECT_EQ(tabsSelected, (std::vector<int16_t>{0, 2, 1}));
}

// Each bar is scrolled to 300 with a matching tag. Its Change handler records the value, the
// current tab and whether the bar is still shown at the moment it fires.
TEST_F(Reset, ScrolledPanelsComeHomeBeforeTheirBarsAreHidden) {
  struct Seen {
    int16_t value;
    int16_t tab;
    bool visible;
  };
  std::map<std::string, std::vector<Seen>> seen;
  forms::ScrollBar* bars[] = {&f.hscPort, &f.hscPrgmBits, &f.hscRegisters, &f.vscRegisters};
  for (forms::ScrollBar* bar : bars) {
    bar->Max(1000);
    bar->Value(300);
    bar->Visible(true);
    bar->Tag("300");
    bar->Events().Change = [&, bar](int16_t) { seen[bar->Name()].push_back({bar->Value(), f.tabPart.Tab(), bar->Visible()}); };
  }
  f.ClearForm();
  // This maps each bar to the tab it lives on, which must be the current tab when the bar is
  // reset.
  const std::map<std::string, int16_t> tabOf{{"hscPort", 0}, {"hscPrgmBits", 2}, {"hscRegisters", 1}, {"vscRegisters", 1}};
  for (forms::ScrollBar* bar : bars) {
    // Exactly one Change per bar is expected. It brings the value to 0 while the bar is still
    // visible and its tab is current, and only then is the bar hidden and its tag set to "0".
    ASSERT_EQ(seen[bar->Name()].size(), 1u) << bar->Name();
    const Seen& s = seen[bar->Name()][0];
    EXPECT_EQ(s.value, 0) << bar->Name();
    EXPECT_EQ(s.tab, tabOf.at(bar->Name())) << bar->Name();
    EXPECT_TRUE(s.visible) << bar->Name();
    EXPECT_FALSE(bar->Visible()) << bar->Name();
    EXPECT_EQ(bar->Tag(), "0") << bar->Name();
  }
  EXPECT_EQ(tabsSelected, (std::vector<int16_t>{0, 2, 1}));
}

// The templates are moved into fraPrgmBits(2), a frame that the reset unloads. A count of 1 for
// every array afterwards, with chkPrgmBit back in frame 0, shows the templates were returned
// before that frame went.
TEST_F(Reset, BitsAndPinsControlsAreUnloadedAfterTheTemplatesLeaveTheOtherFrames) {
  Grow(f.fraPrgmBits, 3);
  Grow(f.chkPrgmBit, 4);
  for (auto* a : std::initializer_list<forms::ArrayBase*>{&f.lblCntr, &f.txtCntrVal, &f.spnCntr, &f.lblCmbBits, &f.cmbBits})
    a->Load(1);
  f.chkPrgmBit(3).Container(f.fraPrgmBits(2));
  // The builders may use the templates in any frame.
  for (forms::Control* c : std::initializer_list<forms::Control*>{&f.chkPrgmBit(0), &f.lblCntr(0), &f.txtCntrVal(0),
                                                                   &f.spnCntr(0), &f.lblCmbBits(0), &f.cmbBits(0)})
    c->Container(f.fraPrgmBits(2));
  f.cmbBits(0).AddItem("8");
  f.cmbBits(0).AddItem("16");
  // The altered tag and width of the home frame must come back as "0" and 2110. The combo's two
  // items must also be cleared.
  f.fraPrgmBits(0).Tag("1680");
  f.fraPrgmBits(0).Width(4000);
  Grow(f.chkPrgmPin, 3);
  f.ClearForm();
  for (auto* a : std::initializer_list<forms::ArrayBase*>{&f.fraPrgmBits, &f.chkPrgmBit, &f.lblCntr, &f.txtCntrVal,
                                                          &f.spnCntr, &f.lblCmbBits, &f.cmbBits, &f.chkPrgmPin})
    EXPECT_EQ(a->Count(), 1) << a->Name();
  EXPECT_EQ(f.cmbBits(0).ListCount(), 0);
  EXPECT_EQ(f.chkPrgmBit(0).Container(), &f.fraPrgmBits(0));
  EXPECT_EQ(f.fraPrgmBits(0).Tag(), "0");
  EXPECT_FLOAT_EQ(f.fraPrgmBits(0).Width(), 2110);
  EXPECT_FALSE(f.chkPrgmPin(0).Visible());
}

// Rows 1 to 3 and the extra header labels are loaded, and the template row is widened and renamed.
// The reset must restore the name "RegName" and put the Load button back after a 615-wide box.
TEST_F(Reset, RegisterRowsAndHeadersAreUnloaded) {
  for (auto* a : std::initializer_list<forms::ArrayBase*>{&f.lblRegName, &f.txtRegBits, &f.cmdLoadReg})
    for (int16_t i = 1; i < 4; ++i) a->Load(i);
  Grow(f.lblOnes, 2);
  Grow(f.lblTens, 2);
  f.txtRegBits(0).Width(1200);
  f.lblRegName(0).Caption("R0");
  f.ClearForm();
  for (auto* a : std::initializer_list<forms::ArrayBase*>{&f.lblRegName, &f.txtRegBits, &f.cmdLoadReg, &f.lblOnes, &f.lblTens})
    EXPECT_EQ(a->Count(), 1) << a->Name();
  EXPECT_EQ(f.lblRegName(0).Caption(), "RegName");
  EXPECT_FLOAT_EQ(f.cmdLoadReg(0).Left(), 1710 + 615);
}

// The part's line count is set to the current count of linPLL, so the diagram holds one PLL's
// worth of lines and none are unloaded. Only the field names in the tags go, the oscillator text
// stays, and no PLL tab is visited.
TEST_F(Reset, OnePLLOnlyLosesTheFieldNamesInItsTags) {
  forms::Control* tagged[] = {&f.lblRPrescale(0), &f.lblNPrescale(0), &f.txtRCounter(0), &f.txtNCounter(0), &f.lblPDPol(0),
                              &f.lblCPGain(0),    &f.lblCPState(0),   &f.txtFractNum(0), &f.txtFractDen(0)};
  for (forms::Control* c : tagged) c->Tag("FIELD");
  gPart().Lines(f.linPLL.Count());
  f.txtOsc(0).Text("12.8");
  f.ClearForm();
  for (forms::Control* c : tagged) EXPECT_EQ(c->Tag(), "") << c->Name();
  EXPECT_EQ(f.txtOsc(0).Text(), "12.8");
  EXPECT_EQ(f.linPLL.Count(), 19);
  EXPECT_EQ(tabsSelected, (std::vector<int16_t>{2, 1}));
}

// SBI=true shows the serial-bus buttons. MODES has a count of 2 but names only MODE00, so the
// second menu item gets the caption "CAPTION01".
TEST_F(Reset, ModesSerialBusButtonsAndTheBurstRegisterListAreCleared) {
  WriteFile("KZXM.ini",
            "[SETUP]\nSBI=true\n[REGISTERS]\nCOUNT=1\n[MODES]\nCOUNT=2\nMODE00=Rx\n");
  std::string name = "KZXM";
  f.SetupPartForm(name);
  // SetupPartForm rewrites the name it is given to the full path of the part file.
  EXPECT_EQ(name, Path("KZXM.ini"));
  EXPECT_EQ(f.Caption(), "KZXM");
  ASSERT_EQ(f.mnuMode.Count(), 2);
  EXPECT_TRUE(f.mnuMode(0).Visible());
  EXPECT_EQ(f.mnuMode(0).Caption(), "Rx");
  EXPECT_EQ(f.mnuMode(1).Caption(), "CAPTION01");
  EXPECT_TRUE(f.cmdStrtSBI.Visible());
  EXPECT_TRUE(f.cmdStopSBI.Visible());
  f.cmbLdBurst.AddItem("Reg00");

  // The click turns saving of device settings off. Comparing the file before and after ClearForm
  // then shows the reset writes nothing.
  f.mnuSaveDeviceSettings.UserClick();
  EXPECT_FALSE(f.mnuSaveDeviceSettings.Checked());
  const std::string before = ReadFile("KZXM.ini");
  f.ClearForm();
  EXPECT_EQ(ReadFile("KZXM.ini"), before);
  EXPECT_EQ(f.mnuMode.Count(), 1);
  EXPECT_FALSE(f.mnuMode(0).Visible());
  EXPECT_FALSE(f.cmdStrtSBI.Visible());
  EXPECT_FALSE(f.cmdStopSBI.Visible());
  EXPECT_EQ(f.cmbLdBurst.ListCount(), 0);
}

// With three PLLs, the strip is cut from 7 to 5 tabs and passes through tabs 6, 5 and 4. With two
// PLLs, it goes from 6 to 5 through tabs 5 and 4. With one or four PLLs, the strip is left as it
// is and no tab is selected.
TEST_F(Reset, RemoveTabsCutsTheTabStripForTwoOrThreePLLs) {
  const struct {
    int plls;
    int16_t tabsBefore, tabsAfter;
    std::vector<int16_t> selected;
  } cases[] = {{3, 7, 5, {6, 5, 4}}, {2, 6, 5, {5, 4}}, {1, 6, 6, {}}, {4, 8, 8, {}}};
  for (const auto& c : cases) {
    // ResetPart empties the PLL list so each case adds its own count onto a fresh part.
    ResetPart();
    for (int i = 0; i < c.plls; ++i) gPart().PLLs().Add(std::make_shared<cPLL>(), "PLL" + std::to_string(i));
    f.tabPart.Tabs(c.tabsBefore);
    f.tabPart.Tab(0);
    tabsSelected.clear();
    f.RemoveTabs();
    EXPECT_EQ(f.tabPart.Tabs(), c.tabsAfter) << c.plls;
    EXPECT_EQ(tabsSelected, c.selected) << c.plls;
  }
}

}  // namespace

namespace {
// Three PLLs, three pins, lists and counters in two groups.
constexpr const char* kThreePLLPart =
    "[SETUP]\nREGISTER_LENGTH=24\n"
    "[PINS]\nCOUNT=3\nNAME00=P0\nLOCATION00=4\nNAME01=P1\nLOCATION01=5\nNAME02=P2\nLOCATION02=6\n"
    "[REGISTERS]\nCOUNT=3\nNAME00=R0\nVALUE00=1000\nNAME01=R1\nVALUE01=2000\nNAME02=R2\nVALUE02=3000\n"
    "[BITS]\nCOUNT=4\n"
    "REG00=R0\nNAME00=RA\nPOS00=2\nLEN00=10\nDISPLAY00=True\nFRAME00=A\nTYPE00=Counter\nMAXIMUMVALUE00=1023\n"
    "REG01=R1\nNAME01=NA\nPOS01=2\nLEN01=12\nDISPLAY01=True\nFRAME01=A\nTYPE01=Counter\nMAXIMUMVALUE01=4095\n"
    "REG02=R2\nNAME02=PD\nPOS02=2\nLEN02=1\nDISPLAY02=True\nFRAME02=B\nTYPE02=Bit\n"
    "REG03=R2\nNAME03=MODE\nPOS03=3\nLEN03=2\nDISPLAY03=True\nFRAME03=B\nTYPE03=List\nCOUNT03=3\n"
    "VAL0300=Off\nVAL0301=On\nVAL0302=Auto\n"
    "[PLLS]\nCOUNT=3\nNAME00=First\nN00=NA\nR00=RA\nPD00=PD\nNAME01=Second\nN01=NA\nR01=RA\nNAME02=Third\nN02=NA\nR02=RA\n"
    "[MODES]\nCOUNT=1\nMODE00=Rx\n";

// These tests compare, array by array and by name, the window's control-array counts with those of
// a freshly constructed design.
class ResetAfterParts : public MainWindowFixture {
protected:
  // The counts of every control array of the window as designed.
  static std::map<std::string, int16_t> DesignCounts() {
    frmPartControls design;
    std::map<std::string, int16_t> counts;
    for (const forms::ArrayBase* a : design.Arrays()) counts[a->Name()] = a->Count();
    return counts;
  }
  static std::map<std::string, int16_t> Counts(const frmPart& f) {
    std::map<std::string, int16_t> counts;
    for (const forms::ArrayBase* a : f.Arrays()) counts[a->Name()] = a->Count();
    return counts;
  }
};

// Each PLL's diagram has 19 lines, 9 shapes and 22 labels, so three PLLs load 57 lines. The
// observer records the current tab as each control unloads, showing that the second and third
// diagrams go on tabs 5 and 6.
TEST_F(ResetAfterParts, ThreePLLsUnloadTheirDiagramsOnTheirOwnTabs) {
  WriteFile("KZX3PLL.ini", kThreePLLPart);
  frmPart& f = Loaded();
  std::string name = "KZX3PLL";
  f.SetupPartForm(name);
  ASSERT_EQ(f.linPLL.Count(), 57);
  ASSERT_EQ(f.txtOsc.Count(), 3);
  EXPECT_EQ(gPart().Lines(), 19);
  EXPECT_EQ(gPart().Shapes(), 9);
  EXPECT_EQ(gPart().Labels(), 22);

  // The tab current while each diagram element and each PLL's inputs go.
  std::map<std::string, std::vector<int16_t>> tabs;
  struct Watch : forms::FormObserver {
    frmPart& f;
    std::map<std::string, std::vector<int16_t>>& tabs;
    Watch(frmPart& form, std::map<std::string, std::vector<int16_t>>& t) : f(form), tabs(t) {}
    void PropertyChanged(forms::Control&, forms::Prop) override {}
    void ControlLoaded(forms::Control&) override {}
    void ControlUnloading(forms::Control& c) override { tabs[c.Name()].push_back(f.tabPart.Tab()); }
    void FormChanged(forms::Prop) override {}
  } watch(f, tabs);
  f.AddObserver(&watch);
  f.ClearForm();
  f.RemoveObserver(&watch);

  // The expected sequence is 19 unloads on tab 5 followed by 19 on tab 6. The first PLL's lines
  // stay, which leaves a count of 19.
  std::vector<int16_t> lineTabs(19, 5);
  lineTabs.insert(lineTabs.end(), 19, 6);
  EXPECT_EQ(tabs["linPLL"], lineTabs);
  std::vector<int16_t> shapeTabs(9, 5);
  shapeTabs.insert(shapeTabs.end(), 9, 6);
  EXPECT_EQ(tabs["shpPLL"], shapeTabs);
  // 44 labels is two diagrams of 22 labels each.
  EXPECT_EQ(tabs["lblPLL"].size(), 44u);
  EXPECT_EQ(tabs["txtOsc"], (std::vector<int16_t>{5, 6}));
  EXPECT_EQ(tabs["shpPreChk"], (std::vector<int16_t>{5, 6}));
  EXPECT_EQ(f.linPLL.Count(), 19);
  EXPECT_EQ(f.lblPLL.Count(), 22);
  EXPECT_EQ(f.txtOsc.Count(), 1);
  // Pins: the second and third frames with their 24 options.
  EXPECT_EQ(tabs["optPrgmBit"].size(), 24u);
  EXPECT_EQ(tabs["fraExternalPin"].size(), 2u);
  EXPECT_EQ(f.lblPDPol(0).Tag(), "");
}

// Each example part, plus the three-PLL part, must change the window's arrays when set up.
// ClearPLL must bring every array back to its design count with 5 tabs, and the part must then set
// up again on those templates.
TEST_F(ResetAfterParts, EveryPartLeavesTheWindowAsDesignedForTheNext) {
  for (const char* part : {"KZX1015", "KZX2326", "KZX4157", "KZX7700"})
    std::filesystem::copy_file(std::string(TUNEVANE_EXAMPLES) + "/" + part + ".ini", Path(std::string(part) + ".ini"));
  WriteFile("KZX3PLL.ini", kThreePLLPart);
  frmPart& f = Loaded();
  const auto design = DesignCounts();
  for (const char* part : {"KZX1015", "KZX2326", "KZX4157", "KZX7700", "KZX3PLL"}) {
    std::string name = part;
    f.SetupPartForm(name, "");
    EXPECT_NE(Counts(f), design) << part;
    gPart().ClearPLL();
    EXPECT_EQ(Counts(f), design) << part;
    EXPECT_EQ(f.tabPart.Tabs(), 5) << part;
    EXPECT_FALSE(f.mnuMode(0).Visible()) << part;
    // The next part builds on the templates again.
    name = part;
    f.SetupPartForm(name, "");
    EXPECT_EQ(gPart().ID(), part);
  }
}

// Parts whose rows or pin frames reach further than a scroll bar counts twips: they set up, and the
// window lays out, changes part and closes. A window system that cannot give the window the height
// the pin frames ask for holds it to the screen's.
TEST_F(ResetAfterParts, PanelsBeyondAScrollBarsRangeNeverKeepTheWindowFromChangingPartOrClosing) {
  // Row and pin counts here are chosen so the panels reach beyond a scroll bar's range. Only the
  // pins case forces the window's height.
  const struct {
    const char* part;
    float heldHeight;  // 0: the window keeps the height the set-up gave it
  } cases[] = {
      {"[REGISTERS]\nCOUNT=192\n", 0},
      {"[REGISTERS]\nCOUNT=1000\n", 0},
      {"[PINS]\nCOUNT=900\n", 9000},
  };
  WriteFile("KZXSMALL.ini", "[REGISTERS]\nCOUNT=1\n");
  for (const auto& c : cases) {
    // The window and the part are reset so each case starts from a freshly loaded window.
    ResetWindows();
    ResetPart();
    WriteFile("KZXBIG.ini", c.part);
    frmPart& f = Loaded();
    std::string name = "KZXBIG";
    EXPECT_EQ(ErrorTextOf([&] { f.SetupPartForm(name); }), "") << c.part;
    if (c.heldHeight > 0) {
      EXPECT_EQ(ErrorTextOf([&] { f.Height(c.heldHeight); }), "") << c.part;
    }
    // Tabs are switched away and back, and each visible bar is scrolled to its maximum. Each of
    // these steps must raise no error.
    for (const int16_t tab : std::initializer_list<int16_t>{0, 1, 2, 1, 0}) {
      EXPECT_EQ(ErrorTextOf([&] { f.tabPart.Tab(tab); }), "") << c.part << tab;
    }
    for (forms::ScrollBar* bar : {&f.vscPort, &f.hscPort, &f.vscRegisters, &f.hscRegisters}) {
      if (bar->Visible()) {
        EXPECT_EQ(ErrorTextOf([&] { bar->UserScroll(bar->Max()); }), "") << c.part << bar->Name();
      }
    }

    name = "KZXSMALL";
    EXPECT_EQ(ErrorTextOf([&] { f.SetupPartForm(name); }), "") << c.part;
    EXPECT_EQ(f.Caption(), "KZXSMALL");
    name = "KZXBIG";
    // The outcome of setting the big part up a second time is not checked. What follows checks
    // only that the window then closes.
    ErrorOf([&] { f.SetupPartForm(name); });
    bool closed = false;
    EXPECT_EQ(ErrorTextOf([&] { closed = f.Unload(); }), "") << c.part;
    EXPECT_TRUE(closed) << c.part;
  }
}

}  // namespace
