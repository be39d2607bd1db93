// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "render/record_pdf.h"

#include <QDateTime>
#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <vector>

#include "render/file_problem.h"
#include "render/pdf_file.h"

namespace render {

namespace {

using exercise::kRowCount;
using exercise::Row;

constexpr int kFirstStep = static_cast<int>(Row::Multipliers);

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// The notebook's lines and a problem's steps are counted on the one row no
// guided step uses.
QString StepName(int row) {
  if (row == static_cast<int>(Row::None)) return QStringLiteral("lignes du cahier");
  return QString::fromUtf8(exercise::RowName(static_cast<Row>(row)));
}

// "2 erreurs", "1 refus pour l'écriture": the two kinds of refusal, named.
QString Mistakes(int count) {
  return count <= 1 ? QStringLiteral("%1 erreur").arg(count)
                    : QStringLiteral("%1 erreurs").arg(count);
}
QString Writings(int count) {
  return QStringLiteral("%1 refus pour l'écriture").arg(count);
}

QString DurationText(const exercise::ExerciseRecord& ex) {
  if (!ex.endMs) return QStringLiteral("en cours");
  const std::int64_t seconds = exercise::DurationSeconds(ex);
  if (seconds < 60) return QStringLiteral("%1 s").arg(seconds);
  return QStringLiteral("%1 min %2 s").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// "calcul en colonne : 2 erreurs, 1 refus pour l'écriture ; division : 1
// erreur": where the pupil was refused.
QString StepsText(const exercise::ExerciseRecord& ex) {
  QStringList parts;
  for (int row = kFirstStep; row < kRowCount; ++row) {
    const exercise::StepRecord& step = ex.steps[row];
    if (step.refusals() == 0) continue;
    parts << StepCountText(row, step.mistakes, step.writings);
  }
  // A notebook's lines and a problem's steps are no guided step: their
  // refusals are named apart, by what they were at.
  for (int step = 0; step < exercise::kLineStepCount; ++step) {
    const int refusals = ex.lineSteps[step].refusals();
    if (refusals == 0) continue;
    parts << QStringLiteral("%1\u00a0: %2")
                 .arg(QString::fromUtf8(exercise::LineStepName(
                          static_cast<exercise::LineStep>(step), ex.problem)),
                      Mistakes(refusals));
  }
  return parts.isEmpty() ? QStringLiteral("aucun refus") : parts.join(QStringLiteral("\u00a0; "));
}

template <typename Count>
int Total(const std::array<exercise::StepRecord, kRowCount>& steps, Count count) {
  int total = 0;
  for (const exercise::StepRecord& step : steps) total += count(step);
  return total;
}

}  // namespace

std::vector<int> RefusalChartRows(const StepCounts& mistakes, const StepCounts& writings) {
  std::vector<int> rows;
  for (int row = kFirstStep; row < kRowCount; ++row) rows.push_back(row);
  const int lines = static_cast<int>(Row::None);
  if (mistakes[lines] + writings[lines] > 0) rows.push_back(lines);
  return rows;
}

QString StepCountText(int row, int mistakes, int writings) {
  QStringList counts;
  if (mistakes > 0 || writings == 0) counts << Mistakes(mistakes);
  if (writings > 0) counts << Writings(writings);
  return QStringLiteral("%1\u00a0: %2").arg(StepName(row), counts.join(QStringLiteral(", ")));
}

QString RecordSummary(const exercise::SessionRecord& record) {
  return QStringLiteral(
             "Exercices commencés\u00a0: %1 · terminés\u00a0: %2 · erreurs\u00a0: %3 · "
             "réponses refusées pour l'écriture seulement\u00a0: %4 · indices demandés\u00a0: %5")
      .arg(record.Started())
      .arg(record.Finished())
      .arg(record.TotalMistakes())
      .arg(record.TotalWritings())
      .arg(record.TotalHints());
}

const QStringList& RecordHeaders() {
  static const QStringList headers = {QStringLiteral("N°"),
                                      QStringLiteral("Système"),
                                      QStringLiteral("Niveau"),
                                      QStringLiteral("Durée"),
                                      QStringLiteral("Erreurs"),
                                      QStringLiteral("Refus pour l'écriture"),
                                      QStringLiteral("Indices"),
                                      QStringLiteral("«\u00a0Bravo\u00a0!\u00a0»"),
                                      QStringLiteral("Refus par étape")};
  return headers;
}

QStringList RecordCells(int number, const exercise::ExerciseRecord& ex) {
  return {QString::number(number),
          Q(exercise::SystemText(ex)),
          Q(exercise::LevelText(ex)),
          DurationText(ex),
          QString::number(Total(ex.steps, [](const auto& s) { return s.mistakes; })),
          QString::number(Total(ex.steps, [](const auto& s) { return s.writings; })),
          QString::number(Total(ex.steps, [](const auto& s) { return s.hints; })),
          ex.bravo ? QStringLiteral("oui") : QStringLiteral("non"),
          StepsText(ex)};
}

// "Élève : Inès Dupont · classe : 4e B · exercices du 15/12/2026 au 17/12/2026".
QString RecordHeading(const exercise::SessionRecord& record, const exercise::RecordOwner& owner,
                      const exercise::UtcOffsetAt& offsetAt) {
  QString text = Q(exercise::OwnerText(owner));
  const std::string period = exercise::PeriodText(record, offsetAt);
  if (!period.empty()) text += QStringLiteral(" · exercices ") + Q(period);
  return text;
}

QString RecordSaveError(const QString& path, const QString& why) {
  return QStringLiteral("Impossible d'enregistrer le bilan dans «\u00a0%1\u00a0»\u00a0: %2.")
      .arg(QDir::toNativeSeparators(path), why);
}

QString RefusalChartLegend() {
  return QStringLiteral(
      "Réponses refusées à chaque étape (barre pleine\u00a0: erreurs\u00a0; barre hachurée\u00a0: "
      "réponses justes refusées pour leur écriture ou une case vide)\u00a0:");
}

void PaintRefusalChart(QPainter& p, const QRectF& box, const StepCounts& mistakes,
                       const StepCounts& writings) {
  const std::vector<int> rows = RefusalChartRows(mistakes, writings);
  const int steps = static_cast<int>(rows.size());
  const QFontMetricsF metrics(p.font(), p.device());
  // "3 + 1": mistakes, then writing refusals, when there are any.
  const auto countText = [&](int row) {
    return writings[row] > 0 ? QStringLiteral("%1 + %2").arg(mistakes[row]).arg(writings[row])
                             : QString::number(mistakes[row]);
  };
  double labelWidth = 0;
  double countWidth = 0;
  int most = 1;
  for (const int row : rows) {
    labelWidth = std::max(labelWidth, metrics.horizontalAdvance(StepName(row)));
    countWidth = std::max(countWidth, metrics.horizontalAdvance(countText(row)));
    most = std::max(most, mistakes[row] + writings[row]);
  }
  const double gap = metrics.averageCharWidth();
  countWidth += gap;
  const double rowHeight = box.height() / steps;
  const double barLeft = box.left() + labelWidth + gap;
  const double barSpan = std::max(1.0, box.right() - countWidth - barLeft);
  const QColor mistakeColour(200, 80, 60);
  const QColor writingColour(60, 110, 190);
  p.save();
  for (int i = 0; i < steps; ++i) {
    const int row = rows[static_cast<std::size_t>(i)];
    const QRectF line(box.left(), box.top() + i * rowHeight, box.width(), rowHeight);
    p.setPen(Qt::black);
    p.drawText(QRectF(line.left(), line.top(), labelWidth, line.height()),
               Qt::AlignRight | Qt::AlignVCenter, StepName(row));
    const double top = line.top() + rowHeight * 0.15;
    const double height = rowHeight * 0.7;
    const double mistakeLength = barSpan * mistakes[row] / most;
    const double writingLength = barSpan * writings[row] / most;
    p.fillRect(QRectF(barLeft, top, mistakeLength, height), mistakeColour);
    // Hatched as well as coloured: told apart in grey print and by colour-blind eyes.
    const QRectF writing(barLeft + mistakeLength, top, writingLength, height);
    p.fillRect(writing, writingColour.lighter(170));
    p.fillRect(writing, QBrush(writingColour, Qt::BDiagPattern));
    if (writingLength > 0) {
      p.setPen(QPen(writingColour, 0));
      p.drawRect(writing);
      p.setPen(Qt::black);
    }
    p.drawText(QRectF(barLeft + mistakeLength + writingLength + gap / 2, line.top(), countWidth,
                      line.height()),
               Qt::AlignLeft | Qt::AlignVCenter, countText(row));
  }
  p.setPen(QPen(Qt::gray, 0));
  p.drawLine(QPointF(barLeft, box.top()), QPointF(barLeft, box.bottom()));
  p.restore();
}

bool WriteSessionPdf(const exercise::SessionRecord& record, const QString& path,
                     int utcOffsetMinutes, QString* error, const exercise::RecordOwner& owner,
                     exercise::RecordScope scope) {
  const QString titleText = Q(exercise::RecordTitle(scope));
  render::PdfSetup setup;
  setup.orientation = QPageLayout::Landscape;
  setup.margins = QMarginsF(12, 12, 12, 12);
  setup.resolution = 300;
  setup.title =
      owner.pupil.empty() ? titleText : QStringLiteral("%1 — %2").arg(titleText, Q(owner.pupil));
  const render::PdfOutcome outcome = render::WritePdf(path, setup, [&](QPdfWriter& writer) {
    QPainter p;
    if (!p.begin(&writer)) return false;
    const double mm = writer.logicalDpiY() / 25.4;
    const double width = writer.width();
    // The foot of each page holds its number.
    const double bottom = writer.height() - render::kPageFooterMm * mm;
    int page = 1;
    const auto footer = [&] {
      render::DrawPageFooter(p, QStringLiteral("Duvara — ") + setup.title,
                             QStringLiteral("page %1").arg(page));
    };
    QFont title(QStringLiteral("Times New Roman"));
    title.setPointSizeF(16);
    title.setBold(true);
    QFont body(QStringLiteral("Times New Roman"));
    body.setPointSizeF(10);
    for (QFont* f : {&title, &body}) f->setStyleStrategy(QFont::PreferNoShaping);

    p.setFont(title);
    double y = QFontMetricsF(title, &writer).ascent();
    p.drawText(QPointF(0, y), titleText);
    p.setFont(body);
    const QFontMetricsF m(body, &writer);
    y += m.lineSpacing() * 1.5;
    p.drawText(QPointF(0, y), RecordHeading(record, owner, [utcOffsetMinutes](std::int64_t) {
                 return utcOffsetMinutes;
               }));
    y += m.lineSpacing();
    const std::int64_t nowMs = QDateTime::currentMSecsSinceEpoch();
    p.drawText(
        QPointF(0, y),
        QStringLiteral("Enregistré le %1").arg(Q(exercise::DateTimeText(nowMs, utcOffsetMinutes))));
    y += m.lineSpacing();
    p.drawText(QRectF(0, y - m.ascent(), width, 2 * m.lineSpacing()), Qt::TextWordWrap,
               RecordSummary(record));
    y += 2 * m.lineSpacing();
    p.drawText(QPointF(0, y), RefusalChartLegend());
    y += m.lineSpacing() * 0.5;
    PaintRefusalChart(p, QRectF(0, y, width * 0.7, 70 * mm), record.MistakesByRow(),
                      record.WritingsByRow());
    y += 75 * mm;

    // The table: fixed column widths in millimetres, a new page when full.
    const std::vector<double> widths = {10, 55, 40, 20, 17, 22, 14, 21, 74};
    const auto drawRow = [&](const QStringList& cells, bool bold) {
      QFont font = body;
      font.setBold(bold);
      p.setFont(font);
      double x = 0;
      double height = m.lineSpacing();
      for (int i = 0; i < cells.size(); ++i) {
        const QRectF cell(x, y, widths[i] * mm - mm, 30 * mm);
        const QRectF used =
            p.boundingRect(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, cells[i]);
        height = std::max(height, used.height());
        x += widths[i] * mm;
      }
      if (y + height > bottom) {
        footer();
        writer.newPage();
        ++page;
        y = 0;
      }
      x = 0;
      for (int i = 0; i < cells.size(); ++i) {
        p.drawText(QRectF(x, y, widths[i] * mm - mm, height),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, cells[i]);
        x += widths[i] * mm;
      }
      y += height + mm;
    };
    drawRow(RecordHeaders(), true);
    int number = 0;
    for (const exercise::ExerciseRecord& ex : record.Exercises())
      drawRow(RecordCells(++number, ex), false);
    footer();
    return p.end();
  });
  if (outcome != render::PdfOutcome::Written) {
    if (error) *error = RecordSaveError(path, render::FileProblem(path));
    return false;
  }
  return true;
}

}  // namespace render
