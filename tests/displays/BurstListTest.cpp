// The burst list: making, inserting, rewriting, deleting and restoring commands, and the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ErrorOf.h"
#include "PortTraffic.h"
#include "ScriptedYield.h"
#include "model/cBurst.h"
#include "design/frmPartControls.h"

namespace {

// Port traffic at &H378 (clock 1, data 2, LE 4, four-bit registers) with the main window attached
// and the desktop services scripted.
class BurstList : public PortTraffic {
protected:
  // Attaches the designed form as the part's window. Setting the loop button to "Single" makes a
  // run play one pass unless a test switches it to "Loop".
  BurstList() {
    part.Window(&form, nullptr);
    form.cmdLoop.Caption("Single");
  }

  // Lines are numbered from 1, as every test here reads them; Line(1) is the first command.
  cBurst& Line(int32_t l) { return *part.BurstCmds()[l]; }
  std::vector<std::string> Descriptions() {
    std::vector<std::string> lines;
    for (const auto& b : part.BurstCmds()) lines.push_back(b->Description());
    return lines;
  }
  // The words of every line, in list order, as one pass plays them.
  std::vector<int> Pass() {
    std::vector<int> words;
    for (const auto& b : part.BurstCmds()) words.insert(words.end(), b->BurstPattern().begin(), b->BurstPattern().end());
    return words;
  }
  // Repeats one pass n times, for runs that loop.
  static std::vector<int> Times(const std::vector<int>& words, int n) {
    std::vector<int> all;
    for (int i = 0; i < n; ++i) all.insert(all.end(), words.begin(), words.end());
    return all;
  }
  // Two loads and a pin change.
  void ThreeCommands() {
    AddRegister("R0", 5);
    AddRegister("R1", 3);
    part.AddBurstCommand("R0", LoadRegisterCommand);
    part.AddBurstCommand("R1", LoadRegisterCommand);
    part.AddBurstCommand("", ChangePinStateCommand);
  }

  // The window the part refreshes during these tests.
  frmPartControls form;
  // Its onYield hook runs at each yield during a run, given the yield count; DoEventsCount reports
  // how many yields there were.
  InstalledServices services;
};

// ---- Making commands.

TEST_F(BurstList, EachKindHasItsListText) {
  AddRegister("R0", 5);
  auto& trigger = *AddPin("Trigger", 5, false);
  part.AddBurstCommand("R0", LoadRegisterCommand);
  part.AddBurstCommand("", ChangePinStateCommand);
  part.AddBurstCommand("1000", DelayCommand);
  part.AddBurstCommand("ADR", StartSBICommand);
  part.AddBurstCommand("SBISTOP", StopSBICommand);
  part.AddBurstCommand("x", 3);
  // Enabling the pin only after the first load shows in later lines only: the first load reads
  // False and the last reads True.
  trigger.Enabled(true);
  part.AddBurstCommand("r0", LoadRegisterCommand);
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"Load R0 = 0101; Trigger= False",
                                                      "Change Pin State; Trigger= False", "Delay of 1000",
                                                      "Start SBI Load Sequence", "Stop SBI Load Sequence", "",
                                                      "Load r0 = 0101; Trigger= True"}));
  EXPECT_EQ(Line(7).RegisterName(), "R0");  // the register's own name
  EXPECT_EQ(Line(4).RegisterName(), "ADR");
  // A Start SBI line takes its value from the first register, even though it is named "ADR".
  EXPECT_EQ(Line(4).Register(), 5);         // the first register's value
  EXPECT_EQ(Line(3).Delay(), 1000);
  EXPECT_TRUE(Line(6).BurstPattern().empty());
  // 32 is the bit for pin position 5, which is set because Trigger is enabled.
  EXPECT_EQ(Line(7).OutputPinValue(), 32);
  // The commands refresh no display; their callers do.
  EXPECT_EQ(form.txtBurstCmds.Text(), "");
}

