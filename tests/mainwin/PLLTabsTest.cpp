// The PLL tabs: the value boxes, spinners and field labels edit their PLL or field, the displays
// follow and the changed registers go to the device, at once or only with "AutoReload with
// Changes"; the Keyboard Controls act on the PLL of the current tab; the prescaler check items are
// one radio group.

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "ErrorOf.h"
#include "MainWindowFixture.h"
#include "model/cPLL.h"
#include "model/cPrgmBits.h"
#include "model/cRegister.h"
#include "port/recording/RecordingPort.h"

namespace {
cPrgmBits& Field(const char* name) { return *gPart().PrgmBits()[name]; }
cPLL& PLL(const char* name) { return *gPart().PLLs()[name]; }

// The registers, 1-based: RA, NA, FA and CA of the fractional PLL "RF" (R, N, fraction, and the
// fields of its five labels), RB and NB of the integer PLL "IF", and Aux, which no PLL uses.
enum : int16_t { RA = 1, NA, FA, CA, RB, NB, Aux };
constexpr const char* kPart =
    "[SETUP]\nREGISTER_LENGTH=16\n"
    "[REGISTERS]\nCOUNT=7\n"
    "NAME00=RA\nMASK00=0\nVALUE00=50\nNAME01=NA\nMASK01=0\nVALUE01=5000\n"
    "NAME02=FA\nMASK02=0\nVALUE02=2050\nNAME03=CA\nMASK03=0\nVALUE03=16\n"
    "NAME04=RB\nMASK04=0\nVALUE04=10\nNAME05=NB\nMASK05=0\nVALUE05=100\nNAME06=Aux\nMASK06=0\nVALUE06=0\n"
    "[BITS]\nCOUNT=11\n"
    "REG00=RA\nNAME00=RFR\nPOS00=0\nLEN00=12\n"
    "REG01=NA\nNAME01=RFN\nPOS01=0\nLEN01=14\n"
    "REG02=FA\nNAME02=Num\nPOS02=0\nLEN02=8\n"
    "REG03=FA\nNAME03=Den\nPOS03=8\nLEN03=8\n"
    "REG04=CA\nNAME04=PDP\nPOS04=0\nLEN04=1\nCOUNT04=2\nVAL0400=-\nVAL0401=+\n"
    "REG05=CA\nNAME05=Gain\nPOS05=1\nLEN05=2\n"
    "REG06=CA\nNAME06=State\nPOS06=3\nLEN06=1\nCOUNT06=2\nVAL0600=Active\nVAL0601=Tristate\n"
    "REG07=CA\nNAME07=NPre\nPOS07=4\nLEN07=2\nCOUNT07=4\nFORMAT07=Value\n"
    "VAL0700=8\nVAL0701=16\nVAL0702=32\nVAL0703=64\n"
    "REG08=CA\nNAME08=RPre\nPOS08=6\nLEN08=1\nCOUNT08=2\nFORMAT08=Value\nVAL0800=1\nVAL0801=2\n"
    "REG09=RB\nNAME09=IFR\nPOS09=0\nLEN09=8\n"
    "REG10=NB\nNAME10=IFN\nPOS10=0\nLEN10=12\n"
    "[PLLS]\nCOUNT=2\n"
    "NAME00=RF\nN00=RFN\nR00=RFR\nPD00=PDP\nIPO00=Gain\nTRI00=State\nNP00=NPre\nRP00=RPre\n"
    "FRACTNUM00=Num\nFRACTDEN00=Den\n"
    "NAME01=IF\nN01=IFN\nR01=IFR\n";

// Tabs of the two PLLs.
enum : int16_t { kRFTab = 4, kIFTab = 5 };

class PLLTabs : public MainWindowFixture {
protected:
  PLLTabs() : f(Loaded()) {}

  // Sets the part up: RF at 10 MHz, R 50, N 5000 + 2/8 (200 kHz, 1000.05 MHz); IF at 10 MHz, R 10,
  // N 100 (1000 kHz, 100 MHz). As if the part had been loaded, no register waits to be sent.
  void SetUpPart() {
    WriteFile("KZXP.ini", kPart);
    std::string name = "KZXP";
    f.SetupPartForm(name);
    gPart().LoadChanges();
    port::Recording().Clear();
  }

