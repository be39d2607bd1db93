// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The picture of a system's solution: the two equations as lines in a small
// plot, and their meeting point. Only the geometry lives here, in the plane
// of x and y; whoever draws it maps the frame to pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exercise/exercise.h"

namespace documents {

struct PlotPoint {
  double x = 0;
  double y = 0;
};

/// The part of one line a·x + b·y = c inside the frame: from where it enters
/// to where it leaves.
struct PlotSegment {
  PlotPoint from;
  PlotPoint to;
};

/// What a plot of the system shows.
struct LinePlot {
  /// The frame: [xMin, xMax] × [yMin, yMax], a square (one unit is as long
  /// across as up, so that slopes look as they are) holding the origin, the
  /// meeting point well inside, and graduations every `step`.
  double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  std::int64_t step = 1;
  /// The graduations on each axis, multiples of `step` inside the frame, 0 included:
  /// the origin is numbered on both axes.
  std::vector<std::int64_t> xTicks, yTicks;
  /// Each equation's line inside the frame; empty for an equation that is no line.
  std::optional<PlotSegment> first, second;
  /// The meeting point: the solution (xsol ; ysol).
  PlotPoint point;
};

/// A place on the drawing of a plot, in the drawing's units, y growing downward.
struct DrawnPoint {
  double x = 0;
  double y = 0;
};

/// A rectangle on the drawing: a label's box.
struct DrawnBox {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  double right() const { return left + width; }
  double bottom() const { return top + height; }
};

/// How a plot is drawn: where its frame lies and how thick its marks are, all
/// in the drawing's units.
struct PlotDrawing {
  /// The frame, a square.
  DrawnBox square;
  /// The two lines' width.
  double lineWidth = 2;
  /// The axes' and their graduation marks' width.
  double axisWidth = 1;
  /// How far the graduation marks stand out on each side of an axis.
  double tick = 4;
  /// The radius of the meeting point's mark.
  double pointRadius = 4;
  /// The least room between a label and anything else drawn.
  double gap = 2;
};

/// The sizes of the three labels: each equation beside its line, the couple
/// beside the meeting point.
struct LabelSizes {
  double firstWidth = 0, firstHeight = 0;
  double secondWidth = 0, secondHeight = 0;
  double pointWidth = 0, pointHeight = 0;
  /// Each equation on two lines, its left side above "=c": narrower, for a
  /// drawing too crowded for it on one. Zero where there is no such form.
  double firstSplitWidth = 0, firstSplitHeight = 0;
  double secondSplitWidth = 0, secondSplitHeight = 0;
};

/// Where the labels go: no box for an equation whose line is not drawn.
struct LabelPlaces {
  std::optional<DrawnBox> first, second;
  DrawnBox point;
  /// Whether every label keeps clear of everything; false only when the
  /// drawing is too crowded.
  bool clear = false;
  /// Whether the equations are written on two lines each.
  bool split = false;
};

/// Where a point of the plane falls on the drawing of `plot` in `square`.
DrawnPoint ToDrawing(const LinePlot& plot, const DrawnBox& square, const PlotPoint& point);

/// Places the labels so that none touches a line, an axis (its graduation
/// marks included), the frame, the meeting point or another label: each
/// equation beside its own line, the couple as near its point as that
/// allows. Where the drawing is too crowded for that, the box that touches
/// the fewest marks.
LabelPlaces PlaceLabels(const LinePlot& plot, const PlotDrawing& drawing, const LabelSizes& sizes);

/// A plot and its labels.
struct LabelledPlot {
  LinePlot plot;
  LabelPlaces labels;
};

/// The plot of `ex` with its labels placed. When the labels find no free
/// place, the frame widens a graduation on each side, up to twice (the
/// regions between the lines and the axes grow on the drawing), and then the
/// equations are written on two lines.
LabelledPlot PlotWithLabels(const exercise::Exercise& ex, const PlotDrawing& drawing,
                            const LabelSizes& sizes);

/// The plot of the system of `ex` with its solution (xsol, ysol), for any
/// system the program accepts (solutions up to ±999 and beyond).
/// With `wider`, the frame has that many more graduations on each side.
LinePlot PlotSystem(const exercise::Exercise& ex, int wider = 0);

/// The part of a·x + b·y = c inside the frame, if the line crosses it.
std::optional<PlotSegment> ClipLine(double a, double b, double c, double xMin, double xMax,
                                    double yMin, double yMax);

/// "(2 ; -3)": the couple as the plot labels it (a no-break space before ";").
std::string CoupleLabel(const exercise::Exercise& ex);

}  // namespace documents
