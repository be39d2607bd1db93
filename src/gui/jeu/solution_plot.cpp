// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "jeu/solution_plot.h"

#include <QAccessible>
#include <QLabel>
#include <QPainter>
#include <algorithm>

#include "jeu/accessibility.h"
#include "jeu/jeu.h"
#include "ui/drawn_once.h"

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
  const QRectF area = PlotArea();
  const QBrush background = palette().brush(backgroundRole());
  const QColor under = background.style() == Qt::SolidPattern ? background.color() : QColor();
  // The grid depends only on the frame's place and its number of
  // graduations, shared by most systems: it is copied rather than stroked.
  const auto grid = [&](QPainter& q, const QRectF& square, int intervals,
                        const render::PlotStyle& style) {
    const QByteArray look = (ui::LookKey() << square << intervals << style.grid.rgba()
                                           << style.ink.rgba() << style.lineWidth)
                                .bytes();
    grid_.paint(q, square.adjusted(-2, -2, 2, 2).toAlignedRect() & rect(), under, look,
                [&](QPainter& on) { render::PaintPlotGrid(on, square, intervals, style); });
  };
  render::PaintSolutionPlot(p, area, system_, Style(), grid);
  // Laying the wrapped sentence out again costs more than the plot's own
  // text; it is the same for every system.
  const QRect words = SentenceArea();
  const QByteArray look =
      (ui::LookKey() << palette().color(QPalette::Text).rgba() << font().key()).bytes();
  sentence_.paint(p, words, under, look, [&](QPainter& on) {
    on.setPen(palette().color(QPalette::Text));
    on.setFont(font());
    on.drawText(QRectF(words), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                render::SolutionPlotSentence());
  });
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
