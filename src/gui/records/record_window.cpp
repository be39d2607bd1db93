// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "records/record_window.h"

#include <QAccessible>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "render/file_problem.h"
#include "render/pdf_file.h"
#include "ui/message_box.h"
#include "ui/program_settings.h"

namespace records {

namespace {

using exercise::kRowCount;
using exercise::Row;

constexpr int kFirstStep = static_cast<int>(Row::Multipliers);

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

int LocalOffsetMinutes() {
  return QDateTime::currentDateTime().offsetFromUtc() / 60;
}

// The notebook's lines and a problem's steps are counted on the one row no
// guided step uses.
QString StepName(int row) {
  if (row == static_cast<int>(Row::None)) return QStringLiteral("lignes du cahier");
  return QString::fromUtf8(exercise::RowName(static_cast<Row>(row)));
}

// The chart's rows: every guided step, then the lines when one was refused,
// so that the chart holds every refusal the totals count.
std::vector<int> ChartRows(const StepCounts& mistakes, const StepCounts& writings) {
  std::vector<int> rows;
  for (int row = kFirstStep; row < kRowCount; ++row) rows.push_back(row);
  const int lines = static_cast<int>(Row::None);
  if (mistakes[lines] + writings[lines] > 0) rows.push_back(lines);
  return rows;
}

// "2 erreurs", "1 refus pour l'écriture": the two kinds of refusal, named.
QString Mistakes(int count) {
  return count <= 1 ? QStringLiteral("%1 erreur").arg(count)
                    : QStringLiteral("%1 erreurs").arg(count);
}
QString Writings(int count) {
  return QStringLiteral("%1 refus pour l'écriture").arg(count);
}

// "calcul en colonne : 2 erreurs, 1 refus pour l'écriture".
QString StepCountText(int row, int mistakes, int writings) {
  QStringList counts;
  if (mistakes > 0 || writings == 0) counts << Mistakes(mistakes);
  if (writings > 0) counts << Writings(writings);
  return QStringLiteral("%1\u00a0: %2").arg(StepName(row), counts.join(QStringLiteral(", ")));
}

QString Summary(const exercise::SessionRecord& record) {
  return QStringLiteral(
             "Exercices commencés\u00a0: %1 · terminés\u00a0: %2 · erreurs\u00a0: %3 · "
             "réponses refusées pour l'écriture seulement\u00a0: %4 · indices demandés\u00a0: %5")
      .arg(record.Started())
      .arg(record.Finished())
      .arg(record.TotalMistakes())
      .arg(record.TotalWritings())
      .arg(record.TotalHints());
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

// The columns of the table, in the window and in the PDF.
const QStringList& Headers() {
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

QStringList Cells(int number, const exercise::ExerciseRecord& ex) {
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
QString HeadingText(const exercise::SessionRecord& record, const exercise::RecordOwner& owner,
                    const exercise::UtcOffsetAt& offsetAt) {
  QString text = Q(exercise::OwnerText(owner));
  const std::string period = exercise::PeriodText(record, offsetAt);
  if (!period.empty()) text += QStringLiteral(" · exercices ") + Q(period);
  return text;
}

QString SaveError(const QString& path, const QString& why) {
  return QStringLiteral("Impossible d'enregistrer le bilan dans «\u00a0%1\u00a0»\u00a0: %2.")
      .arg(QDir::toNativeSeparators(path), why);
}

// Asks whether to replace an existing file, with the buttons saying what
// each answer does.
bool MayReplace(ui::Dialogs& dialogs, QWidget* parent, const QString& path) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Duvara"),
                  QStringLiteral("Le fichier %1 existe déjà. Le remplacer\u00a0?")
                      .arg(QStringLiteral("«\u00a0%1\u00a0»").arg(QFileInfo(path).fileName())),
                  QMessageBox::Yes | QMessageBox::No, parent);
  box.setTextFormat(Qt::PlainText);
  box.button(QMessageBox::Yes)->setText(QStringLiteral("&Remplacer"));
  box.button(QMessageBox::No)->setText(QStringLiteral("&Annuler"));
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  dialogs.Run(box);
  return box.clickedButton() == box.button(QMessageBox::Yes);
}

}  // namespace

QString RefusalChartLegend() {
  return QStringLiteral(
      "Réponses refusées à chaque étape (barre pleine\u00a0: erreurs\u00a0; barre hachurée\u00a0: "
      "réponses justes refusées pour leur écriture ou une case vide)\u00a0:");
}

void PaintRefusalChart(QPainter& p, const QRectF& box, const StepCounts& mistakes,
                       const StepCounts& writings) {
  const std::vector<int> rows = ChartRows(mistakes, writings);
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

RefusalChart::RefusalChart(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("bilanGraphique"));
  setAccessibleName(QStringLiteral("Réponses refusées à chaque étape"));
  setFocusPolicy(Qt::TabFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  SetCounts({}, {});
}

void RefusalChart::SetCounts(const StepCounts& mistakes, const StepCounts& writings) {
  mistakes_ = mistakes;
  writings_ = writings;
  // A screen reader reads the bars as sentences.
  QStringList lines;
  for (const int row : ChartRows(mistakes, writings)) {
    lines << StepCountText(row, mistakes[row], writings[row]);
  }
  updateGeometry();
  setAccessibleDescription(lines.join(QStringLiteral("\u00a0; ")));
  setToolTip(lines.join(QLatin1Char('\n')));
  update();
}

QSize RefusalChart::sizeHint() const {
  return {520,
          static_cast<int>(ChartRows(mistakes_, writings_).size()) * (fontMetrics().height() + 6)};
}

void RefusalChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().base());
  PaintRefusalChart(p, QRectF(rect()).adjusted(4, 2, -4, -2), mistakes_, writings_);
  if (hasFocus()) {
    p.setPen(QPen(palette().highlight(), 1, Qt::DotLine));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

int LocalUtcOffsetMinutes(std::int64_t ms) {
  return QDateTime::fromMSecsSinceEpoch(ms).offsetFromUtc() / 60;
}

bool WriteSessionCsv(const exercise::SessionRecord& record, const QString& path,
                     const exercise::UtcOffsetAt& offsetAt, QString* error,
                     const exercise::RecordOwner& owner) {
  QSaveFile file(path);
  const std::string csv = exercise::SessionCsv(record, offsetAt, owner);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(csv.data(), static_cast<qint64>(csv.size())) != static_cast<qint64>(csv.size()) ||
      !file.commit()) {
    if (error) *error = SaveError(path, render::FileProblem(path));
    return false;
  }
  return true;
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
    p.drawText(QPointF(0, y), HeadingText(record, owner, [utcOffsetMinutes](std::int64_t) {
                 return utcOffsetMinutes;
               }));
    y += m.lineSpacing();
    const std::int64_t nowMs = QDateTime::currentMSecsSinceEpoch();
    p.drawText(
        QPointF(0, y),
        QStringLiteral("Enregistré le %1").arg(Q(exercise::DateTimeText(nowMs, utcOffsetMinutes))));
    y += m.lineSpacing();
    p.drawText(QRectF(0, y - m.ascent(), width, 2 * m.lineSpacing()), Qt::TextWordWrap,
               Summary(record));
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
    drawRow(Headers(), true);
    int number = 0;
    for (const exercise::ExerciseRecord& ex : record.Exercises())
      drawRow(Cells(++number, ex), false);
    footer();
    return p.end();
  });
  if (outcome != render::PdfOutcome::Written) {
    if (error) *error = SaveError(path, render::FileProblem(path));
    return false;
  }
  return true;
}

