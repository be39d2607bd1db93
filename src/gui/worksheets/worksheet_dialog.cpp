// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "worksheets/worksheet_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

#include "classview/class_view.h"
#include "render/problem_sheet.h"
#include "session/off_thread.h"
#include "sheets/pupil_sheets.h"
#include "storage/database.h"
#include "storage/pupil_name.h"
#include "ui/message_box.h"
#include "ui/program_settings.h"

namespace worksheets {

namespace {

// Where the dialog keeps the teacher's own systems between openings.
const QString kTypedKey = QStringLiteral("fiche/systemes");

QString ChoosePdf(ui::Dialogs& dialogs, QWidget* parent, const QString& suggested) {
  ui::SaveQuestion question;
  question.caption = QStringLiteral("Enregistrer la fiche");
  question.suggested = suggested;
  question.filters = QStringLiteral("Document PDF (*.pdf)");
  return dialogs.SavePath(parent, question);
}

QString Quoted(const QString& text) {
  return QStringLiteral("«\u00a0%1\u00a0»").arg(text);
}

// A pupil's name as a file name suggests it: letters and digits kept
// (accents too), anything else a dash.
QString FileWord(const QString& name) {
  QString word;
  for (const QChar ch : name.simplified()) {
    word += ch.isLetterOrNumber() ? ch : QLatin1Char('-');
  }
  return word;
}

}  // namespace

WorksheetDialog::WorksheetDialog(exercise::Level level, ui::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
  setObjectName(QStringLiteral("ficheDialogue"));
  setWindowTitle(QStringLiteral("Imprimer une fiche"));
  setAccessibleName(QStringLiteral("Imprimer une fiche d'exercices"));

  // Who the sheet is for. The usual sheet, the same for everyone, comes
  // first and stays the choice when the dialog opens.
  recipients_ = new QComboBox(this);
  recipients_->setObjectName(QStringLiteral("ficheDestinataires"));
  recipients_->addItem(QStringLiteral("Toute la classe, mêmes systèmes"),
                       int(Recipients::WholeClass));
  recipients_->addItem(QStringLiteral("Un élève\u00a0: ses compétences les plus faibles"),
                       int(Recipients::OnePupil));
  recipients_->addItem(QStringLiteral("Une fiche par élève"), int(Recipients::EachPupil));
  recipients_->setItemData(
      1,
      QStringLiteral("Les systèmes tirés travaillent les compétences les plus faibles de l'élève, "
                     "d'après son travail enregistré sur cet ordinateur, à son niveau\u00a0; son "
                     "nom est imprimé en tête."),
      Qt::ToolTipRole);
  // A machine of a class (the teacher's) makes a sheet for every pupil of
  // the class database; otherwise, for every pupil known to this one.
  const classview::ClassSetting joined = classview::SavedClass();
  recipients_->setItemData(
      2,
      joined.Joined()
          ? QStringLiteral("Un seul fichier\u00a0: la fiche de chaque élève de la classe, d'après "
                           "la base de la classe, à son nom et pour ses compétences les plus "
                           "faibles, puis les corrigés.")
          : QStringLiteral("Un seul fichier\u00a0: la fiche de chaque élève connu de cet "
                           "ordinateur, à son nom et pour ses compétences les plus faibles, puis "
                           "les corrigés."),
      Qt::ToolTipRole);
  recipients_->setAccessibleName(QStringLiteral("Pour qui est la fiche"));

  pupil_ = new QComboBox(this);
  pupil_->setObjectName(QStringLiteral("ficheEleve"));
  pupil_->setAccessibleName(QStringLiteral("L'élève pour qui est la fiche"));
  pupilsFile_ = storage::DefaultDatabasePath();
  {
    std::vector<storage::PupilEntry> known;
    QString unreadable;
    sheets::PupilRecords(pupilsFile_).Pupils(&known, &unreadable);
    for (const storage::PupilEntry& pupil : known) pupil_->addItem(pupil.name, pupil.name);
    if (known.empty()) {
      // Nobody to make a sheet for: the two choices stay in the list, greyed,
      // with the reason.
      const QString why =
          unreadable.isEmpty()
              ? QStringLiteral("Aucun élève n'a encore travaillé sur cet ordinateur.")
              : unreadable;
      if (auto* model = qobject_cast<QStandardItemModel*>(recipients_->model())) {
        for (const int item : joined.Joined() ? std::vector<int>{1} : std::vector<int>{1, 2}) {
          model->item(item)->setEnabled(false);
          model->item(item)->setToolTip(why);
        }
      }
      pupil_->setToolTip(why);
    }
  }
  pupil_->setEnabled(false);
  connect(recipients_, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &WorksheetDialog::RecipientsChanged);

  count_ = new QSpinBox(this);
  count_->setObjectName(QStringLiteral("ficheNombre"));
  count_->setRange(1, 40);
  count_->setValue(render::WorksheetOptions().count);
  count_->setAccessibleName(QStringLiteral("Nombre de systèmes, de 1 à 40"));

  level_ = new QComboBox(this);
  level_->setObjectName(QStringLiteral("ficheNiveau"));
  for (int number = 1; number <= 3; ++number) {
    const exercise::Level each = *exercise::LevelFromNumber(number);
    level_->addItem(QString::fromStdString(exercise::LevelName(each)), number);
    level_->setItemData(number - 1, QString::fromStdString(exercise::LevelDescription(each)),
                        Qt::ToolTipRole);
  }
  // The whole chapter, after the guided levels: its systems are the
  // notebook's, so its key is written in the notebook's lines.
  level_->addItem(QStringLiteral("Seconde\u00a0: tous les systèmes"), kSecondeItem);
  level_->setItemData(3,
                      QStringLiteral("Solutions fractionnaires, formes des manuels, systèmes "
                                     "sans solution ou avec une infinité de solutions."),
                      Qt::ToolTipRole);
  level_->setCurrentIndex(exercise::LevelNumber(level) - 1);
  level_->setAccessibleName(QStringLiteral("Niveau des systèmes"));

  method_ = new QComboBox(this);
  method_->setObjectName(QStringLiteral("ficheMethode"));
  method_->addItem(QStringLiteral("Par défaut"), int(notebook::Method::Libre));
  method_->addItem(QStringLiteral("Substitution"), int(notebook::Method::Substitution));
  method_->addItem(QStringLiteral("Combinaison"), int(notebook::Method::Combinaison));
  method_->setAccessibleName(QStringLiteral("Méthode du corrigé"));
  method_->setToolTip(
      QStringLiteral("Par défaut, le corrigé suit les étapes de l'exercice guidé (niveaux 1 à 3) "
                     "ou, en seconde, la méthode qui convient à chaque système."));

  space_ = new QComboBox(this);
  space_->setObjectName(QStringLiteral("ficheEspace"));
  space_->addItem(QStringLiteral("Compacte (environ 5\u00a0cm par système)"),
                  int(render::WorkSpace::Compact));
  space_->addItem(QStringLiteral("Normale (environ 9\u00a0cm par système)"),
                  int(render::WorkSpace::Normal));
  space_->addItem(QStringLiteral("Grande (une demi-page par système)"),
                  int(render::WorkSpace::Large));
  space_->setCurrentIndex(1);
  space_->setAccessibleName(QStringLiteral("Place laissée sous chaque système"));

  typed_ = new QPlainTextEdit(this);
  typed_->setObjectName(QStringLiteral("ficheSystemes"));
  typed_->setTabChangesFocus(true);
  typed_->setPlaceholderText(
      QStringLiteral("Facultatif\u00a0: vos systèmes, un par ligne, par exemple\n"
                     "3x+5y=-9\u00a0; 6x-7y=33\n"
                     "Ils viennent en premier\u00a0; les autres sont tirés au niveau choisi."));
  typed_->setAccessibleName(QStringLiteral("Vos systèmes, un par ligne"));
  typed_->setAccessibleDescription(QStringLiteral(
      "Les deux équations d'un système sur une ligne, séparées par un point-virgule, ou sur "
      "deux lignes qui se suivent. Ils viennent en premier sur la fiche."));
  typed_->setFixedHeight(typed_->fontMetrics().lineSpacing() * 5 + 12);
  // The teacher's list is kept from one opening to the next, and from one run
  // to the next, as typed: a sheet is often made again after a correction.
  typed_->setPlainText(ui::ProgramSettings().value(kTypedKey).toString());
  connect(typed_, &QPlainTextEdit::textChanged, this,
          [this] { ui::ProgramSettings().setValue(kTypedKey, typed_->toPlainText()); });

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

  problems_ = new QCheckBox(QStringLiteral("Pro&blèmes à la place des systèmes"), this);
  problems_->setObjectName(QStringLiteral("ficheProblemes"));
  problems_->setAccessibleName(
      QStringLiteral("Une fiche de problèmes tirés de la banque, avec leur corrigé"));
  teacherFirst_ = new QCheckBox(QStringLiteral("Mettre d'abord le problème sai&si"), this);
  teacherFirst_->setObjectName(QStringLiteral("ficheProblemeSaisi"));
  teacherFirst_->setAccessibleName(
      QStringLiteral("Mettre d'abord le problème saisi avec « Saisir un problème… »"));
  connect(problems_, &QCheckBox::toggled, this, &WorksheetDialog::ProblemsChanged);

  title_ = new QLineEdit(render::WorksheetOptions().title, this);
  title_->setObjectName(QStringLiteral("ficheTitre"));
  title_->setMaxLength(render::kWorksheetTitleMax);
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
  row(QStringLiteral("Fiche p&our\u00a0:"), recipients_);
  row(QStringLiteral("É&lève\u00a0:"), pupil_);
  form->addRow(QString(), problems_);
  form->addRow(QString(), teacherFirst_);
  row(QStringLiteral("&Nombre de systèmes\u00a0:"), count_);
  row(QStringLiteral("Ni&veau\u00a0:"), level_);
  row(QStringLiteral("&Méthode du corrigé\u00a0:"), method_);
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

  setTabOrder(recipients_, pupil_);
  setTabOrder(pupil_, problems_);
  setTabOrder(problems_, teacherFirst_);
  setTabOrder(teacherFirst_, count_);
  setTabOrder(count_, level_);
  setTabOrder(level_, method_);
  setTabOrder(method_, space_);
  setTabOrder(space_, title_);
  setTabOrder(title_, seed_);
  setTabOrder(seed_, typed_);
  setTabOrder(typed_, withKey_);
  setTabOrder(withKey_, plots_);
  setTabOrder(plots_, twoSided_);
  setTabOrder(twoSided_, pdf_);
  setTabOrder(pdf_, print_);
  setTabOrder(print_, cancel);

  // A title the teacher left as it was follows the key's method; one they
  // typed stays.
  const auto retitle = [this] {
    render::WorksheetOptions each;
    for (const bool seconde : {false, true}) {
      each.seconde = seconde;
      for (const notebook::Method method : {notebook::Method::Libre, notebook::Method::Substitution,
                                            notebook::Method::Combinaison}) {
        each.keyMethod = method;
        if (title_->text() == render::DefaultWorksheetTitle(each)) {
          title_->setText(render::DefaultWorksheetTitle(Options()));
          return;
        }
      }
    }
  };
  connect(level_, qOverload<int>(&QComboBox::currentIndexChanged), this, retitle);
  connect(method_, qOverload<int>(&QComboBox::currentIndexChanged), this, retitle);
  ProblemsChanged();
  count_->setFocus();
}

void WorksheetDialog::ProblemsChanged() {
  const bool problems = problems_->isChecked();
  // Problems are drawn from the bank: the choices that pick or show systems
  // have nothing to act on. A sheet made for a pupil, or for each, draws
  // them for the pupil's weakest steps.
  for (QWidget* field : std::initializer_list<QWidget*>{level_, typed_, plots_}) {
    field->setEnabled(!problems);
  }
  RecipientsChanged();
  const bool saved = ui::SavedTeacherProblem().has_value();
  teacherFirst_->setEnabled(problems && saved);
  teacherFirst_->setChecked(problems && saved);
  teacherFirst_->setToolTip(saved ? QString()
                                  : QStringLiteral("Aucun problème n'a été saisi avec « Saisir "
                                                   "un problème… »."));
  if (problems && title_->text() == render::DefaultWorksheetTitle(Options())) {
    title_->setText(render::kProblemSheetTitle);
  } else if (!problems && title_->text() == render::kProblemSheetTitle) {
    title_->setText(render::DefaultWorksheetTitle(Options()));
  }
}

namespace {

// What the teacher is told once the sheets are saved at path: whose they
// are and where, then `notice`.
QString SavedSentence(WorksheetDialog::Recipients who, std::size_t sheets, const QString& pupil,
                      const QString& path, const QString& notice) {
  const QString where = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
  QString told = QStringLiteral("Fiche enregistrée dans «\u00A0%1\u00A0».").arg(where);
  if (who == WorksheetDialog::Recipients::OnePupil) {
    told = QStringLiteral("Fiche de %1 enregistrée dans %2.").arg(Quoted(pupil), Quoted(where));
  } else if (who == WorksheetDialog::Recipients::EachPupil) {
    told = QStringLiteral("Fiches de %1 %2 enregistrées dans %3.")
               .arg(sheets)
               .arg(sheets == 1 ? QStringLiteral("élève") : QStringLiteral("élèves"))
               .arg(Quoted(where));
  }
  if (!notice.isEmpty()) told += QLatin1Char(' ') + notice;
  return told;
}

}  // namespace

std::vector<render::PupilProblemSheet> WorksheetDialog::ProblemSheets(
    const std::vector<sheets::ClassPupil>& pupils, QString* notice) const {
  const render::WorksheetOptions options = Options();
  std::vector<problems::Problem> first;
  if (teacherFirst_->isChecked()) {
    if (std::optional<problems::Problem> typed = ui::SavedTeacherProblem()) {
      first.push_back(std::move(*typed));
    }
  }
  render::WorksheetOptions drawnOptions = options;
  drawnOptions.count -= int(first.size());
  std::vector<render::PupilProblemSheet> sheets;
  const auto startingWithTeachers = [&first](std::vector<problems::Problem> drawn) {
    std::vector<problems::Problem> list = first;
    for (problems::Problem& each : drawn) list.push_back(std::move(each));
    return list;
  };
  if (pupils.empty()) {
    render::PupilProblemSheet sheet;
    sheet.options = options;
    sheet.problems = startingWithTeachers(render::SheetProblems(drawnOptions));
    sheets.push_back(std::move(sheet));
    return sheets;
  }
  int withoutRecord = 0;
  for (const sheets::ClassPupil& pupil : pupils) {
    render::PupilProblemSheet made =
        render::ProblemSheetForPupil(drawnOptions, pupil.name, pupil.events);
    if (!made.fromRecord) {
      ++withoutRecord;
      if (notice) *notice = made.notice;
    }
    // The count as the teacher set it: the teacher's problem is one of them.
    made.options.count = options.count;
    made.problems = startingWithTeachers(std::move(made.problems));
    sheets.push_back(std::move(made));
  }
  // For the whole class the pupils' records may come from its database:
  // the count alone, as the systems' sheets tell it.
  if (notice && withoutRecord > 0 && recipients() == Recipients::EachPupil) {
    *notice = withoutRecord == 1
                  ? QStringLiteral(
                        "Un élève n'a aucun problème enregistré\u00a0: ses problèmes "
                        "sont tirés dans toute la banque.")
                  : QStringLiteral(
                        "%1 élèves n'ont aucun problème enregistré\u00a0: leurs "
                        "problèmes sont tirés dans toute la banque.")
                        .arg(withoutRecord);
  }
  return sheets;
}

void WorksheetDialog::SaveProblemsAsPdf(const std::vector<sheets::ClassPupil>& pupils) {
  QString notice;
  const std::vector<render::PupilProblemSheet> sheets = ProblemSheets(pupils, &notice);
  const render::WorksheetOptions& options = sheets.front().options;
  QString name = QStringLiteral("fiche-problemes-graine%1.pdf").arg(options.seed);
  if (sheets.size() > 1) {
    name = QStringLiteral("fiches-problemes-eleves-graine%1.pdf").arg(options.seed);
  } else if (!options.pupil.isEmpty()) {
    name = QStringLiteral("fiche-problemes-%1-graine%2.pdf")
               .arg(FileWord(options.pupil))
               .arg(options.seed);
  }
  QString path = ChoosePdf(dialogs_, this, ui::SuggestedSavePath(name));
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
  QString error;
  if (!render::WriteProblemSheetsPdf(sheets, path, &error)) {
    ui::ShowMessage(dialogs_, this, error);
    return;
  }
  ui::RememberSaveFolder(path);
  emit done(SavedSentence(recipients(), sheets.size(), options.pupil, path, notice));
  accept();
}

void WorksheetDialog::PrintProblems(const std::vector<sheets::ClassPupil>& pupils) {
  QString notice;
  const std::vector<render::PupilProblemSheet> sheets = ProblemSheets(pupils, &notice);
  PrintRequest request;
  request.parent = this;
  request.documentName = sheets.front().options.title;
  request.choose = dialogs_.PrintDialog();
  request.paint = [&sheets](QPagedPaintDevice& device, bool twoSided) {
    std::vector<render::PupilProblemSheet> printed = sheets;
    for (render::PupilProblemSheet& sheet : printed) sheet.options.twoSided = twoSided;
    render::PaintProblemSheets(printed, device);
  };
  SendToPrinter(request, notice);
}

render::WorksheetOptions WorksheetDialog::Options() const {
  render::WorksheetOptions options;
  options.count = count_->value();
  const std::optional<exercise::Level> level =
      exercise::LevelFromNumber(level_->currentData().toInt());
  options.seconde = !level;
  if (level) options.level = *level;
  options.keyMethod = static_cast<notebook::Method>(method_->currentData().toInt());
  options.withKey = withKey_->isChecked();
  options.title = title_->text();
  options.seed = seed_->text().toULongLong();
  options.space = static_cast<render::WorkSpace>(space_->currentData().toInt());
  options.typed = typedSystems_;
  options.typedSeconde = typedSeconde_;
  options.plotsInKey = plots_->isChecked();
  options.twoSided = twoSided_->isChecked();
  return options;
}

WorksheetDialog::Recipients WorksheetDialog::recipients() const {
  return static_cast<Recipients>(recipients_->currentData().toInt());
}

void WorksheetDialog::PreferSeconde() {
  level_->setCurrentIndex(level_->findData(kSecondeItem));
}

void WorksheetDialog::PreferPupil(const QString& name) {
  // Names are matched as the pupils' file matches them: case, accents and
  // spaces aside.
  const QString key = storage::PupilKey(name);
  for (int item = 0; item < pupil_->count(); ++item) {
    if (storage::PupilKey(pupil_->itemData(item).toString()) == key) {
      pupil_->setCurrentIndex(item);
      return;
    }
  }
}

void WorksheetDialog::RecipientsChanged() {
  const Recipients who = recipients();
  pupil_->setEnabled(who == Recipients::OnePupil && pupil_->count() > 0);
  // A pupil's sheet is drawn at the level their work calls for; the level
  // chosen here serves only a pupil with nothing recorded.
  level_->setToolTip(who == Recipients::WholeClass
                         ? QString()
                         : QStringLiteral("Chaque élève a les systèmes de son niveau, d'après son "
                                          "travail\u00a0; ce niveau sert pour un élève dont rien "
                                          "n'est enregistré."));
}

namespace {

// The sheets for pupils and what to tell the teacher, or why there are none.
struct SheetsMade {
  bool ok = false;
  QString error;
  std::vector<render::PupilSheet> sheets;
  std::vector<sheets::ClassPupil> pupils;
  QString notice;
};

// Reads the pupils' records (this machine's file, or the class database
// when the machine is in a class and every pupil gets a sheet) and makes
// their sheets. No widget: it runs off the window's thread, each database
// opened on that thread.
SheetsMade MakePupilSheets(const render::WorksheetOptions& options, WorksheetDialog::Recipients who,
                           const QString& chosen, const QString& pupilsFile,
                           const classview::ClassSetting& joined) {
  SheetsMade made;
  QString error;
  std::vector<sheets::ClassPupil> pupils;
  QString where = QStringLiteral("sur cet ordinateur");
  if (who == WorksheetDialog::Recipients::EachPupil && joined.Joined()) {
    if (!sheets::ReadClassPupils(joined.connection, joined.name, joined.sharedLogins, &pupils,
                                 &error)) {
      made.error = error;
      return made;
    }
    where = QStringLiteral("dans la base de la classe");
    if (pupils.empty()) {
      made.error = QStringLiteral("Aucun élève de la classe n'a encore envoyé de travail.");
      return made;
    }
  } else {
    sheets::PupilRecords records(pupilsFile);
    QStringList names;
    if (who == WorksheetDialog::Recipients::OnePupil) {
      if (!chosen.isEmpty()) names << chosen;
    } else {
      std::vector<storage::PupilEntry> known;
      if (!records.Pupils(&known, &error)) {
        made.error = error;
        return made;
      }
      for (const storage::PupilEntry& pupil : known) names << pupil.name;
    }
    if (names.isEmpty()) {
      made.error = QStringLiteral("Aucun élève n'a encore travaillé sur cet ordinateur.");
      return made;
    }
    for (const QString& name : names) {
      sheets::ClassPupil pupil;
      pupil.name = name;
      if (!records.Events(name, &pupil.events, &error)) {
        made.error = error;
        return made;
      }
      pupils.push_back(std::move(pupil));
    }
  }
  int withoutRecord = 0;
  for (const sheets::ClassPupil& pupil : pupils) {
    const sheets::PupilSheetMade sheet =
        sheets::SheetForPupil(options, pupil.name, pupil.events, std::nullopt);
    if (!sheet.fromRecord) {
      ++withoutRecord;
      made.notice = sheet.notice;
    }
    made.sheets.push_back(sheet.sheet);
  }
  if (who == WorksheetDialog::Recipients::EachPupil && withoutRecord > 0) {
    const QString level = WorksheetLevelWord(options);
    made.notice = withoutRecord == 1
                      ? QStringLiteral(
                            "Un élève n'a aucune réponse enregistrée %1\u00a0: sa fiche "
                            "est tirée au niveau %2.")
                            .arg(where)
                            .arg(level)
                      : QStringLiteral(
                            "%1 élèves n'ont aucune réponse enregistrée %2\u00a0: leurs "
                            "fiches sont tirées au niveau %3.")
                            .arg(withoutRecord)
                            .arg(where)
                            .arg(level);
  }
  made.pupils = std::move(pupils);
  made.ok = true;
  return made;
}

}  // namespace

void WorksheetDialog::WithSheets(
    std::function<void(const std::vector<render::PupilSheet>&,
                       const std::vector<sheets::ClassPupil>&, const QString&)>
        then) {
  const render::WorksheetOptions options = Options();
  const Recipients who = recipients();
  if (who == Recipients::WholeClass) {
    then({{options, render::WorksheetSystems(options)}}, {}, QString());
    return;
  }
  const QString chosen = pupil_->currentIndex() >= 0 ? pupil_->currentData().toString() : QString();
  const classview::ClassSetting joined = classview::SavedClass();
  // The file or the server may take seconds to answer: the teacher can still
  // cancel meanwhile, not ask twice.
  pdf_->setEnabled(false);
  print_->setEnabled(false);
  session::RunOffThread(
      this,
      [options, who, chosen, file = pupilsFile_, joined] {
        return MakePupilSheets(options, who, chosen, file, joined);
      },
      [this, then = std::move(then)](const SheetsMade& made) {
        pdf_->setEnabled(true);
        print_->setEnabled(true);
        if (!made.ok) {
          ui::ShowMessage(dialogs_, this, made.error);
          return;
        }
        then(made.sheets, made.pupils, made.notice);
      });
}

bool WorksheetDialog::ReadTyped() {
  // At seconde the list is read as the notebook reads a system.
  const bool seconde = !exercise::LevelFromNumber(level_->currentData().toInt());
  const render::SystemListReading reading = render::ReadSystemList(typed_->toPlainText(), seconde);
  if (reading.refusal.isEmpty() && int(reading.written.size()) > count_->value()) {
    typedError_->setText(QStringLiteral("La liste compte %1 systèmes, plus que les %2 de la "
                                        "fiche\u00a0: augmentez le nombre de systèmes.")
                             .arg(reading.written.size())
                             .arg(count_->value()));
    count_->setFocus();
    return false;
  }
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
  typedSeconde_ = seconde ? reading.written : std::vector<std::pair<QString, QString>>();
  return true;
}

bool WorksheetDialog::ReadSeed(std::uint64_t* seed) {
  bool ok = false;
  *seed = seed_->text().toULongLong(&ok);
  if (ok) return true;
  ui::ShowMessage(dialogs_, this,
                  QStringLiteral("La graine doit être un nombre entier (18 chiffres au plus)."));
  seed_->setFocus();
  return false;
}

void WorksheetDialog::SaveAsPdf() {
  std::uint64_t seed = 0;
  if (!ReadSeed(&seed)) return;
  if (problems_->isChecked()) {
    WithSheets([this](const std::vector<render::PupilSheet>&,
                      const std::vector<sheets::ClassPupil>& pupils,
                      const QString&) { SaveProblemsAsPdf(pupils); });
    return;
  }
  if (!ReadTyped()) return;
  WithSheets([this](const std::vector<render::PupilSheet>& sheets,
                    const std::vector<sheets::ClassPupil>&,
                    const QString& notice) { SaveSheets(sheets, notice); });
}

void WorksheetDialog::SaveSheets(const std::vector<render::PupilSheet>& sheets,
                                 const QString& notice) {
  const render::WorksheetOptions options = Options();
  const Recipients who = recipients();
  QString name =
      QStringLiteral("fiche-%1-graine%2.pdf")
          .arg(options.seconde
                   ? QStringLiteral("seconde")
                   : QStringLiteral("niveau%1").arg(exercise::LevelNumber(options.level)))
          .arg(options.seed);
  if (who == Recipients::OnePupil) {
    name = QStringLiteral("fiche-%1-graine%2.pdf")
               .arg(FileWord(sheets.front().options.pupil))
               .arg(options.seed);
  } else if (who == Recipients::EachPupil) {
    name = QStringLiteral("fiches-eleves-graine%1.pdf").arg(options.seed);
  }
  QString path = ChoosePdf(dialogs_, this, ui::SuggestedSavePath(name));
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
  QString error;
  if (!render::WriteWorksheetsPdf(sheets, path, &error)) {
    ui::ShowMessage(dialogs_, this, error);
    return;
  }
  ui::RememberSaveFolder(path);
  emit done(SavedSentence(who, sheets.size(), sheets.front().options.pupil, path, notice));
  accept();
}

void WorksheetDialog::Print() {
  std::uint64_t seed = 0;
  if (!ReadSeed(&seed)) return;
  if (problems_->isChecked()) {
    WithSheets([this](const std::vector<render::PupilSheet>&,
                      const std::vector<sheets::ClassPupil>& pupils,
                      const QString&) { PrintProblems(pupils); });
    return;
  }
  if (!ReadTyped()) return;
  WithSheets([this](const std::vector<render::PupilSheet>& sheets,
                    const std::vector<sheets::ClassPupil>&,
                    const QString& notice) { PrintSheets(sheets, notice); });
}

void WorksheetDialog::PrintSheets(const std::vector<render::PupilSheet>& sheets,
                                  const QString& notice) {
  const render::WorksheetOptions options = Options();
  PrintRequest request;
  request.parent = this;
  request.documentName = options.title;
  request.choose = dialogs_.PrintDialog();
  // The printer says whether it prints on both sides; the box is for a PDF.
  request.paint = [&sheets](QPagedPaintDevice& device, bool twoSided) {
    std::vector<render::PupilSheet> printed = sheets;
    for (render::PupilSheet& sheet : printed) sheet.options.twoSided = twoSided;
    render::PaintWorksheets(printed, device);
  };
  SendToPrinter(request, notice);
}

void WorksheetDialog::SendToPrinter(const PrintRequest& request, const QString& notice) {
  QString why;
  switch (PrintDocument(request, &why)) {
    case PrintOutcome::Printed:
      emit done(notice.isEmpty() ? QStringLiteral("Fiche envoyée à l'imprimante.")
                                 : QStringLiteral("Fiche envoyée à l'imprimante. ") + notice);
      accept();
      return;
    case PrintOutcome::Cancelled:
      return;
    case PrintOutcome::Failed:
      ui::ShowMessage(dialogs_, this, QStringLiteral("L'impression de la fiche a échoué."));
      return;
    case PrintOutcome::Unavailable:
      ui::ShowMessage(dialogs_, this, why);
      return;
  }
}

}  // namespace worksheets
