#pragma once
// The main window's controls as designed: every control, control array and menu item with its
// container, geometry (twips) and initial values. The window's code lives apart (frmPart), so the
// part controller's builders can clone these templates by name and index without the handlers.
// The facts of the design that the builders and the window's reset both rely on live here too:
// which arrays belong together, the numbers of the diagram's elements and of the pins' options, and
// how the tab strip is cut back.

#include <vector>

#include "forms/Form.h"

class frmPartControls : public forms::Form {
public:
  frmPartControls();

  // Tabs of tabPart that are always there; PLL tabs follow from kFirstPLLTab.
  enum : int16_t { kPortSetupTab = 0, kRegistersTab = 1, kBitsPinsTab = 2, kBurstModeTab = 3,
                   kFirstPLLTab = 4 };

  // Elements of one PLL's block diagram that start hidden or that code shows, hides or reshapes,
  // numbered within the diagram; each further PLL's tab holds a copy of the whole diagram.
  enum : int16_t {
    kRPrescalerLine = 0,         // linPLL: oscillator to R counter, ends at the R prescaler box
    kNPrescalerLine = 13,        // linPLL: feedback into the N counter, starts at the N prescaler box
    kFractionBar = 18,           // linPLL
    kRPrescalerBox = 2,          // shpPLL
    kNPrescalerBox = 3,          // shpPLL
    kRPrescalerCaption = 6,      // lblPLL
    kNPrescalerCaption = 7,      // lblPLL
    kChargePumpOutCaption = 14,  // lblPLL: "Do", never shown
    kFractionCaption = 21,       // lblPLL
  };

  // The caption of a recent-parts entry that names no part yet.
  static constexpr char kRecentPlaceholder[] = "....";

  // The port bits, one option each in every row of the Port Setup tab.
  static constexpr int16_t kPortBits = 12;

  // How far the arrows of the Registers tab's bars, and the arrows and page of the Port Setup tab's
  // vertical bar, move their panels, in twips; a bar ranged in coarser steps keeps these distances.
  static constexpr int16_t kRowsArrowAcross = 100;
  static constexpr int16_t kRowsArrowDown = 285;
  static constexpr int16_t kPinsArrowDown = 600;
  static constexpr int16_t kPinsPageDown = 1200;

  // The optPrgmBit element of port bit `bit` in the frame of pin `pin` (fraExternalPin(pin)); an
  // element past the array's index range is an overflow error.
  static int16_t PortBitOption(int16_t pin, int16_t bit);
  // The pin of the port's 25-pin connector that carries port bit `bit`: the data lines D0 to D7
  // are pins 2 to 9, the control lines C1 to C4 pins 1, 14, 16 and 17.
  static int16_t ConnectorPin(int16_t bit);

  template <typename T>
  using Array = forms::ControlArray<T>;
  using Label = forms::Label;
  using TextBox = forms::TextBox;
  using Button = forms::CommandButton;
  using CheckBox = forms::CheckBox;
  using Option = forms::OptionButton;
  using ComboBox = forms::ComboBox;
  using Frame = forms::Frame;
  using Shape = forms::Shape;
  using Line = forms::Line;
  using ScrollBar = forms::ScrollBar;
  using UpDown = forms::UpDown;
  using Menu = forms::Menu;

  // ---- The window.
  forms::Timer& tmrAutoReload = Add<forms::Timer>("tmrAutoReload", nullptr);
  forms::Timer& tmrCheckMouse = Add<forms::Timer>("tmrCheckMouse", nullptr);
  forms::FileDialog& objComDialog = Add<forms::FileDialog>("objComDialog", nullptr);
  forms::TabStrip& tabPart = Add<forms::TabStrip>("tabPart", nullptr);

