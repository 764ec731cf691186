// The Options menu, the reload timer and its interval box, and Load PLL: what each shows and what
// reaches the port.

#include <string>
#include <vector>

#include "ErrorOf.h"
#include "MainWindowFixture.h"
#include "port/recording/RecordingPort.h"

namespace {
class Options : public MainWindowFixture {
protected:
  Options() : f(Loaded()) {
    WriteFile("KZXR.ini",
              "[SETUP]\nREGISTER_LENGTH=8\n"
              "[REGISTERS]\nCOUNT=2\nNAME00=R0\nMASK00=0\nVALUE00=165\nNAME01=R1\nMASK01=0\nVALUE01=60\n");
    // A serial-bus part without registers: every full load fails after the start condition.
    WriteFile("KZXS.ini", "[SETUP]\nSBI=True\n");
  }

  void SetUp(const char* part) {
    std::string name = part;
    f.SetupPartForm(name);
    port::Recording().Clear();
  }

  // What went to the port since the last call, forgetting it.
  static std::vector<port::Access> Sent() {
    std::vector<port::Access> sent = port::Recording().Accesses();
    port::Recording().Clear();
    return sent;
  }

  // What loading every register of the plain part sends: each register on its own, in order.
  static std::vector<port::Access> EveryRegister() {
    gPart().LoadRegisterNumber(1);
    gPart().LoadRegisterNumber(2);
    return Sent();
  }

  // Types into the interval box and presses Enter; returns the key the box got back.
  int16_t EnterInterval(const std::string& text) {
    f.txtAutoReload.UserEdit(text, static_cast<int32_t>(text.size()));
    return f.txtAutoReload.UserKeyPress(13);
  }

