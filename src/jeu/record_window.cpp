#include "jeu/record_window.h"

#include <QAccessible>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "jeu/file_problem.h"
#include "ui/message_box.h"

namespace jeu {

namespace {

using exercise::kRowCount;
using exercise::Row;

// Shows a session record as a summary, a bar chart and a table, and saves it as CSV or PDF. The
// window and the PDF build their texts with the same helpers and draw the chart with the same
// function, so both show the same figures. Refresh points record_ at the live record or at a copy
// read from storage and refills the widgets; Save then writes whichever record is shown. The live
// record is held by reference, so it must outlive the window. The chart starts at the row
// kFirstStep.
constexpr int kFirstStep = static_cast<int>(Row::Multipliers);

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// The offset in force now, used for the "Enregistré le" line of the PDF. Qt gives seconds, so 7200
// becomes 120.
int LocalOffsetMinutes() {
  return QDateTime::currentDateTime().offsetFromUtc() / 60;
}

QString Summary(const exercise::SessionRecord& record) {
  return QStringLiteral(
             "Exercices commencés : %1 · terminés : %2 · réponses refusées : %3 · "
             "indices demandés : %4")
      .arg(record.Started())
      .arg(record.Finished())
      .arg(record.TotalRefusals())
      .arg(record.TotalHints());
}

QString DurationText(const exercise::ExerciseRecord& ex) {
  // Without an end time there is no duration to compute yet.
  if (!ex.endMs) return QStringLiteral("en cours");
  const std::int64_t seconds = exercise::DurationSeconds(ex);
  if (seconds < 60) return QStringLiteral("%1 s").arg(seconds);
  // Seconds are padded to two digits: 125 s gives "2 min 05 s". There is no hour unit, so 3600 s
  // gives "60 min 00 s".
  return QStringLiteral("%1 min %2 s").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// "calcul en colonne : 2 ; division : 1": where the pupil was refused.
QString StepsText(const exercise::ExerciseRecord& ex) {
  QStringList parts;
  for (int row = kFirstStep; row < kRowCount; ++row) {
    if (ex.steps[row].refusals == 0) continue;
    parts << QStringLiteral("%1 : %2")
                 .arg(QString::fromUtf8(exercise::RowName(static_cast<Row>(row))))
                 .arg(ex.steps[row].refusals);
  }
  return parts.isEmpty() ? QStringLiteral("aucun refus") : parts.join(QStringLiteral(" ; "));
}

int Total(const std::array<exercise::StepRecord, kRowCount>& steps, int exercise::StepRecord::*of) {
  int total = 0;
  for (const exercise::StepRecord& step : steps) total += step.*of;
  return total;
}

// The columns of the table, in the window and in the PDF.
const QStringList& Headers() {
  static const QStringList headers = {
      QStringLiteral("N°"),          QStringLiteral("Système"),           QStringLiteral("Niveau"),
      QStringLiteral("Durée"),       QStringLiteral("Réponses refusées"), QStringLiteral("Indices"),
      QStringLiteral("« Bravo ! »"), QStringLiteral("Refus par étape")};
  return headers;
}

QStringList Cells(int number, const exercise::ExerciseRecord& ex) {
  return {QString::number(number),
          Q(exercise::SystemText(ex.system)),
          Q(exercise::LevelText(ex.level)),
          DurationText(ex),
          QString::number(Total(ex.steps, &exercise::StepRecord::refusals)),
          QString::number(Total(ex.steps, &exercise::StepRecord::hints)),
          ex.bravo ? QStringLiteral("oui") : QStringLiteral("non"),
          StepsText(ex)};
}

QString SaveError(const QString& path, const QString& why) {
  return QStringLiteral("Impossible d'enregistrer le bilan dans « %1 » : %2.")
      .arg(QDir::toNativeSeparators(path), why);
}

QString DefaultPath(QWidget* parent, const QString& suggested) {
  return QFileDialog::getSaveFileName(
      parent, QStringLiteral("Enregistrer le bilan"), suggested,
      QStringLiteral("Document PDF (*.pdf);;Tableur, valeurs séparées par des virgules (*.csv)"));
}

}  // namespace

void PaintRefusalChart(QPainter& p, const QRectF& box, const std::array<int, kRowCount>& refusals) {
  const int steps = kRowCount - kFirstStep;
  const QFontMetricsF metrics(p.font(), p.device());
  double labelWidth = 0;
  int most = 1;
  for (int row = kFirstStep; row < kRowCount; ++row) {
    labelWidth = std::max(
        labelWidth,
        metrics.horizontalAdvance(QString::fromUtf8(exercise::RowName(static_cast<Row>(row)))));
    most = std::max(most, refusals[row]);
  }
  const double gap = metrics.averageCharWidth();
  const double countWidth = metrics.horizontalAdvance(QString::number(most)) + gap;
  const double rowHeight = box.height() / steps;
  const double barLeft = box.left() + labelWidth + gap;
  const double barSpan = std::max(1.0, box.right() - countWidth - barLeft);
  p.save();
  for (int i = 0; i < steps; ++i) {
    const int row = kFirstStep + i;
    const QRectF line(box.left(), box.top() + i * rowHeight, box.width(), rowHeight);
    p.setPen(Qt::black);
    p.drawText(QRectF(line.left(), line.top(), labelWidth, line.height()),
               Qt::AlignRight | Qt::AlignVCenter,
               QString::fromUtf8(exercise::RowName(static_cast<Row>(row))));
    const double length = barSpan * refusals[row] / most;
    const QRectF bar(barLeft, line.top() + rowHeight * 0.15, length, rowHeight * 0.7);
    p.fillRect(bar, QColor(200, 80, 60));
    p.drawText(QRectF(barLeft + length + gap / 2, line.top(), countWidth, line.height()),
               Qt::AlignLeft | Qt::AlignVCenter, QString::number(refusals[row]));
  }
  p.setPen(QPen(Qt::gray, 0));
  p.drawLine(QPointF(barLeft, box.top()), QPointF(barLeft, box.bottom()));
  p.restore();
}

RefusalChart::RefusalChart(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("bilanGraphique"));
  setAccessibleName(QStringLiteral("Réponses refusées à chaque étape"));
  setFocusPolicy(Qt::TabFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  SetCounts({});
}

void RefusalChart::SetCounts(const std::array<int, kRowCount>& refusals) {
  counts_ = refusals;
  // A screen reader reads the bars as sentences.
  QStringList lines;
  for (int row = kFirstStep; row < kRowCount; ++row) {
    lines << QStringLiteral("%1 : %2")
                 .arg(QString::fromUtf8(exercise::RowName(static_cast<Row>(row))))
                 .arg(refusals[row]);
  }
  setAccessibleDescription(lines.join(QStringLiteral(" ; ")));
  setToolTip(lines.join(QLatin1Char('\n')));
  update();
}

QSize RefusalChart::sizeHint() const {
  // One line of text and 6 pixels per step: a font 16 pixels high gives rows of 22. The height
  // follows the font, so labels do not overlap when it is larger.
  return {520, (kRowCount - kFirstStep) * (fontMetrics().height() + 6)};
}

void RefusalChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().base());
  PaintRefusalChart(p, QRectF(rect()).adjusted(4, 2, -4, -2), counts_);
  if (hasFocus()) {
    p.setPen(QPen(palette().highlight(), 1, Qt::DotLine));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

bool WriteSessionCsv(const exercise::SessionRecord& record, const QString& path,
                     int utcOffsetMinutes, QString* error) {
  QSaveFile file(path);
  const std::string csv = exercise::SessionCsv(record, utcOffsetMinutes);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(csv.data(), static_cast<qint64>(csv.size())) != static_cast<qint64>(csv.size()) ||
      !file.commit()) {
    if (error) *error = SaveError(path, FileProblem(path));
    return false;
  }
  return true;
}

bool WriteSessionPdf(const exercise::SessionRecord& record, const QString& path,
                     int utcOffsetMinutes, QString* error) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    if (error) *error = SaveError(path, FileProblem(path));
    return false;
  }
  {
    QPdfWriter writer(&file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setTitle(QStringLiteral("Bilan de la séance"));
    writer.setCreator(QStringLiteral("Duvara"));
    QPainter p(&writer);
    const double mm = writer.logicalDpiY() / 25.4;
    const double width = writer.width();
    const double bottom = writer.height();
    QFont title(QStringLiteral("Times New Roman"));
    title.setPointSizeF(16);
    title.setBold(true);
    QFont body(QStringLiteral("Times New Roman"));
    body.setPointSizeF(10);
    for (QFont* f : {&title, &body}) f->setStyleStrategy(QFont::PreferNoShaping);

    p.setFont(title);
    double y = QFontMetricsF(title, &writer).ascent();
    p.drawText(QPointF(0, y), QStringLiteral("Bilan de la séance"));
    p.setFont(body);
    const QFontMetricsF m(body, &writer);
    y += m.lineSpacing() * 1.5;
    const std::int64_t nowMs = QDateTime::currentMSecsSinceEpoch();
    p.drawText(
        QPointF(0, y),
        QStringLiteral("Enregistré le %1").arg(Q(exercise::DateTimeText(nowMs, utcOffsetMinutes))));
    y += m.lineSpacing();
    p.drawText(QPointF(0, y), Summary(record));
    y += m.lineSpacing();
    PaintRefusalChart(p, QRectF(0, y, width * 0.7, 70 * mm), record.RefusalsByRow());
    y += 75 * mm;

    // The table: fixed column widths in millimetres, a new page when full.
    const std::vector<double> widths = {10, 55, 42, 20, 22, 14, 20, 90};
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
        writer.newPage();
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
    drawRow(Headers(), true);
    int number = 0;
    for (const exercise::ExerciseRecord& ex : record.Exercises())
      drawRow(Cells(++number, ex), false);
    p.end();
  }
  if (file.error() != QFileDevice::NoError || !file.commit()) {
    if (error) *error = SaveError(path, FileProblem(path));
    return false;
  }
  return true;
}