TEST_F(BurstList, DelayTextsAreWholeNumbers) {
  // "&H10" is read as hex 16. Halves round to even, so 2.5 gives 2 and 3.5 gives 4. Negative
  // delays are accepted, text that is not a number raises TypeMismatch, and 3000000000 does not
  // fit in int32 and raises Overflow.
  struct Case { const char* text; int32_t delay; int error; } cases[] = {
      {"&H10", 16, 0}, {"2.5", 2, 0}, {"3.5", 4, 0}, {"-1", -1, 0},
      {"abc", 0, rt::TypeMismatch}, {"3000000000", 0, rt::Overflow},
  };
  for (const auto& c : cases) {
    const int32_t before = part.BurstCmds().Count();
    EXPECT_EQ(ErrorOf([&] { part.AddBurstCommand(c.text, DelayCommand); }), c.error) << c.text;
    if (c.error != 0) {
      EXPECT_EQ(part.BurstCmds().Count(), before) << c.text;  // nothing added
    } else {
      // Line(Count) is the last line, the one this case just added.
      EXPECT_EQ(Line(part.BurstCmds().Count()).Delay(), c.delay) << c.text;
    }
  }
}

TEST_F(BurstList, FailingAddsAddNothing) {
  // A Start SBI command needs at least one register, and an unknown register name raises
  // InvalidCall; neither failure leaves a line behind.
  EXPECT_EQ(ErrorOf([&] { part.AddBurstCommand("ADR", StartSBICommand); }), rt::SubscriptOutOfRange);  // no registers
  EXPECT_EQ(ErrorOf([&] { part.AddBurstCommand("R9", LoadRegisterCommand); }), rt::InvalidCall);
  EXPECT_EQ(part.BurstCmds().Count(), 0);
}

TEST_F(BurstList, InsertsBeforeALine) {
  part.AddBurstCommand("1", DelayCommand);
  part.AddBurstCommand("2", DelayCommand);
  // The third argument inserts before that line, so 1 puts the new command first.
  part.AddBurstCommand("3", DelayCommand, 1);
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"Delay of 3", "Delay of 1", "Delay of 2"}));
  // 2.5 rounds to 2, so "Delay of 4" goes in before the old second line.
  part.AddBurstCommand("4", DelayCommand, 2.5);  // the position is rounded, halves to even
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"Delay of 3", "Delay of 4", "Delay of 1", "Delay of 2"}));
  // Positions run from 1 to Count only. With 4 lines, 5 cannot be used to append, and 0 and -1 are
  // refused.
  for (const double at : {0.0, 5.0, -1.0})
    EXPECT_EQ(ErrorOf([&] { part.AddBurstCommand("5", DelayCommand, at); }), rt::SubscriptOutOfRange) << at;
  EXPECT_EQ(part.BurstCmds().Count(), 4);
}

TEST_F(BurstList, ChangingALineRebuildsItForTheNewKindAndRegister) {
  AddRegister("R0", 5);
  AddRegister("R1", 3, true);
  part.AddBurstCommand("7", DelayCommand);
  part.AddBurstCommand("", ChangePinStateCommand);

  // With SBI enabled, a load line's pattern starts with the register's address words.
  part.SBIEnable(true);
  part.ChangeBurstCommand(2, "r1", LoadRegisterCommand);
  EXPECT_EQ(Line(2).Command(), LoadRegisterCommand);
  EXPECT_EQ(Line(2).Description(), "Load r1 = 0011");
  EXPECT_EQ(Line(2).RegisterName(), "R1");
  // The address word is the register's number, 2 (0010), in serial-bus pairs, whatever the letter
  // case of the name it was given.
  const std::vector<int16_t> address{1, 0, 1, 0, 3, 2, 1, 0};
  EXPECT_TRUE(std::equal(address.begin(), address.end(), Line(2).BurstPattern().begin()));

  part.SBIEnable(false);
  part.ChangeBurstCommand(2, "R1", LoadRegisterCommand);
  // Without SBI, the four-bit load takes 11 words. Word 9 equals the fixture's LE mask of 4.
  ASSERT_EQ(Line(2).BurstPattern().size(), 11u);
  EXPECT_EQ(Line(2).BurstPattern()[9], 4);  // the register's latch gate: LE at the latch step
  EXPECT_EQ(Line(1).Description(), "Delay of 7");
}

TEST_F(BurstList, AFailingChangeKeepsWhatItSetBefore) {
  part.AddBurstCommand("7", DelayCommand);
  EXPECT_EQ(ErrorOf([&] { part.ChangeBurstCommand(1, "R9", LoadRegisterCommand); }), rt::InvalidCall);
  // The new kind and register name were stored before the lookup failed, but the description and
  // delay keep their old values.
  EXPECT_EQ(Line(1).Command(), LoadRegisterCommand);
  EXPECT_EQ(Line(1).RegisterName(), "R9");
  EXPECT_EQ(Line(1).Description(), "Delay of 7");
  EXPECT_EQ(Line(1).Delay(), 7);
  EXPECT_EQ(ErrorOf([&] { part.ChangeBurstCommand(2, "", ChangePinStateCommand); }), rt::SubscriptOutOfRange);
}