  // What the PLL tabs show.
  std::vector<std::string> PLLShown() const {
    std::vector<std::string> shown;
    for (int16_t i = 0; i < f.txtOsc.Count(); ++i)
      for (const auto* boxes : {&f.txtOsc, &f.txtFpd, &f.txtVCO, &f.txtRCounter, &f.txtNCounter})
        shown.push_back((*boxes)(i).Text());
    shown.insert(shown.end(), {f.txtFractNum(0).Text(), f.txtFractDen(0).Text(), f.lblPDPol(0).Caption(),
                               f.lblCPGain(0).Caption(), f.lblCPState(0).Caption(), f.lblNPrescale(0).Caption(),
                               f.lblRPrescale(0).Caption()});
    return shown;
  }
  // What the register grid shows.
  std::vector<std::string> GridShown() const {
    std::vector<std::string> shown;
    for (int16_t r = 0; r < f.txtRegBits.Count(); ++r) shown.push_back(f.txtRegBits(r).Text());
    return shown;
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown = PLLShown();
    const std::vector<std::string> grid = GridShown();
    shown.insert(shown.end(), grid.begin(), grid.end());
    return shown;
  }

  // The port accesses of loading these registers by hand, in this order.
  static std::vector<port::Access> LoadsOf(const std::vector<int16_t>& registers) {
    port::Recording().Clear();
    for (int16_t r : registers) gPart().LoadRegisterNumber(r);
    std::vector<port::Access> accesses = port::Recording().Accesses();
    port::Recording().Clear();
    return accesses;
  }

