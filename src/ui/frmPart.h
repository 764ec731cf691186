#pragma once
// The main window: its designed controls (frmPartControls) and its code. The code is split into
// one file per family of handlers, frmPart_<Family>.cpp, each wiring the events it handles from a
// Wire<Family>Events() member that the constructor calls:
//   frmPart_Startup.cpp         start-up and shutdown
//   frmPart_DeviceMenus.cpp     the Select Device menu and the recent parts
//   frmPart_PartFiles.cpp       setting a part up from its part-definition file
//   frmPart_DeviceSettings.cpp  device settings written back into the part-definition file
//   frmPart_Modes.cpp           the Mode menu: named modes stored and restored
//   frmPart_Reset.cpp           the reset between parts
//   frmPart_Layout.cpp          window layout and tab switching
//   frmPart_Scrolling.cpp       the panels' scroll bars
//   frmPart_PortSetup.cpp       the Port Setup tab: address, line and pin options, connector drawing
//   frmPart_RegisterGrid.cpp    the Registers tab: the bit grid as an editor, Load, bit order
//   frmPart_BitsPins.cpp        the Bits/Pins tab: program-bit boxes, counters, lists and pins
//   frmPart_BurstEditor.cpp     the BurstMode tab: the burst list's editor and its run
//   frmPart_PartSetupFiles.cpp  part-setup files: the burst tab's Load and Save, File Restore and Save
//   frmPart_Options.cpp         the Options menu, the reload timer and its interval, Load PLL
//   frmPart_PLLTabs.cpp         the PLL tabs: frequency, counter and fraction boxes, spinners and
//                               field labels; the Keyboard Controls menu; the prescaler check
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

  // Reads the part-setup file `sFileName` into the current part and appends its burst commands; a
  // file made for another part is refused with a message and changes nothing. Its errors pass on.
  void LoadBurstCommands(const std::string& sFileName);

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

  // Puts mode `Index` of the part-definition file back into the part and refreshes the displays;
  // nothing is sent to the device. The Mode menu's items call it with their index.
  void RestoreMode(int16_t Index);