  // ---- Tab 0 "Port Setup".
  Frame& fraPortAdr = Add<Frame>("fraPortAdr", &tabPart);
  Array<Option>& optPortAdr = AddArray<Option>("optPortAdr");
  TextBox& txtPortAdr = Add<TextBox>("txtPortAdr", &fraPortAdr);
  Label& lblAutoReload = Add<Label>("lblAutoReload", &tabPart);
  TextBox& txtAutoReload = Add<TextBox>("txtAutoReload", &tabPart);
  Label& lblAutoRelaodUnits = Add<Label>("lblAutoRelaodUnits", &tabPart);
  Frame& fraClockBit = Add<Frame>("fraClockBit", &tabPart);
  Frame& fraDataBit = Add<Frame>("fraDataBit", &tabPart);
  Frame& fraLEBit = Add<Frame>("fraLEBit", &tabPart);
  Array<Frame>& fraExternalPin = AddArray<Frame>("fraExternalPin");
  Array<Option>& optClockBit = AddArray<Option>("optClockBit");
  Array<Option>& optDataBit = AddArray<Option>("optDataBit");
  Array<Option>& optLEBit = AddArray<Option>("optLEBit");
  Array<Option>& optPrgmBit = AddArray<Option>("optPrgmBit");
  Frame& Frame1 = Add<Frame>("Frame1", &tabPart);
  ScrollBar& hscPort = Add<ScrollBar>("hscPort", &tabPart, forms::Kind::HScrollBar);
  ScrollBar& vscPort = Add<ScrollBar>("vscPort", &tabPart, forms::Kind::VScrollBar);
  Button& cmdBoxPort = Add<Button>("cmdBoxPort", &tabPart);

  // The connector drawing in Frame1, arrays indexed by connector pin.
  Shape& DBConn = Add<Shape>("DBConn", &Frame1);
  Array<Shape>& DB = AddArray<Shape>("DB");
  Label& DBlabel = Add<Label>("DBlabel", &Frame1);
  Shape& Shape5 = Add<Shape>("Shape5", &Frame1);
  Label& Label2 = Add<Label>("Label2", &Frame1);
  Array<Line>& linea = AddArray<Line>("linea");
  Array<Line>& lineb = AddArray<Line>("lineb");
  Array<Line>& linec = AddArray<Line>("linec");
  Array<Line>& lined = AddArray<Line>("lined");
  Array<Line>& linee = AddArray<Line>("linee");
  Array<Line>& linef = AddArray<Line>("linef");
  Array<Line>& Line24 = AddArray<Line>("Line24");
  Array<Line>& Line25 = AddArray<Line>("Line25");
  Shape& Shape1 = Add<Shape>("Shape1", &Frame1);
  Array<Shape>& Pinheader = AddArray<Shape>("Pinheader");
  Shape& Shape2 = Add<Shape>("Shape2", &Frame1);
  Label& Label3 = Add<Label>("Label3", &Frame1);
  Label& PinConnectorLabel = Add<Label>("PinConnectorLabel", &Frame1);
  Line& Line1 = Add<Line>("Line1", &Frame1);
  // Colour legend.
  Shape& Shape7 = Add<Shape>("Shape7", &Frame1);
  Shape& Shape8 = Add<Shape>("Shape8", &Frame1);
  Shape& Shape6 = Add<Shape>("Shape6", &Frame1);
  Shape& Shape10 = Add<Shape>("Shape10", &Frame1);
  Shape& Shape9 = Add<Shape>("Shape9", &Frame1);
  Shape& Shape11 = Add<Shape>("Shape11", &Frame1);
  Label& lblLegendClock = Add<Label>("lblLegendClock", &Frame1);
  Label& lblLegendData = Add<Label>("lblLegendData", &Frame1);
  Label& lblLegendLE = Add<Label>("lblLegendLE", &Frame1);
  Label& lblLegendOther = Add<Label>("lblLegendOther", &Frame1);
  Label& lblLegendGround = Add<Label>("lblLegendGround", &Frame1);
  Label& lblLegendConflict = Add<Label>("lblLegendConflict", &Frame1);
  // The segments of the drawn wire from the header down to connector pin `pin` (elements `pin` of
  // linea to linef); none for a pin without a wire.
  std::vector<Line*> WireOf(int16_t pin);

