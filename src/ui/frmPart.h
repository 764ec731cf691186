#pragma once
// The main window: its designed controls (frmPartControls) and its code. The code is split into
// one file per family of handlers, frmPart_<Family>.cpp, each wiring the events it handles from a
// Wire<Family>Events() member that the constructor calls:
//   frmPart_Startup.cpp         start-up and shutdown
//   frmPart_DeviceMenus.cpp     the Select Device menu and the recent parts
//   frmPart_PartFiles.cpp       setting a part up from its part-definition file
//   frmPart_DeviceSettings.cpp  device settings written back into the part-definition file
//   frmPart_Reset.cpp           the reset between parts
//   frmPart_Layout.cpp          window layout and tab switching
//   frmPart_RegisterGrid.cpp    the Registers tab: the bit grid as an editor, Load, bit order
//   frmPart_BitsPins.cpp        the Bits/Pins tab: program-bit boxes, counters, lists and pins
//   frmPart_HelpMenu.cpp        the Help menu

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "part/cPart.h"
#include "design/frmPartControls.h"
#include "partfiles/PartSetup.h"

// The maker's web page that the Help menu opens.
inline constexpr const char* kMakerWebPage = "https://tunevane.example.org/";

class frmPart : public frmPartControls, public PartWindow, public PartSetupWindow {
public:
  frmPart();
  // Unloaded or not, the window lets go of the part controller as it goes.
  ~frmPart() override;

  // VERSION and its description from the loaded part-definition file ("" before any part).
  std::string txtINIVersion;
  std::string txtINIVerDescr;

  // Set while an automation client holds the application object: the window refuses to close.
  bool bOLEServer = false;

  // Clears the current part and sets up `sPartName` from its part-definition file; `sPartName`
  // comes back as the file's path. A part type, whatever its value, shows the burst editor.
  void SetupPartForm(std::string& sPartName, const std::optional<std::string>& vPartType = std::nullopt);

  // The part type of the first category list that offers `sPartName` ("" when none does).
  std::string GetPartType(const std::string& sPartName);

  // ---- The reset between parts.
  // Saves what outlives the part, brings scrolled panels home, unloads every control the builders
  // loaded and puts the templates back as designed.
  void ClearForm() override;
  // Cuts the tab strip back to the first PLL tab for a part of two or three PLLs.
  void RemoveTabs();
  // The window keeps nothing beyond what ClearForm saves; kept as a public member for clients.
  void SavePartForm() {}

private:
  // Wraps an event handler so that it does nothing while the part controller's Updating flag is
  // set: part set-up and every display refresh write controls, and those writes raise the very
  // events (a box's or list's Click) that the handler answers for the user.
  template <typename Handler>
  static auto Guarded(Handler handler) {
    return [handler = std::move(handler)](auto&&... args) {
      if (!gPart().Updating()) handler(std::forward<decltype(args)>(args)...);
    };
  }

  // ---- Start-up and shutdown.
  void WireStartupEvents();
  void Form_Load();
  void Form_Unload(int16_t& Cancel);
  void mnuExit_Click();

  // ---- Device menus and recent parts.
  // One list of the Select Device menu: its settings section, its items, the category submenu
  // holding them (none for the top-level list) and the part type its items are set up with.
  struct DeviceMenu {
    const char* section;
    Array<Menu>* items;
    Menu* category;
    std::optional<std::string> partType;
    bool searchedForPartType;
  };
  std::vector<DeviceMenu> DeviceMenus();
  void WireDeviceMenuEvents();
  void LoadPartMenus();
  void LoadRecentParts();
  void DeviceMenu_Click(const DeviceMenu& menu, int16_t Index);
  void mnuRecent_Click(int16_t Index);
  void AddRecentPart();
  void SaveRecentParts();

  // ---- Device settings.
  void WireDeviceSettingsEvents();
  void SaveDeviceSettings();
  void mnuSaveDeviceSettings_Click();

  // ---- What a part set-up shows on the window.
  void ShowPartName(const std::string& sPartName) override;
  void ShowIniVersion(const std::string& version) override;
  void ShowIniDescription(const std::string& description) override;
  void ShowSerialBusButtons() override;
  void ShowMode(int16_t index, const std::string& caption) override;
  void ShowBurstEditor() override;

  // ---- The reset's steps.
  void ResetPortSetupTab();
  void ResetBitsPinsTab();
  void ResetRegistersTab();
  void ResetPLLTabs();
  void ResetModeMenu();
  void HideScrollBars();

  // ---- Window layout and tab switching.
  void WireLayoutEvents();
  void tabPart_Click(int16_t PreviousTab);

  // ---- Registers tab: the bit grid as an editor. The cursor is the row's selection and the bit
  // order the bit-order button's caption; the editor keeps no state of its own.
  void WireRegisterGridEvents();
  void txtRegBits_Click(int16_t Index);
  void txtRegBits_DblClick(int16_t Index);
  void txtRegBits_KeyDown(int16_t Index, int16_t& KeyCode, int16_t Shift);
  void txtRegBits_KeyPress(int16_t Index, int16_t& KeyAscii);
  void cmdLoadReg_Click(int16_t Index);
  void cmdLoadReg_MouseDown(int16_t Index, int16_t MouseButton, int16_t Shift, float X, float Y);
  void cmdBitOrder_Click();

  // ---- Bits/Pins tab. Each handler finds its field or pin by the caption that names it.
  void WireBitsPinsEvents();
  void chkPrgmBit_Click(int16_t Index);
  void chkPrgmBit_MouseDown(int16_t Index, int16_t MouseButton, int16_t Shift, float X, float Y);
  void chkPrgmPin_Click(int16_t Index);
  void cmbBits_Click(int16_t Index);
  void spnCntr_DownClick(int16_t Index);
  void spnCntr_UpClick(int16_t Index);
  void txtCntrVal_KeyPress(int16_t Index, int16_t& KeyAscii);
  void txtCntrVal_MouseDown(int16_t Index, int16_t MouseButton, int16_t Shift, float X, float Y);

  // ---- Help menu.
  void WireHelpMenuEvents();
  void mnuAbout_Click();
  void mnuQMKWireless_Click();
};