  frmPart& f;
};

TEST_F(Options, AutoReloadOnIntervalRunsTheTimerThatLoadsEveryRegisterAtEachTick) {
  SetUp("KZXR");
  const std::vector<port::Access> everyRegister = EveryRegister();
  ASSERT_FALSE(everyRegister.empty());

  f.mnuAutoReload.UserClick();
  EXPECT_TRUE(f.mnuAutoReload.Checked());
  EXPECT_TRUE(f.tmrAutoReload.Enabled());
  EXPECT_EQ(f.tmrAutoReload.Interval(), 10000);
  EXPECT_FALSE(gPart().Updating());
  // The first load waits for the first tick.
  EXPECT_TRUE(Sent().empty());
  f.tmrAutoReload.Tick();
  EXPECT_EQ(Sent(), everyRegister);
  f.tmrAutoReload.Tick();
  EXPECT_EQ(Sent(), everyRegister);

  f.mnuAutoReload.UserClick();
  EXPECT_FALSE(f.mnuAutoReload.Checked());
  EXPECT_FALSE(f.tmrAutoReload.Enabled());
  f.tmrAutoReload.Tick();
  EXPECT_TRUE(Sent().empty());
}

TEST_F(Options, ATickWhoseLoadFailsSaysNothingAndTheTimerKeepsRunning) {
  SetUp("KZXS");
  f.mnuAutoReload.UserClick();
  for (int tick = 0; tick < 2; ++tick) {
    EXPECT_EQ(ErrorOf([&] { f.tmrAutoReload.Tick(); }), 0);
    // The load went as far as the start condition.
    EXPECT_FALSE(Sent().empty());
    EXPECT_TRUE(f.tmrAutoReload.Enabled());
    EXPECT_TRUE(f.mnuAutoReload.Checked());
  }
  EXPECT_TRUE(services->MsgBoxes().empty());
}

// A part whose set-up failed part way is not complete: the timer loads nothing until a set-up has
// read a whole part file, such as while the message of the set-up's error is still open.
TEST_F(Options, TheTimerLoadsNoPartWhoseSetUpHasNotFinished) {
  WriteFile("KZXBAD.ini", "[SETUP]\nREGISTER_LENGTH=8\n[REGISTERS]\nCOUNT=2\nNAME00=R0\nVALUE01=abc\n");
  SetUp("KZXR");
  const std::vector<port::Access> everyRegister = EveryRegister();
  f.mnuAutoReload.UserClick();

  std::string name = "KZXBAD";
  EXPECT_EQ(ErrorOf([&] { f.SetupPartForm(name); }), rt::TypeMismatch);
  ASSERT_EQ(gPart().Registers().Count(), 1);
  f.tmrAutoReload.Tick();
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(f.tmrAutoReload.Enabled());

  SetUp("KZXR");
  f.tmrAutoReload.Tick();
  EXPECT_EQ(Sent(), everyRegister);
}

TEST_F(Options, AutoReloadWithChangesTogglesItsCheckMark) {
  SetUp("KZXR");
  f.mnuAutoReloadChange.UserClick();
  EXPECT_FALSE(f.mnuAutoReloadChange.Checked());
  f.mnuAutoReloadChange.UserClick();
  EXPECT_TRUE(f.mnuAutoReloadChange.Checked());
  EXPECT_FALSE(gPart().Updating());
  EXPECT_TRUE(Sent().empty());
}

TEST_F(Options, WhileUpdatingTheOptionItemsAndTheIntervalBoxDoNothing) {
  SetUp("KZXR");
  gPart().Updating(true);
  f.mnuAutoReload.UserClick();
  f.mnuAutoReloadChange.UserClick();
  EXPECT_EQ(EnterInterval("30"), 13);
  gPart().Updating(false);
  EXPECT_FALSE(f.mnuAutoReload.Checked());
  EXPECT_FALSE(f.tmrAutoReload.Enabled());
  EXPECT_TRUE(f.mnuAutoReloadChange.Checked());
  EXPECT_EQ(f.txtAutoReload.Text(), "30");
  EXPECT_EQ(f.tmrAutoReload.Interval(), 10000);
}

TEST_F(Options, LoadPLLLoadsEveryRegisterOnce) {
  SetUp("KZXR");
  const std::vector<port::Access> everyRegister = EveryRegister();
  f.mnuLoadPLL(0).UserClick();
  EXPECT_EQ(Sent(), everyRegister);
  EXPECT_FALSE(f.tmrAutoReload.Enabled());
}

TEST_F(Options, LoadPLLPassesAFailingLoadOn) {
  SetUp("KZXS");
  EXPECT_EQ(ErrorOf([&] { f.mnuLoadPLL(0).UserClick(); }), rt::SubscriptOutOfRange);
  EXPECT_FALSE(Sent().empty());
}

struct IntervalCase {
  const char* name;
  const char* typed;
  const char* shown;
  int32_t interval;
};

// The interval before any entry is 10 s.
const IntervalCase kIntervals[] = {
    {"Thirty", "30", "30", 30000},
    {"Sixty", "60", "60", 60000},
    {"SixtyFive", "65", "65", 65000},
    {"One", "1", "1", 1000},
    {"SixtySix", "66", "65", 65000},
    {"NoNumber", "abc", "65", 65000},
    {"Empty", "", "65", 65000},
    {"MillisecondsBeyond32Bits", "99999999", "65", 65000},
    {"Zero", "0", "1", 1000},
    {"RoundsToZero", "0.4", "1", 1000},
    {"HalfGoesToEven", "2.5", "2", 2000},
    {"Blanks", " 7 ", "7", 7000},
    // Refused: the interval stays, and the box says so.
    {"Negative", "-5", "10", 10000},
};

class IntervalBox : public Options, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(IntervalBox, EnterSetsTheTimerAndTheBoxShowsItsSeconds) {
  const IntervalCase& c = GetParam();
  for (const bool running : {false, true}) {
    f.tmrAutoReload.Interval(10000);
    f.tmrAutoReload.Enabled(running);
    EXPECT_EQ(EnterInterval(c.typed), 0);
    EXPECT_EQ(f.txtAutoReload.Text(), c.shown);
    EXPECT_EQ(f.tmrAutoReload.Interval(), c.interval);
    EXPECT_EQ(f.tmrAutoReload.Enabled(), running);
    EXPECT_FALSE(gPart().Updating());
  }
}

INSTANTIATE_TEST_SUITE_P(Typed, IntervalBox, ::testing::ValuesIn(kIntervals),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Options, KeysOtherThanEnterAreLeftToTheIntervalBox) {
  f.txtAutoReload.UserEdit("3", 1);
  EXPECT_EQ(f.txtAutoReload.UserKeyPress('0'), '0');
  EXPECT_EQ(f.tmrAutoReload.Interval(), 10000);
}
}  // namespace
