// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The side column's plot: after "Bravo !" it shows the two equations as
// lines meeting at the solution.
#pragma once

#include <QRect>
#include <QRectF>
#include <QString>
#include <QWidget>

#include "exercise/exercise.h"
#include "render/plot.h"

class Tfm;

namespace jeu {

/// The widget `graphe` of the side column.
class SolutionPlot : public QWidget {
  Q_OBJECT

 public:
  explicit SolutionPlot(QWidget* parent);
  /// Shows the plot of this system.
  void ShowSystem(const exercise::Exercise& ex);
  const exercise::Exercise& system() const { return system_; }
  /// The style in the window's colours.
  render::PlotStyle Style() const;
  /// Where the plot itself is drawn, above the sentence.
  QRectF PlotArea() const;
  /// Where the sentence is written, under the plot: as high as its lines
  /// wrapped at the widget's width.
  QRect SentenceArea() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  exercise::Exercise system_;
  // The height of the wrapped sentence, and the font and width it was
  // measured in.
  mutable int sentenceHeight_ = 0;
  mutable QString sentenceFontKey_;
  mutable int sentenceWidth_ = -1;
};

/// Builds the hidden `graphe` in the window's side column.
SolutionPlot* AddSolutionPlot(Tfm& form);
/// After "Bravo !": the plot of the system just solved, under the panel.
void ShowSolutionPlot(Tfm& form);
/// A new exercise: the plot is withdrawn and the panel has its whole height again.
void HideSolutionPlot(Tfm& form);

}  // namespace jeu