// ---- Deleting and restoring.

TEST_F(BurstList, DeletesALineAndShowsTheRest) {
  struct Case { int16_t line; std::vector<std::string> left; } cases[] = {
      {0, {"Delay of 2", "Delay of 3"}}, {1, {"Delay of 2", "Delay of 3"}}, {2, {"Delay of 1", "Delay of 3"}},
      {99, {"Delay of 1", "Delay of 2"}},
  };
  for (const auto& c : cases) {
    // Each case starts again from the same three delays.
    part.DeleteBurstCommands();
    for (const char* delay : {"1", "2", "3"}) part.AddBurstCommand(delay, DelayCommand);
    part.DeleteBurstCommand(c.line);
    EXPECT_EQ(Descriptions(), c.left) << c.line;
    // The display is rewritten with each remaining line followed by CRLF.
    EXPECT_EQ(form.txtBurstCmds.Text(), c.left[0] + "\r\n" + c.left[1] + "\r\n") << c.line;
  }
  EXPECT_EQ(ErrorOf([&] { part.DeleteBurstCommand(-1); }), rt::SubscriptOutOfRange);
  part.DeleteBurstCommands();
  EXPECT_EQ(part.BurstCmds().Count(), 0);
  EXPECT_EQ(form.txtBurstCmds.Text(), "");
  form.txtBurstCmds.Text("unchanged");
  // On an empty list, even an out-of-range line returns without an error and without redrawing the
  // display.
  EXPECT_EQ(ErrorOf([&] { part.DeleteBurstCommand(-1); }), 0);  // an empty list stays as it is
  EXPECT_EQ(form.txtBurstCmds.Text(), "unchanged");
}

TEST_F(BurstList, RestorePutsALoadLinesValueBack) {
  auto reg = AddRegister("R0", 5);
  // The register refresh looks up each grid row's register by this caption, so the row must name
  // R0.
  form.lblRegName(0).Caption("R0");  // the grid's row, refreshed with every display
  part.AddBurstCommand("R0", LoadRegisterCommand);
  part.AddBurstCommand("9", DelayCommand);
  const std::string list = "Load R0 = 0101\r\nDelay of 9\r\n";

  reg->Value(9);
  reg->Change();
  part.RestoreBurstCommand(1);
  EXPECT_EQ(reg->Value(), 5);
  EXPECT_TRUE(reg->Change());
  EXPECT_EQ(form.txtBurstCmds.Text(), list);

  // Lines that are no load, or no line at all, change nothing but still refresh the displays.
  for (const int16_t l : {int16_t{2}, int16_t{7}, int16_t{-1}}) {
    reg->Value(9);
    reg->Change();
    form.txtBurstCmds.Text("");
    EXPECT_EQ(ErrorOf([&] { part.RestoreBurstCommand(l); }), 0);
    EXPECT_EQ(reg->Value(), 9) << l;
    EXPECT_FALSE(reg->Change()) << l;
    EXPECT_EQ(form.txtBurstCmds.Text(), list) << l;
  }
  // A register that is gone: nothing to restore, nothing reported.
  part.Registers().Remove("R0");
  // With the register removed, restoring its load line raises nothing.
  EXPECT_EQ(ErrorOf([&] { part.RestoreBurstCommand(1); }), 0);
}

// ---- Running.

TEST_F(BurstList, AnEmptyListDoesNotRun) {
  form.cmdRun.Caption("Go");
  part.RunBurstCommands();
  EXPECT_EQ(form.cmdRun.Caption(), "Go");
  // An empty list never yields, and it leaves the button caption untouched.
  EXPECT_EQ(services->DoEventsCount(), 0);
  EXPECT_FALSE(part.BurstRunning());
}

TEST_F(BurstList, SinglePlaysEachLineOnceInOrder) {
  ThreeCommands();
  std::vector<std::string> during;
  // Records the button caption and the running flag at each yield, so the test can see the state
  // in the middle of a run.
  services->onYield = [&](int) {
    during.push_back(form.cmdRun.Caption() + (part.BurstRunning() ? " running" : ""));
  };
  part.RunBurstCommands();
  EXPECT_EQ(Sent(), Pass());
  // During the run the button reads "Stop"; in Single mode there is exactly one yield, after the
  // one pass.
  EXPECT_EQ(during, std::vector<std::string>{"Stop running"});
  EXPECT_EQ(form.cmdRun.Caption(), "Run");
  EXPECT_FALSE(part.BurstRunning());
}

