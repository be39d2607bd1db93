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
    ticks.push_back(t);
  }
  return ticks;
}

double Distance(const DrawnPoint& p, const DrawnPoint& q) {
  return std::hypot(p.x - q.x, p.y - q.y);
}

double Distance(const DrawnPoint& p, const DrawnBox& box) {
  const double dx = std::max({box.left - p.x, 0.0, p.x - box.right()});
  const double dy = std::max({box.top - p.y, 0.0, p.y - box.bottom()});
  return std::hypot(dx, dy);
}

double Distance(const DrawnPoint& p, const DrawnPoint& from, const DrawnPoint& to) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 == 0 ? 0 : ((p.x - from.x) * dx + (p.y - from.y) * dy) / length2;
  t = std::clamp(t, 0.0, 1.0);
  return Distance(p, DrawnPoint{from.x + t * dx, from.y + t * dy});
}

// Whether the segments ab and cd cross or touch.
bool Cross(const DrawnPoint& a, const DrawnPoint& b, const DrawnPoint& c, const DrawnPoint& d) {
  const auto side = [](const DrawnPoint& p, const DrawnPoint& q, const DrawnPoint& r) {
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
  };
  const double d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
  return ((d1 <= 0 && d2 >= 0) || (d1 >= 0 && d2 <= 0)) &&
         ((d3 <= 0 && d4 >= 0) || (d3 >= 0 && d4 <= 0));
}

// How far the segment from–to passes from the box: 0 when it enters it.
double Distance(const DrawnPoint& from, const DrawnPoint& to, const DrawnBox& box) {
  const DrawnPoint corners[4] = {{box.left, box.top},
                                 {box.right(), box.top},
                                 {box.right(), box.bottom()},
                                 {box.left, box.bottom()}};
  if (Distance(from, box) == 0 || Distance(to, box) == 0) return 0;
  double nearest = std::min(Distance(from, box), Distance(to, box));
  for (int k = 0; k < 4; ++k) {
    if (Cross(from, to, corners[k], corners[(k + 1) % 4])) return 0;
    nearest = std::min(nearest, Distance(corners[k], from, to));
  }
  return nearest;
}

double Distance(const DrawnBox& a, const DrawnBox& b) {
  const double dx = std::max({a.left - b.right(), 0.0, b.left - a.right()});
  const double dy = std::max({a.top - b.bottom(), 0.0, b.top - a.bottom()});
  return std::hypot(dx, dy);
}

DrawnBox Centred(const DrawnPoint& centre, double width, double height) {
  return {centre.x - width / 2, centre.y - height / 2, width, height};
}

struct Mark {
  DrawnPoint from, to;
  double halfWidth;
};

// What a label must keep clear of, on the drawing.
class Obstacles {
 public:
  Obstacles(const LinePlot& plot, const PlotDrawing& drawing) : drawing_(drawing) {
    const auto at = [&](double x, double y) {
      return ToDrawing(plot, drawing.square, PlotPoint{x, y});
    };
    for (const auto& segment : {plot.first, plot.second}) {
      if (!segment) continue;
      marks_.push_back({at(segment->from.x, segment->from.y), at(segment->to.x, segment->to.y),
                        drawing.lineWidth / 2});
    }
    const double axis = drawing.axisWidth / 2;
    marks_.push_back({at(plot.xMin, 0), at(plot.xMax, 0), axis});
    marks_.push_back({at(0, plot.yMin), at(0, plot.yMax), axis});
    // Each graduation's mark across its axis.
    for (const std::int64_t t : plot.xTicks) {
      const DrawnPoint on = at(double(t), 0);
      marks_.push_back({{on.x, on.y - drawing.tick}, {on.x, on.y + drawing.tick}, axis});
    }
    for (const std::int64_t t : plot.yTicks) {
      const DrawnPoint on = at(0, double(t));
      marks_.push_back({{on.x - drawing.tick, on.y}, {on.x + drawing.tick, on.y}, axis});
    }
    point_ = at(plot.point.x, plot.point.y);
  }

  // How many marks the box touches, or comes closer to than the gap.
  int Clashes(const DrawnBox& box) const {
    const double gap = drawing_.gap;
    const DrawnBox& square = drawing_.square;
    int clashes = 0;
    if (box.left < square.left + gap || box.top < square.top + gap ||
        box.right() > square.right() - gap || box.bottom() > square.bottom() - gap) {
      ++clashes;
    }
    for (const Mark& mark : marks_) {
      const double reach = mark.halfWidth + gap;
      // Most marks are far: their bounding boxes tell it without the distance.
      if (std::min(mark.from.x, mark.to.x) - reach > box.right() ||
          std::max(mark.from.x, mark.to.x) + reach < box.left ||
          std::min(mark.from.y, mark.to.y) - reach > box.bottom() ||
          std::max(mark.from.y, mark.to.y) + reach < box.top) {
        continue;
      }
      if (Distance(mark.from, mark.to, box) < reach) ++clashes;
    }
    if (Distance(point_, box) < drawing_.pointRadius + gap) ++clashes;
    return clashes;
  }

