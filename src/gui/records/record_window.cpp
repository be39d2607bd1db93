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
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "render/file_problem.h"
#include "render/record_pdf.h"
#include "ui/message_box.h"
#include "ui/program_settings.h"

namespace records {

namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

int LocalOffsetMinutes() {
  return QDateTime::currentDateTime().offsetFromUtc() / 60;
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
  for (const int row : render::RefusalChartRows(mistakes, writings)) {
    lines << render::StepCountText(row, mistakes[row], writings[row]);
  }
  updateGeometry();
  setAccessibleDescription(lines.join(QStringLiteral("\u00a0; ")));
  setToolTip(lines.join(QLatin1Char('\n')));
  update();
}

QSize RefusalChart::sizeHint() const {
  return {520, static_cast<int>(render::RefusalChartRows(mistakes_, writings_).size()) *
                   (fontMetrics().height() + 6)};
}

void RefusalChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().base());
  render::PaintRefusalChart(p, QRectF(rect()).adjusted(4, 2, -4, -2), mistakes_, writings_);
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
    if (error) *error = render::RecordSaveError(path, render::FileProblem(path));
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

  auto* chartCaption = new QLabel(render::RefusalChartLegend(), this);
  chartCaption->setWordWrap(true);
  chart_ = new RefusalChart(this);
  chartCaption->setBuddy(chart_);

  table_ = new QTableWidget(this);
  table_->setObjectName(QStringLiteral("bilanTableau"));
  table_->setAccessibleName(QStringLiteral("Tableau des exercices"));
  table_->setColumnCount(static_cast<int>(render::RecordHeaders().size()));
  table_->setHorizontalHeaderLabels(render::RecordHeaders());
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setTabKeyNavigation(false);
  table_->verticalHeader()->hide();
  // Each column as wide as its cells but the last, the refusals by step,
  // which runs long: it takes the rest of the width and wraps there, each
  // row as high as its lines, rather than being cut.
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setSectionResizeMode(int(render::RecordHeaders().size()) - 1,
                                                   QHeaderView::Stretch);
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
  heading_->setText(render::RecordHeading(*record_, owner_ ? owner_() : exercise::RecordOwner{},
                                          LocalUtcOffsetMinutes));
  summary_->setText(render::RecordSummary(*record_));
  chart_->SetCounts(record_->MistakesByRow(), record_->WritingsByRow());
  const auto& exercises = record_->Exercises();
  table_->setRowCount(static_cast<int>(exercises.size()));
  for (int r = 0; r < static_cast<int>(exercises.size()); ++r) {
    const QStringList cells = render::RecordCells(r + 1, exercises[static_cast<std::size_t>(r)]);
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
          : render::WriteSessionPdf(*record_, path, LocalOffsetMinutes(), &error, owner, Scope());
  if (!written) {
    ui::ShowMessage(dialogs_, this, error);
    return;
  }
  ui::RememberSaveFolder(path);
}

}  // namespace records
