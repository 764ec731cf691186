#include "forms/qt/NestedLoops.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <utility>
#include <vector>

namespace forms::qt {

namespace {

struct Kept {
  QPointer<QObject> context;
  std::function<void()> work;
};

// The counts and what waits on them. It goes with the application, and what still waits then
// (the calls of a bus that has gone) with it.
class Loops : public QObject {
public:
  using QObject::QObject;

  int boxes = 0;
  int handlers = 0;
  std::deque<Kept> calls;
  std::vector<Kept> afterHandlers;

  void QueueTurn() {
    if (turnQueued_ || calls.empty() || boxes > 0) return;
    turnQueued_ = true;
    QTimer::singleShot(0, this, [this] { TakeTurn(); });
  }

  void QueueAfterHandlers() {
    if (afterQueued_ || afterHandlers.empty() || boxes > 0 || handlers > 0) return;
    afterQueued_ = true;
    QTimer::singleShot(0, this, [this] { RunAfterHandlers(); });
  }

private:
  // One waiting call. The next turn is queued first: a call that yields (a burst run) lets the
  // calls after it in.
  void TakeTurn() {
    turnQueued_ = false;
    if (boxes > 0 || calls.empty()) return;  // the last box to close queues the turn again
    Kept call = std::move(calls.front());
    calls.pop_front();
    QueueTurn();
    if (call.context) call.work();
  }

  void RunAfterHandlers() {
    afterQueued_ = false;
    if (boxes > 0 || handlers > 0) return;  // the last of them to end queues this again
    for (Kept& kept : std::exchange(afterHandlers, {}))
      if (kept.context) kept.work();
  }

  bool turnQueued_ = false;
  bool afterQueued_ = false;
};

Loops& State() {
  static QPointer<Loops> state;
  if (!state) state = new Loops(QCoreApplication::instance());
  return *state;
}

}  // namespace

NestedLoops::Box::Box() { ++State().boxes; }

NestedLoops::Box::~Box() {
  Loops& s = State();
  if (--s.boxes > 0) return;
  s.QueueTurn();
  s.QueueAfterHandlers();
}

NestedLoops::Handler::Handler() { ++State().handlers; }

NestedLoops::Handler::~Handler() {
  Loops& s = State();
  if (--s.handlers == 0) s.QueueAfterHandlers();
}

bool NestedLoops::HandlerRunning() { return State().handlers > 0; }

void NestedLoops::ServeCall(QObject* context, std::function<void()> call) {
  Loops& s = State();
  if (s.boxes == 0 && s.calls.empty()) {
    call();
    return;
  }
  s.calls.push_back({context, std::move(call)});
  s.QueueTurn();
}

size_t NestedLoops::CallsWaiting() { return State().calls.size(); }

void NestedLoops::AfterHandlers(QObject* context, std::function<void()> work) {
  Loops& s = State();
  s.afterHandlers.push_back({context, std::move(work)});
  s.QueueAfterHandlers();
}

}  // namespace forms::qt