SessionRecordWindow::SessionRecordWindow(const exercise::SessionRecord& record,
                                         ui::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), live_(record), dialogs_(dialogs) {
  setObjectName(QStringLiteral("bilan"));
  setWindowTitle(QStringLiteral("Bilan de la séance"));
  setAccessibleName(QStringLiteral("Bilan de la séance"));

  heading_ = new QLabel(this);
  heading_->setObjectName(QStringLiteral("bilanEleve"));
  heading_->setWordWrap(true);
  heading_->setTextFormat(Qt::PlainText);
  QFont strong = heading_->font();
  strong.setBold(true);
  heading_->setFont(strong);

  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("bilanResume"));
  summary_->setWordWrap(true);

  auto* chartCaption = new QLabel(RefusalChartLegend(), this);
  chartCaption->setWordWrap(true);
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
  // Each column as wide as its cells but the last, the refusals by step,
  // which runs long: it takes the rest of the width and wraps there, each
  // row as high as its lines, rather than being cut.
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setSectionResizeMode(int(Headers().size()) - 1, QHeaderView::Stretch);
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table_->setWordWrap(true);
  table_->setTextElideMode(Qt::ElideNone);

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
  layout->addWidget(heading_);
  layout->addWidget(summary_);
  layout->addWidget(chartCaption);
  layout->addWidget(chart_);
  layout->addWidget(table_, 1);
  layout->addWidget(buttons);
  setTabOrder(chart_, table_);
  setTabOrder(table_, save_);
  setTabOrder(save_, close);
  // Wide enough for the refusals by step on a few lines, within a 1280 x 720 screen.
  resize(1100, 640);
  Refresh();
}