SessionRecordWindow::SessionRecordWindow(const exercise::SessionRecord& record, QWidget* parent)
    : QDialog(parent), live_(record), choosePath_(DefaultPath) {
  setObjectName(QStringLiteral("bilan"));
  setWindowTitle(QStringLiteral("Bilan de la séance"));
  setAccessibleName(QStringLiteral("Bilan de la séance"));

  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("bilanResume"));
  summary_->setWordWrap(true);

  auto* chartCaption = new QLabel(QStringLiteral("Réponses refusées à chaque étape :"), this);
  chart_ = new RefusalChart(this);
  chartCaption->setBuddy(chart_);

  table_ = new QTableWidget(this);
  table_->setObjectName(QStringLiteral("bilanTableau"));
  table_->setAccessibleName(QStringLiteral("Tableau des exercices"));
  table_->setColumnCount(static_cast<int>(Headers().size()));
  table_->setHorizontalHeaderLabels(Headers());
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setTabKeyNavigation(false);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);

  auto* buttons = new QDialogButtonBox(this);
  save_ = buttons->addButton(QStringLiteral("&Enregistrer…"), QDialogButtonBox::ActionRole);
  save_->setObjectName(QStringLiteral("bilanEnregistrer"));
  save_->setAccessibleName(QStringLiteral("Enregistrer le bilan en PDF ou en CSV"));
  QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
  close->setText(QStringLiteral("&Fermer"));
  close->setObjectName(QStringLiteral("bilanFermer"));
  close->setAccessibleName(QStringLiteral("Fermer le bilan"));
  connect(save_, &QPushButton::clicked, this, &SessionRecordWindow::Save);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary_);
  layout->addWidget(chartCaption);
  layout->addWidget(chart_);
  layout->addWidget(table_, 1);
  layout->addWidget(buttons);
  setTabOrder(chart_, table_);
  setTabOrder(table_, save_);
  setTabOrder(save_, close);
  resize(900, 640);
  Refresh();
}