  // ---- Tab 1 "Registers".
  Button& cmdBitOrder = Add<Button>("cmdBitOrder", &tabPart);
  Array<Label>& lblTens = AddArray<Label>("lblTens");
  Array<Label>& lblOnes = AddArray<Label>("lblOnes");
  Array<Label>& lblRegName = AddArray<Label>("lblRegName");
  Array<TextBox>& txtRegBits = AddArray<TextBox>("txtRegBits");
  Array<Button>& cmdLoadReg = AddArray<Button>("cmdLoadReg");
  Label& lblHexValue = Add<Label>("lblHexValue", &tabPart);
  Label& lblHexDisplay = Add<Label>("lblHexDisplay", &tabPart);
  Shape& shpBitHiLite = Add<Shape>("shpBitHiLite", &tabPart);
  Label& Label10 = Add<Label>("Label10", &tabPart);
  ScrollBar& hscRegisters = Add<ScrollBar>("hscRegisters", &tabPart, forms::Kind::HScrollBar);
  ScrollBar& vscRegisters = Add<ScrollBar>("vscRegisters", &tabPart, forms::Kind::VScrollBar);
  Button& cmdBoxRegisters = Add<Button>("cmdBoxRegisters", &tabPart);

  // ---- Tab 2 " Bits/Pins".
  Array<Frame>& fraPrgmBits = AddArray<Frame>("fraPrgmBits");
  Array<CheckBox>& chkPrgmBit = AddArray<CheckBox>("chkPrgmBit");
  Array<Label>& lblCntr = AddArray<Label>("lblCntr");
  Array<TextBox>& txtCntrVal = AddArray<TextBox>("txtCntrVal");
  Array<UpDown>& spnCntr = AddArray<UpDown>("spnCntr");
  Array<Label>& lblCmbBits = AddArray<Label>("lblCmbBits");
  Array<ComboBox>& cmbBits = AddArray<ComboBox>("cmbBits");
  Array<Frame>& fraPrgmPins = AddArray<Frame>("fraPrgmPins");
  Array<CheckBox>& chkPrgmPin = AddArray<CheckBox>("chkPrgmPin");
  ScrollBar& hscPrgmBits = Add<ScrollBar>("hscPrgmBits", &tabPart, forms::Kind::HScrollBar);

  // ---- Tab 3 "BurstMode".
  TextBox& txtBurstCmds = Add<TextBox>("txtBurstCmds", &tabPart);
  Button& cmdBreak = Add<Button>("cmdBreak", &tabPart);
  Button& cmdDelay = Add<Button>("cmdDelay", &tabPart);
  TextBox& txtDelay = Add<TextBox>("txtDelay", &tabPart);
  Button& cmdStrtSBI = Add<Button>("cmdStrtSBI", &tabPart);
  Button& cmdStopSBI = Add<Button>("cmdStopSBI", &tabPart);
  Button& cmdSetPins = Add<Button>("cmdSetPins", &tabPart);
  Label& Label1 = Add<Label>("Label1", &tabPart);
  ComboBox& cmbLdBurst = Add<ComboBox>("cmbLdBurst", &tabPart);
  Frame& fraCommands = Add<Frame>("fraCommands", &tabPart);
  Button& cmdDeleteAll = Add<Button>("cmdDeleteAll", &fraCommands);
  Button& cmdDelete = Add<Button>("cmdDelete", &fraCommands);
  Button& cmdInsert = Add<Button>("cmdInsert", &fraCommands);
  Button& cmdRun = Add<Button>("cmdRun", &fraCommands);
  Button& cmdLoop = Add<Button>("cmdLoop", &fraCommands);
  Button& cmdLoad = Add<Button>("cmdLoad", &fraCommands);
  Button& cmdSave = Add<Button>("cmdSave", &fraCommands);
  Button& cmdLEMode = Add<Button>("cmdLEMode", &fraCommands);
  Button& Command1 = Add<Button>("Command1", &fraCommands);