  frmPart& f;
};

// The user types into a box and presses Enter, which the box keeps; or types and leaves the box.
void Enter(forms::TextBox& box, const std::string& text) {
  box.UserEdit(text, static_cast<int32_t>(text.size()));
  EXPECT_EQ(box.UserKeyPress(13), 0);
}
void Leave(frmPart& f, forms::TextBox& box, const std::string& text) {
  box.SetFocus();
  box.UserEdit(text, static_cast<int32_t>(text.size()));
  f.cmdBitOrder.SetFocus();
}

// One edit on a PLL tab with the given tab current, the model value it leaves, and the registers
// it sends with and without "AutoReload with Changes". Aux is marked changed beforehand, so every
// load of changes shows, also one that finds nothing else changed. The set commands refresh the PLL
// tabs alone: the register grid catches up with the next refresh.
struct PLLEdit {
  const char* name;
  int16_t tab;
  std::function<void(frmPart&)> edit;
  std::function<double()> result;
  double expected;
  std::vector<int16_t> sent;
  std::vector<int16_t> sentUnchecked;
  bool gridFollows = true;
};

const auto N = [] { return Field("RFN").Value(); };
const auto Num = [] { return Field("Num").Value(); };
const auto IFN = [] { return Field("IFN").Value(); };
const auto IFR = [] { return Field("IFR").Value(); };

const PLLEdit kEdits[] = {
    // 1000.5 MHz at 200 kHz is N 5002.5: 5002 and 4/8.
    {"VCOEnter", kIFTab, [](frmPart& f) { Enter(f.txtVCO(0), "1000.5"); }, N, 5002, {NA, FA, Aux}, {}},
    {"VCOLeaving", kIFTab, [](frmPart& f) { Leave(f, f.txtVCO(0), "1000.5"); }, N, 5002, {NA, FA, Aux},
     {NA, FA, Aux}},
    {"CrystalEnterNegative", kIFTab, [](frmPart& f) { Enter(f.txtOsc(0), "-20"); },
     [] { return PLL("RF").XtalFrequency(); }, 20, {Aux}, {}},
    {"CrystalLeaving", kIFTab, [](frmPart& f) { Leave(f, f.txtOsc(1), "12"); },
     [] { return PLL("IF").XtalFrequency(); }, 12, {Aux}, {}},
    {"ComparisonEnter", kIFTab, [](frmPart& f) { Enter(f.txtFpd(0), "400"); }, [] { return Field("RFR").Value(); },
     25, {RA, Aux}, {RA, Aux}},
    {"ComparisonNoNumber", kIFTab, [](frmPart& f) { Enter(f.txtFpd(0), "abc"); },
     [] { return Field("RFR").Value(); }, 50, {Aux}, {Aux}},
    {"ComparisonLeaving", kIFTab, [](frmPart& f) { Leave(f, f.txtFpd(1), "500"); }, IFR, 20, {RB, Aux},
     {RB, Aux}},
    // The counter boxes find their PLL by position.
    {"RCounterEnter", kRFTab, [](frmPart& f) { Enter(f.txtRCounter(1), "20"); }, IFR, 20, {RB, Aux}, {RB, Aux}},
    // The N field rounds, and the fraction stays.
    {"NCounterLeaving", kIFTab, [](frmPart& f) { Leave(f, f.txtNCounter(0), "5003.7"); },
     [] { return PLL("RF").NValue(); }, 5004.25, {NA, Aux}, {NA, Aux}},
    {"NumeratorEnter", kIFTab, [](frmPart& f) { Enter(f.txtFractNum(0), "5"); }, Num, 5, {FA, Aux}, {FA, Aux}},
    {"DenominatorLeaving", kIFTab, [](frmPart& f) { Leave(f, f.txtFractDen(0), "16"); },
     [] { return Field("Den").Value(); }, 16, {FA, Aux}, {FA, Aux}},

    {"ComparisonSpinnerDown", kIFTab, [](frmPart& f) { f.SpnFpd(0).UserDownClick(); },
     [] { return Field("RFR").Value(); }, 51, {RA, Aux}, {RA, Aux}},
    {"ComparisonSpinnerUp", kIFTab, [](frmPart& f) { f.SpnFpd(1).UserUpClick(); }, IFR, 9, {RB, Aux}, {RB, Aux}},
    {"RSpinnerDown", kIFTab, [](frmPart& f) { f.spnRCounter(1).UserDownClick(); }, IFR, 9, {RB, Aux}, {RB, Aux}},
    {"RSpinnerUp", kIFTab, [](frmPart& f) { f.spnRCounter(0).UserUpClick(); },
     [] { return Field("RFR").Value(); }, 51, {RA, Aux}, {RA, Aux}},
    // One comparison frequency of 1000 kHz is 1 MHz on the VCO.
    {"NSpinnerUp", kIFTab, [](frmPart& f) { f.spnNCounter(1).UserUpClick(); }, IFN, 101, {NB, Aux}, {NB, Aux}},
    {"NSpinnerDown", kIFTab, [](frmPart& f) { f.spnNCounter(1).UserDownClick(); }, IFN, 99, {NB, Aux}, {NB, Aux}},
    {"NumeratorSpinnerUp", kIFTab, [](frmPart& f) { f.SpnFractNum(0).UserUpClick(); }, Num, 3, {FA, Aux},
     {FA, Aux}},
    {"DenominatorSpinnerDown", kIFTab, [](frmPart& f) { f.spnFractDen(0).UserDownClick(); },
     [] { return Field("Den").Value(); }, 7, {FA, Aux}, {FA, Aux}},

    {"PolarityLabel", kIFTab, [](frmPart& f) { f.lblPDPol(0).UserClick(); }, [] { return Field("PDP").BitValue(); },
     1, {CA, Aux}, {CA, Aux}},
    {"GainLabel", kIFTab, [](frmPart& f) { f.lblCPGain(0).UserClick(); }, [] { return Field("Gain").Value(); }, 1,
     {CA, Aux}, {CA, Aux}},
    {"StateLabel", kIFTab, [](frmPart& f) { f.lblCPState(0).UserClick(); }, [] { return Field("State").BitValue(); },
     1, {CA, Aux}, {CA, Aux}},
    {"NPrescalerLabel", kIFTab, [](frmPart& f) { f.lblNPrescale(0).UserClick(); },
     [] { return Field("NPre").Value(); }, 32, {CA, Aux}, {CA, Aux}},
    {"RPrescalerLabel", kIFTab, [](frmPart& f) { f.lblRPrescale(0).UserClick(); },
     [] { return Field("RPre").Value(); }, 2, {CA, Aux}, {CA, Aux}},

    {"IncreaseN", kIFTab, [](frmPart& f) { f.mnuIncN.UserClick(); }, IFN, 101, {NB, Aux}, {NB, Aux}},
    {"DecreaseN", kIFTab, [](frmPart& f) { f.mnuNDec.UserClick(); }, IFN, 99, {NB, Aux}, {NB, Aux}},
    {"IncreaseNBy10", kIFTab, [](frmPart& f) { f.mnuNInc10.UserClick(); }, IFN, 110, {NB, Aux}, {NB, Aux}},
    {"DecreaseNBy10", kIFTab, [](frmPart& f) { f.mnuNDec10.UserClick(); }, IFN, 90, {NB, Aux}, {NB, Aux}},
    {"IncreaseNumerator", kRFTab, [](frmPart& f) { f.mnuIncFrac(0).UserClick(); }, Num, 3, {FA, Aux}, {FA, Aux}},
    {"DecreaseNumerator", kRFTab, [](frmPart& f) { f.mnuDecFrac.UserClick(); }, Num, 1, {FA, Aux}, {FA, Aux}},
    // The set commands take what the box holds, typed but not yet entered.
    {"SetVCOFrequency", kIFTab,
     [](frmPart& f) {
       f.txtVCO(1).UserEdit("105", 3);
       f.mnuVCOFreq.UserClick();
     },
     IFN, 105, {NB, Aux}, {NB, Aux}, false},
    {"SetComparisonFrequency", kIFTab,
     [](frmPart& f) {
       f.txtFpd(1).UserEdit("500", 3);
       f.mnuFcomp.UserClick();
     },
     IFR, 20, {RB, Aux}, {RB, Aux}, false},
    {"SetCrystalFrequency", kRFTab,
     [](frmPart& f) {
       f.txtOsc(0).UserEdit("12", 2);
       f.mnuXtal.UserClick();
     },
     [] { return PLL("RF").XtalFrequency(); }, 12, {Aux}, {Aux}, false},
};

class PLLTabsEdit : public PLLTabs, public ::testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(PLLTabsEdit, ChangesTheModelRefreshesTheDisplaysAndSendsTheChangedRegisters) {
  const auto& [row, autoReload] = GetParam();
  const PLLEdit& c = kEdits[row];
  SetUpPart();
  f.mnuAutoReloadChange.Checked(autoReload);
  f.tabPart.UserSelectTab(c.tab);
  gPart().Registers()[Aux]->Value(0);

