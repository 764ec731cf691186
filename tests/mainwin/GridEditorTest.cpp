// The Registers tab's bit grid as an editor: the cursor, typing bits, the hexadecimal value, the
// rows' Load buttons and the bit-order button.

#include <string>
#include <tuple>
#include <utility>

#include "MainWindowFixture.h"
#include "model/cPrgmBits.h"
#include "model/cRegister.h"
#include "part/RegisterGrid.h"
#include "port/recording/RecordingPort.h"

namespace {
using forms::Color;
constexpr Color kRed = forms::RGB(255, 0, 0);
constexpr Color kBlue = forms::RGB(0, 0, 255);
constexpr Color kDefault = forms::vbButtonText;
enum : int16_t { kLeft = 37, kUp = 38, kRight = 39, kDown = 40 };

cRegister& Reg(const char* name) { return *gPart().Registers()[name]; }

// Registers of 20 bits with two control bits: R0 holds a program bit (bit 2) and the PLL's N counter
// (bits 2 to 9); R1 holds the R counter (bits 10 to 13, at 1) and protects bit 4 by its mask. The grid text has 58 characters; with the most
// significant bit on the left, bit b's digit stands at 57 - 3b and the cells beyond 52 are the
// control bits.
class GridEditor : public MainWindowFixture {
protected:
  GridEditor() : f(Loaded()) {
    WriteFile("KZXG.ini",
              "[SETUP]\nREGISTER_LENGTH=20\nCONTROL_LENGTH=2\n"
              "[REGISTERS]\nCOUNT=2\nNAME00=R0\nMASK00=0\nVALUE00=0\nNAME01=R1\nMASK01=16\nVALUE01=1024\n"
              "[BITS]\nCOUNT=3\n"
              "REG00=R0\nNAME00=Lock\nPOS00=2\nLEN00=1\nTYPE00=Bit\nDISPLAY00=True\n"
              "REG01=R0\nNAME01=Ncnt\nPOS01=2\nLEN01=8\n"
              "REG02=R1\nNAME02=Rcnt\nPOS02=10\nLEN02=4\n"
              "[PLLS]\nCOUNT=1\nNAME00=RF\nN00=Ncnt\nR00=Rcnt\n");
    std::string name = "KZXG";
    f.SetupPartForm(name);
    f.tabPart.Tab(frmPart::kRegistersTab);
    gPart().LoadChanges();
    port::Recording().Clear();
  }

  void Click(int16_t row, int32_t caret) {
    f.txtRegBits(row).SelStart(caret);
    f.txtRegBits(row).UserClick();
  }
  // The key as the text box would still see it.
  int16_t Key(int16_t row, int16_t code) { return f.txtRegBits(row).UserKeyDown(code, 0); }
  int16_t Type(int16_t row, char c) { return f.txtRegBits(row).UserKeyPress(c); }
  std::pair<int32_t, int32_t> Cursor(int16_t row) const {
    return {f.txtRegBits(row).SelStart(), f.txtRegBits(row).SelLength()};
  }
  // The highlight box's Left over the first column's header for a cell starting at `caret`: 8
  // points of 15 twips per pixel make 60 twips per character.
  float BoxLeftAt(int32_t caret, int16_t column = 0) const {
    return 60.0f * static_cast<float>(caret) + f.lblOnes(column).Left() - 50;
  }
  void FlipBitOrder() { f.cmdBitOrder.UserClick(); }