  const DrawnPoint& point() const { return point_; }

 private:
  const PlotDrawing& drawing_;
  std::vector<Mark> marks_;
  DrawnPoint point_;
};

struct Candidate {
  DrawnBox box;
  double cost;
  int clashes;
};

// The candidates for one label, fewest clashes with the marks first, then
// cheapest: those that clash with none, or the least clashing alone.
class Candidates {
 public:
  explicit Candidates(const Obstacles& obstacles) : obstacles_(obstacles) {}
  void Offer(const DrawnBox& box, double cost) {
    const int clashes = obstacles_.Clashes(box);
    if (clashes == 0) {
      clear_.push_back({box, cost, 0});
    } else if (clear_.empty() && (!fallback_ || clashes < fallback_->clashes ||
                                  (clashes == fallback_->clashes && cost < fallback_->cost))) {
      fallback_ = Candidate{box, cost, clashes};
    }
  }
  std::vector<Candidate> Sorted() const {
    if (clear_.empty()) return {*fallback_};
    std::vector<Candidate> sorted = clear_;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; });
    return sorted;
  }
  std::size_t clear() const { return clear_.size(); }

 private:
  const Obstacles& obstacles_;
  std::vector<Candidate> clear_;
  std::optional<Candidate> fallback_;
};

std::vector<Candidate> PointCandidates(const Obstacles& obstacles, const PlotDrawing& drawing,
                                       double width, double height) {
  Candidates candidates(obstacles);
  const DrawnPoint& p = obstacles.point();
  // Every place on a fine grid around the point, costing its distance; the
  // slight preference for above and to the right is where a reader looks
  // for a point's name.
  const double step = height / 3;
  const auto around = [&](double reach) {
    const int n = int(std::ceil(reach / step));
    for (int i = -n; i <= n; ++i) {
      for (int j = -n; j <= n; ++j) {
        const DrawnBox box = Centred({p.x + i * step, p.y + j * step}, width, height);
        const bool aboveRight = box.left >= p.x && box.bottom() <= p.y;
        candidates.Offer(box, Distance(p, box) + (aboveRight ? 0 : 0.1 * step));
      }
    }
  };
  around(width / 2 + 4 * height);
  if (candidates.clear() == 0) around(drawing.square.width);
  return candidates.Sorted();
}

std::vector<Candidate> LineCandidates(const Obstacles& obstacles, const PlotDrawing& drawing,
                                      const DrawnPoint& from, const DrawnPoint& to, double width,
                                      double height) {
  Candidates candidates(obstacles);
  const double length = Distance(from, to);
  const double ux = length == 0 ? 1 : (to.x - from.x) / length;
  const double uy = length == 0 ? 0 : (to.y - from.y) / length;
  // Beside the line, on either side: the box's reach across the line.
  const double nx = -uy, ny = ux;
  const double reach = width / 2 * std::abs(nx) + height / 2 * std::abs(ny);
  const double base = reach + drawing.lineWidth / 2 + drawing.gap + 0.5;
  const DrawnPoint& meeting = obstacles.point();
  for (const double extra : {0.0, 0.5, 1.0, 2.0}) {
    for (int k = 2; k <= 48; ++k) {
      const double t = k / 50.0;
      const DrawnPoint along{from.x + t * (to.x - from.x), from.y + t * (to.y - from.y)};
      for (const double side : {-1.0, 1.0}) {
        const double off = base + extra * height;
        const DrawnBox box =
            Centred({along.x + side * nx * off, along.y + side * ny * off}, width, height);
        // Away from the meeting point, where the other line draws near.
        candidates.Offer(box, extra * height - 0.1 * Distance(along, meeting));
      }
    }
  }
  // Crowded beside the line: anywhere in the frame, as near the line as can be.
  if (candidates.clear() >= 20) return candidates.Sorted();
  const DrawnBox& square = drawing.square;
  for (double top = square.top; top + height <= square.bottom(); top += height / 3) {
    for (double left = square.left; left + width <= square.right(); left += height / 3) {
      const DrawnBox box{left, top, width, height};
      candidates.Offer(box, square.width + Distance(from, to, box));
    }
  }
  return candidates.Sorted();
}

}  // namespace

DrawnPoint ToDrawing(const LinePlot& plot, const DrawnBox& square, const PlotPoint& point) {
  return {square.left + (point.x - plot.xMin) / (plot.xMax - plot.xMin) * square.width,
          square.bottom() - (point.y - plot.yMin) / (plot.yMax - plot.yMin) * square.height};
}

