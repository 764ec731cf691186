// The reset between parts: the old part's settings are saved, scrolled panels come home, every
// control the builders loaded is unloaded and the templates return to their designed state.

#include <algorithm>
#include <functional>
#include <vector>

#include "base/Error.h"
#include "forms/Services.h"
#include "ui/frmPart.h"

namespace {
// A save whose file cannot be read or written does not stop the close or the part change: the user
// is told once what was not saved, in which file and why. So are the other errors `told` names.
void SaveOrTell(const std::string& what, const std::function<void()>& save, std::initializer_list<int> told = {}) {
  try {
    save();
  } catch (const rt::Error& e) {
    if (e.Number() != rt::PathFileAccess && std::find(told.begin(), told.end(), e.Number()) == told.end()) throw;
    forms::MsgBox(what + " could not be saved.\n\n" + e.Description(), forms::vbExclamation);
  }
}

// Unloads elements `first` to the last, in ascending order.
void UnloadFrom(forms::ArrayBase& array, int16_t first) {
  const int16_t count = array.Count();
  for (int16_t i = first; i < count; ++i) array.Unload(i);
}

// Unloads the rows after the first: element i of each array in the row's order, then the next
// row, for as many rows as its leading array has. A row whose building failed part way (the window
// ran out of memory) lacks its last elements; what it has goes, so another part can be set up.
void UnloadRows(const frmPartControls::Row& row) {
  const int16_t count = row.front()->Count();
  for (int16_t i = 1; i < count; ++i)
    for (forms::ArrayBase* array : row)
      if (array->Exists(i)) array->Unload(i);
}
}  // namespace

void frmPart::ClearForm() {
  // An edit the user left unfinished in a box of the old part ends here, untaken: leaving the box
  // later would otherwise act on a PLL or field the next part may not have.
  DropFocus();
  // Without a part there is nothing to save, and a part whose set-up failed has no settings.
  if (!gPart().ID().empty()) {
    // The part's name may name no file: an automation client may set any ID.
    if (PartSetUpComplete && mnuSaveDeviceSettings.Checked())
      SaveOrTell("The device settings", [this] { SaveDeviceSettings(); }, {rt::InvalidCall});
    SaveOrTell("The recent parts list", [this] { SaveRecentParts(); });
  }
  PartSetUpComplete = false;
  ResetPortSetupTab();
  cmbLdBurst.Clear();
  cmdStrtSBI.Visible(false);
  cmdStopSBI.Visible(false);
  ResetBitsPinsTab();
  ResetRegistersTab();
  ResetPLLTabs();
  ResetModeMenu();
  HideScrollBars();
}

void frmPart::ResetPortSetupTab() {
  const bool morePins = fraExternalPin.Count() > 1;
  if (morePins || hscPort.Visible()) tabPart.Tab(kPortSetupTab);
  if (hscPort.Visible()) hscPort.Value(0);
  // The rows come home while the bar still steps as this part's pins need: the next part's pins
  // may need other steps.
  vscPort.Value(0);
  if (morePins) {
    // The options of the second and later pins first, then the frames that hold them.
    UnloadFrom(optPrgmBit, PortBitOption(1, 0));
    UnloadFrom(fraExternalPin, 1);
  }
  fraExternalPin(0).Caption("Prgm Pin");
  fraExternalPin(0).Visible(false);
}