  c.edit(f);
  EXPECT_EQ(c.result(), c.expected);
  const std::vector<port::Access> sent = port::Recording().Accesses();
  // The displays already show the model: a further refresh changes nothing.
  const std::vector<std::string> pll = PLLShown();
  const std::vector<std::string> grid = GridShown();
  gPart().UpdateDisplays();
  EXPECT_EQ(PLLShown(), pll);
  if (c.gridFollows) {
    EXPECT_EQ(GridShown(), grid);
  }

  EXPECT_EQ(sent, LoadsOf(autoReload ? c.sent : c.sentUnchecked));
}

INSTANTIATE_TEST_SUITE_P(Edits, PLLTabsEdit,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kEdits))),
                                            ::testing::Bool()),
                         [](const auto& test) {
                           return std::string(kEdits[std::get<0>(test.param)].name) +
                                  (std::get<1>(test.param) ? "AutoReload" : "NoReload");
                         });

// Actions that find nothing to act on: they change no register, send nothing and move no focus.
struct IdleAction {
  const char* name;
  std::function<void(frmPart&)> action;
};
void PrintTo(const IdleAction& a, std::ostream* os) { *os << a.name; }

const IdleAction kIdleWithPart[] = {
    {"IncreaseNOnTheRegistersTab",
     [](frmPart& f) {
       f.tabPart.UserSelectTab(1);
       f.mnuIncN.UserClick();
     }},
    {"IncreaseNumeratorOnTheRegistersTab",
     [](frmPart& f) {
       f.tabPart.UserSelectTab(1);
       f.mnuIncFrac(0).UserClick();
     }},
    {"SetVCOFrequencyOnTheRegistersTab",
     [](frmPart& f) {
       f.tabPart.UserSelectTab(1);
       f.mnuVCOFreq.UserClick();
     }},
    {"IncreaseNumeratorOfAnIntegerPLL",
     [](frmPart& f) {
       f.tabPart.UserSelectTab(kIFTab);
       f.mnuIncFrac(0).UserClick();
       f.mnuDecFrac.UserClick();
     }},
    // The integer PLL's fraction controls and labels name no field.
    {"FractionControlsOfAnIntegerPLL",
     [](frmPart& f) {
       EXPECT_EQ(f.txtFractNum(1).UserKeyPress(13), 0);
       f.txtFractDen.Events().LostFocus(1);
       f.SpnFractNum.Events().UpClick(1);
       f.spnFractDen.Events().DownClick(1);
     }},
    {"LabelsOfFieldsThePLLLacks",
     [](frmPart& f) {
       for (auto* labels : {&f.lblRPrescale, &f.lblNPrescale, &f.lblPDPol, &f.lblCPGain, &f.lblCPState}) {
         (*labels)(1).UserClick();
         labels->Events().Click(1);
       }
     }},
};

