#include "automation/Application.h"

#include "base/Conversions.h"
#include "model/cPLL.h"
#include "model/cPrgmBits.h"
#include "model/cPrgmPin.h"
#include "part/cPart.h"
#include "partfiles/ProgramFiles.h"
#include "ui/RefreshAndLoad.h"
#include "ui/Windows.h"
#include "ui/frmPart.h"

namespace {
constexpr PartStep kAllDisplays[] = {&cPart::UpdateDisplays};

cPLL& PLL(const std::string& name) { return *gPart().PLLs()[name]; }
cPrgmBits& Field(const std::string& name) { return *gPart().PrgmBits()[name]; }
cPrgmPin& Pin(const std::string& name) { return *gPart().PrgmPins()[name]; }

// A client's edit is shown and sent at once: the client has no window on which to wait for a load.
void ShowAndSend() { RefreshAndLoad(kAllDisplays, &cPart::LoadChanges, true); }
}  // namespace

Application::Application() {
  frmPart& window = FrmPart();
  window.Show();
  window.bOLEServer = true;
}

bool Application::Release() {
  frmPart& window = FrmPart();
  window.bOLEServer = false;
  return window.Unload();
}

std::string Application::GetPDFrequency(const std::string& sPLL) { return rt::NumberText(PLL(sPLL).PDFrequency()); }
int32_t Application::GetPrgmBits(const std::string& sPrgmBits) { return rt::ToInt32(Field(sPrgmBits).BitValue()); }
int32_t Application::GetPrgmBitValue(const std::string& sPrgmBits) { return rt::ToInt32(Field(sPrgmBits).Value()); }
bool Application::GetPrgmPins(const std::string& sPrgmPins) { return Pin(sPrgmPins).Enabled(); }
double Application::GetVCOFrequency(const std::string& sPLL) { return PLL(sPLL).VCOFrequency(); }
double Application::GetOSCinFrequency(const std::string& sPLL) { return PLL(sPLL).XtalFrequency(); }

void Application::LoadPart() { gPart().LoadAll(); }
// Counted in 16 bits like the index itself: the last index has no next register number.
void Application::LoadReg(int16_t Index) { gPart().LoadRegisterNumber(rt::ToInt16(Index + 1.0)); }

void Application::Maximize() { FrmPart().WindowState(forms::Form::vbMaximized); }
void Application::Minimize() { FrmPart().WindowState(forms::Form::vbMinimized); }

cPart& Application::Part() { return gPart(); }

void Application::RestoreSetup(std::string& sName) {
  if (sName.find('/') == std::string::npos) sName = AppFolder + sName;
  FrmPart().LoadBurstCommands(sName);
}

void Application::RunBurstMode() { gPart().RunBurstCommands(); }
void Application::StopBurstMode() { gPart().StopBurstCommands(); }

void Application::SelectPart(std::string& sName) { FrmPart().SetupPartForm(sName); }

// Tab 2's caption starts with a blank, so its plain name is taken as well. Where captions repeat
// (a PLL named like a fixed tab) the last tab wins. The tab is selected directly: stepping through
// every tab on the way would flash each one on the screen and end in the same place.
void Application::SelectTab(const std::string& sTab) {
  forms::TabStrip& tabs = FrmPart().tabPart;
  int16_t found = frmPart::kPortSetupTab;
  for (int16_t i = 0; i < tabs.Tabs(); ++i)
    if (tabs.TabCaption(i) == sTab) found = i;
  tabs.Tab(sTab == "Bits/Pins" ? int16_t{frmPart::kBitsPinsTab} : found);
}

void Application::SetMode(int16_t Index) { FrmPart().RestoreMode(Index); }

void Application::SetPDFrequency(const std::string& sPLL, double dFreq) {
  PLL(sPLL).PDFrequency(dFreq);
  ShowAndSend();
}
void Application::SetPrgmBits(const std::string& sPrgmBits, double iValue) {
  Field(sPrgmBits).BitValue(iValue);
  ShowAndSend();
}
void Application::SetPrgmBitValue(const std::string& sPrgmBits, double iValue) {
  Field(sPrgmBits).Value(iValue);
  ShowAndSend();
}
void Application::SetPrgmPins(const std::string& sPrgmPins, bool bValue, bool bUpdate) {
  Pin(sPrgmPins).Enabled(bValue);
  if (bUpdate) RefreshAndLoad(kAllDisplays, &cPart::UpdateOutputPins, true);
}
void Application::SetVCOFrequency(const std::string& sPLL, double dFreq) {
  PLL(sPLL).VCOFrequency(dFreq);
  ShowAndSend();
}
void Application::SetOSCinFrequency(const std::string& sPLL, double dFreq) {
  PLL(sPLL).XtalFrequency(dFreq);
  ShowAndSend();
}

void Application::ShowTunevane() { FrmPart().Show(); }

bool Application::GetAutoReload() { return FrmPart().mnuAutoReloadChange.Checked(); }
void Application::SetAutoReload(bool bValue) { FrmPart().mnuAutoReloadChange.Checked(bValue); }
bool Application::GetSaveSettings() { return FrmPart().mnuSaveDeviceSettings.Checked(); }
void Application::SetSaveSettings(bool bValue) { FrmPart().mnuSaveDeviceSettings.Checked(bValue); }