void frmPart::ResetBitsPinsTab() {
  tabPart.Tab(kBitsPinsTab);
  if (hscPrgmBits.Visible()) hscPrgmBits.Value(0);
  // Every template goes back into the first group frame before the other frames, which may hold
  // them, are unloaded.
  Frame& home = fraPrgmBits(0);
  UnloadRows(BitRow());
  CheckBox& check = chkPrgmBit(0);
  check.Visible(false);
  check.Caption("PrgmBit");
  check.Container(home);

  UnloadRows(CounterRow());
  // Hidden, back in the first group frame, at its template place.
  const auto putHome = [&home](forms::Control& c, float left, float top) {
    c.Visible(false);
    c.Container(home);
    c.Left(left);
    c.Top(top);
  };
  Label& counterLabel = lblCntr(0);
  counterLabel.Caption("Counter");
  putHome(counterLabel, check.Left(), 480);
  txtCntrVal(0).Text("0");
  putHome(txtCntrVal(0), check.Left(), 720);
  putHome(spnCntr(0), counterLabel.Left() + counterLabel.Width(), 720);

  UnloadRows(ListRow());
  cmbBits(0).Clear();
  putHome(cmbBits(0), check.Left(), 1140);
  // The label below the list: the builder places every element it uses.
  lblCmbBits(0).Caption(" List Box");
  putHome(lblCmbBits(0), check.Left(), 1380);

  UnloadFrom(fraPrgmBits, 1);
  home.Caption("Program Bits");
  home.Tag("0");  // the builders' layout cursor back at its start
  home.Width(2110);
  home.Height(800);

  UnloadFrom(chkPrgmPin, 1);
  chkPrgmPin(0).Visible(false);
  Frame& pins = fraPrgmPins(0);
  pins.Visible(false);
  pins.Width(2110);
  pins.Height(800);
  pins.Left(home.Left() + 2350);
}

void frmPart::ResetRegistersTab() {
  tabPart.Tab(kRegistersTab);
  if (hscRegisters.Visible()) hscRegisters.Value(0);
  if (vscRegisters.Visible()) vscRegisters.Value(0);
  UnloadRows(BitHeaderRow());
  lblTens(0).Caption("0 0 0");
  lblOnes(0).Caption("0 1 2");
  UnloadRows(RegisterRow());
  lblRegName(0).Caption("RegName");
  txtRegBits(0).Width(615);
  txtRegBits(0).Text("1 1 1");
  cmdLoadReg(0).Left(txtRegBits(0).Left() + txtRegBits(0).Width());
}

void frmPart::ResetPLLTabs() {
  const int16_t lines = gPart().Lines();
  // Only a part whose second PLL got a diagram of its own has anything to unload here.
  if (lines > 5 && linPLL.Count() > lines) {
    // Element i of a diagram array belongs to the PLL i / perPLL, on that PLL's tab.
    const auto unloadDiagram = [this](forms::ArrayBase& array, int16_t perPLL) {
      if (perPLL < 1) throw rt::Error(rt::DivisionByZero);
      const int16_t count = array.Count();
      for (int16_t i = perPLL; i < count; ++i) {
        const auto tab = static_cast<int16_t>(i / perPLL + kFirstPLLTab);
        if (tabPart.Tab() != tab) tabPart.Tab(tab);
        array.Unload(i);
      }
    };
    unloadDiagram(linPLL, lines);
    unloadDiagram(shpPLL, gPart().Shapes());
    unloadDiagram(lblPLL, gPart().Labels());

    const std::vector<PerPLLControl> perPLLControls = PerPLLControls();
    const int16_t plls = txtOsc.Count();
    for (int16_t i = 1; i < plls; ++i) {
      tabPart.Tab(static_cast<int16_t>(i + kFirstPLLTab));
      for (const PerPLLControl& c : perPLLControls) c.array.Unload(i);
    }
  }
  // The first PLL's controls name no fields any more, so its handlers and display find none.
  for (forms::Control* c : std::initializer_list<forms::Control*>{
           &lblRPrescale(0), &lblNPrescale(0), &txtRCounter(0), &txtNCounter(0), &lblPDPol(0), &lblCPGain(0),
           &lblCPState(0), &txtFractNum(0), &txtFractDen(0)})
    c->Tag("");
}

void frmPart::ResetModeMenu() {
  if (mnuMode(0).Visible()) mnuMode(0).Visible(false);
  UnloadFrom(mnuMode, 1);
}

void frmPart::HideScrollBars() {
  for (ScrollBar* bar : {&hscPort, &hscRegisters, &hscPrgmBits, &vscRegisters}) {
    if (!bar->Visible()) continue;
    bar->Tag("0");
    bar->Visible(false);
  }
}

void frmPart::RemoveTabs() { CutPLLTabs(gPart().PLLs().Count()); }