TEST_F(BurstList, StopInLoopModeEndsTheRunAfterThePassThatWasPlaying) {
  ThreeCommands();
  form.cmdLoop.Caption("Loop");
  services->onYield = [&](int yield) {
    // There is one yield after each pass, so stopping at yield 3 ends the run after three full
    // passes.
    if (yield == 3) part.StopBurstCommands();
  };
  part.RunBurstCommands();
  EXPECT_EQ(Sent(), Times(Pass(), 3));
  EXPECT_EQ(services->DoEventsCount(), 3);
  EXPECT_EQ(form.cmdRun.Caption(), "Run");
  EXPECT_FALSE(part.BurstRunning());
}

TEST_F(BurstList, SwitchingToSingleDuringARunLetsOneMorePassRun) {
  ThreeCommands();
  form.cmdLoop.Caption("Loop");
  services->onYield = [&](int yield) {
    // Switching to Single at yield 2 still lets a third pass play and yield before the run ends.
    if (yield == 2) form.cmdLoop.Caption("Single");
  };
  part.RunBurstCommands();
  EXPECT_EQ(Sent(), Times(Pass(), 3));
  EXPECT_EQ(services->DoEventsCount(), 3);
}

TEST_F(BurstList, DuringARunASecondRunReturnsAndNewLinesPlayFromTheNextPass) {
  ThreeCommands();
  const std::vector<int> first = Pass();
  form.cmdLoop.Caption("Loop");
  size_t accesses = 0;
  services->onYield = [&](int yield) {
    if (yield == 1) {
      accesses = port::Recording().Accesses().size();
      // The nested call returns at once without touching the port, as the unchanged access count
      // shows.
      part.RunBurstCommands();  // already running: returns at once
      EXPECT_EQ(port::Recording().Accesses().size(), accesses);
      // The added line is not heard in the pass already playing; it plays from the next pass.
      part.AddBurstCommand("", StopSBICommand);
    }
    if (yield == 2) part.StopBurstCommands();
  };
  part.RunBurstCommands();
  std::vector<int> expected = first;
  // Pass() now includes the added Stop SBI line, so the expected output is the old pass followed
  // by the new one.
  const std::vector<int> second = Pass();
  expected.insert(expected.end(), second.begin(), second.end());
  EXPECT_EQ(Sent(), expected);
}

TEST_F(BurstList, WithoutAWindowTheListPlaysOnce) {
  ThreeCommands();
  form.cmdLoop.Caption("Loop");
  // Without a window the loop caption cannot be read, so the list plays once and yields once.
  part.Window(nullptr, nullptr);
  part.RunBurstCommands();
  EXPECT_EQ(Sent(), Pass());
  EXPECT_EQ(services->DoEventsCount(), 1);
  EXPECT_FALSE(part.BurstRunning());
  EXPECT_EQ(form.cmdRun.Caption(), "Run");  // never written
}

TEST_F(BurstList, AStopWhileIdleIsForgotten) {
  ThreeCommands();
  // A stop requested while no run is going is not kept for the next run.
  part.StopBurstCommands();
  part.RunBurstCommands();
  EXPECT_EQ(Sent(), Pass());
}

TEST_F(BurstList, AFailingPortWriteEndsTheRunIdleAndPassesOn) {
  ThreeCommands();
  form.cmdLoop.Caption("Loop");
  // Every write to kBase + 2 fails, while writes to kBase still go through.
  port::Recording().FailWrites(kBase + 2);
  EXPECT_EQ(ErrorOf([&] { part.RunBurstCommands(); }), rt::PortAccessFailed);
  EXPECT_FALSE(part.BurstRunning());
  EXPECT_EQ(form.cmdRun.Caption(), "Run");
  EXPECT_EQ(services->DoEventsCount(), 0);
  // The failing command still sent all of its data bytes; the next command never played.
  const auto& accesses = port::Recording().Accesses();
  EXPECT_EQ(accesses.size(), Line(1).BurstPattern().size());
  for (const auto& a : accesses) EXPECT_EQ(a.address, kBase);

  // The next run starts afresh.
  port::Recording().Clear();
  form.cmdLoop.Caption("Single");
  part.RunBurstCommands();
  EXPECT_EQ(Sent(), Pass());
}

}  // namespace
