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
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "ui/message_box.h"

namespace jeu {

namespace {

QString DefaultPath(QWidget* parent, const QString& suggested) {
  return QFileDialog::getSaveFileName(parent, QStringLiteral("Enregistrer la fiche"), suggested,
                                      QStringLiteral("Document PDF (*.pdf)"));
}

bool DefaultPrinter(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("Imprimer la fiche"));
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace

WorksheetDialog::WorksheetDialog(exercise::Level level, QWidget* parent)
    : QDialog(parent), choosePath_(DefaultPath), choosePrinter_(DefaultPrinter) {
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
  row(QStringLiteral("&Nombre de systèmes :"), count_);
  row(QStringLiteral("Ni&veau :"), level_);
  row(QStringLiteral("&Titre :"), title_);
  row(QStringLiteral("&Graine :"), seed_);
  form->addRow(QString(), withKey_);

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
  layout->addLayout(form);
  layout->addWidget(buttons);

  setTabOrder(count_, level_);
  setTabOrder(level_, title_);
  setTabOrder(title_, seed_);
  setTabOrder(seed_, withKey_);
  setTabOrder(withKey_, pdf_);
  setTabOrder(pdf_, print_);
  setTabOrder(print_, cancel);
  count_->setFocus();
}

WorksheetOptions WorksheetDialog::Options() const {
  WorksheetOptions options;
  options.count = count_->value();
  options.level = *exercise::LevelFromNumber(level_->currentData().toInt());
  options.withKey = withKey_->isChecked();
  options.title = title_->text();
  options.seed = seed_->text().toULongLong();
  return options;
}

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
  if (!ReadSeed(&seed)) return;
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
  accept();
}

void WorksheetDialog::Print() {
  std::uint64_t seed = 0;
  if (!ReadSeed(&seed)) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setDocName(Options().title);
  if (!choosePrinter_(this, printer)) return;
  PaintWorksheet(Options(), printer);
  if (printer.printerState() == QPrinter::Error) {
    ui::ShowMessage(this, QStringLiteral("L'impression de la fiche a échoué."));
    return;
  }
  accept();
}

}  // namespace jeu
