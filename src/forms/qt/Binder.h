#pragma once
// How one kind of control is mirrored: the widget made for it, each of its properties shown on
// that widget, and the user's input on the widget turned into the engine's calls. Every kind with
// a widget has one binder, and BinderOf finds it in one table; the window keeps menus and timers
// itself, and the file dialog has no widget.

#include <QPointF>
#include <functional>

#include "forms/Control.h"

class QObject;
class QString;
class QStyle;
class QWidget;

namespace forms::qt {

// What a binder uses of the window that holds its widgets.
class BinderHost {
public:
  // Twips of the engine in pixels of the window.
  virtual int Px(float twips) const = 0;
  virtual QPointF Point(float x, float y) const = 0;
  // The style of check boxes, option buttons and one-line text boxes, shared by the window.
  virtual QStyle* TightStyle() const = 0;
  // What the widgets' signals are connected to: the connections end when the control unloads.
  virtual QObject* Receiver() = 0;
  // Runs an engine call from user input; an error is shown and the program goes on.
  virtual void Deliver(const std::function<void()>& call) = 0;
  // As Deliver, then shows property `p` of `c` again: the engine may have kept its value (a
  // disabled control, a value outside the range).
  virtual void DeliverAndShow(Control& c, Prop p, const std::function<void()>& call) = 0;
  // The window is writing its widgets: their change signals are not user input.
  virtual bool Syncing() const = 0;

protected:
  ~BinderHost() = default;
};

class Binder {
public:
  virtual ~Binder() = default;
  // A new widget for `c` in `parent`, its user input wired to the engine through `host`.
  virtual QWidget* Make(Control& c, QWidget* parent, BinderHost& host) const = 0;
  // Shows property `p` of `c` on its widget. The window itself shows visibility, enabling, the
  // font, the container, stacking and focus; it passes Prop::Font on when the widget's font has
  // changed, for kinds whose size follows it. A kind ignores what it does not show.
  virtual void Apply(Control& c, QWidget& w, Prop p, BinderHost& host) const = 0;

  // Windowless kinds are drawn on their container, under every windowed control.
  virtual bool Windowless() const { return false; }
  // Kinds without a click signal of their own take a left click released over them.
  virtual bool ClicksOnRelease() const { return false; }
  // Tells the engine what the user left on the widget that the engine keeps too (a text box's caret
  // and selection), before a click or double click reaches the handlers that read it.
  virtual void TakeSelection(Control&, QWidget&) const {}
  // The widget acts on a double click itself (a one-line box selects the word) before the engine's
  // DblClick, whose handler may then change what it did.
  virtual bool ActsBeforeDoubleClick(QWidget&) const { return false; }
  // A key handler replaced a typed character: the widget takes `text` in its place.
  virtual void Type(QWidget&, const QString&) const {}
  // A widget inside `w` that takes the control's mouse and keys as well (a text area's viewport).
  virtual QWidget* InnerInput(QWidget&) const { return nullptr; }
  // The window has restacked the controls inside `w`.
  virtual void Restacked(QWidget&) const {}
};

// nullptr for the kinds without a widget.
const Binder* BinderOf(Kind k);

}  // namespace forms::qt
