// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// "Lecture graphique": the pupil reads on the plot the point where the two
// lines cross, writes the couple, then checks it by computation in each
// equation ("3 × 2 − 2 × 1 = 4"). The couple is judged exactly, the
// computations as any line with numbers only.
#pragma once

#include "notebook/judge.h"

#include <random>
#include <string_view>

namespace notebook {

class Reading {
 public:
  /// Starts on a page whose system has one solution; a system without one
  /// cannot be read on a plot.
  explicit Reading(Page page);

  /// Draws a system whose lines cross at a point with integer coordinates
  /// between −5 and 5, so that it can be read on the grid.
  static Reading Draw(std::mt19937& random);

  Verdict Submit(std::string_view line);

  const Page& page() const { return page_; }
  /// True once the couple is read right: the equations may then be shown.
  bool coupleRead() const { return coupleRead_; }
  bool finished() const { return checked_[0] && checked_[1]; }
  /// The accepted lines, in order.
  const std::vector<std::string>& lines() const { return lines_; }
  /// What the pupil is asked to do now.
  std::string Prompt() const;
  /// The help of level 1, 2 or 3 at the point reached: before the couple is
  /// read, how to read a point, which grid lines to follow on this plot, how
  /// to check what was read; then the computation to write. Never the couple
  /// itself before it is read.
  std::string Hint(int level) const;
  /// The plot for a pupil who hears it rather than sees it: each line by two
  /// points of the grid it passes through, never the point where they meet
  /// ("La première droite passe par les points (0 ; 5) et (1 ; 3) ; …").
  std::string LinesByPoints() const;

 private:
  Page page_;
  bool coupleRead_ = false;
  bool checked_[2] = {false, false};
  std::vector<std::string> lines_;
};

}  // namespace notebook
