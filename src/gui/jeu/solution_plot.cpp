// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "jeu/solution_plot.h"
#include "render/plot.h"

#include <QAccessible>
#include <QLabel>
#include <QPainter>
#include <algorithm>

#include "jeu/jeu.h"
#include "ui/announce.h"

namespace jeu {

namespace {

// The plot takes the lower part of the side column once the exercise is
// done; the feedback panel above keeps the rest, so that nothing is covered.
constexpr int kPlotHeight = 372;

}  // namespace

SolutionPlot::SolutionPlot(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("graphe"));
  setAccessibleName(QStringLiteral("Graphique de la solution"));
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
  setFocusPolicy(Qt::NoFocus);
  hide();
}

render::PlotStyle SolutionPlot::Style() const {
  render::PlotStyle style;
  style.font = QFont(QStringLiteral("DejaVu Sans"));
  style.font.setPixelSize(12);
  // The window's own colours: the highlight for the first line (darkened:
  // its label is text, and Fusion's highlight reads at 3.7:1 on white), the
  // error red of its dialogs for the second.
  style.firstLine = palette().color(QPalette::Highlight).darker(150);
  style.secondLine = QColor(0xa4, 0x00, 0x00);
  style.ink = palette().color(QPalette::Text);
  style.lineWidth = 2;
  return style;
}

QRectF SolutionPlot::PlotArea() const {
  // Measured once for each font and width: the sentence is copied, not
  // drawn, so measuring it at each paint would load its font again for this
  // alone. On a narrow screen it wraps on more lines, and the plot gives up
  // their room.
  const QString key = font().key();
  const int width = this->width() - 16;
  if (key != sentenceFontKey_ || width != sentenceWidth_) {
    sentenceHeight_ = QFontMetrics(font())
                          .boundingRect(QRect(0, 0, std::max(width, 1), 10000),
                                        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                                        render::SolutionPlotSentence())
                          .height();
    sentenceFontKey_ = key;
    sentenceWidth_ = width;
  }
  return QRectF(8, 8, width, height() - 20 - sentenceHeight_);
}

QRect SolutionPlot::SentenceArea() const {
  const QRectF area = PlotArea();
  return QRect(8, int(area.bottom()) + 6, width() - 16, height() - int(area.bottom()) - 10);
}

void SolutionPlot::ShowSystem(const exercise::Exercise& ex) {
  system_ = ex;
  setAccessibleDescription(render::SolutionPlotDescription(ex));
  setToolTip(QString());
  update();
  show();
  QAccessibleEvent event(this, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
  // The plot comes with the end of the exercise: heard with its "Bravo !".
  ui::AnnounceAfterBoxes(this, QStringLiteral("Bravo\u00a0! ") + accessibleDescription());
}

void SolutionPlot::paintEvent(QPaintEvent*) {
  QPainter p(this);
  render::PaintSolutionPlot(p, PlotArea(), system_, Style());
  const QRect words = SentenceArea();
  p.setPen(palette().color(QPalette::Text));
  p.setFont(font());
  p.drawText(QRectF(words), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
             render::SolutionPlotSentence());
}

namespace {

SolutionPlot* PlotOf(Tfm& form) {
  return form.ClientArea()->findChild<SolutionPlot*>(QStringLiteral("graphe"),
                                                     Qt::FindDirectChildrenOnly);
}

}  // namespace

SolutionPlot* AddSolutionPlot(Tfm& form) {
  // Under the panel in the side column, whose layout gives it its height
  // (and the gap above it) only while it is shown.
  auto* plot = new SolutionPlot(form.ClientArea());
  plot->setFixedHeight(kPlotHeight);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(14);
  plot->setFont(font);
  return plot;
}

void ShowSolutionPlot(Tfm& form) {
  SolutionPlot* plot = PlotOf(form);
  if (plot == nullptr) return;
  plot->ShowSystem(form.Exercise());
}

void HideSolutionPlot(Tfm& form) {
  SolutionPlot* plot = PlotOf(form);
  if (plot == nullptr || plot->isHidden()) return;
  plot->hide();
}

}  // namespace jeu
