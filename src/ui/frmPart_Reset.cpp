// The reset between parts: the old part's settings are saved, scrolled panels come home, every
// control the builders loaded is unloaded and the templates return to their designed state.

#include "base/Error.h"
#include "ui/frmPart.h"

namespace {
// Unloads elements `first` to the last, in ascending order.
void UnloadFrom(forms::ArrayBase& array, int16_t first) {
  const int16_t count = array.Count();
  for (int16_t i = first; i < count; ++i) array.Unload(i);
}
}  // namespace

void frmPart::ClearForm() {
  // Without a part there is nothing to save.
  if (!gPart().ID().empty()) {
    if (mnuSaveDeviceSettings.Checked()) SaveDeviceSettings();
    SaveRecentParts();
  }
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
  if (morePins) {
    // The options of the second and later pins first, then the frames that hold them.
    UnloadFrom(optPrgmBit, 12);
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
  UnloadFrom(chkPrgmBit, 1);
  CheckBox& check = chkPrgmBit(0);
  check.Visible(false);
  check.Caption("PrgmBit");
  check.Container(home);

  if (lblCntr.Count() > 1) {
    const int16_t count = lblCntr.Count();
    for (int16_t i = 1; i < count; ++i) {
      lblCntr.Unload(i);
      txtCntrVal.Unload(i);
      spnCntr.Unload(i);
    }
  }
  Label& counterLabel = lblCntr(0);
  counterLabel.Visible(false);
  counterLabel.Caption("Counter");
  counterLabel.Container(home);
  counterLabel.Left(check.Left());
  counterLabel.Top(480);
  TextBox& counterValue = txtCntrVal(0);
  counterValue.Visible(false);
  counterValue.Text("0");
  counterValue.Container(home);
  counterValue.Left(check.Left());
  counterValue.Top(720);
  UpDown& spinner = spnCntr(0);
  spinner.Container(home);
  spinner.Visible(false);
  spinner.Left(counterLabel.Left() + counterLabel.Width());
  spinner.Top(720);

  if (lblCmbBits.Count() > 1) {
    const int16_t count = lblCmbBits.Count();
    for (int16_t i = 1; i < count; ++i) {
      cmbBits.Unload(i);
      lblCmbBits.Unload(i);
    }
  }
  ComboBox& list = cmbBits(0);
  list.Clear();
  list.Visible(false);
  list.Container(home);
  list.Left(check.Left());
  list.Top(1140);
  Label& listLabel = lblCmbBits(0);
  listLabel.Visible(false);
  listLabel.Caption(" List Box");
  listLabel.Container(home);
  listLabel.Left(check.Left());
  listLabel.Top(1380);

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
  if (lblOnes.Count() > 1) {
    const int16_t count = lblOnes.Count();
    for (int16_t i = 1; i < count; ++i) {
      lblOnes.Unload(i);
      lblTens.Unload(i);
    }
  }
  lblTens(0).Caption("0 0 0");
  lblOnes(0).Caption("0 1 2");
  if (lblRegName.Count() > 1) {
    const int16_t count = lblRegName.Count();
    for (int16_t i = 1; i < count; ++i) {
      lblRegName.Unload(i);
      txtRegBits.Unload(i);
      cmdLoadReg.Unload(i);
    }
  }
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

    const std::initializer_list<forms::ArrayBase*> perPLLControls{
        &txtOsc,       &txtFpd,       &SpnFpd,       &txtVCO,      &txtFractNum, &SpnFractNum,
        &txtFractDen,  &spnFractDen,  &lblRPrescale, &lblNPrescale, &txtRCounter, &spnRCounter,
        &txtNCounter,  &spnNCounter,  &lblPDPol,     &lblCPGain,   &lblCPState,  &txtAvalue,
        &txtBvalue,    &txtCvalue,    &lblAvalue,    &lblBvalue,   &lblCvalue,   &shpPreChk};
    const int16_t plls = txtOsc.Count();
    for (int16_t i = 1; i < plls; ++i) {
      tabPart.Tab(static_cast<int16_t>(i + kFirstPLLTab));
      for (forms::ArrayBase* array : perPLLControls) array->Unload(i);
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

void frmPart::RemoveTabs() {
  const auto cut = [this](int16_t n) {
    tabPart.Tab(n);
    tabPart.Tabs(n);
    tabPart.TabsPerRow(n);
  };
  const int32_t plls = gPart().PLLs().Count();
  if (plls == 3) {
    cut(6);
    cut(5);
  } else if (plls == 2) {
    cut(5);
  }
}
