// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The picture of the solution, painted on any device: the side column's
// plot after "Bravo !" and the answer key of a sheet draw the same lines.
#pragma once

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "exercise/exercise.h"
#include "notebook/judge.h"

class QPaintDevice;
class QPainter;

namespace render {

/// How the plot is drawn: its fonts and colours, and the width of its lines,
/// in the painter's units.
struct PlotStyle {
  QFont font;
  QColor firstLine;
  QColor secondLine;
  QColor ink = Qt::black;
  QColor grid = QColor(200, 200, 200);
  double lineWidth = 2;
};

/// The plot's frame, `square`, and its grid of `intervals` graduations across
/// and down: the same for every system with as many graduations.
void PaintPlotGrid(QPainter& p, const QRectF& square, int intervals, const PlotStyle& style);

/// The plot of a system as it is drawn in an area: what the painter draws,
/// and where, so that what it draws can be checked.
struct SolutionPlotLayout {
  QRectF square;  ///< the frame
  int intervals = 0;
  std::optional<QLineF> first, second;
  QLineF xAxis, yAxis;
  QPointF meeting;
  QString firstLabel, secondLabel, couple;
  std::optional<QRectF> firstBox, secondBox;
  QRectF coupleBox;
  /// The graduations' numbers, outside the frame: where each is written
  /// (its baseline's start) and the box it takes.
  struct Number {
    QPointF at;
    QRectF box;
    QString text;
  };
  std::vector<Number> numbers;
};

/// Lays the plot of `ex` out in `area`, measuring its text for `device`.
SolutionPlotLayout LayOutSolutionPlot(const QRectF& area, const exercise::Exercise& ex,
                                      const PlotStyle& style, QPaintDevice* device);

/// Paints the plot of the system of `ex` (its solution included) in `area`:
/// the frame and grid, then the axes, the two lines, their meeting point and
/// the couple.
void PaintSolutionPlot(QPainter& p, const QRectF& area, const exercise::Exercise& ex,
                       const PlotStyle& style);

/// "Les droites d'équations 3x-2y=7 et 5x+3y=-9 se coupent au point (1 ; -2)."
QString SolutionPlotDescription(const exercise::Exercise& ex);

/// The sentence under the plot, for the pupil.
QString SolutionPlotSentence();

/// The frame of a plot of the chapter's lines, whose solution may be a
/// fraction, none or a whole line: `intervals` graduations of one unit
/// across `square`, centred on (cx ; cy).
struct ChapterFrame {
  /// Centred on the origin, or, for a meeting point beyond the grid around
  /// it, on round numbers that hold the point without centring it.
  static ChapterFrame Around(const QRectF& square, int intervals, const notebook::Solution& s);
  QPointF At(double x, double y) const;
  /// The line a x + b y = c across the frame and a unit beyond (for a painter
  /// clipped to the frame); nothing for an equation that is no line.
  std::optional<QLineF> Line(const notebook::Linear& line) const;

  QRectF square;
  int intervals = 12;
  double cx = 0;
  double cy = 0;
};

/// Paints the two lines of the page's system in `area`: the frame and its
/// grid, the axes, every other graduation numbered outside the frame, the
/// two lines (the second dashed over the first when they are one line), and
/// when they meet in one point, the point and its couple.
void PaintChapterPlot(QPainter& p, const QRectF& area, const notebook::Page& page,
                      const PlotStyle& style);

/// The meeting point as the plots write it: "(11/5 ; 3/5)".
QString ChapterCouple(const notebook::Solution& s);

/// What the plot of the page's system shows, in one sentence: "Les droites
/// se coupent au point (11/5 ; 3/5).", parallel lines, or one line.
QString ChapterPlotCaption(const notebook::Page& page);

}  // namespace render
