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
  /// The graduations on each axis, multiples of `step` inside the frame, 0 left out.
  std::vector<std::int64_t> xTicks, yTicks;
  /// Each equation's line inside the frame; empty for an equation that is no line.
  std::optional<PlotSegment> first, second;
  /// The meeting point: the solution (xsol ; ysol).
  PlotPoint point;
};

/// The plot of the system of `ex` with its solution (xsol, ysol), for any
/// system the program accepts (solutions up to ±999 and beyond).
LinePlot PlotSystem(const exercise::Exercise& ex);

/// The part of a·x + b·y = c inside the frame, if the line crosses it.
std::optional<PlotSegment> ClipLine(double a, double b, double c, double xMin, double xMax,
                                    double yMin, double yMax);

/// "(2 ; -3)": the couple as the plot labels it (a no-break space before ";").
std::string CoupleLabel(const exercise::Exercise& ex);

}  // namespace documents
