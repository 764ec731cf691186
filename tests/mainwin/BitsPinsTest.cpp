// The Bits/Pins tab: each control's edit reaches its field or pin, the displays follow, and the
// device gets the edit only while "AutoReload with Changes" is checked.

#include <functional>
#include <tuple>

#include "ErrorOf.h"
#include "MainWindowFixture.h"
#include "model/cPrgmBits.h"
#include "model/cPrgmPin.h"
#include "port/recording/RecordingPort.h"

namespace {
// Both helpers dereference what the global part returns for the name, so they are meant for use
// only after the fixture's constructor has set the part up from KZXB.ini.
cPrgmBits& Field(const char* name) { return *gPart().PrgmBits()[name]; }
cPrgmPin& Pin() { return *gPart().PrgmPins()["Mute"]; }

class BitsPins : public MainWindowFixture {
protected:
  // The part file must be written before SetupPartForm reads it. With R0 at 80 (binary 0101 0000),
  // Lock (bit 0) starts at 0 and Gain (bits 4 to 7) at 5. With R1 at 16, Mode (bits 0 to 1) starts
  // at 0 and Ref (bits 4 to 7) at 1.
  BitsPins() : f(Loaded()) {
    WriteFile("KZXB.ini",
              "[SETUP]\nREGISTER_LENGTH=12\n"
              "[PINS]\nCOUNT=1\nNAME00=Mute\nLOCATION00=5\n"
              "[REGISTERS]\nCOUNT=2\nNAME00=R0\nMASK00=0\nVALUE00=80\nNAME01=R1\nMASK01=0\nVALUE01=16\n"
              "[BITS]\nCOUNT=4\n"
              "REG00=R0\nNAME00=Lock\nPOS00=0\nLEN00=1\nTYPE00=Bit\nDISPLAY00=True\n"
              "DESCRIPTION00=Holds the loop locked\n"
              "REG01=R0\nNAME01=Gain\nPOS01=4\nLEN01=4\nTYPE01=Counter\nDISPLAY01=True\n"
              "REG02=R1\nNAME02=Mode\nPOS02=0\nLEN02=2\nTYPE02=List\nCOUNT02=3\n"
              "VAL0200=Off\nVAL0201=Slow\nVAL0202=Fast\n"
              "REG03=R1\nNAME03=Ref\nPOS03=4\nLEN03=4\n"
              "[PLLS]\nCOUNT=1\nNAME00=RF\nN00=Gain\nR00=Ref\n");
    std::string name = "KZXB";
    f.SetupPartForm(name);
    // As if the part had been loaded: no register waits to be sent.
    gPart().LoadChanges();
    // Clearing after the set-up leaves each test seeing only the port accesses its own actions
    // cause.
    port::Recording().Clear();
  }

  // What the bits tab, the register grid and the PLL tab show.
  std::vector<std::string> Shown() const {
    // There is one entry per display, so comparing two snapshots shows whether any of the seven
    // displays changed.
    return {std::to_string(f.chkPrgmBit(0).Value()), std::to_string(f.chkPrgmPin(0).Value()),
            f.txtCntrVal(0).Text(), std::to_string(f.cmbBits(0).ListIndex()),
            f.txtRegBits(0).Text(), f.txtRegBits(1).Text(), f.txtNCounter(0).Text()};
  }

