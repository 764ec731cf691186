#pragma once
// What may run inside a nested event loop. A message box, an input box or a file dialog runs an
// event loop inside the handler or bus call that opened it; so does the burst run's yield. Code
// below the loop goes on when the loop ends, with the controls, menus and part it had, so:
// - a bus call that arrives while a box is open, or while calls that came before it still wait,
//   waits too; the waiting calls are served in the order they came, one each turn of the event
//   loop, once no box is open. So calls are served one at a time between window events, no call
//   ever works inside another's box, and boxes never pile up inside one another. The yield of a
//   burst run opens no box: calls come in there as they arrive.
// - work that frees menus or widgets a handler may be using runs from the event loop once no
//   handler runs and no box is open.
// Every box the program opens and every handler a window runs is counted here.

#include <QObject>
#include <cstddef>
#include <functional>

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

  static bool HandlerRunning();
  // Serves a bus call now when nothing holds it back, or keeps it until its turn. Not served once
  // context has gone.
  static void ServeCall(QObject* context, std::function<void()> call);
  // The calls kept for their turn.
  static size_t CallsWaiting();
  // Runs work from the event loop once no handler runs and no box is open; not once context has
  // gone.
  static void AfterHandlers(QObject* context, std::function<void()> work);
};

}  // namespace forms::qt
