// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "jeu/solution_plot.h"

#include <QAccessible>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "documents/line_plot.h"
#include "exercise/texts.h"
#include "jeu/jeu.h"
#include "ui/drawn_once.h"

namespace jeu {

namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

QString FirstEquation(const exercise::Exercise& ex) {
  return Q(exercise::EquationText(ex.a1, ex.b1, ex.c1));
}

QString SecondEquation(const exercise::Exercise& ex) {
  return Q(exercise::EquationText(ex.a2, ex.b2, ex.c2));
}

// The plot takes the lower part of the side column once the exercise is
// done; the feedback panel above keeps the rest, so that nothing is covered.
constexpr int kPlotHeight = 372;

// Maps the frame of the plot onto a square of the painter's area.
class Mapping {
 public:
  Mapping(const documents::LinePlot& plot, const QRectF& square) : plot_(plot), square_(square) {}
  QPointF operator()(double x, double y) const {
    return {square_.left() + (x - plot_.xMin) / (plot_.xMax - plot_.xMin) * square_.width(),
            square_.bottom() - (y - plot_.yMin) / (plot_.yMax - plot_.yMin) * square_.height()};
  }
  QPointF operator()(const documents::PlotPoint& point) const { return (*this)(point.x, point.y); }

 private:
  const documents::LinePlot& plot_;
  QRectF square_;
};

// Where a label of `size` goes near `anchor`, pushed inside `frame`.
QRectF Inside(QRectF box, const QRectF& frame) {
  if (box.right() > frame.right()) box.moveRight(frame.right());
  if (box.left() < frame.left()) box.moveLeft(frame.left());
  if (box.bottom() > frame.bottom()) box.moveBottom(frame.bottom());
  if (box.top() < frame.top()) box.moveTop(frame.top());
  return box;
}

// A line `width` wide with round ends. Qt strokes a round-capped pen as a
// path, about ten times the work of a flat-capped line, which it fills as a
// band; the two half discs of the ends are added as two small discs.
void RoundedLine(QPainter& p, const QPointF& from, const QPointF& to, const QColor& colour,
                 double width) {
  p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(from, to);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawEllipse(from, width / 2, width / 2);
  p.drawEllipse(to, width / 2, width / 2);
}

}  // namespace