  // ---- Tab 4: the first PLL. Shapes and lines first, so the diagram lies under its captions.
  Array<Shape>& shpPLL = AddArray<Shape>("shpPLL");
  Array<Line>& linPLL = AddArray<Line>("linPLL");
  Array<Shape>& shpPreChk = AddArray<Shape>("shpPreChk");
  Array<Label>& lblPLL = AddArray<Label>("lblPLL");
  Array<TextBox>& txtOsc = AddArray<TextBox>("txtOsc");
  Array<TextBox>& txtRCounter = AddArray<TextBox>("txtRCounter");
  Array<UpDown>& spnRCounter = AddArray<UpDown>("spnRCounter");
  Array<TextBox>& txtFpd = AddArray<TextBox>("txtFpd");
  Array<UpDown>& SpnFpd = AddArray<UpDown>("SpnFpd");
  Array<TextBox>& txtNCounter = AddArray<TextBox>("txtNCounter");
  Array<UpDown>& spnNCounter = AddArray<UpDown>("spnNCounter");
  Array<TextBox>& txtVCO = AddArray<TextBox>("txtVCO");
  Array<TextBox>& txtFractNum = AddArray<TextBox>("txtFractNum");
  Array<UpDown>& SpnFractNum = AddArray<UpDown>("SpnFractNum");
  Array<TextBox>& txtFractDen = AddArray<TextBox>("txtFractDen");
  Array<UpDown>& spnFractDen = AddArray<UpDown>("spnFractDen");
  Array<Label>& lblRPrescale = AddArray<Label>("lblRPrescale");
  Array<Label>& lblNPrescale = AddArray<Label>("lblNPrescale");
  Array<Label>& lblPDPol = AddArray<Label>("lblPDPol");
  Array<Label>& lblCPGain = AddArray<Label>("lblCPGain");
  Array<Label>& lblCPState = AddArray<Label>("lblCPState");
  Array<Label>& lblCvalue = AddArray<Label>("lblCvalue");
  Array<Label>& lblBvalue = AddArray<Label>("lblBvalue");
  Array<Label>& lblAvalue = AddArray<Label>("lblAvalue");
  Array<TextBox>& txtCvalue = AddArray<TextBox>("txtCvalue");
  Array<TextBox>& txtBvalue = AddArray<TextBox>("txtBvalue");
  Array<TextBox>& txtAvalue = AddArray<TextBox>("txtAvalue");

  // ---- Menus, in menu-bar order.
  Menu& mnuFile = Add<Menu>("mnuFile", nullptr);
  Menu& mnuSave = Add<Menu>("mnuSave", &mnuFile);
  Menu& mnuRestore = Add<Menu>("mnuRestore", &mnuFile);
  Menu& mnuLine1 = Add<Menu>("mnuLine1", &mnuFile);
  Array<Menu>& mnuRecent = AddArray<Menu>("mnuRecent");
  Menu& mnuLine2 = Add<Menu>("mnuLine2", &mnuFile);
  Menu& mnuExit = Add<Menu>("mnuExit", &mnuFile);

  Menu& mnuLoad = Add<Menu>("mnuLoad", nullptr);
  Array<Menu>& mnuLoadPLL = AddArray<Menu>("mnuLoadPLL");
  Array<Menu>& mnuStepFreq = AddArray<Menu>("mnuStepFreq");
  Menu& mnuIncN = Add<Menu>("mnuIncN", nullptr);
  Menu& mnuNDec = Add<Menu>("mnuNDec", nullptr);
  Menu& mnuNInc10 = Add<Menu>("mnuNInc10", nullptr);
  Menu& mnuNDec10 = Add<Menu>("mnuNDec10", nullptr);
  Array<Menu>& mnuIncFrac = AddArray<Menu>("mnuIncFrac");
  Menu& mnuDecFrac = Add<Menu>("mnuDecFrac", nullptr);
  Menu& mnuVCOFreq = Add<Menu>("mnuVCOFreq", &mnuLoad);
  Menu& mnuFcomp = Add<Menu>("mnuFcomp", &mnuLoad);
  Menu& mnuXtal = Add<Menu>("mnuXtal", &mnuLoad);

  Menu& mnuDevice = Add<Menu>("mnuDevice", nullptr);
  Array<Menu>& mnuKZXxxxx = AddArray<Menu>("mnuKZXxxxx");
  Menu& mnuVCO = Add<Menu>("mnuVCO", &mnuDevice);
  Array<Menu>& mnuVCOKZXxxxx = AddArray<Menu>("mnuVCOKZXxxxx");
  Menu& mnuSingPLL = Add<Menu>("mnuSingPLL", &mnuDevice);
  Array<Menu>& mnuSingKZXxxxx = AddArray<Menu>("mnuSingKZXxxxx");
  Menu& mnuDualPLL = Add<Menu>("mnuDualPLL", &mnuDevice);
  Array<Menu>& mnuDualKZXxxxx = AddArray<Menu>("mnuDualKZXxxxx");
  Menu& mnuFracPLL = Add<Menu>("mnuFracPLL", &mnuDevice);
  Array<Menu>& mnuFracKZXxxxx = AddArray<Menu>("mnuFracKZXxxxx");
  Menu& mnuVCOPLL = Add<Menu>("mnuVCOPLL", &mnuDevice);
  Array<Menu>& mnuPLLVCOKZXxxxx = AddArray<Menu>("mnuPLLVCOKZXxxxx");
  Menu& mnuTrans = Add<Menu>("mnuTrans", &mnuDevice);
  Array<Menu>& mnuTransKZXxxxx = AddArray<Menu>("mnuTransKZXxxxx");
  Menu& mnuEngineering = Add<Menu>("mnuEngineering", &mnuDevice);
  Array<Menu>& mnuEngineeringKZXxxxx = AddArray<Menu>("mnuEngineeringKZXxxxx");

