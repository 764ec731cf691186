// The BurstMode tab: the add buttons append, insert before the clicked line or write over it; the
// list box's clicks pick lines; while a run goes only the run's own switches act.

#include <functional>

#include "ErrorOf.h"
#include "MainWindowFixture.h"
#include "displays/ScriptedYield.h"
#include "model/cBurst.h"
#include "model/cRegister.h"

namespace {
const std::string kPins = "Change Pin State; Mute= False";

class BurstEditor : public MainWindowFixture {
protected:
  BurstEditor() : f(Loaded()) {
    WriteFile("KZXB.ini",
              "[SETUP]\nREGISTER_LENGTH=8\n[PINS]\nCOUNT=1\nNAME00=Mute\nLOCATION00=5\n"
              "[REGISTERS]\nCOUNT=2\nNAME00=R0\nVALUE00=5\nNAME01=R1\nVALUE01=3\n");
    std::string name = "KZXB";
    f.SetupPartForm(name);
  }

  // The list box's lines, without the empty one below the last command.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    const std::string& text = f.txtBurstCmds.Text();
    for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
      lines.push_back(text.substr(at, end - at));
    return lines;
  }
  // A click at the start of the 1-based line; one past the last is the empty line below it.
  void ClickLine(int line, bool twice = false) {
    size_t at = 0;
    for (int l = 1; l < line; ++l) at = f.txtBurstCmds.Text().find("\r\n", at) + 2;
    f.txtBurstCmds.SelStart(static_cast<int32_t>(at));
    if (twice)
      f.txtBurstCmds.UserDblClick();
    else
      f.txtBurstCmds.UserClick();
  }
  void AddDelays() {
    for (const char* delay : {"1", "2", "3"}) {
      f.txtDelay.Text(delay);
      f.cmdDelay.UserClick();
    }
  }

  frmPart& f;
};

TEST_F(BurstEditor, EachButtonAppendsItsKindOfCommand) {
  const struct {
    std::function<void(frmPart&)> press;
    const char* line;
  } cases[] = {
      {[](frmPart& w) { w.cmbLdBurst.UserSelect(1); }, "Load R1 = 00000011; Mute= False"},
      {[](frmPart& w) { w.cmdSetPins.UserClick(); }, "Change Pin State; Mute= False"},
      {[](frmPart& w) { w.cmdDelay.UserClick(); }, "Delay of 1000000"},
      {[](frmPart& w) { w.cmdStrtSBI.UserClick(); }, "Start SBI Load Sequence"},
      {[](frmPart& w) { w.cmdStopSBI.UserClick(); }, "Stop SBI Load Sequence"},
  };
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    c.press(f);
    expected.push_back(c.line);
    EXPECT_EQ(Lines(), expected);
  }
  EXPECT_EQ(gPart().BurstCmds()[4]->RegisterName(), "ADR");
}

TEST_F(BurstEditor, ADelayOfOneAndAHalfCountsTwo) {
  f.txtDelay.Text("1.5");
  f.cmdDelay.UserClick();
  EXPECT_EQ(Lines(), std::vector<std::string>{"Delay of 1.5"});
  EXPECT_EQ(gPart().BurstCmds()[1]->Delay(), 2);
  // A text that is no number reaches the user and adds nothing.
  f.txtDelay.Text("soon");
  EXPECT_EQ(ErrorOf([&] { f.cmdDelay.UserClick(); }), rt::TypeMismatch);
  EXPECT_EQ(gPart().BurstCmds().Count(), 1);
}

// Set Pins after a click on a line (0: none), with cmdInsert reading Insert or Overwrite.
TEST_F(BurstEditor, TheClickedLineTakesTheNewCommandBeforeItOrInItsPlace) {
  const struct {
    int line;
    const char* mode;
    std::vector<std::string> lines;
  } cases[] = {
      {0, "Insert", {"Delay of 1", "Delay of 2", "Delay of 3", kPins}},
      {0, "Overwrite", {"Delay of 1", "Delay of 2", "Delay of 3", kPins}},
      {2, "Insert", {"Delay of 1", kPins, "Delay of 2", "Delay of 3"}},
      {2, "Overwrite", {"Delay of 1", kPins, "Delay of 3"}},
      // The empty line below the last command selects nothing.
      {4, "Insert", {"Delay of 1", "Delay of 2", "Delay of 3", kPins}},
      {4, "Overwrite", {"Delay of 1", "Delay of 2", "Delay of 3", kPins}},
  };
  for (const auto& c : cases) {
    f.cmdDeleteAll.UserClick();
    AddDelays();
    f.cmdInsert.Caption(c.mode);
    if (c.line) ClickLine(c.line);
    f.cmdSetPins.UserClick();
    EXPECT_EQ(Lines(), c.lines) << c.line << " " << c.mode;
    EXPECT_EQ(f.txtBurstCmds.SelLength(), 0);
  }
}

TEST_F(BurstEditor, AClickSelectsTheLinesTextAndTheEmptyLineNothing) {
  AddDelays();
  ClickLine(2);
  EXPECT_EQ(f.txtBurstCmds.SelText(), "Delay of 2");
  ClickLine(3);
  EXPECT_EQ(f.txtBurstCmds.SelText(), "Delay of 3");
  ClickLine(4);
  EXPECT_EQ(f.txtBurstCmds.SelLength(), 0);
  // Delete takes the line last clicked: here the count plus one, which removes the last line.
  f.cmdDelete.UserClick();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Delay of 1", "Delay of 2"}));
}