  frmPart& f;
};

// One edit of the tab, what it does to the model, and what it sends: `resend` sends the same again
// by hand.
struct EditCase {
  const char* name;
  // The edit acts through the form; `result` then reads back the model value that the edit should
  // have set.
  std::function<void(frmPart&)> edit;
  std::function<double()> result;
  double expected;
  std::function<void()> resend;
};

// The fields in R0 resend with 1 and those in R1 with 2, so these register numbers count from 1.
const auto loadR0 = [] { gPart().LoadRegisterNumber(1); };
const auto loadR1 = [] { gPart().LoadRegisterNumber(2); };

// Gain starts at 5, so a down click gives 4 and an up click gives 6. Lock starts at 0, so a click
// gives 1.
const EditCase kEdits[] = {
    {"BitBoxClick", [](frmPart& f) { f.chkPrgmBit(0).UserClick(); }, [] { return Field("Lock").Value(); }, 1,
     loadR0},
    {"PinBoxClick", [](frmPart& f) { f.chkPrgmPin(0).UserClick(); }, [] { return double(Pin().Enabled()); }, 1,
     [] { gPart().UpdateOutputPins(); }},
    // The third entry of the list writes 2 to the raw bits.
    {"ListClick", [](frmPart& f) { f.cmbBits(0).UserSelect(2); }, [] { return Field("Mode").BitValue(); }, 2,
     loadR1},
    {"SpinnerDownClick", [](frmPart& f) { f.spnCntr(0).UserDownClick(); }, [] { return Field("Gain").Value(); },
     4, loadR0},
    {"SpinnerUpClick", [](frmPart& f) { f.spnCntr(0).UserUpClick(); }, [] { return Field("Gain").Value(); }, 6,
     loadR0},
    {"CounterEnter",
     [](frmPart& f) {
       f.txtCntrVal(0).UserEdit("9", 1);
       // Key 13 is Enter: the box takes its text and returns 0, while another key comes back
       // unchanged.
       EXPECT_EQ(f.txtCntrVal(0).UserKeyPress(13), 0);
     },
     [] { return Field("Gain").Value(); }, 9, loadR0},
};

// The parameter pairs a row of kEdits with whether AutoReload is checked.
class BitsPinsEdit : public BitsPins, public ::testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(BitsPinsEdit, ChangesTheModelRefreshesTheDisplaysAndSendsOnlyWithAutoReload) {
  const auto& [row, autoReload] = GetParam();
  const EditCase& c = kEdits[row];
  f.mnuAutoReloadChange.Checked(autoReload);
  const std::vector<std::string> before = Shown();

  c.edit(f);
  EXPECT_EQ(c.result(), c.expected);
  const std::vector<std::string> after = Shown();
  // If nothing shown changed, the refresh check below would prove nothing.
  EXPECT_NE(after, before);
  // The recording is read before the refresh calls, so it holds only what the edit itself sent.
  const std::vector<port::Access> sent = port::Recording().Accesses();
  // The displays already show the model: a further refresh changes nothing.
  gPart().UpdatePLLDisplay();
  gPart().UpdateBitDisplay();
  gPart().UpdateRegisterDisplay();
  EXPECT_EQ(Shown(), after);

  // Clearing the recording first makes the resend's accesses directly comparable with the edit's.
  port::Recording().Clear();
  c.resend();
  if (autoReload) {
    EXPECT_FALSE(sent.empty());
    EXPECT_EQ(sent, port::Recording().Accesses());
  } else {
    EXPECT_TRUE(sent.empty());
  }
}

// Six rows times two settings make twelve cases, named for example "BitBoxClickAutoReload".
INSTANTIATE_TEST_SUITE_P(Edits, BitsPinsEdit,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kEdits))),
                                            ::testing::Bool()),
                         [](const auto& test) {
                           return std::string(kEdits[std::get<0>(test.param)].name) +
                                  (std::get<1>(test.param) ? "AutoReload" : "NoReload");
                         });

// The model is changed directly and then the displays are refreshed. The boxes and the list must
// follow without their change handlers writing back to the model or sending anything.
TEST_F(BitsPins, ARefreshDoesNotEditTheModelBack) {
  Field("Lock").ToggleBit();
  Field("Mode").BitValue(1);
  Pin().Toggle();
  gPart().UpdateBitDisplay();
  EXPECT_EQ(f.chkPrgmBit(0).Value(), forms::CheckBox::vbChecked);
  EXPECT_EQ(f.chkPrgmPin(0).Value(), forms::CheckBox::vbChecked);
  EXPECT_EQ(f.cmbBits(0).ListIndex(), 1);
  EXPECT_EQ(Field("Lock").Value(), 1);
  EXPECT_EQ(Field("Mode").BitValue(), 1);
  EXPECT_TRUE(Pin().Enabled());
  EXPECT_TRUE(port::Recording().Accesses().empty());
}

