#pragma once
// The part controller: the one object that holds the current part's device model, its port set-up
// and its display flags. Everything reaches the part through gPart().

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Collection.h"

class cRegister;
class cPLL;
class cPrgmBits;
class cPrgmPin;
class cBurst;
class frmPartControls;

// The main window's code that the part controller calls back; the window implements it.
class PartWindow {
public:
  virtual ~PartWindow() = default;
  // Unloads the old part's controls and puts the templates back (before a part is cleared).
  virtual void ClearForm() = 0;
};

// The members of the interface come first, in their interface order; below them what the window
// and the tests need beyond it, then the private helpers grouped by the file that defines them.
// Where each family lives in src/part/:
//   cPart.cpp               state, collections, lengths, the window attached, ClearPLL
//   BinaryStrings.cpp       binary-string arithmetic
//   RegisterLoad.cpp        one register word on the wire, serial-bus framing
//   LoadSequences.cpp       loading changed, numbered or all registers; read-back
//   PinWord.cpp             the output-pin word
//   BurstList.cpp           the burst list
//   PartBuilding.cpp        the add operations' model side
//   RegisterRows.cpp, ProgramBitControls.cpp, PinControls.cpp, PLLTabs.cpp
//                           the add operations' window side: controls built on the window
//   PLLDisplay.cpp, DisplayRefresh.cpp
//                           the displays
class cPart {
public:
  using Registers_t = rt::Collection<cRegister>;
  using PLLs_t = rt::Collection<cPLL>;
  using PrgmBits_t = rt::Collection<cPrgmBits>;
  using PrgmPins_t = rt::Collection<cPrgmPin>;
  using BurstCmds_t = rt::Collection<cBurst>;
  // Never filled; kept because clients may enumerate it.
  using MacroCmds_t = rt::Collection<cBurst>;

  cPart() = default;
  cPart(const cPart&) = delete;
  cPart& operator=(const cPart&) = delete;
  ~cPart();

  // ---- The six collections, each created empty on first use.
  Registers_t& Registers();
  void Registers(std::shared_ptr<Registers_t> c) { registers_ = std::move(c); }
  PLLs_t& PLLs();
  void PLLs(std::shared_ptr<PLLs_t> c) { plls_ = std::move(c); }
  PrgmBits_t& PrgmBits();
  void PrgmBits(std::shared_ptr<PrgmBits_t> c) { prgmBits_ = std::move(c); }
  PrgmPins_t& PrgmPins();
  void PrgmPins(std::shared_ptr<PrgmPins_t> c) { prgmPins_ = std::move(c); }
  BurstCmds_t& BurstCmds();
  void BurstCmds(std::shared_ptr<BurstCmds_t> c) { burstCmds_ = std::move(c); }
  MacroCmds_t& MacroCmds();
  void MacroCmds(std::shared_ptr<MacroCmds_t> c) { macroCmds_ = std::move(c); }

  // ---- Flags and settings.
  void HighByte(bool b) { highByte_ = b; }
  bool HighByte() const { return highByte_; }
  void SBIEnable(bool b);
  bool SBIEnable() const { return sbiEnable_; }
  int16_t Lines() const { return lines_; }
  void Lines(int16_t v) { lines_ = v; }
  int16_t Shapes() const { return shapes_; }
  int16_t Labels() const { return labels_; }
  void LEModeHigh(bool v) { leModeHigh_ = v; }
  bool LEModeHigh() const { return leModeHigh_; }
  void InvertClock(bool v) { invertClock_ = v; }
  bool InvertClock() const { return invertClock_; }
  bool BurstRunning() const { return burstRunning_; }
  void InitFile(const std::string& v) { initFile_ = v; }
  const std::string& InitFile() const { return initFile_; }
  void ID(const std::string& v) { id_ = v; }
  const std::string& ID() const { return id_; }

  // Serial-bus framing around a sequence of register words.
  void StartSBILoad();
  void StopSBILoad();

  bool Updating() const { return updating_; }
  void Updating(bool v) { updating_ = v; }

  // The pin word: the masks of the extra output pins that are on. Changing it never writes the
  // port; it goes out with the next pin update, register load or burst command.
  // Switches every defined pin on or off from its bit in v; bits of no pin stay as they were.
  void OutputPinValue(int16_t v);
  int16_t OutputPinValue() const { return outputPinValue_; }

