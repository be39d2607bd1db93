// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The plot of a system: the marked point is where the two drawn lines cross,
// and the view shows it, the origin and both lines whatever the solution.
#include "documents/line_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

namespace {

using documents::LinePlot;
using documents::PlotPoint;
using documents::PlotSegment;

struct Case {
  int a1, b1, c1, a2, b2, c2, x, y;
};

exercise::Exercise Make(const Case& c) {
  exercise::Exercise ex;
  ex.a1 = std::int16_t(c.a1);
  ex.b1 = std::int16_t(c.b1);
  ex.c1 = std::int16_t(c.c1);
  ex.a2 = std::int16_t(c.a2);
  ex.b2 = std::int16_t(c.b2);
  ex.c2 = std::int16_t(c.c2);
  ex.xsol = std::int16_t(c.x);
  ex.ysol = std::int16_t(c.y);
  return ex;
}

// Where the two drawn segments cross, by this test's own algebra on their
// end points (not on the equations): nullopt when they do not.
std::optional<PlotPoint> Crossing(const PlotSegment& s, const PlotSegment& t) {
  const double rx = s.to.x - s.from.x, ry = s.to.y - s.from.y;
  const double qx = t.to.x - t.from.x, qy = t.to.y - t.from.y;
  const double cross = rx * qy - ry * qx;
  if (cross == 0) return std::nullopt;
  const double px = t.from.x - s.from.x, py = t.from.y - s.from.y;
  const double u = (px * qy - py * qx) / cross;
  const double v = (px * ry - py * rx) / cross;
  if (u < 0 || u > 1 || v < 0 || v > 1) return std::nullopt;
  return PlotPoint{s.from.x + u * rx, s.from.y + u * ry};
}

bool OnFrame(const PlotPoint& p, const LinePlot& plot, double tolerance) {
  const bool inside = p.x >= plot.xMin - tolerance && p.x <= plot.xMax + tolerance &&
                      p.y >= plot.yMin - tolerance && p.y <= plot.yMax + tolerance;
  const bool onSide =
      std::abs(p.x - plot.xMin) < tolerance || std::abs(p.x - plot.xMax) < tolerance ||
      std::abs(p.y - plot.yMin) < tolerance || std::abs(p.y - plot.yMax) < tolerance;
  return inside && onSide;
}

class LinePlotTest : public ::testing::TestWithParam<Case> {};

TEST_P(LinePlotTest, TheMarkedPointIsWhereTheDrawnLinesCrossWellInsideTheFrame) {
  const exercise::Exercise ex = Make(GetParam());
  // The case itself must be right, or the test proves nothing.
  ASSERT_EQ(ex.a1 * ex.xsol + ex.b1 * ex.ysol, ex.c1);
  ASSERT_EQ(ex.a2 * ex.xsol + ex.b2 * ex.ysol, ex.c2);
  const LinePlot plot = documents::PlotSystem(ex);
  const double size = plot.xMax - plot.xMin;
  const double tolerance = size * 1e-9;

  // A square frame holding the origin (so both axes show) and the point,
  // never at the edge: at least a tenth of the frame away from every side.
  EXPECT_NEAR(plot.yMax - plot.yMin, size, tolerance);
  EXPECT_LE(plot.xMin, 0);
  EXPECT_GE(plot.xMax, 0);
  EXPECT_LE(plot.yMin, 0);
  EXPECT_GE(plot.yMax, 0);
  EXPECT_EQ(plot.point.x, ex.xsol);
  EXPECT_EQ(plot.point.y, ex.ysol);
  const double room = size / 10;
  EXPECT_GE(plot.point.x - plot.xMin, room);
  EXPECT_GE(plot.xMax - plot.point.x, room);
  EXPECT_GE(plot.point.y - plot.yMin, room);
  EXPECT_GE(plot.yMax - plot.point.y, room);

  // Both lines enter and leave by the frame, and cross at the marked point.
  ASSERT_TRUE(plot.first && plot.second);
  for (const PlotSegment& s : {*plot.first, *plot.second}) {
    EXPECT_TRUE(OnFrame(s.from, plot, tolerance));
    EXPECT_TRUE(OnFrame(s.to, plot, tolerance));
    // A visible stretch of line, not a corner grazed.
    EXPECT_GT(std::hypot(s.to.x - s.from.x, s.to.y - s.from.y), room);
  }
  const std::optional<PlotPoint> crossing = Crossing(*plot.first, *plot.second);
  ASSERT_TRUE(crossing);
  EXPECT_NEAR(crossing->x, plot.point.x, size * 1e-6);
  EXPECT_NEAR(crossing->y, plot.point.y, size * 1e-6);

  // A few graduations, on round numbers, each inside the frame.
  EXPECT_GE(plot.xTicks.size(), 3u);
  EXPECT_LE(plot.xTicks.size(), 12u);
  EXPECT_GE(plot.yTicks.size(), 3u);
  EXPECT_LE(plot.yTicks.size(), 12u);
  // The origin is numbered on both axes.
  EXPECT_NE(std::find(plot.xTicks.begin(), plot.xTicks.end(), 0), plot.xTicks.end());
  EXPECT_NE(std::find(plot.yTicks.begin(), plot.yTicks.end(), 0), plot.yTicks.end());
  for (const std::int64_t t : plot.xTicks) {
    EXPECT_EQ(t % plot.step, 0);
    EXPECT_GE(double(t), plot.xMin);
    EXPECT_LE(double(t), plot.xMax);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Systems, LinePlotTest,
    ::testing::Values(
        // The worked example: (2 ; -3).
        Case{3, 5, -9, 6, -7, 33, 2, -3},
        // Small solutions in each quadrant, steep and shallow lines.
        Case{2, 3, 4, 5, -2, 10, 2, 0}, Case{-4, 3, 25, 3, 9, 15, -4, 3},
        Case{20, -19, 1, 19, -18, 1, 1, 1},
        // Far from the origin, up to the bounds of a typed system.
        Case{2, -3, 4995, 3, 2, 999, 999, -999}, Case{1, 1, -1998, 1, -1, 0, -999, -999},
        Case{10, 1, 8991, 1, 10, -8991, 999, -999}, Case{1, 2, 999, 2, 5, 1998, 999, 0},
        Case{1, 9, -8991, 2, 1, -999, 0, -999}),
    // Named by the solution: "x2_ym3" for (2 ; -3).
    [](const ::testing::TestParamInfo<Case>& info) {
      const auto part = [](const char* name, int v) {
        return std::string(name) + (v < 0 ? "m" : "") + std::to_string(v < 0 ? -v : v);
      };
      return part("x", info.param.x) + "_" + part("y", info.param.y) + "_" +
             std::to_string(info.index);
    });

// gtest prints a case by its numbers, not by its bytes.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.a1 << "x+" << c.b1 << "y=" << c.c1 << ", " << c.a2 << "x+" << c.b2 << "y=" << c.c2;
}

TEST(CoupleLabel, FrenchWithANoBreakSpaceBeforeTheSemicolon) {
  exercise::Exercise ex;
  ex.xsol = 2;
  ex.ysol = -3;
  EXPECT_EQ(documents::CoupleLabel(ex), "(2\u00a0; -3)");
}

}  // namespace