TEST_F(BurstEditor, DeleteRemovesTheLineLastClickedAndLineOneBeforeAnyClick) {
  AddDelays();
  f.cmdDelete.UserClick();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Delay of 2", "Delay of 3"}));
  f.cmdDeleteAll.UserClick();
  AddDelays();
  ClickLine(2);
  f.cmdSetPins.UserClick();  // the selection goes, the clicked line stays
  f.cmdSetPins.UserClick();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Delay of 1", kPins, "Delay of 2", "Delay of 3", kPins}));
  f.cmdDelete.UserClick();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Delay of 1", "Delay of 2", "Delay of 3", kPins}));
  f.cmdDeleteAll.UserClick();
  EXPECT_EQ(f.txtBurstCmds.Text(), "");
}

TEST_F(BurstEditor, ADoubleClickOnALoadLinePutsItsValueBack) {
  f.cmbLdBurst.UserSelect(0);
  f.cmdSetPins.UserClick();
  cRegister& r0 = *gPart().Registers()["R0"];
  r0.Value(200);
  ClickLine(2, true);  // a pin change: nothing to put back
  EXPECT_EQ(r0.Value(), 200);
  ClickLine(3, true);  // below the last command
  EXPECT_EQ(r0.Value(), 200);
  ClickLine(1, true);
  EXPECT_EQ(r0.Value(), 5);
  EXPECT_EQ(f.txtRegBits(0).Text(), "0  0  0  0  0  1  0  1");  // the displays follow
}

TEST_F(BurstEditor, TheSwitchesToggleTheirCaptions) {
  const struct {
    forms::CommandButton& button;
    const char* first;
    const char* second;
  } cases[] = {
      {f.cmdInsert, "Overwrite", "Insert"}, {f.cmdLoop, "Single", "Loop"}, {f.cmdLEMode, "LE High", "LE Low"}};
  for (const auto& c : cases) {
    c.button.UserClick();
    EXPECT_EQ(c.button.Caption(), c.first);
    if (&c.button == &f.cmdLEMode) {
      EXPECT_TRUE(gPart().LEModeHigh());
    }
    c.button.UserClick();
    EXPECT_EQ(c.button.Caption(), c.second);
  }
  EXPECT_FALSE(gPart().LEModeHigh());
}

TEST_F(BurstEditor, PatternShowsThePortWordsUntilTheListIsShownAgain) {
  f.cmbLdBurst.UserSelect(0);
  f.cmdDelay.UserClick();
  f.Command1.UserClick();
  EXPECT_EQ(f.txtBurstCmds.Text(), gPart().BurstCmds()[1]->Pattern() + "\r\nDelay of 1000000\r\n");
  f.cmdSetPins.UserClick();
  EXPECT_EQ(Lines().size(), 3u);
}

// During a run the editing buttons and the file commands do nothing; Stop, the switches and
// Pattern act, and the run ends after its pass.
TEST_F(BurstEditor, WhileARunGoesOnlyTheRunsSwitchesAct) {
  InstalledServices yielding;
  f.cmbLdBurst.UserSelect(0);
  AddDelays();
  const std::vector<std::string> before = Lines();
  std::vector<std::string> during;
  yielding->onYield = [&](int yield) {
    ASSERT_EQ(yield, 1) << "the run did not stop";
    EXPECT_EQ(f.cmdRun.Caption(), "Stop");
    ClickLine(2);
    f.cmbLdBurst.UserSelect(1);
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &f.cmdSetPins, &f.cmdDelay, &f.cmdStrtSBI, &f.cmdStopSBI, &f.cmdDelete, &f.cmdDeleteAll,
             &f.cmdLoad, &f.cmdSave, &f.mnuRestore, &f.mnuSave})
      c->UserClick();
    during = Lines();
    f.cmdInsert.UserClick();
    f.cmdLEMode.UserClick();
    f.cmdLoop.UserClick();
    f.cmdLoop.UserClick();
    f.Command1.UserClick();
    f.cmdRun.UserClick();
  };
  f.cmdRun.UserClick();
  EXPECT_EQ(during, before);
  EXPECT_TRUE(yielding->FileRequests().empty());
  EXPECT_EQ(yielding->DoEventsCount(), 1);
  EXPECT_EQ(f.cmdRun.Caption(), "Run");
  EXPECT_EQ(f.cmdInsert.Caption(), "Overwrite");
  EXPECT_EQ(f.cmdLEMode.Caption(), "LE High");
  EXPECT_EQ(f.cmdLoop.Caption(), "Loop");
  EXPECT_EQ(f.txtBurstCmds.Text(), gPart().BurstCmds()[1]->Pattern() + "\r\nDelay of 1\r\nDelay of 2\r\nDelay of 3\r\n");
  // Idle again, the buttons act.
  f.cmdDeleteAll.UserClick();
  EXPECT_EQ(gPart().BurstCmds().Count(), 0);
}

}  // namespace