  void DataPosition(int16_t p) { dataPosition_ = p; }
  int16_t DataPosition() const { return dataPosition_; }
  void ClockPosition(int16_t pos) { clockPosition_ = pos; }
  int16_t ClockPosition() const { return clockPosition_; }
  void LEPosition(int16_t pos) { lePosition_ = pos; }
  int16_t LEPosition() const { return lePosition_; }
  // An address of the system board is refused with the invalid-property-value error naming it.
  void PortAddress(int16_t pa) { portAddress_ = ValidPortAddress(pa); }
  int16_t PortAddress() const { return portAddress_; }
  // pa, or that error when it is no address a parallel port can have; for readers that check a
  // value before they set it.
  static int16_t ValidPortAddress(int16_t pa);
  int16_t RegisterLength() const { return registerLength_; }
  // Also writes the register grid's bit-number headers and resizes the load pattern.
  void RegisterLength(int16_t v);
  int16_t ControlLength() const { return controlLength_; }
  void ControlLength(int16_t v) { controlLength_ = v; }

  // ---- Part building: the add operations.
  // Each creates its model object, sets its defining properties and adds it under its name; a
  // duplicate name fails with the duplicate-key error and adds nothing. Names of other objects are
  // stored as given, not looked up. `group` is the caption of the bits-tab frame that shows a field.
  void AddPLL(const std::string& PLLName, const std::string& NPrgmBits, const std::string& RPrgmBits);
  // Names the fraction fields of the PLL PLLName, or of the PLL added last; an empty num (an
  // integer-N PLL) changes nothing.
  void SetupPLLFraction(const std::string& PLLName, const std::string& num, const std::string& den);
  // Names the fields shown by the clickable labels of the PLL added last (phase-detector polarity,
  // charge-pump gain and state, N and R prescalers); an empty name hides or disables its label.
  // Only the window holds these names: without a window it does nothing.
  void SetupPLL(const std::string& PDPol, const std::string& CPGain, const std::string& CPSTate,
                const std::string& NP, const std::string& RP);
  void SetupFraction(const std::string& num, const std::string& den);
  // Appends and selects a PLL tab captioned TabName, with a copy of the first PLL's diagram
  // (iLines lines, iShapes shapes, iLabels labels) and of its per-PLL controls.
  void AddPLLTab(const std::string& TabName, int16_t iLines, int16_t iShapes, int16_t iLabels);
  void AddRegister(const std::string& RegName, int32_t lMask, double v, bool bLowByte,
                   const std::string& sHighLowReg);
  void AddProgramBit(const std::string& name, const std::string& RegName, int16_t strt, int16_t l, bool disp,
                     const std::optional<std::string>& group = std::nullopt);
  void AddCounter(const std::string& name, const std::string& RegName, int16_t strt, int16_t l, bool disp,
                  const std::optional<std::string>& group = std::nullopt);
  // Shows an added field as a drop-down list; fails with the not-found error for a field the part lacks.
  void AddList(const std::string& PrgmBitName, const std::optional<std::string>& group = std::nullopt);
  void AddProgramPin(const std::string& name, int16_t Pos);

  // ---- Displays: the only way the window learns of changes in the model. Each writes its controls
  // while Updating is set, and clears it when done, also when it fails. Without a window only
  // their model side remains: the port display replaces zero line masks by the usual lines.
  void UpdatePLLDisplay();
  void UpdateRegisterDisplay();
  void UpdatePortDisplay();
  // The PLL, bit, register, port and burst displays in this order; the first failure ends it.
  void UpdateDisplays();
  // txtBurstCmds: each command's Description, each line ending with CR LF.
  void UpdateBurstDisplay();
  // txtBurstCmds: each command's Pattern, followed by CR LF.
  void DisplayBurstVector();
  // Check boxes, pin check boxes, counter boxes and lists of the bits tab; never fails: a control
  // that names no field or pin is skipped, and a list that cannot show its field says so.
  void UpdateBitDisplay();

  // ---- Clearing a part: the window's controls, the model, the name; then the empty part shown.
  void ClearPLL();

  // ---- Port traffic: register loads, serial-bus framing, load sequences, read-back, pin word.
  // Every port word is two writes, data register first; nothing waits between writes.
  void SetOutPins(int16_t v);
  void ClearOutPins(int16_t v);

  // Loads the registers whose changed flag is set (and clears the flags).
  void LoadChanges();
  // Loads register iNum (1-based); any other number does nothing.
  void LoadRegisterNumber(int16_t iNum);
  void LoadAll();