namespace {

struct Attempt {
  LabelPlaces places;
  bool clear = false;
  double coupleDistance = INFINITY;
};

Attempt PlaceWithGap(const LinePlot& plot, const PlotDrawing& drawing, const LabelSizes& sizes) {
  const Obstacles obstacles(plot, drawing);
  const std::vector<Candidate> couple =
      PointCandidates(obstacles, drawing, sizes.pointWidth, sizes.pointHeight);
  const auto along = [&](const std::optional<PlotSegment>& segment, double width, double height) {
    if (!segment) return std::vector<Candidate>();
    return LineCandidates(obstacles, drawing, ToDrawing(plot, drawing.square, segment->from),
                          ToDrawing(plot, drawing.square, segment->to), width, height);
  };
  const std::vector<Candidate> first = along(plot.first, sizes.firstWidth, sizes.firstHeight);
  const std::vector<Candidate> second = along(plot.second, sizes.secondWidth, sizes.secondHeight);
  const auto apart = [&](const DrawnBox& a, const DrawnBox& b) {
    return Distance(a, b) >= drawing.gap;
  };
  Attempt attempt;
  LabelPlaces& places = attempt.places;
  places.point = couple.front().box;
  if (!first.empty()) places.first = first.front().box;
  if (!second.empty()) places.second = second.front().box;
  const bool eachClear = couple.front().clashes == 0 &&
                         (first.empty() || first.front().clashes == 0) &&
                         (second.empty() || second.front().clashes == 0);
  if (!eachClear) return attempt;
  // The couple as near its point as can be, then each equation at its best
  // place that leaves the other labels room: the first free combination,
  // searched within bounds. A line not drawn has no label: one empty place
  // stands for it.
  const std::size_t firstCount = std::max<std::size_t>(first.size(), 1);
  const std::size_t secondCount = std::max<std::size_t>(second.size(), 1);
  long budget = 200'000;
  for (const Candidate& c : couple) {
    for (std::size_t i = 0; i < firstCount; ++i) {
      const DrawnBox* f = first.empty() ? nullptr : &first[i].box;
      if (f != nullptr && !apart(*f, c.box)) continue;
      for (std::size_t j = 0; j < secondCount; ++j) {
        if (--budget < 0) return attempt;
        const DrawnBox* s = second.empty() ? nullptr : &second[j].box;
        if (s != nullptr && (!apart(*s, c.box) || (f != nullptr && !apart(*s, *f)))) continue;
        places.point = c.box;
        places.first = f != nullptr ? std::optional<DrawnBox>(*f) : std::nullopt;
        places.second = s != nullptr ? std::optional<DrawnBox>(*s) : std::nullopt;
        attempt.clear = true;
        places.clear = true;
        attempt.coupleDistance = c.cost;
        return attempt;
      }
    }
  }
  return attempt;
}

}  // namespace

LabelPlaces PlaceLabels(const LinePlot& plot, const PlotDrawing& drawing, const LabelSizes& sizes) {
  const Attempt roomy = PlaceWithGap(plot, drawing, sizes);
  // A crowded plot, or the couple pushed away from its point: the labels
  // come closer to the marks, still without touching them.
  if (roomy.clear && roomy.coupleDistance <= 2 * sizes.pointHeight) return roomy.places;
  PlotDrawing tight = drawing;
  tight.gap = drawing.gap / 4;
  const Attempt close = PlaceWithGap(plot, tight, sizes);
  if (!roomy.clear) return close.places;
  return close.clear && close.coupleDistance < roomy.coupleDistance ? close.places : roomy.places;
}

LabelledPlot PlotWithLabels(const exercise::Exercise& ex, const PlotDrawing& drawing,
                            const LabelSizes& sizes) {
  LabelSizes split = sizes;
  split.firstWidth = sizes.firstSplitWidth;
  split.firstHeight = sizes.firstSplitHeight;
  split.secondWidth = sizes.secondSplitWidth;
  split.secondHeight = sizes.secondSplitHeight;
  const bool splits = split.firstWidth > 0 && split.secondWidth > 0;
  LabelledPlot labelled;
  for (const bool twoLines : {false, true}) {
    if (twoLines && !splits) break;
    for (int wider = 0; wider <= 2; ++wider) {
      const LinePlot plot = PlotSystem(ex, wider);
      LabelPlaces labels = PlaceLabels(plot, drawing, twoLines ? split : sizes);
      labels.split = twoLines;
      // The first try stands unless a later one is clear.
      if (labels.clear || (!twoLines && wider == 0)) labelled = {plot, labels};
      if (labels.clear) return labelled;
    }
  }
  return labelled;
}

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

LinePlot PlotSystem(const exercise::Exercise& ex, int wider) {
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
  const double extra = double(wider) * double(plot.step);
  xLow -= extra;
  xHigh += extra;
  yLow -= extra;
  yHigh += extra;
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
