// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "render/plot.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "documents/line_plot.h"
#include "exercise/texts.h"

namespace render {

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

namespace {

QFont Bold(const QFont& font) {
  QFont bold = font;
  bold.setBold(true);
  return bold;
}

QRectF Rect(const documents::DrawnBox& box) {
  return {box.left, box.top, box.width, box.height};
}

// "3x-2y=7" as "3x-2y" over "=7", for a crowded plot.
QString TwoLines(const QString& equation) {
  QString split = equation;
  const qsizetype equals = split.indexOf(QLatin1Char('='));
  if (equals > 0) split.insert(equals, QLatin1Char('\n'));
  return split;
}

// The graduation marks stand out this far on each side of an axis, and the
// meeting point's mark has this radius, both in the lines' widths.
constexpr double kTick = 2;
constexpr double kPoint = 2;

}  // namespace

SolutionPlotLayout LayOutSolutionPlot(const QRectF& area, const exercise::Exercise& ex,
                                      const PlotStyle& style, QPaintDevice* device) {
  const QFontMetricsF metrics(style.font, device);
  const QFontMetricsF bold(Bold(style.font), device);
  SolutionPlotLayout layout;
  // Room for the graduations' numbers left of and under the frame.
  const double side = std::min(area.width() - metrics.horizontalAdvance(QStringLiteral("-0000")),
                               area.height() - 1.6 * metrics.height());
  layout.square = QRectF(area.right() - side, area.top(), side, side);
  const QRectF& square = layout.square;
  const double unit = style.lineWidth;

  layout.firstLabel = FirstEquation(ex);
  layout.secondLabel = SecondEquation(ex);
  layout.couple = Q(documents::CoupleLabel(ex));
  documents::PlotDrawing drawing;
  drawing.square = {square.left(), square.top(), square.width(), square.height()};
  drawing.lineWidth = unit;
  drawing.axisWidth = unit / 2;
  drawing.tick = kTick * unit;
  drawing.pointRadius = kPoint * unit;
  drawing.gap = unit;
  documents::LabelSizes sizes;
  sizes.firstWidth = metrics.horizontalAdvance(layout.firstLabel) + 4;
  sizes.firstHeight = metrics.height();
  sizes.secondWidth = metrics.horizontalAdvance(layout.secondLabel) + 4;
  sizes.secondHeight = metrics.height();
  sizes.pointWidth = bold.horizontalAdvance(layout.couple) + 4;
  sizes.pointHeight = bold.height();
  const QString firstSplit = TwoLines(layout.firstLabel);
  const QString secondSplit = TwoLines(layout.secondLabel);
  const QSizeF firstSize = metrics.size(0, firstSplit);
  const QSizeF secondSize = metrics.size(0, secondSplit);
  sizes.firstSplitWidth = firstSize.width() + 4;
  sizes.firstSplitHeight = firstSize.height();
  sizes.secondSplitWidth = secondSize.width() + 4;
  sizes.secondSplitHeight = secondSize.height();
  const documents::LabelledPlot labelled = documents::PlotWithLabels(ex, drawing, sizes);
  const documents::LinePlot& plot = labelled.plot;
  const documents::LabelPlaces& places = labelled.labels;
  if (places.split) {
    layout.firstLabel = firstSplit;
    layout.secondLabel = secondSplit;
  }
  if (places.first) layout.firstBox = Rect(*places.first);
  if (places.second) layout.secondBox = Rect(*places.second);
  layout.coupleBox = Rect(places.point);

  const Mapping at(plot, square);
  layout.intervals = int(std::lround((plot.xMax - plot.xMin) / double(plot.step)));
  layout.xAxis = QLineF(at(plot.xMin, 0), at(plot.xMax, 0));
  layout.yAxis = QLineF(at(0, plot.yMin), at(0, plot.yMax));
  layout.meeting = at(plot.point);
  if (plot.first) layout.first = QLineF(at(plot.first->from), at(plot.first->to));
  if (plot.second) layout.second = QLineF(at(plot.second->from), at(plot.second->to));

  // Graduations' numbers outside the frame, under it and on its left; the
  // corner belongs to neither axis, its numbers would run together. Where
  // the numbers under the frame would touch, every other one is written,
  // 0 among them.
  const auto under = [&](std::int64_t t) {
    const QString number = QString::number(t);
    const double width = metrics.horizontalAdvance(number);
    const QPointF start(at(double(t), 0).x() - width / 2, square.bottom() + metrics.ascent() + 2);
    return SolutionPlotLayout::Number{
        start, QRectF(start.x(), start.y() - metrics.ascent(), width, metrics.height()), number};
  };
  const auto beside = [&](std::int64_t t) {
    const QString number = QString::number(t);
    const double width = metrics.horizontalAdvance(number);
    const QPointF start(square.left() - width - 3, at(0, double(t)).y() + metrics.ascent() / 2 - 1);
    return SolutionPlotLayout::Number{
        start, QRectF(start.x(), start.y() - metrics.ascent(), width, metrics.height()), number};
  };
  const auto numbers = [&](const std::vector<std::int64_t>& ticks, double low, const auto& make) {
    std::vector<SolutionPlotLayout::Number> all;
    for (const std::int64_t t : ticks) {
      if (double(t) != low) all.push_back(make(t));
    }
    bool touch = false;
    for (std::size_t k = 1; k < all.size(); ++k) {
      touch = touch || all[k - 1].box.adjusted(-2, -1, 2, 1).intersects(all[k].box);
    }
    for (const auto& number : all) {
      if (!touch || (std::llround(number.text.toDouble()) / plot.step) % 2 == 0) {
        layout.numbers.push_back(number);
      }
    }
  };
  numbers(plot.xTicks, plot.xMin, under);
  numbers(plot.yTicks, plot.yMin, beside);
  return layout;
}

void PaintSolutionPlot(QPainter& p, const QRectF& area, const exercise::Exercise& ex,
                       const PlotStyle& style) {
  const SolutionPlotLayout layout = LayOutSolutionPlot(area, ex, style, p.device());
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setFont(style.font);
  const double unit = style.lineWidth;

  // The frame and its grid, then the axes and their graduations.
  PaintPlotGrid(p, layout.square, layout.intervals, style);
  p.setPen(QPen(style.ink, unit / 2));
  p.setBrush(Qt::NoBrush);
  p.drawLine(layout.xAxis);
  p.drawLine(layout.yAxis);
  const double tick = kTick * unit;
  const double step = layout.xAxis.length() / layout.intervals;
  for (int k = 1; k < layout.intervals; ++k) {
    const QPointF onX(layout.square.left() + k * step, layout.xAxis.y1());
    const QPointF onY(layout.yAxis.x1(), layout.square.bottom() - k * step);
    // The origin has no mark of its own: both axes run through it.
    if (std::abs(onX.x() - layout.yAxis.x1()) > 0.5) {
      p.drawLine(onX - QPointF(0, tick), onX + QPointF(0, tick));
    }
    if (std::abs(onY.y() - layout.xAxis.y1()) > 0.5) {
      p.drawLine(onY - QPointF(tick, 0), onY + QPointF(tick, 0));
    }
  }
  for (const SolutionPlotLayout::Number& number : layout.numbers) {
    p.drawText(number.at, number.text);
  }

  // The two lines, then the labels on a light ground that the grid shows through.
  if (layout.first) RoundedLine(p, layout.first->p1(), layout.first->p2(), style.firstLine, unit);
  if (layout.second) {
    RoundedLine(p, layout.second->p1(), layout.second->p2(), style.secondLine, unit);
  }
  QColor paper = Qt::white;
  paper.setAlpha(210);
  const auto label = [&](const QRectF& box, const QColor& colour, const QString& text) {
    p.setPen(Qt::NoPen);
    p.setBrush(paper);
    p.drawRect(box);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
  };
  if (layout.firstBox) label(*layout.firstBox, style.firstLine, layout.firstLabel);
  if (layout.secondBox) label(*layout.secondBox, style.secondLine, layout.secondLabel);

  // The meeting point, marked and labelled with the couple.
  p.setPen(QPen(style.ink, unit / 2));
  p.setBrush(style.ink);
  p.drawEllipse(layout.meeting, kPoint * unit, kPoint * unit);
  p.setFont(Bold(style.font));
  label(layout.coupleBox, style.ink, layout.couple);
  p.restore();
}

QString SolutionPlotDescription(const exercise::Exercise& ex) {
  // Read aloud and shown to assistive tools: the couple in French
  // typography, with the no-break space before ";" that the notebook's plot
  // and every other sentence of the window have.
  return QStringLiteral("Les droites d'équations %1 et %2 se coupent au point (%3\u00a0; %4).")
      .arg(FirstEquation(ex), SecondEquation(ex))
      .arg(ex.xsol)
      .arg(ex.ysol);
}

ChapterFrame ChapterFrame::Around(const QRectF& square, int intervals,
                                  const notebook::Solution& s) {
  ChapterFrame frame;
  frame.square = square;
  frame.intervals = intervals;
  // On the origin whenever the meeting point is on that grid: a plot shown
  // before the page is solved must not put the answer at its centre. A point
  // beyond it gets a frame centred on …, 14, 24, 34, … that holds it: its
  // numbered graduations stay even, and an answer that is a multiple of 5,
  // as a problem's often is, is never the centre.
  const double half = intervals / 2.0;
  const auto centre = [half](const notebook::Rational& v) {
    const double d = v.get_d();
    return std::abs(d) <= half - 1 ? 0.0 : 10 * std::floor((d + 1) / 10) + 4;
  };
  if (s.kind == notebook::SolutionKind::One) {
    frame.cx = centre(s.x);
    frame.cy = centre(s.y);
  }
  return frame;
}

QPointF ChapterFrame::At(double x, double y) const {
  const double half = intervals / 2.0;
  return {square.left() + (x - cx + half) / intervals * square.width(),
          square.top() + (half - (y - cy)) / intervals * square.height()};
}

std::optional<QLineF> ChapterFrame::Line(const notebook::Linear& line) const {
  // Doubles for the drawing only: every judgement is made on the rationals.
  const double a = line.a.get_d();
  const double b = line.b.get_d();
  const double c = line.c.get_d();
  const double beyond = intervals / 2.0 + 1;
  if (b != 0) {
    const double x0 = cx - beyond;
    const double x1 = cx + beyond;
    return QLineF(At(x0, (c - a * x0) / b), At(x1, (c - a * x1) / b));
  }
  if (a == 0) return std::nullopt;
  return QLineF(At(c / a, cy - beyond), At(c / a, cy + beyond));
}

namespace {

QString Signed(int k) {
  return QString::number(k).replace(QLatin1Char('-'), QChar(0x2212));
}

}  // namespace

QString ChapterCouple(const notebook::Solution& s) {
  return QStringLiteral("(%1\u00a0; %2)")
      .arg(Q(notebook::WriteNumber(s.x)), Q(notebook::WriteNumber(s.y)));
}

void PaintChapterPlot(QPainter& p, const QRectF& area, const notebook::Page& page,
                      const PlotStyle& style) {
  const QFontMetricsF metrics(style.font, p.device());
  // Room for the graduations' numbers left of and under the frame.
  const double side = std::min(area.width() - metrics.horizontalAdvance(Signed(-88)) - 4,
                               area.height() - metrics.height() - 2);
  const QRectF square(area.right() - side, area.top(), side, side);
  constexpr int kIntervals = 12;
  const notebook::Solution& s = page.solution();
  const ChapterFrame frame = ChapterFrame::Around(square, kIntervals, s);
  const double unit = style.lineWidth;
  const double half = kIntervals / 2.0;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setFont(style.font);
  PaintPlotGrid(p, square, kIntervals, style);

  p.save();
  p.setClipRect(square);
  p.setPen(QPen(style.ink, unit / 2));
  p.drawLine(frame.At(frame.cx - half, 0), frame.At(frame.cx + half, 0));
  p.drawLine(frame.At(0, frame.cy - half), frame.At(0, frame.cy + half));
  if (const auto first = frame.Line(page.first().read.linear)) {
    p.setPen(QPen(style.firstLine, unit, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(*first);
  }
  if (const auto second = frame.Line(page.second().read.linear)) {
    // One line for both equations: the second dashed over the first, so
    // that both colours show where they lie.
    const Qt::PenStyle dash =
        s.kind == notebook::SolutionKind::Infinite ? Qt::DashLine : Qt::SolidLine;
    p.setPen(QPen(style.secondLine, unit, dash, Qt::FlatCap));
    p.drawLine(*second);
  }
  if (s.kind == notebook::SolutionKind::One) {
    const QPointF point = frame.At(s.x.get_d(), s.y.get_d());
    p.setPen(QPen(style.ink, unit / 2));
    p.setBrush(style.ink);
    p.drawEllipse(point, 2 * unit, 2 * unit);
    QFont bold = style.font;
    bold.setBold(true);
    p.setFont(bold);
    const QString couple = ChapterCouple(s);
    const QRectF box = QFontMetricsF(bold, p.device()).boundingRect(couple);
    // Above right of the point, kept inside the frame near its edges.
    QPointF at = point + QPointF(3 * unit, -3 * unit);
    at.setX(std::min(at.x(), square.right() - box.width() - unit));
    at.setY(std::max(at.y(), square.top() + box.height()));
    QColor paper = Qt::white;
    paper.setAlpha(210);
    p.setPen(Qt::NoPen);
    p.setBrush(paper);
    p.drawRect(box.translated(at));
    p.setPen(style.ink);
    p.drawText(at, couple);
  }
  p.restore();

  // Every other graduation numbered under the frame and on its left.
  p.setPen(style.ink);
  for (int k = int(frame.cx - half) + 1; k < frame.cx + half; ++k) {
    if (k % 2 != 0) continue;
    const QString number = Signed(k);
    p.drawText(QPointF(frame.At(k, 0).x() - metrics.horizontalAdvance(number) / 2,
                       square.bottom() + metrics.ascent() + 1),
               number);
  }
  for (int k = int(frame.cy - half) + 1; k < frame.cy + half; ++k) {
    if (k % 2 != 0) continue;
    const QString number = Signed(k);
    p.drawText(QPointF(square.left() - metrics.horizontalAdvance(number) - 2,
                       frame.At(0, k).y() + metrics.ascent() / 2 - 1),
               number);
  }
  p.restore();
}

QString ChapterPlotCaption(const notebook::Page& page) {
  const notebook::Solution& s = page.solution();
  switch (s.kind) {
    case notebook::SolutionKind::One:
      return QStringLiteral("Les droites se coupent au point %1.").arg(ChapterCouple(s));
    case notebook::SolutionKind::None:
      return QStringLiteral("Les droites sont parallèles\u00a0: le système n'a pas de solution.");
    case notebook::SolutionKind::Infinite:
      break;
  }
  return QStringLiteral(
      "Les deux équations sont celles d'une même droite\u00a0: le système a une infinité de "
      "solutions.");
}

QString SolutionPlotSentence() {
  return QStringLiteral(
      "La solution du système est le point où se coupent les deux droites\u00a0: ses coordonnées "
      "vérifient les deux équations à la fois.");
}

}  // namespace render
