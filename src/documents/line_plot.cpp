// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "documents/line_plot.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace documents {

namespace {

// The smallest of 1, 2, 5, 10, 20, 50… at least `wanted`.
std::int64_t NiceStep(double wanted) {
  std::int64_t power = 1;
  for (;;) {
    for (const std::int64_t m : {1, 2, 5}) {
      if (double(m * power) >= wanted) return m * power;
    }
    power *= 10;
  }
}

std::vector<std::int64_t> Ticks(double low, double high, std::int64_t step) {
  std::vector<std::int64_t> ticks;
  for (auto t = std::int64_t(std::ceil(low / double(step))) * step; double(t) <= high; t += step) {
    if (t != 0) ticks.push_back(t);
  }
  return ticks;
}

}  // namespace

std::optional<PlotSegment> ClipLine(double a, double b, double c, double xMin, double xMax,
                                    double yMin, double yMax) {
  if (a == 0 && b == 0) return std::nullopt;
  // The line through a point of it, along its direction (b, -a); the part
  // inside the frame is the interval of t every side allows (Liang–Barsky).
  const double norm = a * a + b * b;
  const PlotPoint base{a * c / norm, b * c / norm};
  const double dx = b;
  const double dy = -a;
  double low = -INFINITY;
  double high = INFINITY;
  const auto side = [&](double p, double q) {
    // p·t <= q on this side.
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) {
      low = std::max(low, t);
    } else {
      high = std::min(high, t);
    }
    return true;
  };
  if (!side(-dx, base.x - xMin) || !side(dx, xMax - base.x) || !side(-dy, base.y - yMin) ||
      !side(dy, yMax - base.y) || low >= high) {
    return std::nullopt;
  }
  return PlotSegment{{base.x + low * dx, base.y + low * dy},
                     {base.x + high * dx, base.y + high * dy}};
}

LinePlot PlotSystem(const exercise::Exercise& ex) {
  LinePlot plot;
  plot.point = {double(ex.xsol), double(ex.ysol)};
  // The origin and the point, with room around the point: a quarter of the
  // distance between them, and at least two units, so that both lines are
  // seen to cross rather than to meet at the edge.
  const double spanX = std::abs(plot.point.x);
  const double spanY = std::abs(plot.point.y);
  const double margin = std::max(2.0, 0.25 * std::max(spanX, spanY));
  double xLow = std::min(0.0, plot.point.x) - margin;
  double xHigh = std::max(0.0, plot.point.x) + margin;
  double yLow = std::min(0.0, plot.point.y) - margin;
  double yHigh = std::max(0.0, plot.point.y) + margin;
  // A square: the narrower range grows on both sides.
  const double size = std::max(xHigh - xLow, yHigh - yLow);
  const auto widen = [size](double& low, double& high) {
    const double extra = (size - (high - low)) / 2;
    low -= extra;
    high += extra;
  };
  widen(xLow, xHigh);
  widen(yLow, yHigh);
  // About five graduations across, the frame's edges on graduations.
  plot.step = NiceStep(size / 5);
  const auto snap = [&](double& low, double& high) {
    low = std::floor(low / double(plot.step)) * double(plot.step);
    high = std::ceil(high / double(plot.step)) * double(plot.step);
  };
  snap(xLow, xHigh);
  snap(yLow, yHigh);
  // Snapping may leave one range a step longer; keep the square.
  const double side = std::max(xHigh - xLow, yHigh - yLow);
  if (xHigh - xLow < side) xHigh = xLow + side;
  if (yHigh - yLow < side) yHigh = yLow + side;
  plot.xMin = xLow;
  plot.xMax = xHigh;
  plot.yMin = yLow;
  plot.yMax = yHigh;
  plot.xTicks = Ticks(xLow, xHigh, plot.step);
  plot.yTicks = Ticks(yLow, yHigh, plot.step);
  plot.first = ClipLine(ex.a1, ex.b1, ex.c1, xLow, xHigh, yLow, yHigh);
  plot.second = ClipLine(ex.a2, ex.b2, ex.c2, xLow, xHigh, yLow, yHigh);
  return plot;
}

std::string CoupleLabel(const exercise::Exercise& ex) {
  // A no-break space before the semicolon keeps it off the start of a line.
  return "(" + std::to_string(ex.xsol) + "\u00a0; " + std::to_string(ex.ysol) + ")";
}

}  // namespace documents