private:
  // Wraps an event handler so that it does nothing while the part controller's flag `busy` is set.
  template <typename Handler>
  static auto Unless(bool (cPart::*busy)() const, Handler handler) {
    return [busy, handler = std::move(handler)](auto&&... args) {
      if (!(gPart().*busy)()) handler(std::forward<decltype(args)>(args)...);
    };
  }
  // Does nothing while Updating is set: part set-up and every display refresh write controls, and
  // those writes raise the very events (a box's or list's Click) that the handler answers for the
  // user.
  template <typename Handler>
  static auto Guarded(Handler handler) { return Unless(&cPart::Updating, std::move(handler)); }
  // Does nothing while the burst list runs: the list, and the part it plays, stay as they are until
  // the run ends.
  template <typename Handler>
  static auto IdleOnly(Handler handler) { return Unless(&cPart::BurstRunning, std::move(handler)); }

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
  // The recent entries the settings file counts now, but no more than the window loaded.
  int16_t RecentCount();
  int16_t recentLoaded_ = 0;  // entries LoadRecentParts filled from the settings file

  // ---- Device settings.
  // Set when a part's set-up has read its whole file, cleared by the reset: a part whose set-up
  // failed holds values its file never gave, its settings are not saved over that file and the
  // reload timer does not load it.
  bool PartSetUpComplete = false;
  void WireDeviceSettingsEvents();
  void SaveDeviceSettings();
  // The crystal frequency of PLL index `Index` as saved: its box's text, which is what the user last
  // saw, when it reads as a number, and otherwise the PLL's own frequency, so that the saved value
  // sets the part up again.
  std::string CrystalText(int16_t Index);
  void mnuSaveDeviceSettings_Click();

  // ---- Named modes.
  void WireModesEvents();
  void mnuAddMode_Click();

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
  void Form_Resize();
  void tabPart_Click(int16_t PreviousTab);
  // Show or hide a tab's scroll bars by whether its panel fits and stands at home.
  void FitPortSetupBars();
  void FitRegistersVerticalBar();
  void FitRegistersHorizontalBar();
  void PlaceCornerBox(Button& box, const ScrollBar& vertical, const ScrollBar& horizontal);
  void AlignBitOrderButton();

  // ---- Panel scrolling: each bar's Change moves its panel's controls.
  void WireScrollingEvents();
  // The Port Setup tab's controls that both of its bars move, in the order they move.
  std::vector<forms::Control*> PortSetupPanel();
  void hscPort_Change();
  void vscPort_Change();
  void hscPrgmBits_Change();
  void hscRegisters_Change();
  void vscRegisters_Change();

  // ---- Port Setup tab. Each option handler takes its element's index: the address choice, the
  // port bit, or for the pin options frame × kPortBits + port bit.
  void WirePortSetupEvents();
  void optPortAdr_Click(int16_t Index);
  void optClockBit_Click(int16_t Index);
  void optDataBit_Click(int16_t Index);
  void optLEBit_Click(int16_t Index);
  void optPrgmBit_Click(int16_t Index);
  // Colours the connector drawing from the selected options.
  void UpdatePortDiagram();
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

  // ---- BurstMode tab.
  void WireBurstEditorEvents();
  // Appends a command of `kind`, or, while a line of the list is selected, inserts it before that
  // line or rewrites the line, as cmdInsert says; then shows the list.
  void AddBurstLine(const std::string& name, int16_t kind);
  // Makes the line under the list's caret SelectedBurstLine and selects its text; false when the
  // caret stands on no command's line (an empty list, the empty line below the last command).
  bool SelectBurstLine();
  void cmbLdBurst_Click();
  void cmdDelete_Click();
  void cmdDeleteAll_Click();
  void cmdInsert_Click();
  void cmdLEMode_Click();
  void cmdLoop_Click();
  void cmdRun_Click();
  void Command1_Click();
  void txtBurstCmds_Click();
  void txtBurstCmds_DblClick();
  // The 1-based line of txtBurstCmds last clicked: the line the add buttons insert before or
  // rewrite, Delete removes and a double click restores.
  int16_t SelectedBurstLine = 0;

  // ---- Part-setup files.
  void WirePartSetupFilesEvents();
  // Asks for a part-setup file with the one file dialog, titled `title`; none when the user cancels.
  std::optional<std::string> ChoosePartSetupFile(const char* title, bool save);
  void LoadPartSetupCommand(const char* title);
  void SavePartSetupCommand(const char* title);
  void SaveBurstCommands(const std::string& sFileName);

  // ---- Options, the reload timer and Load PLL.
  void WireOptionsEvents();
  void mnuAutoReload_Click();
  void mnuAutoReloadChange_Click();
  void tmrAutoReload_Timer();
  void mnuLoadPLL_Click(int16_t Index);
  void txtAutoReload_KeyPress(int16_t& KeyAscii);

  // ---- PLL tabs. A per-PLL control finds its PLL or field by its Tag or by its index (the PLL at
  // position Index + 1); the N spinner and the Keyboard Controls act on the PLL of the current tab.
  // Writes a box's number to the model; a text that is no number writes nothing.
  using PLLBoxWrite = void (*)(TextBox& box, int16_t Index);
  // A value box of the PLL tabs and what its number does.
  struct PLLBox;
  void WirePLLTabEvents();
  void PLLBox_KeyPress(const PLLBox& box, int16_t Index, int16_t& KeyAscii);
  void PLLBox_LostFocus(const PLLBox& box, int16_t Index);
  void TakePLLBox(const PLLBox& box, int16_t Index, bool alwaysSends);
  void StepRCounter(void (cPrgmBits::*step)(), int16_t Index);
  void StepFraction(Array<TextBox>& boxes, Array<UpDown>& spinners, void (cPrgmBits::*step)(), int16_t Index);
  void FieldLabel_Click(Array<Label>& labels, int16_t Index);
  void PrescalerCheck_Click(Menu& chosen);
  // Moves the VCO frequency of the current tab's PLL by the comparison frequency that PLL index i's
  // box shows, divided by `divisor` (1000 moves N by 1, 100 by 10), and sends the change.
  void StepCurrentVCO(int16_t i, double direction, double divisor);
  // The Keyboard Controls: the PLL index of the current tab, none without a part or off the PLL tabs.
  std::optional<int16_t> KeyboardPLL() const;
  void mnuStepN_Click(double direction, double divisor);
  void mnuStepFraction_Click(void (cPrgmBits::*step)());
  void mnuSetFrequency_Click(Array<TextBox>& boxes, PLLBoxWrite write);

  // ---- Help menu.
  void WireHelpMenuEvents();
  void mnuAbout_Click();
  void mnuQMKWireless_Click();
};
