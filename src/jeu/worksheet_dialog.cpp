// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "jeu/worksheet_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

#include "ui/message_box.h"

namespace jeu {

namespace {

// Builds the form for a worksheet, turns its fields into one sheet or several, and writes them to
// a PDF file or sends them to a printer. Both outputs follow one path: ReadSeed and ReadTyped
// check the fields, Sheets draws the systems for the chosen recipients, and only then is a file or
// a printer asked for. ReadTyped has to pass before Options is used, because Options copies
// typedSystems_ and does not read the typed text again. A step that fails shows its reason and
// leaves the dialog open; success emits done and then accepts.
QString DefaultPath(QWidget* parent, const QString& suggested) {
  return QFileDialog::getSaveFileName(parent, QStringLiteral("Enregistrer la fiche"), suggested,
                                      QStringLiteral("Document PDF (*.pdf)"));
}

}  // namespace

WorksheetDialog::WorksheetDialog(exercise::Level level, QWidget* parent)
    : QDialog(parent), choosePath_(DefaultPath) {
  setObjectName(QStringLiteral("ficheDialogue"));
  setWindowTitle(QStringLiteral("Imprimer une fiche"));
  setAccessibleName(QStringLiteral("Imprimer une fiche d'exercices"));

  count_ = new QSpinBox(this);
  count_->setObjectName(QStringLiteral("ficheNombre"));
  count_->setRange(1, 40);
  count_->setValue(WorksheetOptions().count);
  count_->setAccessibleName(QStringLiteral("Nombre de systèmes, de 1 à 40"));

  level_ = new QComboBox(this);
  level_->setObjectName(QStringLiteral("ficheNiveau"));
  for (int number = 1; number <= 3; ++number) {
    const exercise::Level each = *exercise::LevelFromNumber(number);
    level_->addItem(QString::fromStdString(exercise::LevelName(each)), number);
    level_->setItemData(number - 1, QString::fromStdString(exercise::LevelDescription(each)),
                        Qt::ToolTipRole);
  }
  level_->setCurrentIndex(exercise::LevelNumber(level) - 1);
  level_->setAccessibleName(QStringLiteral("Niveau des systèmes"));

  space_ = new QComboBox(this);
  space_->setObjectName(QStringLiteral("ficheEspace"));
  space_->addItem(QStringLiteral("Compacte (environ 5\u00a0cm par système)"),
                  int(WorkSpace::Compact));
  space_->addItem(QStringLiteral("Normale (environ 9\u00a0cm par système)"),
                  int(WorkSpace::Normal));
  space_->addItem(QStringLiteral("Grande (une demi-page par système)"), int(WorkSpace::Large));
  space_->setCurrentIndex(1);
  space_->setAccessibleName(QStringLiteral("Place laissée sous chaque système"));

  typed_ = new QPlainTextEdit(this);
  typed_->setObjectName(QStringLiteral("ficheSystemes"));
  typed_->setTabChangesFocus(true);
  typed_->setPlaceholderText(
      QStringLiteral("Facultatif\u00a0: vos systèmes, un par ligne, par exemple\n"
                     "3x-2y=7\u00a0; 5x+3y=-9\n"
                     "Ils viennent en premier\u00a0; les autres sont tirés au niveau choisi."));
  typed_->setAccessibleName(QStringLiteral("Vos systèmes, un par ligne"));
  typed_->setAccessibleDescription(QStringLiteral(
      "Les deux équations d'un système sur une ligne, séparées par un point-virgule, ou sur "
      "deux lignes qui se suivent. Ils viennent en premier sur la fiche."));
  typed_->setFixedHeight(typed_->fontMetrics().lineSpacing() * 5 + 12);

  typedError_ = new QLabel(this);
  typedError_->setObjectName(QStringLiteral("ficheErreur"));
  typedError_->setWordWrap(true);
  typedError_->setStyleSheet(QStringLiteral("color: #a40000;"));
  typedError_->setTextFormat(Qt::PlainText);
  typedError_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Room for a refusal of three lines from the start, so that it never
  // pushes or covers the fields around it.
  typedError_->setMinimumHeight(typedError_->fontMetrics().lineSpacing() * 3);

  plots_ =
      new QCheckBox(QStringLiteral("Avec les &droites de chaque système dans le corrigé"), this);
  plots_->setObjectName(QStringLiteral("ficheGraphes"));
  plots_->setChecked(false);
  plots_->setAccessibleName(
      QStringLiteral("Montrer dans le corrigé les deux droites de chaque système"));

  twoSided_ = new QCheckBox(QStringLiteral("Impression &recto verso"), this);
  twoSided_->setObjectName(QStringLiteral("ficheRectoVerso"));
  twoSided_->setChecked(true);
  twoSided_->setAccessibleName(QStringLiteral("Impression recto verso"));
  twoSided_->setToolTip(QStringLiteral(
      "Le corrigé commence sur une nouvelle feuille\u00a0: une page blanche est ajoutée quand les "
      "pages de l'élève sont en nombre impair."));

  withKey_ = new QCheckBox(QStringLiteral("Avec le &corrigé détaillé"), this);
  withKey_->setObjectName(QStringLiteral("ficheCorrige"));
  withKey_->setChecked(true);
  withKey_->setAccessibleName(QStringLiteral("Ajouter le corrigé détaillé sur des pages à part"));

  title_ = new QLineEdit(WorksheetOptions().title, this);
  title_->setObjectName(QStringLiteral("ficheTitre"));
  title_->setMaxLength(kWorksheetTitleMax);
  title_->setAccessibleName(QStringLiteral("Titre de la fiche"));
  title_->setMinimumWidth(title_->fontMetrics().horizontalAdvance(title_->text()) + 24);

  // A short number a teacher can note and type again to print the same sheet.
  seed_ = new QLineEdit(QString::number(QRandomGenerator::global()->bounded(1, 1000000)), this);
  seed_->setObjectName(QStringLiteral("ficheGraine"));
  seed_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{1,18}")), seed_));
  seed_->setAccessibleName(QStringLiteral("Graine de la fiche"));
  seed_->setToolTip(QStringLiteral("La même graine et le même niveau redonnent la même fiche."));

  auto* form = new QFormLayout;
  const auto row = [form, this](const QString& caption, QWidget* field) {
    auto* label = new QLabel(caption, this);
    label->setBuddy(field);
    form->addRow(label, field);
  };
  row(QStringLiteral("&Nombre de systèmes\u00a0:"), count_);
  row(QStringLiteral("Ni&veau\u00a0:"), level_);
  row(QStringLiteral("Pl&ace pour travailler\u00a0:"), space_);
  row(QStringLiteral("&Titre\u00a0:"), title_);
  row(QStringLiteral("&Graine\u00a0:"), seed_);
  row(QStringLiteral("Vos s&ystèmes\u00a0:"), typed_);
  form->addRow(QString(), typedError_);
  form->addRow(QString(), withKey_);
  form->addRow(QString(), plots_);
  form->addRow(QString(), twoSided_);

  auto* buttons = new QDialogButtonBox(this);
  buttons->setObjectName(QStringLiteral("ficheBoutons"));
  pdf_ = buttons->addButton(QStringLiteral("Enregistrer en &PDF…"), QDialogButtonBox::AcceptRole);
  pdf_->setObjectName(QStringLiteral("ficheEnregistrer"));
  pdf_->setAccessibleName(QStringLiteral("Enregistrer la fiche dans un fichier PDF"));
  print_ = buttons->addButton(QStringLiteral("&Imprimer…"), QDialogButtonBox::ActionRole);
  print_->setObjectName(QStringLiteral("ficheImprimer"));
  print_->setAccessibleName(QStringLiteral("Imprimer la fiche"));
  QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
  cancel->setText(QStringLiteral("Annuler"));
  cancel->setAccessibleName(QStringLiteral("Fermer sans imprimer"));
  pdf_->setDefault(true);
  // The dialog closes only once the sheet is out, so its buttons call the
  // writers rather than accept().
  connect(pdf_, &QPushButton::clicked, this, &WorksheetDialog::SaveAsPdf);
  connect(print_, &QPushButton::clicked, this, &WorksheetDialog::Print);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  // The dialog grows to show a refusal of the typed list whole.
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  layout->addLayout(form);
  layout->addWidget(buttons);

  setTabOrder(count_, level_);
  setTabOrder(level_, space_);
  setTabOrder(space_, title_);
  setTabOrder(title_, seed_);
  setTabOrder(seed_, typed_);
  setTabOrder(typed_, withKey_);
  setTabOrder(withKey_, plots_);
  setTabOrder(plots_, twoSided_);
  setTabOrder(twoSided_, pdf_);
  setTabOrder(pdf_, print_);
  setTabOrder(print_, cancel);
  count_->setFocus();
}

// The pupil is left empty here, as the fields describe a sheet for anyone; Sheets goes through
// SheetForPupil when a sheet is for one pupil.
WorksheetOptions WorksheetDialog::Options() const {
  WorksheetOptions options;
  options.count = count_->value();
  options.level = *exercise::LevelFromNumber(level_->currentData().toInt());
  options.withKey = withKey_->isChecked();
  options.title = title_->text();
  options.seed = seed_->text().toULongLong();
  options.space = static_cast<WorkSpace>(space_->currentData().toInt());
  options.typed = typedSystems_;
  options.plotsInKey = plots_->isChecked();
  options.twoSided = twoSided_->isChecked();
  return options;
}

// typedSystems_ is replaced only when the whole list is accepted; after a refusal it keeps the
// systems of the last list that passed.
bool WorksheetDialog::ReadTyped() {
  const SystemListReading reading = ReadSystemList(typed_->toPlainText());
  // The number of systems includes the typed ones: 12 typed for a sheet of 10 are refused, while
  // 10 typed fill the sheet and leave none to draw. The lengths are compared only once the list
  // has been read without a refusal.
  if (reading.refusal.isEmpty() && int(reading.systems.size()) > count_->value()) {
    typedError_->setText(QStringLiteral("La liste compte %1 systèmes, plus que les %2 de la "
                                        "fiche\u00a0: augmentez le nombre de systèmes.")
                             .arg(reading.systems.size())
                             .arg(count_->value()));
    // The focus goes to the number, not the list, since that is the field the message asks to
    // raise.
    count_->setFocus();
    return false;
  }
  // Set even when the refusal is empty, which clears the message of an earlier attempt.
  typedError_->setText(reading.refusal);
  if (!reading.refusal.isEmpty()) {
    // The cursor on the line at fault, so the teacher corrects it at once.
    QTextCursor cursor(typed_->document()->findBlockByNumber(reading.line - 1));
    cursor.movePosition(QTextCursor::EndOfBlock);
    typed_->setTextCursor(cursor);
    typed_->setFocus();
    return false;
  }
  typedSystems_ = reading.systems;
  return true;
}

// Serves as a check: the callers do not use the number it gives, as Options reads the field again.
// An empty field is refused here, where Options would take it as 0.
bool WorksheetDialog::ReadSeed(std::uint64_t* seed) {
  bool ok = false;
  *seed = seed_->text().toULongLong(&ok);
  if (ok) return true;
  ui::ShowMessage(this,
                  QStringLiteral("La graine doit être un nombre entier (18 chiffres au plus)."));
  seed_->setFocus();
  return false;
}

void WorksheetDialog::SaveAsPdf() {
  std::uint64_t seed = 0;
  if (!ReadSeed(&seed) || !ReadTyped()) return;
  const WorksheetOptions options = Options();
  // Without a Documents folder (a fresh account), the file dialog would open
  // wherever the program was started; the home folder is a better guess.
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString suggested =
      QDir(folder.isEmpty() || !QDir(folder).exists() ? QDir::homePath() : folder)
          .filePath(QStringLiteral("fiche-niveau%1-graine%2.pdf")
                        .arg(exercise::LevelNumber(options.level))
                        .arg(options.seed));
  QString path = choosePath_(this, suggested);
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
  QString error;
  if (!WriteWorksheetPdf(options, path, &error)) {
    ui::ShowMessage(this, error);
    return;
  }
  emit done(QStringLiteral("Fiche enregistrée dans «\u00A0%1\u00A0».")
                .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
  accept();
}

void WorksheetDialog::Print() {
  std::uint64_t seed = 0;
  if (!ReadSeed(&seed) || !ReadTyped()) return;
  const WorksheetOptions options = Options();
  PrintRequest request;
  request.parent = this;
  request.documentName = options.title;
  request.choose = choosePrinter_;
  // The printer says whether it prints on both sides; the box is for a PDF.
  request.paint = [&options](QPagedPaintDevice& device, bool twoSided) {
    WorksheetOptions printed = options;
    printed.twoSided = twoSided;
    PaintWorksheet(printed, device);
  };
  QString why;
  switch (PrintDocument(request, &why)) {
    case PrintOutcome::Printed:
      emit done(QStringLiteral("Fiche envoyée à l'imprimante."));
      accept();
      return;
    case PrintOutcome::Cancelled:
      return;
    case PrintOutcome::Failed:
      ui::ShowMessage(this, QStringLiteral("L'impression de la fiche a échoué."));
      return;
    case PrintOutcome::Unavailable:
      ui::ShowMessage(this, why);
      return;
  }
}

}  // namespace jeu