void PaintPlotGrid(QPainter& p, const QRectF& square, int intervals, const PlotStyle& style) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // A light line on every graduation, the edges and the axes' own places
  // included (an axis is drawn over its grid line), then the frame. The
  // places are those a graduation k of n maps to, so that each system
  // with n graduations across draws this same grid.
  const double unit = style.lineWidth;
  p.setPen(QPen(style.grid, unit / 2));
  for (int k = 0; k <= intervals; ++k) {
    const double along = double(k) / intervals;
    const double x = square.left() + along * square.width();
    const double y = square.bottom() - along * square.height();
    p.drawLine(QPointF(x, square.bottom()), QPointF(x, square.bottom() - square.height()));
    p.drawLine(QPointF(square.left(), y), QPointF(square.left() + square.width(), y));
  }
  p.setPen(QPen(style.ink, unit / 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(square);
  p.restore();
}

void PaintSolutionPlot(QPainter& p, const QRectF& area, const exercise::Exercise& ex,
                       const PlotStyle& style, const GridPainter& grid) {
  const documents::LinePlot plot = documents::PlotSystem(ex);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setFont(style.font);
  const QFontMetricsF metrics(style.font, p.device());
  // Room for the graduations' numbers left of and under the frame.
  const double side = std::min(area.width() - metrics.horizontalAdvance(QStringLiteral("-0000")),
                               area.height() - 1.6 * metrics.height());
  const QRectF square(area.right() - side, area.top(), side, side);
  const Mapping at(plot, square);
  const double unit = style.lineWidth;

  // The frame and its grid, then the axes.
  const int intervals = int(std::lround((plot.xMax - plot.xMin) / double(plot.step)));
  grid(p, square, intervals, style);
  p.setPen(QPen(style.ink, unit / 2));
  p.setBrush(Qt::NoBrush);
  p.drawLine(at(plot.xMin, 0), at(plot.xMax, 0));
  p.drawLine(at(0, plot.yMin), at(0, plot.yMax));
  // Graduations: their numbers outside the frame, under it and on its left.
  const double tick = 2 * unit;
  for (const std::int64_t t : plot.xTicks) {
    const QPointF base = at(t, 0);
    p.drawLine(base - QPointF(0, tick), base + QPointF(0, tick));
    // The corner belongs to neither axis: its numbers would run together.
    if (double(t) == plot.xMin) continue;
    const QString number = QString::number(t);
    const double width = metrics.horizontalAdvance(number);
    p.drawText(QPointF(base.x() - width / 2, square.bottom() + metrics.ascent() + 2), number);
  }
  for (const std::int64_t t : plot.yTicks) {
    const QPointF base = at(0, t);
    p.drawLine(base - QPointF(tick, 0), base + QPointF(tick, 0));
    if (double(t) == plot.yMin) continue;
    const QString number = QString::number(t);
    const double width = metrics.horizontalAdvance(number);
    p.drawText(QPointF(square.left() - width - 3, base.y() + metrics.ascent() / 2 - 1), number);
  }
  const QString zero = QStringLiteral("0");
  p.drawText(QPointF(square.left() - metrics.horizontalAdvance(zero) - 3,
                     at(0, 0).y() + metrics.ascent() / 2 - 1),
             zero);

  // The two lines, each labelled with its equation near the end farther
  // from the meeting point, inside the frame.
  const QPointF meeting = at(plot.point);
  std::vector<QRectF> taken;
  const auto line = [&](const std::optional<documents::PlotSegment>& segment, const QColor& colour,
                        const QString& label) {
    if (!segment) return;
    const QPointF from = at(segment->from);
    const QPointF to = at(segment->to);
    RoundedLine(p, from, to, colour, unit);
    const QSizeF size(metrics.horizontalAdvance(label) + 4, metrics.height());
    QPointF ends[2] = {from, to};
    if (QLineF(meeting, from).length() < QLineF(meeting, to).length()) std::swap(ends[0], ends[1]);
    QRectF best;
    for (const QPointF& end : ends) {
      // Along the line, a little inside the frame.
      const QPointF inward = end + (meeting - end) * 0.12;
      QRectF box(inward - QPointF(size.width() / 2, size.height() + 2), size);
      box = Inside(box, square.adjusted(2, 2, -2, -2));
      const bool clash = std::any_of(taken.begin(), taken.end(),
                                     [&](const QRectF& other) { return other.intersects(box); });
      if (best.isNull() || !clash) best = box;
      if (!clash) break;
    }
    taken.push_back(best);
    p.setPen(Qt::NoPen);
    QColor paper = Qt::white;
    paper.setAlpha(210);
    p.setBrush(paper);
    p.drawRect(best);
    p.setPen(colour);
    p.drawText(best, Qt::AlignCenter, label);
  };
  line(plot.first, style.firstLine, FirstEquation(ex));
  line(plot.second, style.secondLine, SecondEquation(ex));

  // The meeting point, marked and labelled with the couple.
  p.setPen(QPen(style.ink, unit / 2));
  p.setBrush(style.ink);
  p.drawEllipse(meeting, 2 * unit, 2 * unit);
  const QString couple = Q(documents::CoupleLabel(ex));
  const QSizeF size(metrics.horizontalAdvance(couple) + 4, metrics.height());
  // Beside the point, in the first corner around it that covers neither
  // line nor their labels: the lines must be seen to run through the mark.
  std::vector<QLineF> drawn;
  for (const auto& segment : {plot.first, plot.second}) {
    if (segment) drawn.emplace_back(at(segment->from), at(segment->to));
  }
  const auto covers = [&](const QRectF& box) {
    const QLineF edges[4] = {{box.topLeft(), box.topRight()},
                             {box.topRight(), box.bottomRight()},
                             {box.bottomRight(), box.bottomLeft()},
                             {box.bottomLeft(), box.topLeft()}};
    for (const QLineF& line : drawn) {
      if (box.contains(line.p1()) || box.contains(line.p2())) return true;
      for (const QLineF& edge : edges) {
        if (line.intersects(edge, nullptr) == QLineF::BoundedIntersection) return true;
      }
    }
    return std::any_of(taken.begin(), taken.end(),
                       [&](const QRectF& other) { return other.intersects(box); });
  };
  const QRectF inner = square.adjusted(2, 2, -2, -2);
  const double gap = 3 * unit;
  QRectF box;
  for (const double distance : {gap, 3 * gap, 6 * gap}) {
    for (const QPointF corner : {QPointF(1, 1), QPointF(1, -1), QPointF(-1, 1), QPointF(-1, -1),
                                 QPointF(0, 1), QPointF(0, -1)}) {
      QRectF candidate(QPointF(), size);
      candidate.moveCenter(meeting + QPointF(corner.x() * (size.width() / 2 + distance),
                                             corner.y() * (size.height() / 2 + distance)));
      candidate = Inside(candidate, inner);
      if (candidate.contains(meeting)) continue;
      if (!covers(candidate)) {
        box = candidate;
        break;
      }
      if (box.isNull()) box = candidate;
    }
    if (!covers(box)) break;
  }
  p.setPen(Qt::NoPen);
  QColor paper = Qt::white;
  paper.setAlpha(210);
  p.setBrush(paper);
  p.drawRect(box);
  p.setPen(style.ink);
  QFont bold = style.font;
  bold.setBold(true);
  p.setFont(bold);
  p.drawText(box, Qt::AlignCenter, couple);
  p.restore();
}

QString SolutionPlotDescription(const exercise::Exercise& ex) {
  // Read aloud, never laid out on a line: the couple is written with the
  // plain space a pupil types, "(2 ; -3)", so that it reads and is found as typed.
  return QStringLiteral("Les droites d'équations %1 et %2 se coupent au point (%3 ; %4).")
      .arg(FirstEquation(ex), SecondEquation(ex))
      .arg(ex.xsol)
      .arg(ex.ysol);
}

QString SolutionPlotSentence() {
  return QStringLiteral(
      "La solution du système est le point où se coupent les deux droites\u00a0: ses coordonnées "
      "vérifient les deux équations à la fois.");
}

SolutionPlot::SolutionPlot(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("graphe"));
  setAccessibleName(QStringLiteral("Graphique de la solution"));
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
  setFocusPolicy(Qt::NoFocus);
  hide();
}

