// Drawn controls: the shape and the line, whose widgets paint from the engine's properties.

#include "forms/Controls.h"
#include "forms/qt/Binders.h"
#include "forms/qt/Widgets.h"

namespace forms::qt {

namespace {

class ShapeBinding final : public TypedBinder<Shape, ShapeWidget> {
public:
  // Restack stacks these under every windowed control of the same container.
  bool Windowless() const override { return true; }

protected:
  ShapeWidget* MakeFor(Shape& c, QWidget* parent, BinderHost&) const override {
    return new ShapeWidget(c, parent);
  }

  void ApplyTo(Shape& c, ShapeWidget& w, Prop p, BinderHost& host) const override {
    switch (p) {
      case Prop::Geometry: SetGeometry(w, RectOf(c, host)); break;
      // The widget paints from the control's own properties, so a style change only needs a
      // repaint.
      case Prop::Style: w.update(); break;
      case Prop::Colors: SetColors(w, {}); break;
      default: break;
    }
  }
};

class LineBinding final : public TypedBinder<Line, LineWidget> {
public:
  bool Windowless() const override { return true; }

protected:
  LineWidget* MakeFor(Line& c, QWidget* parent, BinderHost&) const override {
    return new LineWidget(c, parent);
  }

  void ApplyTo(Line& c, LineWidget& w, Prop p, BinderHost& host) const override {
    switch (p) {
      // A line is placed by its two end points in unrounded pixels from Point, not by a rounded
      // rectangle as other kinds are.
      case Prop::Geometry: w.Place(host.Point(c.X1(), c.Y1()), host.Point(c.X2(), c.Y2())); break;
      case Prop::Style: w.update(); break;
      case Prop::Colors: SetColors(w, {}); break;
      default: break;
    }
  }
};

}  // namespace

KindBinders DrawnBinders() {
  // Static so the table's pointers stay valid after this function returns.
  static const ShapeBinding shape;
  static const LineBinding line;
  return {{Kind::Shape, &shape}, {Kind::Line, &line}};
}

}  // namespace forms::qt
