// Setting a part up on the headless main window from arbitrary file contents: a bad file ends the
// set-up with a run-time error and never crashes, hangs or changes the file; a good one leaves the
// part ready. The user then works every kind of control the part built, loads every register
// through a port that discards and runs the burst list. Setting the part up again writes its device
// settings back into the run's copy of the file, and the part comes back as it was left. A file
// asking for more elements than the window takes cheaply yet is set up without the window.

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "FuzzFiles.h"
#include "FuzzWindow.h"
#include "base/Conversions.h"
#include "base/IniFile.h"
#include "model/cPLL.h"
#include "model/cPrgmPin.h"
#include "model/cRegister.h"
#include "partfiles/IniKeys.h"
#include "partfiles/PartFile.h"
#include "partfiles/PartSetup.h"

using fuzzfiles::Contents;
using fuzzfiles::RunFolder;
using fuzzwindow::UserAction;

namespace {

const std::string kPartName = "KZXFUZZ";

// Each control array is worked up to this element: every builder and handler runs on the first
// elements already, and each action refreshes every display, so working them all would cost the
// square of a part's size.
constexpr int16_t kMostElements = 8;

void Check(bool ok) {
  if (!ok) std::abort();
}

// The set-up without a window: a bad file leaves the controller updating.
void SetUpWithoutWindow(const std::string& path) {
  ResetPart();
  std::string name = kPartName;
  bool failed = false;
  try {
    SetupPart(name, RunFolder(), nullptr, true);
  } catch (const rt::Error&) {
    failed = true;
  }
  Check(gPart().ID() == kPartName && name == path && gPart().Updating() == failed);
  ResetPart();
}

// Whether the input's part set up. A failed set-up may leave the controller updating (the window
// then ignores the user); after a good one no action may, or the window would ignore the user.
bool partReady = false;

void CheckIdle() { Check(!partReady || !gPart().Updating()); }

// Sets the part up as the Select Device menu does (with a part type, so the burst editor shows);
// true when it succeeded.
bool SetUp(frmPart& window, const std::string& path) {
  std::string name = kPartName;
  bool failed = false;
  try {
    window.SetupPartForm(name, "");
  } catch (const rt::Error&) {
    failed = true;
  }
  // A reader's failure leaves the controller updating; one in the displays that follow does not.
  Check(gPart().ID() == kPartName && name == path && (failed || !gPart().Updating()));
  return !failed;
}

// Runs one user action; the controller is idle after it.
template <typename Action>
void Act(Action action) {
  UserAction(action);
  CheckIdle();
}

void Click(forms::Control& c) {
  Act([&] { c.UserClick(); });
}

void Enter(forms::Control& c) {
  Act([&] { c.UserKeyPress(forms::vbKeyReturn); });
}

// Runs `action` on each of the first elements of `array` that the user can see.
template <typename T, typename Action>
void EachShown(forms::ControlArray<T>& array, Action action) {
  for (int16_t i = 0; i < kMostElements; ++i)
    if (array.Exists(i) && array(i).Visible()) action(array(i));
}

void WorkRegistersTab(frmPart& w) {
  w.tabPart.UserSelectTab(frmPartControls::kRegistersTab);
  EachShown(w.txtRegBits, [](forms::TextBox& row) {
    Click(row);
    Act([&] { row.UserDblClick(); });
  });
  EachShown(w.cmdLoadReg, Click);
  Click(w.cmdBitOrder);
  Click(w.cmdBitOrder);
  // Load PLL: every register in turn.
  Act([] { gPart().LoadAll(); });
}

void WorkBitsPinsTab(frmPart& w) {
  w.tabPart.UserSelectTab(frmPartControls::kBitsPinsTab);
  EachShown(w.chkPrgmBit, Click);
  EachShown(w.chkPrgmPin, Click);
  EachShown(w.spnCntr, [](forms::UpDown& spinner) {
    Act([&] { spinner.UserUpClick(); });
    Act([&] { spinner.UserDownClick(); });
    Act([&] { spinner.UserDownClick(); });
  });
  EachShown(w.txtCntrVal, Enter);
  EachShown(w.cmbBits, [](forms::ComboBox& list) {
    if (list.ListCount() == 0) return;
    Act([&] { list.UserSelect(static_cast<int16_t>(list.ListCount() - 1)); });
    Act([&] { list.UserSelect(0); });
  });
}

void WorkPLLTabs(frmPart& w) {
  for (int16_t i = 0; i < kMostElements && i < gPart().PLLs().Count(); ++i) {
    w.tabPart.UserSelectTab(static_cast<int16_t>(frmPartControls::kFirstPLLTab + i));
    for (auto* boxes : {&w.txtOsc, &w.txtFpd, &w.txtVCO, &w.txtRCounter, &w.txtNCounter, &w.txtFractNum,
                        &w.txtFractDen})
      if (boxes->Exists(i)) Enter((*boxes)(i));
    for (auto* spinners : {&w.spnNCounter, &w.spnRCounter, &w.SpnFractNum, &w.spnFractDen, &w.SpnFpd}) {
      if (!spinners->Exists(i)) continue;
      Act([&] { (*spinners)(i).UserUpClick(); });
      Act([&] { (*spinners)(i).UserDownClick(); });
    }
    for (auto* labels : {&w.lblRPrescale, &w.lblNPrescale, &w.lblPDPol, &w.lblCPGain, &w.lblCPState})
      if (labels->Exists(i)) Click((*labels)(i));
    // The Keyboard Controls act on the PLL of the current tab; the set commands take the box's text.
    for (forms::Menu* item : {&w.mnuIncN, &w.mnuNDec, &w.mnuNInc10, &w.mnuNDec10, &w.mnuIncFrac(0), &w.mnuDecFrac,
                              &w.mnuVCOFreq, &w.mnuFcomp, &w.mnuXtal})
      Click(*item);
  }
  for (forms::Menu* item : {&w.mnuDualCheck, &w.mnuQuadCheck, &w.mnuNoCheck}) Click(*item);
}

void WorkPortSetupTab(frmPart& w) {
  w.tabPart.UserSelectTab(frmPartControls::kPortSetupTab);
  for (auto* options : {&w.optPortAdr, &w.optClockBit, &w.optDataBit, &w.optLEBit, &w.optPrgmBit})
    EachShown(*options, Click);
}

// A load line for each register offered, a pin line, a short delay and the serial-bus lines where
// the part has them; the list shown as port words, run once, a line restored and deleted.
void WorkBurstTab(frmPart& w) {
  w.tabPart.UserSelectTab(frmPartControls::kBurstModeTab);
  for (int16_t i = 0; i < kMostElements && i < w.cmbLdBurst.ListCount(); ++i)
    Act([&] { w.cmbLdBurst.UserSelect(i); });
  Click(w.cmdSetPins);
  w.txtDelay.Text("7");
  Click(w.cmdDelay);
  if (w.cmdStrtSBI.Visible()) Click(w.cmdStrtSBI);
  if (w.cmdStopSBI.Visible()) Click(w.cmdStopSBI);
  Click(w.cmdLEMode);
  Click(w.Command1);
  // One pass: a looping run would end only at the user's Stop.
  if (w.cmdLoop.Caption() != "Single") Click(w.cmdLoop);
  Click(w.cmdRun);
  Act([&] {
    w.txtBurstCmds.SelStart(0);
    w.txtBurstCmds.UserDblClick();
  });
  Click(w.cmdDelete);
  Click(w.cmdDeleteAll);
}

void WorkModes(frmPart& w) { EachShown(w.mnuMode, Click); }

// The port set-up, pins and register values that the device settings write back.
std::string PortPins() {
  cPart& part = gPart();
  std::ostringstream s;
  s << part.PortAddress() << ' ' << part.ClockPosition() << ' ' << part.DataPosition() << ' ' << part.LEPosition();
  for (const auto& pin : part.PrgmPins()) s << ' ' << pin->Position() << (pin->Enabled() ? '+' : '-');
  return s.str();
}

std::string RegisterValues() {
  std::string s;
  for (const auto& reg : gPart().Registers()) s += ' ' + rt::ExactNumberText(reg->Value());
  return s;
}

// The register values the device settings wrote into the file.
std::string SavedRegisterValues(const std::string& path, int count) {
  namespace key = keys::part::registers;
  const rt::IniFile file = rt::IniFile::Read(path);
  std::string s;
  for (int i = 0; i < count; ++i) s += ' ' + file.Get(key::kSection, key::Value(i), "");
  return s;
}

// The crystal frequencies as their boxes show them, which is what the device settings write.
std::string ShownCrystals(frmPart& w) {
  std::string s;
  for (int16_t i = 0; i < gPart().PLLs().Count(); ++i) {
    const std::string& text = w.txtOsc(i).Text();
    try {
      s += ' ' + rt::ExactNumberText(rt::ToNumber(text));
    } catch (const rt::Error&) {
      s += ' ' + text;
    }
  }
  return s;
}

std::string PartCrystals() {
  std::string s;
  for (const auto& pll : gPart().PLLs()) s += ' ' + rt::ExactNumberText(pll->XtalFrequency());
  return s;
}

// Setting the part up again first writes its device settings into the file (the run's copy), then
// reads them back. Its displays may fail on what the user left (an R counter of 0 divides by
// zero), but the file reads whole, holds the registers as left and the part the rest. The part's
// registers may differ: the displays move a counter that the grid left below its least value up.
void CheckSettingsComeBack(frmPart& w, const std::string& path) {
  const std::string left = PortPins() + ShownCrystals(w);
  const std::string registers = RegisterValues();
  const int count = gPart().Registers().Count();
  SetUp(w, path);
  Check(!gPart().Updating() && PortPins() + PartCrystals() == left && SavedRegisterValues(path, count) == registers);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string path = PartFileName(RunFolder(), kPartName);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  namespace key = keys::part;
  // The reader alone for a part of more elements than the window takes cheaply yet.
  if (!fuzzwindow::CountsFitTheWindow(text, {key::pins::kSection, key::registers::kSection, key::bits::kSection,
                                             key::plls::kSection, key::modes::kSection})) {
    SetUpWithoutWindow(path);
    Check(Contents(path) == text);
    return 0;
  }

  fuzzwindow::Session session;
  frmPart& window = session.Loaded();
  partReady = SetUp(window, path);
  Check(Contents(path) == text);
  WorkRegistersTab(window);
  WorkBitsPinsTab(window);
  WorkPLLTabs(window);
  WorkPortSetupTab(window);
  WorkBurstTab(window);
  WorkModes(window);
  if (partReady) CheckSettingsComeBack(window, path);
  // Closing writes them too, also for a part that failed half-way.
  UserAction([&] { window.Unload(); });
  return 0;
}
