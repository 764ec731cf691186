// The display refresh: register grid, port set-up, burst list and bits tab.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "ErrorOf.h"
#include "ScriptedYield.h"
#include "model/cBurst.h"
#include "model/cPrgmBits.h"
#include "model/cRegister.h"

namespace {

class Refresh : public PartDisplays {
protected:
  // Row i of the register grid, named as the register-row builder names it.
  void Row(int16_t i, const std::string& name) {
    // Element 0 of each array exists by design; any other row has to be loaded first.
    if (i > 0) {
      form.lblRegName.Load(i);
      form.txtRegBits.Load(i);
    }
    // The refresh finds a row's register by this caption, ignoring letter case, as Row(1, "a")
    // finding register A shows.
    form.lblRegName(i).Caption(name);
  }
  // Element i of a bits-tab array, shown and captioned as its builder leaves it.
  template <typename T>
  T& Shown(forms::ControlArray<T>& array, int16_t i, const std::string& caption = "") {
    // Loads only when the element is missing, so repeated calls for one index reuse it.
    if (!array.Exists(i)) array.Load(i);
    T& c = array(i);
    c.Visible(true);
    if (!caption.empty()) c.Caption(caption);
    return c;
  }
  // Returns the index of the selected option, or -1 when none is selected.
  int16_t SelectedOption(const forms::ControlArray<forms::OptionButton>& options) {
    for (forms::Control* c : options.Elements())
      if (static_cast<forms::OptionButton&>(*c).Value()) return c->Index();
    return -1;
  }
};

// ---- Register grid.

TEST_F(Refresh, RegisterGridShowsEveryBitInEitherOrder) {
  // Bits are shown spaced two apart. A value wider than the length shows all its bits (37 needs
  // six). A length of 0 shows the value's own digits. 8589934593 is 2^33 + 1, which needs 34 bits.
  struct Case { int16_t length; double value; const char* msb; const char* lsb; } cases[] = {
      {5, 5, "0  0  1  0  1", "1  0  1  0  0"},
      {5, 0, "0  0  0  0  0", "0  0  0  0  0"},
      {5, 31, "1  1  1  1  1", "1  1  1  1  1"},
      {5, 37, "1  0  0  1  0  1", "1  0  1  0  0  1"},  // six digits: nothing is cut
      {1, 1, "1", "1"},
      {0, 6, "1  1  0", "0  1  1"},  // a register of no length shows the value's own digits
      {0, 0, "0", "0"},
      {34, 8589934593.0, "1  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  1",
       "1  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  1"},
  };
  AddRegister("R0", 0);
  Row(0, "R0");
  for (const auto& c : cases) {
    part.RegisterLength(c.length);
    Reg("R0").Value(c.value);
    form.cmdBitOrder.Caption("MSB -->");
    // Each value is refreshed twice, with the order button set first one way and then the other.
    part.UpdateRegisterDisplay();
    EXPECT_EQ(form.txtRegBits(0).Text(), c.msb) << c.value;
    form.cmdBitOrder.Caption("LSB -->");
    part.UpdateRegisterDisplay();
    EXPECT_EQ(form.txtRegBits(0).Text(), c.lsb) << c.value;
  }
}

TEST_F(Refresh, RegisterGridRowsFollowTheirNameLabels) {
  part.RegisterLength(4);
  AddRegister("A", 1);
  AddRegister("B", 12);
  Row(0, "B");
  // Row 1 names register A in lower case, and it still finds A's value 1.
  Row(1, "a");
  std::vector<bool> updating;
  // The refresh keeps Updating set while it writes the boxes, so each Change handler sees true,
  // and it clears the flag afterwards.
  form.txtRegBits.Events().Change = [&](int16_t) { updating.push_back(part.Updating()); };
  part.UpdateRegisterDisplay();
  EXPECT_EQ(form.txtRegBits(0).Text(), "1  1  0  0");
  EXPECT_EQ(form.txtRegBits(1).Text(), "0  0  0  1");
  EXPECT_EQ(updating, (std::vector<bool>{true, true}));
  EXPECT_FALSE(part.Updating());
}

TEST_F(Refresh, RegisterGridWithoutRegistersIsLeftAlone) {
  // With no registers the refresh returns at once: the grid keeps its design text and the Updating
  // flag set here is left unchanged.
  part.Updating(true);
  part.UpdateRegisterDisplay();
  EXPECT_EQ(form.txtRegBits(0).Text(), "1  1  1");
  EXPECT_TRUE(part.Updating());
}

TEST_F(Refresh, RegisterGridFailuresPassOn) {
  part.RegisterLength(4);
  AddRegister("R0", -1);
  Row(0, "R0");
  // A negative value has no bits and the failure passes on, but Updating is still cleared.
  EXPECT_NE(ErrorOf([&] { part.UpdateRegisterDisplay(); }), 0);  // no bits for a negative value
  EXPECT_FALSE(part.Updating());
  Row(0, "Missing");
  // A row label that names no register raises InvalidCall.
  EXPECT_EQ(ErrorOf([&] { part.UpdateRegisterDisplay(); }), rt::InvalidCall);
  EXPECT_FALSE(part.Updating());
}

// ---- Port set-up.

TEST_F(Refresh, PortAddressSelectsItsOption) {
  // Only the four listed addresses have their own option; any other address selects option 3 and
  // enables the text box. The address is shown as hex without a prefix, and 0xFFFF passes through
  // int16_t as -1 and comes back unchanged.
  struct Case { int address; int16_t option; const char* text; } cases[] = {
      {0x378, 0, "378"}, {0x278, 1, "278"}, {0x3BC, 2, "3BC"}, {0x2BC, 3, "2BC"}, {0x300, 3, "300"},
      {0xFFFF, 3, "FFFF"},
  };
  part.ID("KZX1");
  for (const auto& c : cases) {
    form.txtPortAdr.Enabled(false);
    part.PortAddress(static_cast<int16_t>(c.address));
    part.UpdatePortDisplay();
    part.UpdatePortDisplay();  // an address of no LPT option survives every refresh
    EXPECT_EQ(SelectedOption(form.optPortAdr), c.option) << c.text;
    EXPECT_EQ(form.txtPortAdr.Text(), c.text);
    EXPECT_EQ(form.txtPortAdr.Enabled(), c.option == 3) << c.text;
    EXPECT_EQ(part.PortAddress(), static_cast<int16_t>(c.address));
  }
}

TEST_F(Refresh, PortLinesSelectTheirOptionsAndZeroMasksTakeTheUsualLines) {
  // Zero masks become 1, 2 and 4. Each option index is the position of the single line in the
  // mask, so 8 gives 3, 256 gives 8 and 2048 gives 11; the mask 3 sets two lines and selects no
  // option.
  struct Case { int16_t clock, data, le; int16_t clockWas, dataWas, leWas; int16_t clockBit, dataBit, leBit; } cases[] = {
      {0, 0, 0, 1, 2, 4, 0, 1, 2},
      {8, 256, 2048, 8, 256, 2048, 3, 8, 11},
      {3, 2, 4, 3, 2, 4, -1, 1, 2},  // a mask of two lines has no option: none is selected
  };
  part.ID("KZX1");
  for (const auto& c : cases) {
    part.ClockPosition(c.clock);
    part.DataPosition(c.data);
    part.LEPosition(c.le);
    part.UpdatePortDisplay();
    EXPECT_EQ(part.ClockPosition(), c.clockWas);
    EXPECT_EQ(part.DataPosition(), c.dataWas);
    EXPECT_EQ(part.LEPosition(), c.leWas);
    EXPECT_EQ(SelectedOption(form.optClockBit), c.clockBit) << c.clock;
    EXPECT_EQ(SelectedOption(form.optDataBit), c.dataBit) << c.data;
    EXPECT_EQ(SelectedOption(form.optLEBit), c.leBit) << c.le;
  }
}

TEST_F(Refresh, PortOptionHandlersRunWhileUpdating) {
  std::vector<std::string> clicks;
  const auto record = [&](const char* row) {
    // row is copied into the inner lambda, while clicks and part are captured by reference.
    return [&, row](int16_t i) { clicks.push_back(row + std::to_string(i) + (part.Updating() ? " updating" : "")); };
  };
  form.optPortAdr.Events().Click = record("address ");
  form.optClockBit.Events().Click = record("clock ");
  form.optDataBit.Events().Click = record("data ");
  form.optLEBit.Events().Click = record("le ");
  part.ID("KZX1");
  part.PortAddress(0x278);
  part.UpdatePortDisplay();
  // Address 0x278 selects option 1, and the replaced zero masks select options 0, 1 and 2. Every
  // handler runs while Updating is set.
  EXPECT_EQ(clicks, (std::vector<std::string>{"address 1 updating", "clock 0 updating", "data 1 updating",
                                               "le 2 updating"}));
  EXPECT_FALSE(part.Updating());
  clicks.clear();
  // Options that are already selected raise no click.
  part.UpdatePortDisplay();  // nothing newly selected: no handler runs
  EXPECT_TRUE(clicks.empty());
}

TEST_F(Refresh, PortDisplayWaitsForAPart) {
  part.PortAddress(0x300);
  // Without a part ID the refresh selects nothing, writes no text and keeps the zero masks.
  part.UpdatePortDisplay();
  EXPECT_EQ(SelectedOption(form.optPortAdr), -1);
  EXPECT_EQ(SelectedOption(form.optClockBit), -1);
  EXPECT_EQ(form.txtPortAdr.Text(), "");
  EXPECT_EQ(part.ClockPosition(), 0);
  EXPECT_FALSE(part.Updating());
}

TEST_F(FreshPart, PortDisplayWithoutAWindowStillReplacesZeroMasks) {
  part.ID("KZX1");
  part.DataPosition(16);
  // With no window the masks are still fixed: only the zero ones change, so data keeps 16.
  part.UpdatePortDisplay();
  EXPECT_EQ(part.ClockPosition(), 1);
  EXPECT_EQ(part.DataPosition(), 16);
  EXPECT_EQ(part.LEPosition(), 4);
  EXPECT_FALSE(part.Updating());
}

// ---- Burst list.

TEST_F(Refresh, BurstListShowsOneLinePerCommand) {
  part.UpdateBurstDisplay();
  EXPECT_EQ(form.txtBurstCmds.Text(), "");
  part.RegisterLength(4);
  part.ClockPosition(1);
  part.DataPosition(2);
  part.LEPosition(4);
  part.AddBurstCommand("100", DelayCommand);
  part.AddBurstCommand("", StopSBICommand);
  part.UpdateBurstDisplay();
  EXPECT_EQ(form.txtBurstCmds.Text(), "Delay of 100\r\nStop SBI Load Sequence\r\n");
  // The delay line keeps its text, while the Stop SBI line is replaced by its clk, dat and le
  // rows.
  part.DisplayBurstVector();
  EXPECT_EQ(form.txtBurstCmds.Text(), "Delay of 100\r\nclk11\r\ndat11\r\nle  01\r\n");
  EXPECT_FALSE(part.Updating());
}

// ---- Bits tab.

TEST_F(Refresh, BitsTabShowsFieldsPinsCountersAndLists) {
  part.RegisterLength(16);
  AddRegister("R0", 0);
  AddField("Bit", "R0", 0, 1);
  AddField("Count", "R0", 1, 4);
  // Mode occupies bits 5 and 6, and its value picks one of three list entries.
  AddField("Mode", "R0", 5, 2).SetStringArray({"Off", "Slow", "Fast"});
  AddPin("Strobe", 3);
  Shown(form.chkPrgmBit, 0, "Bit");
  Shown(form.chkPrgmPin, 0, "Strobe");
  Shown(form.lblCntr, 0, "Count");
  Shown(form.txtCntrVal, 0);
  Shown(form.lblCmbBits, 0, "Mode");
  for (const char* item : {"Off", "Slow", "Fast"}) Shown(form.cmbBits, 0).AddItem(item);

  std::vector<bool> updating;
  const auto record = [&](int16_t) { updating.push_back(part.Updating()); };
  form.chkPrgmBit.Events().Click = record;
  form.chkPrgmPin.Events().Click = record;
  form.txtCntrVal.Events().Change = record;
  form.cmbBits.Events().Click = record;

  // Bit 0 is 1, bits 1 to 4 hold 9 and bits 5 and 6 hold 2, which gives 1 + 18 + 64 = 83. Bit is
  // checked, Count shows "9" and Mode selects entry 2.
  Reg("R0").Value(1 | 9 << 1 | 2 << 5);
  part.PrgmPins()["Strobe"]->Enabled(true);
  part.UpdateBitDisplay();
  EXPECT_EQ(form.chkPrgmBit(0).Value(), forms::CheckBox::vbChecked);
  EXPECT_EQ(form.chkPrgmPin(0).Value(), forms::CheckBox::vbChecked);
  EXPECT_EQ(form.txtCntrVal(0).Text(), "9");
  EXPECT_EQ(form.cmbBits(0).ListIndex(), 2);
  // Each of the four handlers runs once, each time while Updating is set.
  EXPECT_EQ(updating, (std::vector<bool>{true, true, true, true}));
  EXPECT_FALSE(part.Updating());

  Reg("R0").Value(0);
  part.PrgmPins()["Strobe"]->Enabled(false);
  part.UpdateBitDisplay();
  EXPECT_EQ(form.chkPrgmBit(0).Value(), forms::CheckBox::vbUnchecked);
  EXPECT_EQ(form.chkPrgmPin(0).Value(), forms::CheckBox::vbUnchecked);
  EXPECT_EQ(form.txtCntrVal(0).Text(), "0");
  EXPECT_EQ(form.cmbBits(0).ListIndex(), 0);
}

TEST_F(Refresh, BitsTabWithoutFieldsLeavesThePinsAlone) {
  AddPin("Strobe", 3).Enabled(true);
  Shown(form.chkPrgmPin, 0, "Strobe");
  part.Updating(true);
  // With no fields the refresh returns before the pins, so the enabled pin stays unchecked and
  // Updating stays as it was.
  part.UpdateBitDisplay();
  EXPECT_EQ(form.chkPrgmPin(0).Value(), forms::CheckBox::vbUnchecked);
  EXPECT_TRUE(part.Updating());
}

TEST_F(Refresh, BitsTabSkipsWhatItCannotShowAndGoesOn) {
  InstalledServices services;
  part.RegisterLength(16);
  // 3 << 2 is 12, which sets bits 2 and 3. Wide reads 3, for which its two-entry list has nothing;
  // Short reads 1 and selects "B"; Bit reads bit 0, which is 0.
  AddRegister("R0", 3 << 2);
  AddField("Bit", "R0", 0, 1);
  AddField("Wide", "R0", 2, 2).SetStringArray({"A", "B"});  // bit value 3 has no entry
  AddField("Short", "R0", 2, 1).SetStringArray({"A", "B"});
  form.chkPrgmBit(0).Caption("Missing");  // hidden template: not even looked at
  // A shown box that names no field is skipped, and the refresh goes on.
  Shown(form.chkPrgmBit, 1, "Missing");
  Shown(form.chkPrgmBit, 2, "Bit").Value(forms::CheckBox::vbChecked);
  Shown(form.lblCntr, 0, "Missing");
  // The counter's label names no field, so its text stays "kept".
  Shown(form.txtCntrVal, 0).Text("kept");
  Shown(form.lblCmbBits, 0, "Wide");
  Shown(form.lblCmbBits, 1, "Short");
  for (const int16_t i : {int16_t{0}, int16_t{1}})
    for (const char* item : {"A", "B"}) Shown(form.cmbBits, i).AddItem(item);

  for (int refresh = 1; refresh <= 2; ++refresh) {
    // Resetting to 0 before each refresh proves that the refresh writes 1 again.
    form.cmbBits(1).ListIndex(0);
    part.UpdateBitDisplay();
    EXPECT_EQ(form.chkPrgmBit(2).Value(), forms::CheckBox::vbUnchecked);
    EXPECT_EQ(form.txtCntrVal(0).Text(), "kept");
    EXPECT_EQ(form.cmbBits(1).ListIndex(), 1);
    // Wide's missing entry raises one message box per refresh, and the refresh still finishes and
    // clears Updating.
    ASSERT_EQ(services->MsgBoxes().size(), static_cast<size_t>(refresh));  // once per refresh
    EXPECT_EQ(services->MsgBoxes().back().prompt, "Unable to set ListIndex");
    EXPECT_EQ(services->MsgBoxes().back().buttons, forms::vbOKOnly);
    EXPECT_FALSE(part.Updating());
  }
}

// ---- All displays.

TEST_F(Refresh, UpdateDisplaysRefreshesPLLBitsRegistersPortAndBurstListInThisOrder) {
  part.RegisterLength(8);
  AddRegister("R0", 5);
  AddField("R", "R0", 0, 4);
  AddField("N", "R0", 4, 4);
  AddPLL("RF", "N", "R");
  TagPLLBoxes(0, "RF");
  Shown(form.chkPrgmBit, 0, "R");
  Row(0, "R0");
  part.ID("KZX1");
  part.PortAddress(0x378);
  part.AddBurstCommand("", ChangePinStateCommand);

  std::vector<std::string> order;
  const auto first = [&](const char* what) {
    // Records a display only when it differs from the last one recorded, so many handler calls
    // from one display count once.
    return [&, what](int16_t) { if (order.empty() || order.back() != what) order.push_back(what); };
  };
  form.txtRCounter.Events().Change = first("PLL");
  form.chkPrgmBit.Events().Click = first("bits");
  form.txtRegBits.Events().Change = first("registers");
  form.optPortAdr.Events().Click = first("port");
  form.txtBurstCmds.Events().Change = first("burst");
  part.UpdateDisplays();
  EXPECT_EQ(order, (std::vector<std::string>{"PLL", "bits", "registers", "port", "burst"}));
  // 5 in 8 bits, shown MSB first, the order button's design setting.
  EXPECT_EQ(form.txtRegBits(0).Text(), "0  0  0  0  0  1  0  1");
  EXPECT_EQ(form.txtBurstCmds.Text(), "Change Pin State\r\n");
}

TEST_F(Refresh, ClearingAPartShowsEmptyDisplaysAndLeavesThePortAlone) {
  part.ID("KZX1");
  part.RegisterLength(4);
  AddRegister("R0", 5);
  part.AddBurstCommand("R0", LoadRegisterCommand);
  part.UpdateBurstDisplay();
  ASSERT_NE(form.txtBurstCmds.Text(), "");
  // Clearing empties the burst list display. Afterwards no port option is selected and the clock
  // position stays 0.
  part.ClearPLL();
  EXPECT_EQ(form.txtBurstCmds.Text(), "");
  EXPECT_EQ(SelectedOption(form.optPortAdr), -1);
  EXPECT_EQ(part.ClockPosition(), 0);
  EXPECT_FALSE(part.Updating());
}

}  // namespace
