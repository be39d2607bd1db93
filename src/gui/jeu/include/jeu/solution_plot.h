// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The picture of the solution: after "Bravo !" the side column shows the two
// equations as lines meeting at the solution, and the answer key of a sheet
// may show the same plot for each system.
#pragma once

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "exercise/exercise.h"
#include "ui/drawn_once.h"

class QPainter;
class Tfm;

namespace jeu {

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

using GridPainter =
    std::function<void(QPainter& p, const QRectF& square, int intervals, const PlotStyle& style)>;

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
/// the frame and grid that `grid` paints, then the axes, the two lines, their
/// meeting point and the couple.
void PaintSolutionPlot(QPainter& p, const QRectF& area, const exercise::Exercise& ex,
                       const PlotStyle& style, const GridPainter& grid = PaintPlotGrid);

/// "Les droites d'équations 3x-2y=7 et 5x+3y=-9 se coupent au point (1 ; -2)."
QString SolutionPlotDescription(const exercise::Exercise& ex);

/// The sentence under the plot, for the pupil.
QString SolutionPlotSentence();

/// The widget `graphe` of the side column.
class SolutionPlot : public QWidget {
  Q_OBJECT

 public:
  explicit SolutionPlot(QWidget* parent);
  /// Shows the plot of this system.
  void ShowSystem(const exercise::Exercise& ex);
  const exercise::Exercise& system() const { return system_; }
  /// The style in the window's colours.
  PlotStyle Style() const;
  /// Where the plot itself is drawn, above the sentence.
  QRectF PlotArea() const;
  /// Where the sentence is written, under the plot: as high as its lines
  /// wrapped at the widget's width.
  QRect SentenceArea() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  exercise::Exercise system_;
  // The sentence under the plot is the same for every system, the frame and
  // grid for every system with as many graduations: drawn once for each look
  // (size, palette, font, image format) and copied after.
  ui::DrawnOnce sentence_;
  ui::DrawnOnce grid_{6};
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