// With Updating set, the box and list handlers drop the user's input, but the spinner still steps
// Gain from 5 to 6 and shows it.
TEST_F(BitsPins, WhileUpdatingTheBoxesAndListsIgnoreTheUserAndTheCounterActs) {
  gPart().Updating(true);
  f.chkPrgmBit(0).UserClick();
  f.chkPrgmPin(0).UserClick();
  f.cmbBits(0).UserSelect(2);
  EXPECT_EQ(Field("Lock").Value(), 0);
  EXPECT_FALSE(Pin().Enabled());
  EXPECT_EQ(Field("Mode").BitValue(), 0);
  EXPECT_TRUE(port::Recording().Accesses().empty());

  f.spnCntr(0).UserUpClick();
  EXPECT_EQ(Field("Gain").Value(), 6);
  EXPECT_EQ(f.txtCntrVal(0).Text(), "6");
}

TEST_F(BitsPins, TheCounterBoxTakesItsTextOnEnterOnly) {
  // Typing alone leaves Gain at 5; only Enter parses "12.5". It goes to the even neighbour 12.
  f.txtCntrVal(0).UserEdit("12.5", 4);
  EXPECT_EQ(f.txtCntrVal(0).UserKeyPress('7'), '7');
  EXPECT_EQ(Field("Gain").Value(), 5);
  EXPECT_EQ(f.txtCntrVal(0).UserKeyPress(13), 0);
  // Halves go to the even neighbour, and the box shows the value the field took.
  EXPECT_EQ(Field("Gain").Value(), 12);
  EXPECT_EQ(f.txtCntrVal(0).Text(), "12");
  // A 4-bit counter at 15 steps up to 0.
  Field("Gain").Value(15);
  f.spnCntr(0).UserUpClick();
  EXPECT_EQ(Field("Gain").Value(), 0);
}

TEST_F(BitsPins, ACounterTextThatIsNoNumberFailsAndLeavesTheKeyAndTheField) {
  f.txtCntrVal(0).UserEdit("fast", 4);
  int16_t key = 13;
  // Calling the event directly with a named key shows that the error leaves the key at 13, not
  // zeroed.
  EXPECT_EQ(ErrorOf([&] { f.txtCntrVal.Events().KeyPress(0, key); }), rt::TypeMismatch);
  EXPECT_EQ(key, 13);
  EXPECT_EQ(Field("Gain").Value(), 5);
  EXPECT_TRUE(port::Recording().Accesses().empty());
}

TEST_F(BitsPins, ACaptionThatNamesNoFieldFails) {
  // The spinner finds its field through this label's caption, so a caption naming no field fails
  // the click with InvalidCall.
  f.lblCntr(0).Caption("Nothing");
  EXPECT_EQ(ErrorOf([&] { f.spnCntr(0).UserUpClick(); }), rt::InvalidCall);
  EXPECT_EQ(Field("Gain").Value(), 5);
}

TEST_F(BitsPins, ARightClickOnABitBoxOrCounterBoxShowsTheFieldsHelp) {
  const struct {
    forms::Control& control;
    const char* prompt;
  } cases[] = {
      {f.chkPrgmBit(0), "Holds the loop locked"},
      {f.txtCntrVal(0), "No Description Available"},
  };
  for (const auto& c : cases) {
    // The left press comes first and must show no box and leave Lock at 0. Only the shift-right
    // press shows help.
    c.control.UserMouseDown(forms::vbLeftButton, 0, 100, 100);
    c.control.UserMouseDown(forms::vbRightButton, forms::vbShiftMask, 100, 100);
  }
  // One box per case confirms that the left presses showed none. Gain has no DESCRIPTION key, so
  // its box shows the default text.
  ASSERT_EQ(services->MsgBoxes().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(services->MsgBoxes()[i].prompt, cases[i].prompt);
    EXPECT_EQ(services->MsgBoxes()[i].buttons, forms::vbOKOnly);
    EXPECT_EQ(services->MsgBoxes()[i].title, "Help");
  }
  EXPECT_EQ(Field("Lock").Value(), 0);
}
}  // namespace
