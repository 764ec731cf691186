/*
 * Implements the drawing and layout of the widgets declared in Widgets.h. ToQColor and PenOf turn
 * the engine's colours and border settings into Qt colours and pens, which ShapeWidget and
 * LineWidget paint with. FrameWidget and TabStripWidget draw their own etched or raised edges from
 * the widget palette. TabStripWidget keeps the bar raised above a list of pages; each page covers
 * the whole strip and is masked to Inside(), so SetPanel must be called before the mask is
 * meaningful. ShowPage only switches which page is visible.
 */
#include "forms/qt/Widgets.h"

#include <QApplication>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

#include "forms/qt/NestedLoops.h"

namespace forms::qt {

QColor ToQColor(Color c) {
  if (IsSystemColor(c)) {
    const QPalette palette = QApplication::palette();
    switch (c) {
      case vbWindowBackground: return palette.color(QPalette::Base);
      case vbWindowText: return palette.color(QPalette::Text);
      case vbButtonText: return palette.color(QPalette::ButtonText);
      // Any system colour not named above takes the window background colour.
      default: return palette.color(QPalette::Window);
    }
  }
  return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

namespace {
Qt::PenStyle PenStyleOf(int16_t borderStyle) {
  switch (borderStyle) {
    case 0: return Qt::NoPen;
    case 2: return Qt::DashLine;
    case 3: return Qt::DotLine;
    case 4: return Qt::DashDotLine;
    case 5: return Qt::DashDotDotLine;
    // Style 1 and any unknown style draw solid.
    default: return Qt::SolidLine;
  }
}

QPen PenOf(const DrawnControl& c) {
  return QPen(ToQColor(c.BorderColor()), c.BorderWidth(), PenStyleOf(c.BorderStyle()));
}
}  // namespace

// ---- ShapeWidget

ShapeWidget::ShapeWidget(const Shape& shape, QWidget* parent) : QWidget(parent), shape_(shape) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const int w = shape_.BorderWidth();
  // Insets by half the pen width so a pen centred on the edge stays inside the widget: width 4
  // moves each side in by 2.
  QRectF r = QRectF(rect()).adjusted(w / 2.0, w / 2.0, -w / 2.0, -w / 2.0);
  const int16_t kind = shape_.ShapeKind();
  if (kind == Shape::vbShapeSquare || kind == Shape::vbShapeCircle ||
      kind == Shape::vbShapeRoundedSquare) {
    // A square or circle takes the shorter side, centred: a 100×60 box becomes 60×60, starting 20
    // in from the left.
    const double side = std::min(r.width(), r.height());
    r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
  }
  QPen pen = PenOf(shape_);
  pen.setJoinStyle(Qt::MiterJoin);
  auto draw = [&] {
    // The corner radius is a sixth of the shorter side: 60 gives 10.
    const double radius = std::min(r.width(), r.height()) / 6;
    switch (kind) {
      case Shape::vbShapeOval:
      case Shape::vbShapeCircle: p.drawEllipse(r); break;
      case Shape::vbShapeRoundedRectangle:
      case Shape::vbShapeRoundedSquare: p.drawRoundedRect(r, radius, radius); break;
      default: p.drawRect(r); break;
    }
  };
  // Fills are drawn without a pen, and the outline is drawn last so it lies on top of both fills.
  p.setPen(Qt::NoPen);
  if (shape_.BackStyle() == 1) {
    p.setBrush(ToQColor(shape_.BackColor()));
    draw();
  }
  if (shape_.FillStyle() != Shape::vbFSTransparent) {
    // Indexed directly by FillStyle, so entry 1 draws no brush.
    static const Qt::BrushStyle kHatches[] = {Qt::SolidPattern,     Qt::NoBrush,
                                              Qt::HorPattern,       Qt::VerPattern,
                                              Qt::FDiagPattern,     Qt::BDiagPattern,
                                              Qt::CrossPattern,     Qt::DiagCrossPattern};
    p.setBrush(QBrush(ToQColor(shape_.FillColor()), kHatches[shape_.FillStyle()]));
    draw();
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(pen);
  draw();
}

// ---- LineWidget

LineWidget::LineWidget(const Line& line, QWidget* parent) : QWidget(parent), line_(line) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineWidget::Place(QPointF from, QPointF to) {
  // The margin keeps a thick pen's square caps from being clipped. From (10,10) to (50,10) with
  // width 2 gives a margin of 3, box (7,7)-(53,13), and from_ (3,3).
  const double margin = line_.BorderWidth() + 1;
  const QRectF box = QRectF(from, to).normalized().adjusted(-margin, -margin, margin, margin);
  const QRect r = box.toAlignedRect();
  // The ends are stored relative to the widget, because paintEvent draws in widget coordinates.
  from_ = from - r.topLeft();
  to_ = to - r.topLeft();
  setGeometry(r);
  update();
}

void LineWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QPen pen = PenOf(line_);
  pen.setCapStyle(Qt::SquareCap);
  p.setPen(pen);
  p.drawLine(from_, to_);
}

// ---- FrameWidget

void FrameWidget::SetCaption(const QString& caption) {
  caption_ = caption;
  update();
}

void FrameWidget::SetBorder(bool border) {
  border_ = border;
  update();
}

void FrameWidget::paintEvent(QPaintEvent*) {
  if (!border_) return;
  QPainter p(this);
  const QFontMetrics metrics(font());
  // Starting the border half a text height down runs its top edge through the middle of the
  // caption.
  const int top = caption_.isEmpty() ? 0 : metrics.height() / 2;
  // The 2 pixels kept back on the right and bottom leave room for the light copy shifted by one
  // pixel.
  const QRect box = rect().adjusted(0, top, -2, -2);
  // Etched: a dark line with a light one beside it.
  p.setPen(palette().color(QPalette::Mid));
  p.drawRect(box);
  p.setPen(palette().color(QPalette::Light));
  p.drawRect(box.translated(1, 1));
  if (caption_.isEmpty()) return;
  // The caption sits 6 pixels in with 2 pixels of padding on each side. Filling it first erases
  // the border beneath.
  const QRect text(6, 0, metrics.horizontalAdvance(caption_) + 4, metrics.height());
  p.fillRect(text, palette().color(QPalette::Window));
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                           QPalette::WindowText));
  // Unclipped: an underscore lies at the foot of the line box and would be cut off.
  p.drawText(text, Qt::AlignCenter | Qt::TextDontClip, caption_);
}

