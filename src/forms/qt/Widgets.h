#pragma once
// The widgets that stand for controls Qt has no widget for: drawn shapes and lines, the
// spinner, and the tab strip (a tab bar over a page of controls for each tab).

#include <QTabBar>
#include <QWidget>
#include <vector>

#include "forms/Controls.h"

namespace forms::qt {

// A colour of the engine on this desktop's palette.
QColor ToQColor(Color c);

// A shape drawn in its rectangle; mouse input passes through to what lies under it.
class ShapeWidget : public QWidget {
public:
  ShapeWidget(const Shape& shape, QWidget* parent);

protected:
  void paintEvent(QPaintEvent*) override;

private:
  const Shape& shape_;
};

// A line drawn across the rectangle that holds both its ends.
class LineWidget : public QWidget {
public:
  LineWidget(const Line& line, QWidget* parent);
  // Where the widget stands for the line's ends in pixels of its container.
  void Place(QPointF from, QPointF to);

protected:
  void paintEvent(QPaintEvent*) override;

private:
  const Line& line_;
  QPointF from_, to_;
};

// A frame: an etched border with the caption set into its top edge; without a caption or
// border it only groups its controls.
class FrameWidget : public QWidget {
public:
  explicit FrameWidget(QWidget* parent) : QWidget(parent) {}
  void SetCaption(const QString& caption);
  void SetBorder(bool border);

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QString caption_;
  bool border_ = true;
};

// Two arrow buttons over each other.
class UpDownWidget : public QWidget {
  Q_OBJECT
public:
  explicit UpDownWidget(QWidget* parent);

signals:
  void UpClicked();
  void DownClicked();

protected:
  void resizeEvent(QResizeEvent*) override;

private:
  QWidget* up_;
  QWidget* down_;
};

// The tab strip: the tab bar along the top edge and a raised panel below it. Controls are
// children of this widget at their twip positions; those of other tabs stand off to the left.
// The panel's edges are a pixel wide but for the lower one, which reaches up to where it is told.
// Controls show only inside the edges, so nothing scrolled or placed past the panel covers them.
class TabStripWidget : public QWidget {
  Q_OBJECT
public:
  explicit TabStripWidget(QWidget* parent);
  QTabBar& Bar() { return *bar_; }
  // The tab bar's height and the bottom of the panel's inside (exclusive), in pixels of the strip.
  void SetPanel(int barHeight, int insideBottom);
  // The widgets of each tab's controls stand on a page of their own, the size of the strip and
  // under its tabs. Only the current tab's page is shown, so the widgets of the other tabs cost
  // nothing to move, show or paint. A page is made when its tab first gets a control, and kept.
  QWidget& Page(int tab);
  void ShowPage(int tab);

protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

private:
  // The panel within its edges, which the pages show.
  QRect Inside() const;
  // A page over the whole strip, showing the panel's inside.
  void Fit(QWidget& page) const;

  QTabBar* bar_;
  int insideBottom_ = 0;
  std::vector<QWidget*> pages_;
  int shown_ = 0;
};

}  // namespace forms::qt
