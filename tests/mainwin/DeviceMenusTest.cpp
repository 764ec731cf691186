// The Select Device menu and the recent parts, filled from the settings file.

#include "ErrorOf.h"
#include "MainWindowFixture.h"

namespace {
class DeviceMenus : public MainWindowFixture {
protected:
  // Every part file exists, so choosing a part writes none.
  void PartFiles(std::initializer_list<const char*> parts) {
    for (const char* p : parts) WriteFile(std::string(p) + ".ini", "[SETUP]\nREGISTER_LENGTH=8\n");
  }
  std::vector<std::string> Recent(frmPart& f, int16_t n) {
    std::vector<std::string> captions;
    for (int16_t i = 0; i < n; ++i) captions.push_back(f.mnuRecent(i).Caption());
    return captions;
  }
};

TEST_F(DeviceMenus, EmptySectionsHideTheirMenusAndListedPartsBecomeItems) {
  WriteFile("tunevn.ini",
            "[MENU]\nCOUNT=0\n[MENUVCO]\nCOUNT=0\n[MENUSINGPLL]\nCOUNT=2\nITEM00=KZX1\nITEM01=KZX2\n"
            "[MENUDUALPLL]\nCOUNT=1\nITEM00=KZX3\n[MENUTRANS]\nCOUNT=2\nITEM00=KZX4\n");
  frmPart& f = Loaded();
  EXPECT_FALSE(f.mnuKZXxxxx(0).Visible());
  const struct {
    forms::Menu& category;
    bool visible;
  } categories[] = {{f.mnuVCO, false},    {f.mnuSingPLL, true}, {f.mnuDualPLL, true}, {f.mnuFracPLL, false},
                    {f.mnuVCOPLL, false}, {f.mnuTrans, true},   {f.mnuEngineering, false}};
  for (const auto& c : categories) EXPECT_EQ(c.category.Visible(), c.visible) << c.category.Name();
  ASSERT_EQ(f.mnuSingKZXxxxx.Count(), 2);
  EXPECT_EQ(f.mnuSingKZXxxxx(0).Caption(), "KZX1");
  EXPECT_EQ(f.mnuSingKZXxxxx(1).Caption(), "KZX2");
  EXPECT_TRUE(f.mnuSingKZXxxxx(1).Visible());
  EXPECT_EQ(f.mnuDualKZXxxxx.Count(), 1);
  // A missing ITEM names the part "KZX".
  EXPECT_EQ(f.mnuTransKZXxxxx(1).Caption(), "KZX");
  // The recent list keeps its design entries.
  EXPECT_EQ(Recent(f, 5), std::vector<std::string>(5, "...."));
}

TEST_F(DeviceMenus, WithoutASettingsFileEveryListIsHidden) {
  frmPart& f = Loaded();
  EXPECT_FALSE(f.mnuKZXxxxx(0).Visible());
  for (forms::Menu* m : {&f.mnuVCO, &f.mnuSingPLL, &f.mnuDualPLL, &f.mnuFracPLL, &f.mnuVCOPLL, &f.mnuTrans,
                         &f.mnuEngineering})
    EXPECT_FALSE(m->Visible()) << m->Name();
}

TEST_F(DeviceMenus, ACountThatIsNoNumberFailsTheLoadButNotTheRecentList) {
  WriteFile("tunevn.ini", "[MENUVCO]\nCOUNT=many\n");
  const std::string error = ErrorTextOf([&] { FrmPart().Load(); });
  EXPECT_EQ(error.rfind(std::to_string(rt::TypeMismatch) + ": ", 0), 0u) << error;
  EXPECT_NE(error.find("[MENUVCO] COUNT=many (settings file " + Path("tunevn.ini") + ")"), std::string::npos) << error;

  ResetWindows();
  WriteFile("tunevn.ini", "[RECENTPARTS]\nCOUNT=many\nITEM00=KZXA\n");
  EXPECT_EQ(Recent(Loaded(), 1), std::vector<std::string>{"...."});
}

TEST_F(DeviceMenus, ASettingsFileOver16MBFailsTheLoad) {
  WriteFile("tunevn.ini", "[MENU]\nCOUNT=1\nITEM00=P\n");
  std::filesystem::resize_file(Path("tunevn.ini"), (16 << 20) + 1);
  const std::string error = ErrorTextOf([&] { FrmPart().Load(); });
  EXPECT_EQ(error.rfind(std::to_string(rt::PathFileAccess) + ": ", 0), 0u) << error;
  EXPECT_NE(error.find("\"" + Path("tunevn.ini") + "\": larger than 16 MB"), std::string::npos) << error;
}

// Each menu item costs the window a few kilobytes: the device sections' counts are weighed
// together before any item is made, and a file that asks for more than the bound fails the load
// with the out-of-memory error naming the count that passed it.
TEST_F(DeviceMenus, DeviceSectionsAskingForTooManyItemsFailTheLoadNamingTheCount) {
  std::string settings;
  for (const char* section :
       {"MENU", "MENUVCO", "MENUSINGPLL", "MENUDUALPLL", "MENUFRACPLL", "MENUPLLVCO", "MENUTRANS", "MENUENGINEERING"})
    settings += std::string("[") + section + "]\nCOUNT=32767\n";
  WriteFile("tunevn.ini", settings);
  const std::string error = ErrorTextOf([&] { FrmPart().Load(); });
  EXPECT_EQ(error.rfind(std::to_string(rt::OutOfMemory) + ": ", 0), 0u) << error;
  EXPECT_NE(error.find("[MENUSINGPLL] COUNT=32767"), std::string::npos) << error;
  EXPECT_NE(error.find(Path("tunevn.ini")), std::string::npos) << error;
  EXPECT_EQ(FrmPart().mnuKZXxxxx.Count(), 1);
}

TEST_F(DeviceMenus, ACountThatIsNoNumberFailsFindingParts) {
  WriteFile("tunevn.ini", "[MENU]\nCOUNT=1\nITEM00=P\n");
  PartFiles({"P"});
  frmPart& f = Loaded();
  WriteFile("tunevn.ini", "[MENU]\nCOUNT=1\nITEM00=P\n[MENUVCO]\nCOUNT=x\n");
  EXPECT_EQ(ErrorOf([&] { f.GetPartType("P"); }), rt::TypeMismatch);
}

// A recent list whose count is no number is no list, whenever the count broke: part changes and the
// close go on, and the broken section stays as it was.
TEST_F(DeviceMenus, ARecentCountThatIsNoNumberNeverStopsAPartChangeOrTheClose) {
  const std::string broken = "[MENU]\nCOUNT=2\nITEM00=P\nITEM01=Q\n[RECENTPARTS]\nCOUNT=many\nITEM00=P\n";
  for (const bool brokenAtStart : {true, false}) {
    SCOPED_TRACE(brokenAtStart ? "broken at start" : "broken under the window");
    ResetWindows();
    ResetPart();
    WriteFile("tunevn.ini", brokenAtStart ? broken : "[MENU]\nCOUNT=2\nITEM00=P\nITEM01=Q\n");
    PartFiles({"P", "Q"});
    frmPart& f = Loaded();
    WriteFile("tunevn.ini", broken);
    EXPECT_EQ(ErrorOf([&] { f.mnuKZXxxxx(0).UserClick(); }), 0);
    EXPECT_EQ(ErrorOf([&] { f.mnuKZXxxxx(1).UserClick(); }), 0);
    EXPECT_EQ(gPart().ID(), "Q");
    EXPECT_EQ(f.mnuRecent(0).Caption(), "....");
    EXPECT_TRUE(f.Unload());
    EXPECT_EQ(ReadFile("tunevn.ini"), broken);
  }
}

TEST_F(DeviceMenus, TheRecentListLoadsEntriesBeyondTheDesignedFive) {
  WriteFile("tunevn.ini", "[RECENTPARTS]\nCOUNT=7\nITEM00=A\nITEM01=B\nITEM02=C\nITEM03=D\nITEM04=E\nITEM05=F\n");
  frmPart& f = Loaded();
  ASSERT_EQ(f.mnuRecent.Count(), 7);
  EXPECT_EQ(Recent(f, 7), (std::vector<std::string>{"A", "B", "C", "D", "E", "F", ".........."}));
  EXPECT_TRUE(f.mnuRecent(6).Visible());
  EXPECT_EQ(f.mnuRecent(6).Container(), &f.mnuFile);
}

TEST_F(DeviceMenus, ChoosingPartsMovesThemToTheTopOfTheRecentList) {
  WriteFile("tunevn.ini",
            "[MENU]\nCOUNT=2\nITEM00=C\nITEM01=D\n[MENUSINGPLL]\nCOUNT=1\nITEM00=A\n"
            "[RECENTPARTS]\nCOUNT=3\nITEM00=A\nITEM01=B\nITEM02=C\n");
  PartFiles({"A", "B", "C", "D"});
  frmPart& f = Loaded();
  EXPECT_EQ(Recent(f, 3), (std::vector<std::string>{"A", "B", "C"}));
  f.mnuKZXxxxx(0).UserClick();
  EXPECT_EQ(gPart().ID(), "C");
  EXPECT_EQ(Recent(f, 3), (std::vector<std::string>{"C", "A", "B"}));
  f.mnuKZXxxxx(1).UserClick();
  EXPECT_EQ(Recent(f, 3), (std::vector<std::string>{"D", "C", "A"}));
  f.mnuKZXxxxx(1).UserClick();
  EXPECT_EQ(Recent(f, 3), (std::vector<std::string>{"D", "C", "A"}));
  f.mnuRecent(2).UserClick();
  EXPECT_EQ(gPart().ID(), "A");
  EXPECT_EQ(Recent(f, 3), (std::vector<std::string>{"D", "C", "A"}));
  // Entries beyond the file's count keep their design captions.
  EXPECT_EQ(f.mnuRecent(3).Caption(), "....");
  // Each change of part wrote the list as it stood before the change.
  EXPECT_EQ(Setting("tunevn.ini", "RECENTPARTS", "ITEM00"), "D");
  EXPECT_EQ(Setting("tunevn.ini", "RECENTPARTS", "ITEM02"), "A");
  EXPECT_EQ(Setting("tunevn.ini", "RECENTPARTS", "ITEM03"), "<missing>");
}

// An entry that shows no part, the design's "...." or the dots of an entry the file lacks, sets
// nothing up, so no part file is ever saved under such a name.
TEST_F(DeviceMenus, APlaceholderRecentEntryDoesNothing) {
  WriteFile("tunevn.ini", "[MENU]\nCOUNT=1\nITEM00=A\n[RECENTPARTS]\nCOUNT=2\nITEM00=A\n");
  PartFiles({"A"});
  frmPart& f = Loaded();
  f.mnuKZXxxxx(0).UserClick();
  ASSERT_EQ(Recent(f, 3), (std::vector<std::string>{"A", "..........", "...."}));
  for (const int16_t entry : {int16_t{1}, int16_t{2}}) {
    EXPECT_EQ(ErrorOf([&] { f.mnuRecent(entry).UserClick(); }), 0) << entry;
    EXPECT_EQ(gPart().ID(), "A") << entry;
  }
  f.mnuKZXxxxx(0).UserClick();
  EXPECT_FALSE(Exists(".....ini"));
  EXPECT_FALSE(Exists("...........ini"));
  EXPECT_EQ(Recent(f, 3), (std::vector<std::string>{"A", "..........", "...."}));
}

// Another copy of the program or an editor changes the recent list's count while the window runs:
// the window moves and writes only the entries it loaded, never more than the file now counts.
TEST_F(DeviceMenus, ARecentCountChangedUnderTheWindowKeepsToTheLoadedEntries) {
  const struct {
    const char* count;
    std::vector<std::string> written;  // ITEM00 to ITEM07 after one part change and the close
  } cases[] = {
      {"8", {"Q", "P", "A", "x3", "x4", "x5", "x6", "x7"}},
      {"2", {"Q", "P", "x2", "x3", "x4", "x5", "x6", "x7"}},
  };
  for (const auto& c : cases) {
    WriteFile("tunevn.ini", "[MENU]\nCOUNT=2\nITEM00=P\nITEM01=Q\n[RECENTPARTS]\nCOUNT=3\nITEM00=A\nITEM01=B\nITEM02=C\n");
    PartFiles({"P", "Q"});
    frmPart& f = Loaded();
    f.mnuKZXxxxx(0).UserClick();
    std::string other = "[MENU]\nCOUNT=2\nITEM00=P\nITEM01=Q\n[RECENTPARTS]\nCOUNT=" + std::string(c.count) + "\n";
    for (int i = 0; i < 8; ++i) other += rt::IniKey("ITEM", i) + "=x" + std::to_string(i) + "\n";
    WriteFile("tunevn.ini", other);
    EXPECT_EQ(ErrorOf([&] { f.mnuKZXxxxx(1).UserClick(); }), 0) << c.count;
    EXPECT_EQ(gPart().ID(), "Q");
    bool closed = false;
    EXPECT_EQ(ErrorOf([&] { closed = f.UserClose(); }), 0) << c.count;
    EXPECT_TRUE(closed);
    std::vector<std::string> written;
    for (int i = 0; i < 8; ++i) written.push_back(Setting("tunevn.ini", "RECENTPARTS", rt::IniKey("ITEM", i)));
    EXPECT_EQ(written, c.written) << c.count;
    ResetWindows();
    ResetPart();
  }
}

TEST_F(DeviceMenus, ADeviceChoiceResetsThePrescalerCheckAndMarksItsCategory) {
  WriteFile("tunevn.ini",
            "[MENU]\nCOUNT=1\nITEM00=P\n[MENUVCO]\nCOUNT=1\nITEM00=P\n[MENUFRACPLL]\nCOUNT=1\nITEM00=P\n"
            "[MENUENGINEERING]\nCOUNT=1\nITEM00=P\n");
  PartFiles({"P"});
  frmPart& f = Loaded();
  forms::Menu* categories[] = {&f.mnuVCO, &f.mnuSingPLL, &f.mnuDualPLL, &f.mnuFracPLL, &f.mnuVCOPLL, &f.mnuTrans,
                               &f.mnuEngineering};
  const auto tags = [&] {
    std::string t;
    for (forms::Menu* m : categories) t += m->Tag() == "True" ? "T" : m->Tag() == "False" ? "F" : "-";
    return t;
  };
  f.mnuQuadCheck.Checked(true);
  f.mnuFracKZXxxxx(0).UserClick();
  EXPECT_TRUE(f.mnuNoCheck.Checked());
  EXPECT_FALSE(f.mnuDualCheck.Checked());
  EXPECT_FALSE(f.mnuQuadCheck.Checked());
  EXPECT_EQ(tags(), "FFFTFFF");
  f.mnuEngineeringKZXxxxx(0).UserClick();
  EXPECT_EQ(tags(), "FFFFFFT");
  f.mnuKZXxxxx(0).UserClick();
  EXPECT_EQ(tags(), "FFFFFFF");
  // A recent entry leaves the prescaler check and the tags alone.
  f.mnuDualCheck.Checked(true);
  f.mnuRecent(0).UserClick();
  EXPECT_TRUE(f.mnuDualCheck.Checked());
  EXPECT_EQ(tags(), "FFFFFFF");
}

TEST_F(DeviceMenus, ThePartTypeComesFromTheFirstCategoryListingThePart) {
  WriteFile("tunevn.ini",
            "[MENU]\nCOUNT=1\nITEM00=M\n[MENUVCO]\nCOUNT=1\nITEM00=V\n[MENUSINGPLL]\nCOUNT=2\nITEM00=S\nITEM01=X\n"
            "[MENUDUALPLL]\nCOUNT=1\nITEM00=D\n[MENUFRACPLL]\nCOUNT=1\nITEM00=F\n[MENUPLLVCO]\nCOUNT=1\nITEM00=PV\n"
            "[MENUTRANS]\nCOUNT=2\nITEM00=T\nITEM01=X\n[MENUENGINEERING]\nCOUNT=1\nITEM00=E\n");
  frmPart& f = Loaded();
  const struct {
    const char* part;
    const char* type;
  } cases[] = {{"V", "VCO"},        {"S", "SingleInteger"}, {"X", "SingleInteger"}, {"D", "DualInteger"},
               {"F", "Fractional"}, {"PV", "PLLVCO"},       {"T", "Transceiver"},   {"M", ""},
               {"E", ""},           {"s", ""},              {"0", ""}};
  for (const auto& c : cases) EXPECT_EQ(f.GetPartType(c.part), c.type) << c.part;
}

TEST_F(DeviceMenus, APartTypeShowsTheBurstEditorAndNoneLeavesItAsItIs) {
  WriteFile("tunevn.ini", "[MENU]\nCOUNT=1\nITEM00=P\n[MENUVCO]\nCOUNT=1\nITEM00=P\n");
  PartFiles({"P"});
  frmPart& f = Loaded();
  f.txtBurstCmds.Visible(false);
  f.cmdLEMode.Visible(false);
  f.mnuKZXxxxx(0).UserClick();
  EXPECT_FALSE(f.txtBurstCmds.Visible());
  f.mnuVCOKZXxxxx(0).UserClick();
  EXPECT_TRUE(f.txtBurstCmds.Visible());
  EXPECT_TRUE(f.cmdLEMode.Visible());
}

}  // namespace
