#include "forms/qt/NestedLoops.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>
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
  int opened = 0;  // boxes opened so far
  int handlers = 0;
  int belowYield = 0;  // the handlers below the innermost yield
  std::deque<Kept> calls;
  std::deque<Kept> between;
  std::vector<Kept> afterHandlers;

  // Whether a tick may run now: a handler below a yield waits there for it.
  bool BetweenHandlersNow() const { return boxes == 0 && handlers == belowYield; }
  bool AfterHandlersNow() const { return boxes == 0 && handlers == 0; }

  bool TickKept(const QObject* timer) const {
    return std::any_of(between.begin(), between.end(),
                       [timer](const Kept& k) { return k.context == timer; });
  }

  void QueueTurn() {
    if (turnQueued_ || calls.empty() || boxes > 0) return;
    turnQueued_ = true;
    QTimer::singleShot(0, this, [this] { TakeTurn(); });
  }

  void QueueBetween() {
    if (betweenQueued_ || between.empty() || !BetweenHandlersNow()) return;
    betweenQueued_ = true;
    QTimer::singleShot(0, this, [this] { RunBetween(); });
  }

  void QueueAfterHandlers() {
    if (afterQueued_ || afterHandlers.empty() || !AfterHandlersNow()) return;
    afterQueued_ = true;
    QTimer::singleShot(0, this, [this] { RunAfterHandlers(); });
  }

  // What ended may have been all that held work back.
  void QueueAll() {
    QueueTurn();
    QueueBetween();
    QueueAfterHandlers();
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

  // In the order it was kept, each while nothing holds it back: one may open a box or run a
  // handler that the rest then wait for.
  void RunBetween() {
    betweenQueued_ = false;
    while (!between.empty() && BetweenHandlersNow()) {
      Kept kept = std::move(between.front());
      between.pop_front();
      if (kept.context) kept.work();
    }
  }

  void RunAfterHandlers() {
    afterQueued_ = false;
    if (!AfterHandlersNow()) return;  // the last of them to end queues this again
    for (Kept& kept : std::exchange(afterHandlers, {}))
      if (kept.context) kept.work();
  }

  bool turnQueued_ = false;
  bool betweenQueued_ = false;
  bool afterQueued_ = false;
};

Loops& State() {
  static QPointer<Loops> state;
  if (!state) state = new Loops(QCoreApplication::instance());
  return *state;
}

// A held control's step, taken unless a box is open or a handler runs; the hold ends then, and
// when the step opened a box. Whether the step was taken.
template <typename Held>
bool HeldStep(const Loops& s, Held& held, void (*letGo)(Held&), const std::function<void()>& step) {
  if (!s.BetweenHandlersNow()) {
    letGo(held);
    return false;
  }
  const QPointer<Held> still(&held);
  const int opened = s.opened;
  step();
  if (still && s.opened != opened) letGo(*still);
  return true;
}

void LetGoOf(QAbstractButton& button) { button.setDown(false); }

// A bar learns that it was let go from the release of the mouse, which ends its repeat and shows
// its arrow or thumb no longer pressed.
void LetGoOf(QAbstractSlider& bar) {
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(), QPointF(), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(&bar, &release);
}

}  // namespace

NestedLoops::Box::Box() {
  Loops& s = State();
  ++s.boxes;
  ++s.opened;
}

NestedLoops::Box::~Box() {
  Loops& s = State();
  if (--s.boxes == 0) s.QueueAll();
}

NestedLoops::Handler::Handler() { ++State().handlers; }

NestedLoops::Handler::~Handler() {
  Loops& s = State();
  --s.handlers;
  s.QueueAll();
}

NestedLoops::Yield::Yield() {
  Loops& s = State();
  below_ = std::exchange(s.belowYield, s.handlers);
  s.QueueBetween();
}

NestedLoops::Yield::~Yield() { State().belowYield = below_; }

void NestedLoops::Call(QObject* context, std::function<void()> call) {
  Loops& s = State();
  if (s.boxes == 0 && s.calls.empty()) {
    call();
    return;
  }
  s.calls.push_back({context, std::move(call)});
  s.QueueTurn();
}

size_t NestedLoops::CallsWaiting() { return State().calls.size(); }

void NestedLoops::Tick(QObject* timer, std::function<void()> tick) {
  Loops& s = State();
  if (s.TickKept(timer)) return;  // the kept one comes
  // Work kept before it comes first.
  if (s.BetweenHandlersNow() && s.between.empty()) {
    tick();
    return;
  }
  s.between.push_back({timer, std::move(tick)});
  s.QueueBetween();
}

void NestedLoops::Repeat(QAbstractButton& button, const std::function<void()>& step) {
  HeldStep(State(), button, LetGoOf, step);
}

bool NestedLoops::Repeat(QAbstractSlider& bar, const std::function<void()>& step) {
  return HeldStep(State(), bar, LetGoOf, step);
}

void NestedLoops::BetweenHandlers(QObject* context, std::function<void()> work) {
  Loops& s = State();
  s.between.push_back({context, std::move(work)});
  s.QueueBetween();
}

void NestedLoops::AfterHandlers(QObject* context, std::function<void()> work) {
  Loops& s = State();
  s.afterHandlers.push_back({context, std::move(work)});
  s.QueueAfterHandlers();
}

void NestedLoops::Free(QObject* object) {
  const Loops& s = State();
  if (s.AfterHandlersNow())
    delete object;
  else if (s.belowYield == 0)
    // Qt frees it once the event loop that delivered the handler has it back, never in a box's
    // loop inside the handler.
    object->deleteLater();
  else
    // The yield's loop is no loop of its own to Qt: what is freed there waits for the handlers.
    AfterHandlers(object, [object] { delete object; });
}

}  // namespace forms::qt