  // ---- Binary-string arithmetic: exact register arithmetic beyond 32 bits.
  std::string ConvertBase10(double d, const std::string& sNewBaseDigits);
  std::string ConvertBinaryToHex(std::string& BinaryValue);
  double BinaryToDecimal(const std::string& BinaryValue);
  std::string BinaryStringAnd(const std::string& sOne, const std::string& sTwo);
  std::string BinaryStringNot(const std::string& sOne);
  std::string BinaryStringNot(const std::string& sOne, double LoopLen);
  std::string BinaryStringOr(const std::string& sOne, const std::string& sTwo);

  // Reads register regNumber back through the status line; -1 outside serial-bus mode.
  int32_t ReadRegister(int16_t regNumber);

  // Sends the register's value as one word, most significant bit first. In high-byte mode a pair
  // goes out whole, high half first without a latch pulse, and sReg ends naming the low half.
  void LoadRegister(std::string& sReg);
  // Sends dReg as one word in the same framing, unpaired: the serial-bus address word.
  void LoadValue(int32_t dReg);

  void ResetOutputPins();
  // Writes the pin word as one port word; in serial-bus mode with clock, data and latch high.
  void UpdateOutputPins();
  void ToggleOutPins(int16_t v);

  // ---- Burst list: the burst commands in list order, unkeyed, line 1 first.
  // RegName by kind: 0 the register's name; 2 the delay as text (decimal or &H); 4 any name (the
  // burst tab passes "ADR"); 1 and 5 ignore it. Adding and changing refresh no display; their
  // callers do. A failing add adds nothing; a failing change keeps what it set before the failure.
  // Appends, or inserts before line bloc (1 to the count) so the new command becomes line bloc.
  void AddBurstCommand(const std::string& RegName, int16_t cmd, std::optional<double> bloc = std::nullopt);
  // Rewrites line l in place as a command of kind cmd, its pattern rebuilt from the part of now.
  void ChangeBurstCommand(int16_t l, const std::string& RegName, int16_t cmd);
  // Removes line l (0 counts as 1, past the end as the last) and refreshes the list display; an
  // empty list stays as it is.
  void DeleteBurstCommand(int16_t l);
  void DeleteBurstCommands();
  // Puts a load line's value back into its register, then refreshes every display; reports nothing.
  void RestoreBurstCommand(int16_t l);
  // Plays the list once, or pass after pass while cmdLoop reads "Loop", until stopped; returns when
  // the run ends. A failing port write ends the run, idle again, and its error passes on.
  void RunBurstCommands();
  // Asks a running list to stop at the end of its current pass.
  void StopBurstCommands();

  // ---- Beyond the interface.
  // The main window: its controls, which the controller builds and refreshes, and its code. Both
  // are null until the window loads; without a window the controller does the model side of every
  // operation alone.
  frmPartControls* Window() const { return window_; }
  void Window(frmPartControls* controls, PartWindow* code);
  // The other half of reg's pair in high-byte mode. A partner the part lacks fails with the
  // invalid-call error naming reg, and so does a high half whose partner is a high half too.
  const std::shared_ptr<cRegister>& PartnerOf(const cRegister& reg);
  // The mask of the pin keyed "Trigger" while it is on, else 0. Loads hold it low but at the
  // latch step.
  int16_t TriggerMask();
  // The bit-number headers of the register grid's first column that the last RegisterLength write
  // produced: units digits and tens digits, most significant bit on the left.
  const std::string& BitHeaderOnes() const { return bitHeaderOnes_; }
  const std::string& BitHeaderTens() const { return bitHeaderTens_; }
  // Number of elements of the load pattern (the step buffer of one register word); 0 = erased.
  size_t LoadPatternSize() const { return loadPattern_.size(); }
  // The controls that show a program-bit field: a check box, a counter or a drop-down list.
  enum class FieldControl { Bit, Counter, List };

private:
  // ---- cPart.cpp
  // Sizes the load pattern to indexes 0..upper, dropping its contents.
  void SizeLoadPattern(int32_t upper);
  // Writes the bit-number headers to the register grid's first column, in the grid's bit order.
  void ShowBitHeaders();
  // Cuts the tab strip back to the fixed tabs and the first PLL tab.
  void TrimPLLTabs();

