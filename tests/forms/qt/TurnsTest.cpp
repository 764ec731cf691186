// Work from outside a handler (a client's call, a timer's tick, work after the handlers) against the
// desktop's own dialogs: it waits while one is open, in the order it came, and comes at a yield.

#include <gtest/gtest.h>

#include <QObject>
#include <QTest>
#include <QTimer>

#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "BoxWatch.h"
#include "QtDesktop.h"
#include "forms/Services.h"
#include "forms/qt/NestedLoops.h"
#include "forms/qt/QtServices.h"

using forms::qt::NestedLoops;

namespace {

class Turns : public ::testing::Test {
protected:
  Turns() : previous(forms::Services::Install(std::make_unique<forms::qt::QtServices>(NothingToGiveUp))) {}
  ~Turns() override { forms::Services::Install(std::move(previous)); }

  // Opens a message box from the event loop, as a handler or call does, then runs `after`.
  static void OpenBox(const std::function<void()>& after = [] {}) {
    QTimer::singleShot(0, [after] {
      forms::MsgBox("Calls wait");
      after();
    });
  }

  std::unique_ptr<forms::Services> previous;
  QObject context;
};

// Calls 1 and 2 come while the box is open; call 3 comes as it closes, while they still wait.
TEST_F(Turns, CallsThatWaitedAreServedInTheOrderTheyCame) {
  std::vector<int> served;
  bool came = false;
  BoxWatch watch([&](QDialog&) {
    if (!came) {
      came = true;
      for (int call : {1, 2}) NestedLoops::Call(&context, [&served, call] { served.push_back(call); });
      EXPECT_EQ(NestedLoops::CallsWaiting(), 2u);
    }
    return true;
  });
  OpenBox([&] { NestedLoops::Call(&context, [&] { served.push_back(3); }); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return served.size() == 3; }));
  EXPECT_EQ(served, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(NestedLoops::CallsWaiting(), 0u);
}

// A restack and a tick come while the box is open; another timer ticks as it closes, while they
// still wait: it comes after them.
TEST_F(Turns, TicksAndWorkThatWaitedComeBeforeATickAsTheBoxCloses) {
  std::vector<int> came;
  QObject firstTimer, secondTimer;
  bool opened = false;
  BoxWatch watch([&](QDialog&) {
    if (!opened) {
      opened = true;
      NestedLoops::BetweenHandlers(&context, [&came] { came.push_back(1); });
      NestedLoops::Tick(&firstTimer, [&came] { came.push_back(2); });
      EXPECT_TRUE(came.empty());
    }
    return true;
  });
  OpenBox([&] { NestedLoops::Tick(&secondTimer, [&came] { came.push_back(3); }); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return came.size() == 3; }));
  EXPECT_EQ(came, (std::vector<int>{1, 2, 3}));
}

// The first waiting call yields until the second has been served, as a burst run lets another
// client's stop in: the second comes in at the first one's yield.
TEST_F(Turns, AWaitingCallThatYieldsLetsTheNextCallIn) {
  constexpr int kMostYields = 1000;
  int yields = 0;
  bool second = false, secondWithinFirst = false, firstDone = false;
  bool came = false;
  BoxWatch watch([&](QDialog&) {
    if (!came) {
      came = true;
      NestedLoops::Call(&context, [&] {
        while (!second && yields < kMostYields) {
          ++yields;
          forms::DoEvents();
        }
        secondWithinFirst = second;
        firstDone = true;
      });
      NestedLoops::Call(&context, [&] { second = true; });
    }
    return true;
  });
  OpenBox();
  ASSERT_TRUE(QTest::qWaitFor([&] { return firstDone && second; }));
  EXPECT_TRUE(secondWithinFirst) << "after " << yields << " yields";
}

struct Dialog {
  const char* name;
  std::function<void()> open;
};
void PrintTo(const Dialog& d, std::ostream* os) { *os << d.name; }

class EveryDialog : public Turns, public ::testing::WithParamInterface<Dialog> {};

// A call and a timer's tick that come while the dialog is open wait until it has closed.
TEST_P(EveryDialog, HoldsBackCallsAndTicksUntilItCloses) {
  QObject timer;
  bool served = false, servedWhileOpen = false, ticked = false, tickedWhileOpen = false;
  int looks = 0;
  BoxWatch watch([&](QDialog&) {
    if (++looks == 1) {
      NestedLoops::Call(&context, [&] {
        served = true;
        servedWhileOpen = BoxWatch::OpenNow() > 0;
      });
      NestedLoops::Tick(&timer, [&] {
        ticked = true;
        tickedWhileOpen = BoxWatch::OpenNow() > 0;
      });
      return false;
    }
    // The event loop has turned at least once with the dialog open.
    EXPECT_FALSE(served);
    EXPECT_FALSE(ticked);
    EXPECT_EQ(NestedLoops::CallsWaiting(), 1u);
    return true;
  });
  QTimer::singleShot(0, GetParam().open);
  ASSERT_TRUE(QTest::qWaitFor([&] { return served && ticked; }));
  EXPECT_FALSE(servedWhileOpen);
  EXPECT_FALSE(tickedWhileOpen);
  EXPECT_EQ(watch.closed, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, EveryDialog,
    ::testing::Values(Dialog{"MessageBox", [] { forms::MsgBox("Calls wait"); }},
                      Dialog{"InputBox", [] { forms::InputBox("Calls wait"); }},
                      Dialog{"FileDialog",
                             [] { forms::Services::Current().ChooseFile(forms::FileRequest{.save = false, .title = "Calls wait", .filter = "", .filterIndex = 1, .fileName = "", .initDir = ""}); }}),
    [](const ::testing::TestParamInfo<Dialog>& p) { return std::string(p.param.name); });

// Work queued to run after the handlers waits for a handler that has opened and closed a box,
// even while it yields; a tick kept for the handler comes in at its yield.
TEST_F(Turns, WorkAfterHandlersWaitsForTheHandlerWhileTicksComeAtItsYield) {
  QObject timer;
  bool handling = false, ran = false, ranWhileHandling = false;
  bool tickedBeforeYield = false, tickedAtYield = false, ticked = false;
  BoxWatch watch([](QDialog&) { return true; });
  QTimer::singleShot(0, [&] {
    const NestedLoops::Handler running;
    handling = true;
    NestedLoops::AfterHandlers(&context, [&] {
      ran = true;
      ranWhileHandling = handling;
    });
    NestedLoops::Tick(&timer, [&] { ticked = true; });
    forms::MsgBox("A handler's box");
    QCoreApplication::processEvents();
    tickedBeforeYield = ticked;
    forms::DoEvents();
    tickedAtYield = ticked;
    handling = false;
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return ran; }));
  EXPECT_FALSE(ranWhileHandling);
  EXPECT_FALSE(tickedBeforeYield);
  EXPECT_TRUE(tickedAtYield);
  EXPECT_EQ(watch.closed, 1);
}

}  // namespace