PlotStyle SolutionPlot::Style() const {
  PlotStyle style;
  style.font = QFont(QStringLiteral("DejaVu Sans"));
  style.font.setPixelSize(12);
  // The window's own colours: the highlight for the first line, the
  // error red of its dialogs for the second.
  style.firstLine = palette().color(QPalette::Highlight);
  style.secondLine = QColor(0xa4, 0x00, 0x00);
  style.ink = palette().color(QPalette::Text);
  style.lineWidth = 2;
  return style;
}

QRectF SolutionPlot::PlotArea() const {
  // Measured once for each font: the sentence is copied, not drawn, so
  // measuring it at each paint would load its font again for this alone.
  const QString key = font().key();
  if (key != sentenceFontKey_) {
    sentenceHeight_ = 4 * QFontMetrics(font()).lineSpacing();
    sentenceFontKey_ = key;
  }
  return QRectF(8, 8, width() - 16, height() - 16 - sentenceHeight_);
}

void SolutionPlot::ShowSystem(const exercise::Exercise& ex) {
  system_ = ex;
  setAccessibleDescription(SolutionPlotDescription(ex));
  setToolTip(QString());
  update();
  show();
  QAccessibleEvent event(this, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}

void SolutionPlot::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRectF area = PlotArea();
  const QBrush background = palette().brush(backgroundRole());
  const QColor under = background.style() == Qt::SolidPattern ? background.color() : QColor();
  // The grid depends only on the frame's place and its number of
  // graduations, shared by most systems: it is copied rather than stroked.
  const auto grid = [&](QPainter& q, const QRectF& square, int intervals, const PlotStyle& style) {
    const QByteArray look = (ui::LookKey() << square << intervals << style.grid.rgba()
                                           << style.ink.rgba() << style.lineWidth)
                                .bytes();
    grid_.paint(q, square.adjusted(-2, -2, 2, 2).toAlignedRect() & rect(), under, look,
                [&](QPainter& on) { PaintPlotGrid(on, square, intervals, style); });
  };
  PaintSolutionPlot(p, area, system_, Style(), grid);
  // Laying the wrapped sentence out again costs more than the plot's own
  // text; it is the same for every system.
  const QRect words(8, int(area.bottom()) + 6, width() - 16, height() - int(area.bottom()) - 10);
  const QByteArray look =
      (ui::LookKey() << palette().color(QPalette::Text).rgba() << font().key()).bytes();
  sentence_.paint(p, words, under, look, [&](QPainter& on) {
    on.setPen(palette().color(QPalette::Text));
    on.setFont(font());
    on.drawText(QRectF(words), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                SolutionPlotSentence());
  });
}

namespace {

SolutionPlot* PlotOf(Tfm& form) {
  return form.ClientArea()->findChild<SolutionPlot*>(QStringLiteral("graphe"),
                                                     Qt::FindDirectChildrenOnly);
}

}  // namespace

SolutionPlot* AddSolutionPlot(Tfm& form) {
  // Under the panel in the side column, whose layout gives it its height
  // (and the gap above it) only while it is shown.
  auto* plot = new SolutionPlot(form.ClientArea());
  plot->setFixedHeight(kPlotHeight);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(14);
  plot->setFont(font);
  return plot;
}

void ShowSolutionPlot(Tfm& form) {
  SolutionPlot* plot = PlotOf(form);
  if (plot == nullptr) return;
  plot->ShowSystem(form.Exercise());
}

void HideSolutionPlot(Tfm& form) {
  SolutionPlot* plot = PlotOf(form);
  if (plot == nullptr || plot->isHidden()) return;
  plot->hide();
}

}  // namespace jeu