// ---- UpDownWidget

UpDownWidget::UpDownWidget(QWidget* parent) : QWidget(parent) {
  auto* up = new QToolButton(this);
  auto* down = new QToolButton(this);
  up->setArrowType(Qt::UpArrow);
  down->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {up, down}) {
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setIconSize(QSize(7, 7));
  }
  connect(up, &QToolButton::clicked, this,
          [this, up] { NestedLoops::Repeat(*up, [this] { emit UpClicked(); }); });
  connect(down, &QToolButton::clicked, this,
          [this, down] { NestedLoops::Repeat(*down, [this] { emit DownClicked(); }); });
  up_ = up;
  down_ = down;
}

void UpDownWidget::resizeEvent(QResizeEvent*) {
  // An odd height gives the extra pixel to the lower button: 21 makes 10 and 11.
  const int half = height() / 2;
  up_->setGeometry(0, 0, width(), half);
  down_->setGeometry(0, half, width(), height() - half);
}

// ---- TabStripWidget

TabStripWidget::TabStripWidget(QWidget* parent) : QWidget(parent), bar_(new QTabBar(this)) {
  bar_->setExpanding(true);
  bar_->setDrawBase(false);
  bar_->setUsesScrollButtons(false);
  bar_->setElideMode(Qt::ElideNone);
}

void TabStripWidget::SetPanel(int barHeight, int insideBottom) {
  bar_->setFixedHeight(barHeight);
  insideBottom_ = insideBottom;
  // Calling resizeEvent directly re-lays the bar and refits every page, whose mask depends on the
  // bar height and insideBottom.
  resizeEvent(nullptr);
  update();
}

void TabStripWidget::resizeEvent(QResizeEvent*) {
  bar_->setGeometry(0, 0, width(), bar_->height());
  for (QWidget* page : pages_) Fit(*page);
  // The pages cover the whole strip, so the bar must stay above them to receive clicks.
  bar_->raise();
}

QRect TabStripWidget::Inside() const {
  // insideBottom is exclusive, so 1 is taken off. Width 200, bar 20, insideBottom 150 and height
  // 160 give (1,20)-(198,149).
  return QRect(QPoint(1, bar_->height()), QPoint(width() - 2, std::min(insideBottom_, height() - 1) - 1));
}

void TabStripWidget::Fit(QWidget& page) const {
  // Covering the whole strip keeps child positions in strip coordinates, while the mask limits
  // what shows.
  page.setGeometry(rect());
  page.setMask(Inside());
}

QWidget& TabStripWidget::Page(int tab) {
  while (pages_.size() <= static_cast<size_t>(tab)) {
    auto* page = new QWidget(this);
    Fit(*page);
    // A new page starts visible only when it is the shown tab, so ShowPage may name a tab before
    // its page exists.
    page->setVisible(static_cast<int>(pages_.size()) == shown_);
    pages_.push_back(page);
    bar_->raise();
  }
  return *pages_[static_cast<size_t>(tab)];
}

void TabStripWidget::ShowPage(int tab) {
  if (tab == shown_) return;
  // The shown tab may have no page yet.
  if (static_cast<size_t>(shown_) < pages_.size()) pages_[static_cast<size_t>(shown_)]->hide();
  shown_ = tab;
  if (static_cast<size_t>(tab) < pages_.size()) pages_[static_cast<size_t>(tab)]->show();
}

void TabStripWidget::paintEvent(QPaintEvent*) {
  // A raised panel in the window colour, so controls in that colour sit on it seamlessly.
  QPainter p(this);
  // The panel starts one pixel above the bar's foot, so its top edge meets the tabs.
  const QRect panel = rect().adjusted(0, bar_->height() - 1, -1, -1);
  p.fillRect(panel, palette().color(QPalette::Window));
  p.setPen(palette().color(QPalette::Light));
  p.drawLine(panel.topLeft(), panel.bottomLeft());
  p.drawLine(panel.topLeft(), panel.topRight());
  const QRect inside = Inside();
  // The dark band from below the inside down to the panel's foot forms the thicker lower edge.
  p.fillRect(QRect(QPoint(inside.left(), inside.bottom() + 1), panel.bottomRight()),
             palette().color(QPalette::Dark));
  p.setPen(palette().color(QPalette::Shadow));
  p.drawLine(panel.bottomLeft(), panel.bottomRight());
  p.drawLine(panel.topRight(), panel.bottomRight());
}

}  // namespace forms::qt