  Menu& mnuOptions = Add<Menu>("mnuOptions", nullptr);
  Menu& mnuPreCheck = Add<Menu>("mnuPreCheck", &mnuOptions);
  Menu& mnuNoCheck = Add<Menu>("mnuNoCheck", &mnuPreCheck);
  Menu& mnuDualCheck = Add<Menu>("mnuDualCheck", &mnuPreCheck);
  Menu& mnuQuadCheck = Add<Menu>("mnuQuadCheck", &mnuPreCheck);
  Menu& mnuAutoReload = Add<Menu>("mnuAutoReload", &mnuOptions);
  Menu& mnuAutoReloadChange = Add<Menu>("mnuAutoReloadChange", &mnuOptions);
  Menu& mnuSaveDeviceSettings = Add<Menu>("mnuSaveDeviceSettings", &mnuOptions);

  Menu& mnuModes = Add<Menu>("mnuModes", nullptr);
  Array<Menu>& mnuMode = AddArray<Menu>("mnuMode");
  Menu& mnuAddMode = Add<Menu>("mnuAddMode", &mnuModes);

  Menu& mnuHelp = Add<Menu>("mnuHelp", nullptr);
  Menu& mnuQMKWireless = Add<Menu>("mnuQMKWireless", &mnuHelp);
  Menu& mnuAbout = Add<Menu>("mnuAbout", &mnuHelp);

  // ---- Control arrays that belong together, in the order the builders load them and the reset
  // unloads them.
  // A row: the elements of one index of each array, its leading control first; there are as many
  // rows as the leading array has elements.
  using Row = std::vector<forms::ArrayBase*>;
  Row RegisterRow();   // name, bit grid, "Load" button
  Row BitHeaderRow();  // bit-number headers above a register column: units, tens
  Row BitRow();        // a program bit's check box
  Row CounterRow();    // label, value box, spinner
  Row ListRow();       // label, drop-down list
  // One element of each per PLL; a PLL tab's copy of it is shown at once or waits for the PLL's
  // set-up, and the labels over the diagram's boxes come to the front.
  struct PerPLLControl {
    forms::ArrayBase& array;
    bool shown;
    bool overDiagram;
  };
  std::vector<PerPLLControl> PerPLLControls();
  // The Registers tab's controls that stand over its rows and bit-number headers, which the
  // builders load in front of them: the highlight box, the scroll bars, their corner box and the
  // selected row's value in hexadecimal.
  std::vector<forms::Control*> OverRegisterRows();

  // ---- The tab strip.
  // Cuts the strip back to the fixed tabs and the first PLL tab after a part of two or three PLLs,
  // the last tab first; any other count leaves it as it is.
  void CutPLLTabs(int32_t plls);
  // Leaves the strip `n` tabs in one row. Tab n is selected first, so the cut moves the selection
  // onto the last tab kept.
  void CutTabs(int16_t n);

private:
  void DesignWindow();
  void DesignPortSetupTab();
  void DesignConnectorDrawing();
  void DesignRegistersTab();
  void DesignBitsPinsTab();
  void DesignBurstModeTab();
  void DesignFirstPLLTab();
  void DesignPLLDiagram();
  void DesignMenus();
  // A scroll bar of a panel on tab `tab`, hidden until a part's controls outgrow the panel.
  void DesignScrollBar(ScrollBar& bar, int16_t tab, float left, float top, float width, float height,
                       int32_t smallChange, int32_t largeChange);
};