  // ---- BinaryStrings.cpp
  static std::string BinaryNibbleToHex(const std::string& s);
  static std::string DigitToHex(int16_t n);
  static int16_t HexToDigit(char c);

  // ---- RegisterLoad.cpp
  // Fills the load pattern with the bit steps of one word (bits most significant first) and its
  // trailer, then sends steps 0 to the last, each with the pin word p.
  void SendWord(const std::string& bits, bool highHalf, int16_t p, int16_t trig);
  void PutBitSteps(size_t j, bool one);
  // The index of the last step of a word: two steps per bit (three in serial-bus mode) and a
  // trailer of three. The load pattern is sized to it.
  int32_t WordUpperStep() const;
  // WordUpperStep, failing with the subscript error when the load pattern does not hold it.
  size_t LastLoadStep() const;
  void SendLoadPattern(size_t last, int16_t p);
  // The pin word of a load: the trigger pin held low.
  int16_t LoadPinWord(int16_t trig) const { return static_cast<int16_t>(outputPinValue_ & ~trig); }

  // ---- LoadSequences.cpp
  void LoadRegisterAt(int32_t position);

  // ---- BurstList.cpp
  // Sets the command's kind and then, in the order the pattern needs, its text and properties.
  void DefineBurstCommand(cBurst& b, const std::string& RegName, int16_t cmd);
  // "; " + name + "= " + "True" or "False", for every output pin in order.
  std::string PinStates();
  void PlayBurstPasses();
  void EndBurstRun();
  void ShowRunCaption(const std::string& caption);

  // ---- The add operations' window sides, run after their model sides while a window is set.
  // RegisterRows.cpp
  void AddRegisterRow(const std::string& RegName);
  void PlaceRegisterRow(int16_t i);
  void OpenSecondRegisterColumn(int16_t i);
  void RangeRegisterScrollBars(int16_t i);
  // PinControls.cpp
  void AddPinControls(const std::string& name, int16_t Pos);
  void AddPinCheckBox(const std::string& name);
  int16_t AddPinFrame(const std::string& name, int16_t Pos);
  // ProgramBitControls.cpp
  void AddFieldControls(FieldControl kind, const std::string& name, const std::optional<std::string>& group);
  void PlaceFieldControls(FieldControl kind, int16_t frame, int16_t index);
  void PlaceLastGroupFrame();
  // PLLTabs.cpp
  void AddPLLControls(const std::string& PLLName);
  // The fraction controls of the PLL added last: shown naming num and den, or hidden for an
  // integer-N PLL (empty num).
  void ShowLastPLLFraction(const std::string& num, const std::string& den, bool tagSpinners);
  void ShowFractionControls(int16_t i, const std::string& num, const std::string& den, bool tagSpinners);
  void HideFractionControls(int16_t i);

  frmPartControls* window_ = nullptr;
  PartWindow* windowCode_ = nullptr;
  std::shared_ptr<Registers_t> registers_;
  std::shared_ptr<PLLs_t> plls_;
  std::shared_ptr<PrgmBits_t> prgmBits_;
  std::shared_ptr<PrgmPins_t> prgmPins_;
  std::shared_ptr<BurstCmds_t> burstCmds_;
  std::shared_ptr<MacroCmds_t> macroCmds_;

  std::string id_;
  std::string initFile_;
  int16_t lePosition_ = 0;
  int16_t clockPosition_ = 0;
  int16_t dataPosition_ = 0;
  int16_t portAddress_ = 0;
  int16_t outputPinValue_ = 0;
  int16_t registerLength_ = 0;
  std::vector<int16_t> loadPattern_;
  int16_t controlLength_ = 0;
  int16_t lines_ = 0;
  int16_t shapes_ = 0;
  int16_t labels_ = 0;
  bool updating_ = false;
  bool burstRunning_ = false;
  bool stopFlag_ = false;
  bool leModeHigh_ = false;
  bool sbiEnable_ = false;
  bool invertClock_ = false;
  bool highByte_ = false;
  std::string bitHeaderOnes_;
  std::string bitHeaderTens_;
};

// The part controller, created on first use.
cPart& gPart();

// Replaces gPart by a fresh controller, as at process start (used by tests and at shutdown).
void ResetPart();

// A window going away: the controller, if one exists, forgets it when it is the window attached,
// so nothing writes into its freed controls. Creates no controller.
void DetachPartWindow(const frmPartControls& controls);