class PLLTabsIdle : public PLLTabs, public ::testing::WithParamInterface<IdleAction> {};

TEST_P(PLLTabsIdle, DoesNothing) {
  SetUpPart();
  std::vector<double> registers;
  for (int32_t r = 1; r <= gPart().Registers().Count(); ++r) registers.push_back(gPart().Registers()[r]->Value());
  const std::vector<std::string> shown = Shown();

  GetParam().action(f);
  std::vector<double> after;
  for (int32_t r = 1; r <= gPart().Registers().Count(); ++r) after.push_back(gPart().Registers()[r]->Value());
  EXPECT_EQ(after, registers);
  EXPECT_EQ(Shown(), shown);
  EXPECT_TRUE(port::Recording().Accesses().empty());
  EXPECT_EQ(f.ActiveControl(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(WithAPart, PLLTabsIdle, ::testing::ValuesIn(kIdleWithPart),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PLLTabs, WithoutAPartTheBoxesPassEnterOnAndNothingActs) {
  const std::vector<std::string> shown = Shown();
  for (auto* boxes : {&f.txtOsc, &f.txtFpd, &f.txtVCO, &f.txtRCounter, &f.txtNCounter}) {
    forms::TextBox& box = (*boxes)(0);
    const std::string text = box.Text();
    box.UserEdit("7", 1);
    EXPECT_EQ(box.UserKeyPress(13), 13) << box.Name();
    boxes->Events().LostFocus(0);
    EXPECT_EQ(box.Text(), "7") << box.Name();
    box.Text(text);
  }
  // The fraction boxes keep Enter whatever they show.
  EXPECT_EQ(f.txtFractNum(0).UserKeyPress(13), 0);
  EXPECT_EQ(f.txtFractDen(0).UserKeyPress(13), 0);
  for (auto* spinners : {&f.SpnFpd, &f.spnRCounter, &f.spnNCounter, &f.SpnFractNum, &f.spnFractDen}) {
    (*spinners)(0).UserUpClick();
    (*spinners)(0).UserDownClick();
  }
  for (forms::Menu* command : {&f.mnuIncN, &f.mnuNDec, &f.mnuNInc10, &f.mnuNDec10, &f.mnuIncFrac(0), &f.mnuDecFrac,
                               &f.mnuVCOFreq, &f.mnuFcomp, &f.mnuXtal})
    command->UserClick();
  EXPECT_EQ(Shown(), shown);
  EXPECT_EQ(f.ActiveControl(), nullptr);
  EXPECT_TRUE(port::Recording().Accesses().empty());
}

TEST_F(PLLTabs, EnterInTheVCOBoxWaitsForAutoReloadButLeavingTheBoxSends) {
  SetUpPart();
  f.mnuAutoReloadChange.Checked(false);
  f.txtVCO(0).SetFocus();
  Enter(f.txtVCO(0), "1000.5");
  EXPECT_EQ(f.txtNCounter(0).Text(), "5002.5");
  EXPECT_TRUE(port::Recording().Accesses().empty());

  f.txtOsc(0).SetFocus();
  const std::vector<port::Access> sent = port::Recording().Accesses();
  EXPECT_EQ(sent, LoadsOf({NA, FA}));
}

TEST_F(PLLTabs, TheCrystalIsNeverNegative) {
  SetUpPart();
  // The box's sign correction; then the set command, which takes the box's text as it stands.
  Enter(f.txtOsc(0), "-20");
  EXPECT_EQ(f.txtOsc(0).Text(), "20");
  EXPECT_EQ(PLL("RF").XtalFrequency(), 20);
  f.tabPart.UserSelectTab(kRFTab);
  f.txtOsc(0).UserEdit("-10", 3);
  f.mnuXtal.UserClick();
  EXPECT_EQ(f.txtOsc(0).Text(), "10");
  EXPECT_EQ(PLL("RF").XtalFrequency(), 10);
  EXPECT_EQ(f.txtFpd(0).Text(), "200");
}

TEST_F(PLLTabs, ASetCommandPutsTheFocusIntoItsBoxWithTheTextSelected) {
  SetUpPart();
  f.txtVCO(1).SetFocus();
  f.txtVCO(1).UserEdit("105", 3);
  f.mnuXtal.UserClick();
  // Leaving the VCO box took its value first.
  EXPECT_EQ(IFN(), 105);
  EXPECT_TRUE(f.txtOsc(1).HasFocus());
  EXPECT_EQ(f.txtOsc(1).SelStart(), 0);
  EXPECT_EQ(f.txtOsc(1).SelText(), "10");
}

TEST_F(PLLTabs, FailuresReachTheCallerWithTheModelAsItWas) {
  SetUpPart();
  f.txtFpd(0).UserEdit("0", 1);
  EXPECT_EQ(ErrorOf([&] { f.txtFpd(0).UserKeyPress(13); }), rt::DivisionByZero);
  EXPECT_EQ(Field("RFR").Value(), 50);
  // The N step reads the comparison box as it stands.
  f.txtFpd(1).UserEdit("fast", 4);
  EXPECT_EQ(ErrorOf([&] { f.spnNCounter(1).UserUpClick(); }), rt::TypeMismatch);
  EXPECT_EQ(ErrorOf([&] { f.mnuIncN.UserClick(); }), rt::TypeMismatch);
  EXPECT_EQ(IFN(), 100);
  EXPECT_TRUE(port::Recording().Accesses().empty());
}

// A value the PLL refuses raises its error and leaves the PLL tabs showing the model, as a text that
// is no number does, by Enter, by leaving the box or by a set command; the N steps, which read the
// comparison box, then step by the comparison frequency the PLL holds.
TEST_F(PLLTabs, ARefusedValueLeavesTheBoxShowingTheModel) {
  SetUpPart();
  const struct {
    const char* name;
    std::function<void(frmPart&)> edit;
    int error;
  } cases[] = {
      {"ComparisonZeroEnter", [](frmPart& w) { Enter(w.txtFpd(1), "0"); }, rt::DivisionByZero},
      {"ComparisonZeroLeaving", [](frmPart& w) { Leave(w, w.txtFpd(1), "0"); }, rt::DivisionByZero},
      {"ComparisonTooSmall", [](frmPart& w) { Enter(w.txtFpd(0), "1e-300"); }, rt::Overflow},
      {"VCOBeyondAnyNumber", [](frmPart& w) { Enter(w.txtVCO(1), "1e308"); }, rt::Overflow},
      {"CrystalBeyondAnyNumber", [](frmPart& w) { Enter(w.txtOsc(0), "1e308"); }, rt::Overflow},
      {"SetComparisonFrequencyZero",
       [](frmPart& w) {
         w.txtFpd(1).UserEdit("0", 1);
         w.mnuFcomp.UserClick();
       },
       rt::DivisionByZero},
  };
  f.tabPart.UserSelectTab(kIFTab);
  const std::vector<std::string> shown = PLLShown();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ErrorOf([&] { c.edit(f); }), c.error);
    EXPECT_EQ(PLLShown(), shown);
    f.cmdBitOrder.SetFocus();
  }
  f.mnuIncN.UserClick();
  EXPECT_EQ(IFN(), 101);
}

// A choice of prescaler check: which items it leaves checked and what the RF tab then shows. The
// IF PLL has no N prescaler, so its check stays hidden whatever the choice.
struct PrescalerChoice {
  const char* name;
  forms::Menu& (*item)(frmPart&);
  std::vector<bool> checked;
  std::vector<bool> shownCBA;
  std::vector<std::string> textsCBA;
};
void PrintTo(const PrescalerChoice& c, std::ostream* os) { *os << c.name; }

const PrescalerChoice kChoices[] = {
    {"Disable", [](frmPart& f) -> forms::Menu& { return f.mnuNoCheck; }, {true, false, false},
     {false, false, false}, {"Text1", "Text1", "Text2"}},
    // N 5000 with the prescaler 16: B 312, A 8.
    {"Dual", [](frmPart& f) -> forms::Menu& { return f.mnuDualCheck; }, {false, true, false},
     {false, true, true}, {"Text1", "312", "8"}},
    // N 5000 = 312 x 16 + 4 x 2 + 0.
    {"Quadruple", [](frmPart& f) -> forms::Menu& { return f.mnuQuadCheck; }, {false, false, true},
     {true, true, true}, {"312", "2", "0"}},
};

class PrescalerCheck : public PLLTabs, public ::testing::WithParamInterface<PrescalerChoice> {};

TEST_P(PrescalerCheck, ChecksOnlyTheChosenItemAndShowsTheCheck) {
  SetUpPart();
  const PrescalerChoice& c = GetParam();
  // Start from another choice, so each item is seen to uncheck the others.
  f.mnuNoCheck.Checked(true);
  f.mnuDualCheck.Checked(true);
  f.mnuQuadCheck.Checked(true);
  c.item(f).UserClick();
  EXPECT_EQ((std::vector<bool>{f.mnuNoCheck.Checked(), f.mnuDualCheck.Checked(), f.mnuQuadCheck.Checked()}),
            c.checked);
  EXPECT_EQ((std::vector<bool>{f.txtCvalue(0).Visible(), f.txtBvalue(0).Visible(), f.txtAvalue(0).Visible()}),
            c.shownCBA);
  EXPECT_EQ((std::vector<std::string>{f.txtCvalue(0).Text(), f.txtBvalue(0).Text(), f.txtAvalue(0).Text()}),
            c.textsCBA);
  EXPECT_FALSE(f.txtAvalue(1).Visible());
  EXPECT_FALSE(f.shpPreChk(1).Visible());
  EXPECT_FALSE(gPart().Updating());
  EXPECT_TRUE(port::Recording().Accesses().empty());
}

INSTANTIATE_TEST_SUITE_P(Choices, PrescalerCheck, ::testing::ValuesIn(kChoices),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PLLTabs, APrescalerCheckChoiceNeedsNoPartAndWaitsWhileUpdating) {
  gPart().Updating(true);
  f.mnuQuadCheck.UserClick();
  EXPECT_FALSE(f.mnuQuadCheck.Checked());
  gPart().Updating(false);
  f.mnuQuadCheck.UserClick();
  EXPECT_TRUE(f.mnuQuadCheck.Checked());
  EXPECT_FALSE(gPart().Updating());
}
}  // namespace