  frmPart& f;
};

// A click puts the cursor on the clicked cell: selected and red on an editable bit; shown in blue
// but not selected on a control bit.
TEST_F(GridEditor, AClickSelectsTheCellAndMarksItByKind) {
  const struct {
    bool msbLeft;
    int32_t caret;
    int32_t start;
    bool editable;
  } cases[] = {
      {true, 0, 0, true},      // bit 19
      {true, 50, 48, true},    // the second blank after bit 3's digit
      {true, 51, 51, true},    // bit 2, the last editable bit
      {true, 54, 54, false},   // bit 1
      {true, 58, 57, false},   // past the last digit: bit 0
      {false, 0, 0, false},    // bit 0
      {false, 5, 3, false},    // bit 1
      {false, 6, 6, true},     // bit 2
      {false, 57, 57, true},   // bit 19
  };
  for (const auto& c : cases) {
    if ((f.cmdBitOrder.Caption() == "MSB -->") != c.msbLeft) FlipBitOrder();
    Click(1, c.caret);
    const std::string at = std::to_string(c.caret) + (c.msbLeft ? " msb" : " lsb");
    EXPECT_EQ(Cursor(1), std::make_pair(c.start, c.editable ? 1 : 0)) << at;
    const Color mark = c.editable ? kRed : kBlue;
    EXPECT_EQ(f.shpBitHiLite.BorderColor(), mark) << at;
    EXPECT_EQ(f.lblRegName(1).ForeColor(), mark) << at;
    EXPECT_EQ(f.lblRegName(0).ForeColor(), kDefault) << at;
    EXPECT_TRUE(f.shpBitHiLite.Visible()) << at;
    EXPECT_EQ(f.shpBitHiLite.Left(), BoxLeftAt(c.start)) << at;
    EXPECT_EQ(f.shpBitHiLite.Top(), f.lblTens(0).Top() - 30) << at;
  }
}

// The hexadecimal value stands beside the row, its caption above it, and shows the register's value
// whatever the bit order.
TEST_F(GridEditor, AClickShowsTheRowsValueInHexadecimalBesideIt) {
  Reg("R0").Value(0xA5C3);
  Reg("R1").Value(0x3F);
  gPart().UpdateRegisterDisplay();
  for (const bool flip : {false, true}) {
    if (flip) FlipBitOrder();
    for (const auto& [row, hex] : {std::pair<int16_t, const char*>{0, "0A5C3"}, {1, "0003F"}}) {
      Click(row, 9);
      EXPECT_EQ(f.lblHexDisplay.Caption(), hex) << row;
      EXPECT_TRUE(f.lblHexDisplay.Visible());
      EXPECT_TRUE(f.lblHexValue.Visible());
      const float left = f.cmdLoadReg(row).Left() + f.cmdLoadReg(row).Width() + 100;
      EXPECT_EQ(f.lblHexDisplay.Left(), left);
      EXPECT_EQ(f.lblHexValue.Left(), left);
      EXPECT_EQ(f.lblHexDisplay.Top(), f.lblRegName(row).Top());
      EXPECT_EQ(f.lblHexValue.Top(), f.lblRegName(row).Top() - f.lblHexDisplay.Height() - 50);
    }
    // Up and Down take the value and the place of the row they go to.
    Key(1, kUp);
    EXPECT_EQ(f.lblHexDisplay.Caption(), "0A5C3");
    EXPECT_EQ(f.lblHexDisplay.Top(), f.lblRegName(0).Top());
    Key(0, kDown);
    EXPECT_EQ(f.lblHexDisplay.Caption(), "0003F");
    EXPECT_EQ(f.lblHexDisplay.Top(), f.lblRegName(1).Top());
  }
}

// Typing over the first cell sets bit 19 alone, marks the register changed, sends nothing, and
// leaves the caret at the start without a selection: there is no more significant cell.
TEST_F(GridEditor, OneOnTheMostSignificantCellSetsThatBitAndLoadsNothing) {
  Click(0, 0);
  EXPECT_EQ(Type(0, '1'), 0);
  EXPECT_EQ(Reg("R0").Value(), 1 << 19);
  EXPECT_TRUE(Reg("R0").Change());
  EXPECT_TRUE(port::Recording().Accesses().empty());
  EXPECT_EQ(f.txtRegBits(0).Text().substr(0, 4), "1  0");
  EXPECT_EQ(Cursor(0), std::make_pair(0, 0));
  EXPECT_TRUE(f.shpBitHiLite.Visible());
  EXPECT_EQ(f.shpBitHiLite.Left(), BoxLeftAt(0));
}

// "1" and "0" over one cell: the bit changes unless it is a control bit or masked, and the cursor
// moves one cell towards the most significant bit unless it stands on a control bit.
TEST_F(GridEditor, TypingSetsOrClearsTheSelectedBitAndMovesTowardsTheMostSignificantBit) {
  const struct {
    const char* name;
    bool msbLeft;
    int16_t row;
    int32_t caret;
    double before;
    char key;
    double after;
    std::pair<int32_t, int32_t> cursor;
  } cases[] = {
      {"ZeroOnBit2", true, 0, 51, 4, '0', 0, {48, 1}},
      {"OneOnBit2", true, 0, 51, 0, '1', 4, {48, 1}},
      {"OneOnBit1", true, 0, 54, 0, '1', 0, {54, 0}},
      {"ZeroOnBit0", true, 0, 57, 3, '0', 3, {57, 0}},
      {"OneOnMaskedBit4", true, 1, 45, 1024, '1', 1024, {42, 1}},
      {"ZeroOnMaskedBit4", true, 1, 45, 1040, '0', 1040, {42, 1}},
      {"LetterOnBit5", true, 0, 42, 32, 'x', 32, {39, 1}},
      {"BlankOnBit5", true, 0, 42, 32, ' ', 32, {39, 1}},
      {"LsbOneOnBit2", false, 0, 6, 0, '1', 4, {9, 1}},
      {"LsbOneOnBit19", false, 0, 57, 0, '1', 1 << 19, {57, 1}},
      {"LsbZeroOnBit0", false, 0, 0, 1, '0', 1, {0, 0}},
      {"LsbOneOnMaskedBit4", false, 1, 12, 1024, '1', 1024, {15, 1}},
  };
  for (const auto& c : cases) {
    if ((f.cmdBitOrder.Caption() == "MSB -->") != c.msbLeft) FlipBitOrder();
    cRegister& reg = *gPart().Registers()[f.lblRegName(c.row).Caption()];
    reg.Value(c.before);
    gPart().UpdateRegisterDisplay();
    Click(c.row, c.caret);
    const std::string text = f.txtRegBits(c.row).Text();
    EXPECT_EQ(Type(c.row, c.key), 0) << c.name;
    EXPECT_EQ(reg.Value(), c.after) << c.name;
    EXPECT_EQ(Cursor(c.row), c.cursor) << c.name;
    if (c.after == c.before) {
      EXPECT_EQ(f.txtRegBits(c.row).Text(), text) << c.name;
    }
    EXPECT_EQ(f.shpBitHiLite.Left(), BoxLeftAt(c.cursor.first)) << c.name;
  }
  EXPECT_TRUE(port::Recording().Accesses().empty());
}

// An edit reaches every display: the program bit's box, the PLL's N counter and the grid.
TEST_F(GridEditor, AnEditRefreshesTheBitsThePLLAndTheGrid) {
  const std::string n = f.txtNCounter(0).Text();
  Click(0, 51);
  Type(0, '1');
  EXPECT_EQ(f.chkPrgmBit(0).Value(), forms::CheckBox::vbChecked);
  EXPECT_NE(f.txtNCounter(0).Text(), n);
  EXPECT_EQ(f.txtRegBits(0).Text().substr(51), "1  0  0");
  EXPECT_EQ(gPart().PrgmBits()["Lock"]->Value(), 1);
}

// A typed character needs a selected cell: without one nothing changes, but the cursor still moves.
// A caret between cells moves onto a blank; at the start of the text it cannot move further.
TEST_F(GridEditor, WithoutASelectedCellTypingChangesNoBit) {
  const struct {
    int32_t caret;
    std::pair<int32_t, int32_t> cursor;
  } cases[] = {{51, {48, 1}}, {50, {47, 1}}, {1, {1, 0}}, {0, {0, 0}}};
  for (const auto& c : cases) {
    f.txtRegBits(0).SelStart(c.caret);
    EXPECT_EQ(Type(0, '1'), 0) << c.caret;
    EXPECT_EQ(Reg("R0").Value(), 0) << c.caret;
    EXPECT_EQ(Cursor(0), c.cursor) << c.caret;
  }
}

// Left and Right move one cell and never into the control bits; from a control bit (where a click
// may put the cursor) they move back towards the editable cells.
TEST_F(GridEditor, LeftAndRightMoveOneCellAndKeepOutOfTheControlBits) {
  const struct {
    bool msbLeft;
    int32_t caret;  // clicked
    int16_t key;
    int32_t to;
    Color mark;
  } cases[] = {
      {true, 51, kRight, 51, kRed},  // bit 2: the control bits follow
      {true, 51, kLeft, 48, kRed},   // to bit 3
      {true, 0, kLeft, 0, kRed},     // bit 19: nothing further left
      {true, 0, kRight, 3, kRed},
      {true, 57, kLeft, 54, kBlue},  // bit 0 to bit 1: still a control bit, still blue
      {true, 54, kLeft, 51, kRed},   // bit 1 to bit 2
      {true, 57, kRight, 57, kBlue},
      {false, 6, kLeft, 6, kRed},    // bit 2: the control bits follow
      {false, 6, kRight, 9, kRed},
      {false, 54, kRight, 57, kRed},
      {false, 57, kRight, 57, kRed},  // the last cell
      {false, 57, kLeft, 54, kRed},
      {false, 0, kRight, 3, kBlue},  // bit 0 to bit 1: still a control bit
      {false, 3, kRight, 6, kRed},
  };
  for (const auto& c : cases) {
    if ((f.cmdBitOrder.Caption() == "MSB -->") != c.msbLeft) FlipBitOrder();
    Click(0, c.caret);
    const int32_t clickedLength = Cursor(0).second;
    const std::string at = std::to_string(c.caret) + (c.key == kLeft ? " left" : " right") +
                           (c.msbLeft ? " msb" : " lsb");
    EXPECT_EQ(Key(0, c.key), 0) << at;
    // A move selects the new cell, a control bit too; staying keeps the click's selection.
    EXPECT_EQ(Cursor(0), std::make_pair(c.to, c.to == c.caret ? clickedLength : 1)) << at;
    EXPECT_EQ(f.shpBitHiLite.BorderColor(), c.mark) << at;
    EXPECT_EQ(f.lblRegName(0).ForeColor(), c.mark) << at;
    EXPECT_EQ(f.shpBitHiLite.Left(), BoxLeftAt(c.to)) << at;
  }
  // A caret between cells at the start does not move before it.
  f.txtRegBits(0).SelStart(1);
  EXPECT_EQ(Key(0, kLeft), 0);
  EXPECT_EQ(Cursor(0), std::make_pair(1, 0));
  EXPECT_EQ(Reg("R0").Value(), 0);
}

// Up and Down take the cursor to the same place of the next row, give that row the focus and mark
// its name; the first row has no row above and the last none below.
TEST_F(GridEditor, UpAndDownMoveBetweenRowsButNotPastTheEnds) {
  Click(0, 12);
  EXPECT_EQ(Key(0, kDown), 0);
  EXPECT_EQ(Cursor(1), std::make_pair(12, 1));
  EXPECT_TRUE(f.txtRegBits(1).HasFocus());
  EXPECT_EQ(f.lblRegName(1).ForeColor(), kRed);
  EXPECT_EQ(f.lblRegName(0).ForeColor(), kDefault);

  const auto shown = [&] {
    return std::make_tuple(Cursor(0), Cursor(1), f.lblRegName(0).ForeColor(), f.lblRegName(1).ForeColor(),
                           f.shpBitHiLite.Left(), f.lblHexDisplay.Caption(), f.lblHexDisplay.Top());
  };
  const auto atEnd = shown();
  EXPECT_EQ(Key(1, kDown), 0);
  EXPECT_EQ(shown(), atEnd);

  EXPECT_EQ(Key(1, kUp), 0);
  EXPECT_EQ(Cursor(0), std::make_pair(12, 1));
  EXPECT_TRUE(f.txtRegBits(0).HasFocus());
  EXPECT_EQ(f.lblRegName(0).ForeColor(), kRed);
  EXPECT_EQ(f.lblRegName(1).ForeColor(), kDefault);
  const auto atStart = shown();
  EXPECT_EQ(Key(0, kUp), 0);
  EXPECT_EQ(shown(), atStart);
}

// A row scrolled above the first row's place is hidden: Up brings it back, moving every row down by
// one row, and steps the scroll bar back without it moving the rows again.
TEST_F(GridEditor, UpScrollsAHiddenRowAboveIntoView) {
  f.vscRegisters.Max(1000);
  // The rows as the scroll bar leaves them one row down: the first row hidden above its place.
  const auto scrolledOneRow = [&](int16_t barValue) {
    for (forms::ArrayBase* array : f.RegisterRow()) {
      for (forms::Control* c : array->Elements()) c->Top(c->Top() - 240);
      array->Element(0).Visible(false);
    }
    f.vscRegisters.Tag(std::to_string(barValue));
    f.vscRegisters.Value(barValue);
  };
  const float top1 = f.lblRegName(1).Top();
  scrolledOneRow(400);
  Click(1, 3);
  Key(1, kUp);
  EXPECT_EQ(f.lblRegName(1).Top(), top1);
  EXPECT_EQ(f.txtRegBits(0).Top(), 900);
  for (forms::ArrayBase* array : f.RegisterRow()) EXPECT_TRUE(array->Element(0).Visible());
  EXPECT_TRUE(f.txtRegBits(0).HasFocus());
  EXPECT_EQ(Cursor(0), std::make_pair(3, 1));
  EXPECT_EQ(f.lblRegName(0).ForeColor(), kRed);
  EXPECT_EQ(f.lblRegName(1).ForeColor(), kDefault);
  EXPECT_EQ(f.vscRegisters.Value(), 400 - 285);
  EXPECT_EQ(f.vscRegisters.Tag(), "115");
  // Near the top the bar goes to 0, not below.
  scrolledOneRow(100);
  Click(1, 3);
  Key(1, kUp);
  EXPECT_EQ(f.vscRegisters.Value(), 0);
  EXPECT_EQ(f.vscRegisters.Tag(), "0");
  EXPECT_EQ(f.lblRegName(1).Top(), top1);
}

// Down never scrolls: a hidden row below keeps its place and the cursor stays.
TEST_F(GridEditor, DownDoesNotScrollAHiddenRowBelow) {
  for (forms::ArrayBase* array : f.RegisterRow()) array->Element(1).Visible(false);
  Click(0, 3);
  const float top = f.lblRegName(1).Top();
  Key(0, kDown);
  EXPECT_FALSE(f.lblRegName(1).Visible());
  EXPECT_EQ(f.lblRegName(1).Top(), top);
  EXPECT_EQ(Cursor(0), std::make_pair(3, 1));
  EXPECT_EQ(f.lblRegName(0).ForeColor(), kRed);
  EXPECT_EQ(f.lblHexDisplay.Top(), f.lblRegName(1).Top());
}

// Without a part the keys are the text box's own; a click still marks what the row shows.
TEST_F(GridEditor, WithoutAPartTheKeysAreLeftToTheTextBox) {
  gPart().ID("");
  Click(0, 51);
  EXPECT_EQ(Key(0, kLeft), kLeft);
  EXPECT_EQ(Type(0, '1'), '1');
  EXPECT_EQ(Reg("R0").Value(), 0);
  EXPECT_EQ(Cursor(0), std::make_pair(51, 1));
  EXPECT_EQ(f.lblRegName(0).ForeColor(), kRed);
}

TEST_F(GridEditor, ADoubleClickClearsTheSelection) {
  Click(0, 9);
  f.txtRegBits(0).UserDblClick();
  EXPECT_EQ(Cursor(0), std::make_pair(9, 0));
}

// The plain left press loads the row's register, and the click that follows loads it again and
// ends the editing: no cell marked, no box, no hexadecimal value.
TEST_F(GridEditor, TheLoadButtonLoadsItsRowsRegister) {
  Reg("R1").Value(0x2A);
  gPart().LoadRegisterNumber(2);
  const std::vector<port::Access> r1 = port::Recording().Accesses();
  ASSERT_FALSE(r1.empty());
  port::Recording().Clear();

  Click(1, 9);
  f.cmdLoadReg(1).UserMouseDown(forms::vbLeftButton, 0, 100, 100);
  EXPECT_EQ(port::Recording().Accesses(), r1);
  port::Recording().Clear();
  f.cmdLoadReg(1).UserClick();
  EXPECT_EQ(port::Recording().Accesses(), r1);
  EXPECT_FALSE(f.shpBitHiLite.Visible());
  EXPECT_FALSE(f.lblHexDisplay.Visible());
  EXPECT_FALSE(f.lblHexValue.Visible());
  EXPECT_EQ(f.lblRegName(1).ForeColor(), kDefault);
  EXPECT_TRUE(services->MsgBoxes().empty());
}

TEST_F(GridEditor, ARightPressOnLoadExplainsTheButton) {
  f.cmdLoadReg(0).UserMouseDown(forms::vbRightButton, 0, 100, 100);
  ASSERT_EQ(services->MsgBoxes().size(), 1u);
  EXPECT_EQ(services->MsgBoxes()[0].prompt,
            "This command button will load only the specified register. Click on this button to load the "
            "register after changing specific bits or to reload the register.");
  EXPECT_EQ(services->MsgBoxes()[0].buttons, forms::vbOKOnly);
  EXPECT_TRUE(port::Recording().Accesses().empty());
}

// The middle button, or the left one with Shift, Ctrl or Alt, reads the register back: in
// serial-bus mode the answer is shown in decimal and as the register's digits; otherwise nothing
// happens at all.
TEST_F(GridEditor, AModifiedPressOnLoadReadsTheRegisterBack) {
  const struct {
    int16_t button;
    int16_t shift;
  } presses[] = {{forms::vbMiddleButton, 0},
                 {forms::vbLeftButton, forms::vbShiftMask},
                 {forms::vbLeftButton, forms::vbCtrlMask},
                 {forms::vbLeftButton, forms::vbAltMask}};
  for (const auto& p : presses) f.cmdLoadReg(1).UserMouseDown(p.button, p.shift, 100, 100);
  EXPECT_TRUE(services->MsgBoxes().empty());
  EXPECT_TRUE(port::Recording().Accesses().empty());

  gPart().SBIEnable(true);
  for (const auto& p : presses) {
    port::Recording().Clear();
    // Samples 0 and 2 high: 5.
    port::Recording().ScriptReads({0x40, 0, 0x40});
    f.cmdLoadReg(1).UserMouseDown(p.button, p.shift, 100, 100);
  }
  ASSERT_EQ(services->MsgBoxes().size(), std::size(presses));
  for (const auto& box : services->MsgBoxes()) {
    EXPECT_EQ(box.prompt, "Register = 5 = " + std::string(17, '0') + "101");
    EXPECT_EQ(box.buttons, forms::vbOKOnly);
    EXPECT_EQ(box.title, forms::kProgramTitle);
  }
}

// Two presses of the bit-order button give back the captions of the button and of both headers;
// in between the rows and the headers show the least significant bit on the left.
TEST_F(GridEditor, TheBitOrderButtonFlipsTheGridAndItsHeaders) {
  Reg("R0").Value(5);
  gPart().UpdateRegisterDisplay();
  Click(0, 9);
  const std::string ones = f.lblOnes(0).Caption(), tens = f.lblTens(0).Caption(), text = f.txtRegBits(0).Text();
  FlipBitOrder();
  EXPECT_EQ(f.cmdBitOrder.Caption(), "LSB -->");
  EXPECT_EQ(f.lblOnes(0).Caption(), std::string(ones.rbegin(), ones.rend()));
  EXPECT_EQ(f.lblTens(0).Caption(), std::string(tens.rbegin(), tens.rend()));
  EXPECT_EQ(f.txtRegBits(0).Text().substr(0, 7), "1  0  1");
  EXPECT_FALSE(f.shpBitHiLite.Visible());
  EXPECT_FALSE(f.lblHexDisplay.Visible());
  EXPECT_FALSE(f.lblHexValue.Visible());
  EXPECT_EQ(f.lblRegName(0).ForeColor(), kDefault);
  FlipBitOrder();
  EXPECT_EQ(f.cmdBitOrder.Caption(), "MSB -->");
  EXPECT_EQ(f.lblOnes(0).Caption(), ones);
  EXPECT_EQ(f.lblTens(0).Caption(), tens);
  EXPECT_EQ(f.txtRegBits(0).Text(), text);
}

// A part set up while the least significant bit is on the left gets its headers in that order too.
TEST_F(GridEditor, APartSetUpInLeastSignificantFirstOrderGetsHeadersInThatOrder) {
  FlipBitOrder();
  std::string name = "KZXG";
  f.SetupPartForm(name);
  EXPECT_EQ(f.cmdBitOrder.Caption(), "LSB -->");
  EXPECT_EQ(f.lblOnes(0).Caption(), grid::Text("01234567890123456789", true));
  EXPECT_EQ(f.lblTens(0).Caption(), grid::Text("00000000001111111111", true));
}

// With 36 registers row 35 opens a second column: the box stands over that column's header for its
// rows, whichever handler placed it, and goes back with the cursor to the first column.
TEST_F(GridEditor, TheBoxStandsOverTheHeaderOfTheRowsColumn) {
  std::string ini = "[SETUP]\nREGISTER_LENGTH=20\nCONTROL_LENGTH=2\n[REGISTERS]\nCOUNT=37\n";
  for (int i = 0; i < 37; ++i)
    ini += "NAME" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "=R" + std::to_string(i) + "\nVALUE" +
           std::string(i < 10 ? "0" : "") + std::to_string(i) + "=0\n";
  WriteFile("KZXW.ini", ini);
  std::string name = "KZXW";
  f.SetupPartForm(name);
  f.tabPart.Tab(frmPart::kRegistersTab);
  ASSERT_EQ(f.lblOnes.Count(), 2);
  ASSERT_GT(f.lblOnes(1).Left(), f.lblOnes(0).Left());
  ASSERT_EQ(f.lblRegName(35).Top(), f.lblRegName(0).Top());

  Click(35, 9);
  EXPECT_EQ(f.shpBitHiLite.Left(), BoxLeftAt(9, 1));
  Key(35, kLeft);
  EXPECT_EQ(f.shpBitHiLite.Left(), BoxLeftAt(6, 1));
  Type(35, '1');
  EXPECT_EQ(f.shpBitHiLite.Left(), BoxLeftAt(3, 1));
  Key(35, kDown);
  EXPECT_EQ(f.shpBitHiLite.Left(), BoxLeftAt(3, 1));
  Key(36, kUp);
  Key(35, kUp);
  EXPECT_TRUE(f.txtRegBits(34).HasFocus());
  EXPECT_EQ(f.shpBitHiLite.Left(), BoxLeftAt(3, 0));
  Key(34, kDown);
  EXPECT_EQ(f.shpBitHiLite.Left(), BoxLeftAt(3, 1));
  EXPECT_EQ(Reg("R35").Value(), 1 << 17);
}

}  // namespace
