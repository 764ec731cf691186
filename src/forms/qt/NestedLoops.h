#pragma once
// What may run inside a nested event loop. A message box, an input box or a file dialog runs an
// event loop inside the handler or bus call that opened it; so does the burst run's yield. Code
// below the loop goes on when the loop ends, with the controls, menus and part it had. So all
// work that comes from outside a handler asks here whether it may run now, and waits its turn
// otherwise:
// - a call (a bus client's) that arrives while a box is open, or while calls that came before it
//   still wait, waits too; the waiting calls are served in the order they came, one each turn of
//   the event loop, once no box is open. So calls are served one at a time between window events,
//   no call ever works inside another's box, and boxes never pile up inside one another. The
//   yield of a burst run opens no box: calls come in there as they arrive.
// - a timer's tick, a held button's or scroll bar's repeated step, and the window's work that
//   shows what changed (menus rebuilt, controls restacked) wait while a box is open or a handler
//   runs, and come once they are done; at a burst run's yield they come in, as the handler below
//   it waits there.
// - work that frees menus or widgets a handler may be using runs from the event loop once no
//   handler runs and no box is open.
// Every box the program opens, every handler a window runs and every yield is counted here.

#include <QObject>
#include <cstddef>
#include <functional>

class QAbstractButton;
class QAbstractSlider;

namespace forms::qt {

class NestedLoops {
public:
  // Counts a box of the program while it is open.
  class Box {
  public:
    Box();
    ~Box();
    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;
  };
  // Counts a window's handler while it runs.
  class Handler {
  public:
    Handler();
    ~Handler();
    Handler(const Handler&) = delete;
    Handler& operator=(const Handler&) = delete;
  };
  // A burst run's yield: the handlers below it hold nothing back while it lasts.
  class Yield {
  public:
    Yield();
    ~Yield();
    Yield(const Yield&) = delete;
    Yield& operator=(const Yield&) = delete;

  private:
    int below_;
  };

  // Serves a call now when nothing holds it back, or keeps it until its turn. Not served once
  // context has gone.
  static void Call(QObject* context, std::function<void()> call);
  // The calls kept for their turn.
  static size_t CallsWaiting();
  // Runs the tick of `timer` now when nothing holds it back and no work kept before it waits;
  // otherwise one tick of it, however often it comes meanwhile, is kept and comes after that work,
  // once no box is open and no handler runs. Not once the timer has gone.
  static void Tick(QObject* timer, std::function<void()> tick);
  // A step of a button held down: a step that comes while a box is open or a handler runs, or one
  // that opened a box, ends the repeat, as the box has the mouse and the button never learns it
  // was let go.
  static void Repeat(QAbstractButton& button, const std::function<void()>& step);
  // A step of a scroll bar whose arrow or page area is held, as a button's; the bar has moved by
  // the time the step comes. Whether the step was taken: one that was not leaves the bar to be set
  // back.
  static bool Repeat(QAbstractSlider& bar, const std::function<void()>& step);
  // Runs work from the event loop once no box is open and no handler runs; not once context has
  // gone.
  static void BetweenHandlers(QObject* context, std::function<void()> work);
  // Runs work from the event loop once no handler runs, not even below a yield, and no box is
  // open; not once context has gone.
  static void AfterHandlers(QObject* context, std::function<void()> work);
  // Frees `object` at once when no handler runs and no box is open, otherwise once the handlers
  // below it are done.
  static void Free(QObject* object);
};

}  // namespace forms::qt