void SessionRecordWindow::SetStoredRecord(StoredRecord stored) {
  // May be called again: the new reader replaces the old one, while the choice box is created only
  // the first time.
  readStored_ = std::move(stored);
  if (scope_ == nullptr) {
    scope_ = new QComboBox(this);
    scope_->setObjectName(QStringLiteral("bilanPortee"));
    // The order matters: Refresh reads index 0 as the live record, 1 as today and 2 as all
    // sessions.
    scope_->addItems({QStringLiteral("Cette séance"), QStringLiteral("Aujourd'hui (cet élève)"),
                      QStringLiteral("Toutes les séances de cet élève")});
    scope_->setAccessibleName(QStringLiteral("Exercices montrés"));
    // The cast holds because the constructor installs a QVBoxLayout. Index 0 puts the choice above
    // the summary.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, scope_);
    setTabOrder(scope_, chart_);
    // Connected after the items are added: filling an empty box already changes its index, which
    // would run Refresh once too many.
    connect(scope_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &SessionRecordWindow::Refresh);
  }
  Refresh();
}

void SessionRecordWindow::Refresh() {
  const int scope = scope_ ? scope_->currentIndex() : 0;
  if (scope > 0 && readStored_) {
    stored_ = readStored_(scope == 2);
    record_ = &stored_;
  } else {
    record_ = &live_;
  }
  summary_->setText(Summary(*record_));
  chart_->SetCounts(record_->RefusalsByRow());
  const auto& exercises = record_->Exercises();
  table_->setRowCount(static_cast<int>(exercises.size()));
  for (int r = 0; r < static_cast<int>(exercises.size()); ++r) {
    const QStringList cells = Cells(r + 1, exercises[static_cast<std::size_t>(r)]);
    for (int c = 0; c < cells.size(); ++c) table_->setItem(r, c, new QTableWidgetItem(cells[c]));
  }
  table_->resizeColumnsToContents();
}

void SessionRecordWindow::Save() {
  // Without a Documents folder (a fresh account), the file dialog would open
  // wherever the program was started; the home folder is a better guess.
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString suggested =
      QDir(folder.isEmpty() || !QDir(folder).exists() ? QDir::homePath() : folder)
          .filePath(QStringLiteral("bilan-%1.pdf")
                        .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd"))));
  QString path = choosePath_(this, suggested);
  if (path.isEmpty()) return;
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix.isEmpty()) path += QStringLiteral(".pdf");
  QString error;
  const bool written = suffix == QStringLiteral("csv")
                           ? WriteSessionCsv(*record_, path, LocalOffsetMinutes(), &error)
                           : WriteSessionPdf(*record_, path, LocalOffsetMinutes(), &error);
  if (!written) ui::ShowMessage(this, error);
}

}  // namespace jeu