void SessionRecordWindow::SetOwner(Owner owner) {
  owner_ = std::move(owner);
  Refresh();
}

exercise::RecordScope SessionRecordWindow::Scope() const {
  const int scope = scope_ ? scope_->currentIndex() : 0;
  return scope == 2   ? exercise::RecordScope::All
         : scope == 1 ? exercise::RecordScope::Today
                      : exercise::RecordScope::Session;
}

void SessionRecordWindow::SetStoredRecord(StoredRecord stored) {
  readStored_ = std::move(stored);
  if (scope_ == nullptr) {
    scope_ = new QComboBox(this);
    scope_->setObjectName(QStringLiteral("bilanPortee"));
    scope_->addItems({QStringLiteral("Cette séance"), QStringLiteral("Aujourd'hui (cet élève)"),
                      QStringLiteral("Toutes les séances de cet élève")});
    scope_->setAccessibleName(QStringLiteral("Exercices montrés"));
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, scope_);
    setTabOrder(scope_, chart_);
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
  const QString title = Q(exercise::RecordTitle(Scope()));
  setWindowTitle(title);
  setAccessibleName(title);
  heading_->setText(
      HeadingText(*record_, owner_ ? owner_() : exercise::RecordOwner{}, LocalUtcOffsetMinutes));
  summary_->setText(Summary(*record_));
  chart_->SetCounts(record_->MistakesByRow(), record_->WritingsByRow());
  const auto& exercises = record_->Exercises();
  table_->setRowCount(static_cast<int>(exercises.size()));
  for (int r = 0; r < static_cast<int>(exercises.size()); ++r) {
    const QStringList cells = Cells(r + 1, exercises[static_cast<std::size_t>(r)]);
    for (int c = 0; c < cells.size(); ++c) table_->setItem(r, c, new QTableWidgetItem(cells[c]));
  }
  table_->resizeColumnsToContents();
  // The last column takes what is left, and its long cells wrap within it.
  const int last = table_->columnCount() - 1;
  int used = 0;
  for (int c = 0; c < last; ++c) used += table_->columnWidth(c);
  table_->setColumnWidth(
      last, std::max(table_->columnWidth(last) / 3, table_->viewport()->width() - used));
  table_->resizeRowsToContents();
}

QString SessionRecordWindow::PdfFilter() {
  return QStringLiteral("Document PDF (*.pdf)");
}

QString SessionRecordWindow::CsvFilter() {
  return QStringLiteral("Tableur CSV, séparateur point-virgule (*.csv)");
}

void SessionRecordWindow::Save() {
  // No suffix in the suggested name: the filter chosen adds its own.
  const QString suggested = ui::SuggestedSavePath(
      QStringLiteral("bilan-%1")
          .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd"))));
  QString filter = PdfFilter();
  ui::SaveQuestion question;
  question.caption = QStringLiteral("Enregistrer le bilan");
  question.suggested = suggested;
  question.filters = PdfFilter() + QStringLiteral(";;") + CsvFilter();
  question.chosenFilter = &filter;
  // The window asks before replacing a file itself, once the suffix is settled.
  question.confirmOverwrite = false;
  QString path = dialogs_.SavePath(this, question);
  if (path.isEmpty()) return;
  const QString typed = QFileInfo(path).suffix().toLower();
  bool csv = filter == CsvFilter();
  if (typed == QStringLiteral("csv") || typed == QStringLiteral("pdf")) {
    csv = typed == QStringLiteral("csv");
  } else {
    path += csv ? QStringLiteral(".csv") : QStringLiteral(".pdf");
  }
  if (QFileInfo::exists(path) && !MayReplace(dialogs_, this, path)) return;
  QString error;
  const exercise::RecordOwner owner = owner_ ? owner_() : exercise::RecordOwner{};
  const bool written =
      csv ? WriteSessionCsv(*record_, path, LocalUtcOffsetMinutes, &error, owner)
          : WriteSessionPdf(*record_, path, LocalOffsetMinutes(), &error, owner, Scope());
  if (!written) {
    ui::ShowMessage(dialogs_, this, error);
    return;
  }
  ui::RememberSaveFolder(path);
}

}  // namespace records
