// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// The window's side of the pupils: who is working (shown under the side
// panel, changed by a dialog), every step of their work handed to the store
// as it happens, what the store says when its file refuses, and the
// teacher's export and erasure of a pupil's data.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSaveFile>
#include <QSettings>
#include <QToolButton>
#include <algorithm>

#include "classview/class_view.h"
#include "feedback/writing.h"
#include "history/reducers.h"
#include "jeu/jeu.h"
#include "mastery/mastery.h"
#include "pupils/pupil_dialog.h"
#include "pupils/pupil_store.h"
#include "records/progress_window.h"
#include "records/record_window.h"
#include "storage/database.h"
#include "storage/pupil_name.h"
#include "ui/first_frame.h"
#include "ui/message_box.h"
#include "ui/program_settings.h"

namespace {

QString Quoted(const QString& name) {
  return QStringLiteral("«\u00a0%1\u00a0»").arg(name);
}

}  // namespace

pupils::PupilStore* Tfm::pupilStore() const {
  return pupilStore_;
}

void Tfm::BuildPupils() {
  pupilStore_ = new pupils::PupilStore(storage::DefaultDatabasePath(), this);

  auto* title = new QLabel(QStringLiteral("Élève\u00a0:"), client_);
  title->setObjectName(QStringLiteral("eleveTitre"));
  title->setFixedSize(56, 19);
  pupilTitle_ = title;
  eleveCourant = new QLabel(client_);
  eleveCourant->setObjectName(QStringLiteral("eleveCourant"));
  eleveCourant->setFixedHeight(19);
  eleveCourant->setTextFormat(Qt::PlainText);
  // Named by what it shows (the pupil's name), described by its title.
  eleveCourant->setAccessibleDescription(QStringLiteral("Élève"));
  // The level's font, already loaded for the line above: another face (a
  // bold one) would be read from disk before the first frame.
  for (QLabel* label : {title, eleveCourant}) {
    label->setFont(niveauCourant->font());
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
  eleveCourant->setText(pupilStore_->name());
  connect(pupilStore_, &pupils::PupilStore::pupilChanged, eleveCourant, &QLabel::setText);
  // Another pupil sits down: the exercise on the screen was the last one's,
  // solution and plot included, so the new pupil starts on a fresh one (the
  // same system when the teacher typed it).
  connect(pupilStore_, &pupils::PupilStore::pupilChanged, this,
          [this, key = pupilStore_->key()]() mutable {
            if (key == pupilStore_->key()) return;
            key = pupilStore_->key();
            if (progress_.row() == exercise::Row::None) return;
            ui::RunHandler(dialogs_, this, [&] {
              const exercise::Exercise system = progress_.exercise();
              BeginExercise(session_.typed() ? &system : nullptr);
            });
          });

  // What the store says of its file, under the panel.
  QLabel* panel = feedback_->panel();
  auto* status = new QLabel(client_);
  status->setObjectName(QStringLiteral("etatSauvegarde"));
  saveStatus_ = status;
  status->setWordWrap(true);
  status->setTextFormat(Qt::PlainText);
  QFont statusFont = panel->font();
  statusFont.setPixelSize(13);
  status->setFont(statusFont);
  status->setForegroundRole(QPalette::ToolTipText);
  status->setAccessibleName(QStringLiteral("Enregistrement du travail"));
  status->hide();
  // Its place is the side column's layout's: the line is never left outside
  // the panel's column, whatever the plot takes of it.
  const auto showStatus = [status](const QString& message) {
    status->setText(message);
    status->setVisible(!message.isEmpty());
  };
  connect(pupilStore_, &pupils::PupilStore::statusChanged, status, showStatus);
  connect(pupilStore_, &pupils::PupilStore::erased, status,
          [showStatus](bool done, const QString& message) {
            if (!done) showStatus(message);
          });

  // The refusals and hints the panel counts, with the hint's level.
  connect(feedback_, &FeedbackPanel::hintShown, pupilStore_,
          [this](exercise::Row row, int level) { pupilStore_->Hint(row, level); });

  // The commands, before "À propos de Duvara".
  QAction* eleve = ui::MakeAction(this, "actionEleve", QStringLiteral("Changer d'é&lève…"),
                                  QKeySequence(Qt::CTRL | Qt::Key_L));
  connect(eleve, &QAction::triggered, this, &Tfm::OpenPupilDialog);
  QAction* demander =
      ui::MakeAction(this, "actionDemanderEleve", QStringLiteral("De&mander le nom au démarrage"));
  demander->setCheckable(true);
  connect(demander, &QAction::triggered, &session_.settings(), &session::Settings::SetAskPupil);
  askAction_ = demander;
  QAction* exporter = ui::MakeAction(this, "actionExporterEleve",
                                     QStringLiteral("E&xporter les données de cet élève…"));
  connect(exporter, &QAction::triggered, this, &Tfm::ExportPupilData);
  QAction* effacer = ui::MakeAction(this, "actionEffacerEleve",
                                    QStringLiteral("Effacer les &données de cet élève…"));
  connect(effacer, &QAction::triggered, this, &Tfm::ErasePupilData);

  QAction* progres = ui::MakeAction(this, "actionProgres", QStringLiteral("Mes pro&grès…"));
  connect(progres, &QAction::triggered, this, &Tfm::OpenProgress);

  // "Adapté à l'élève", the last of the levels and exclusive with them.
  QAction* adapte = ui::MakeAction(this, "actionNiveauAdapte", QStringLiteral("&Adapté à l'élève"));
  adapte->setCheckable(true);
  adapte->setToolTip(QStringLiteral(
      "Chaque nouveau système fait travailler ce que l'élève maîtrise le moins, en commençant "
      "par de petits nombres."));
  adapte->setStatusTip(adapte->toolTip());
  levelGroup_->addAction(adapte);
  levelMenu_->addAction(adapte);
  connect(adapte, &QAction::triggered, &session_.settings(),
          [this] { session_.settings().SetAdapted(true); });
  adaptedAction_ = adapte;
  RenderModes();

  for (QAction* command : {progres, eleve, demander, exporter, effacer}) {
    commandMenu_->insertAction(aboutAction_, command);
  }
  commandMenu_->insertSeparator(aboutAction_);
  addActions({eleve});

  // After the first frame: the file, then the name asked for if the teacher
  // wants it and none was given on the command line.
  ui::RunAfterFirstFrame(client_, [this] {
    pupilStore_->Open();
    if (session_.settings().askPupil() && !pupilStore_->Chosen()) OpenPupilDialog();
  });
}

bool Tfm::SetPupil(const QString& name, QString* problem) {
  const storage::NameCheck check = storage::CheckName(name);
  if (!check.ok()) {
    if (problem) *problem = check.problem;
    return false;
  }
  pupilStore_->SetPupil(check.name);
  return true;
}

void Tfm::OpenPupilDialog() {
  pupilStore_->Open();
  auto* dialog = new pupils::PupilDialog(pupilStore_->KnownPupils(), pupilStore_->name(), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this,
          [this, dialog] { pupilStore_->SetPupil(dialog->chosenName()); });
  // Window-modal without a nested event loop, as the other dialogs.
  dialog->open();
}

// What the pupil wrote at `row`, read from the window before the answer is
// rendered away: the row's boxes joined by " ; " (an equation left as it is,
// at the multipliers, by "—"); a choice by its caption.
QString Tfm::TypedAt(exercise::Row row) const {
  using exercise::Row;
  const auto chosen = [](const ui::RadioGroup* group) {
    return group->itemIndex() < 0 ? QString() : group->itemText(group->itemIndex());
  };
  if (row == Row::Operation) return chosen(RG1);
  if (row == Row::Equation) return chosen(RG2);
  QStringList texts;
  for (const QLineEdit* edit : EditsOf(row)) texts << edit->text();
  if (row == Row::Multipliers) {
    for (int which : {1, 2}) {
      if (!progress_.ticked(which)) texts[which - 1] = QStringLiteral("—");
    }
  }
  return texts.join(QStringLiteral(" ; "));
}

void Tfm::RecordAccepted(exercise::Row row) {
  pupilStore_->Answer(row, storage::Verdict::Accepted, std::string(), TypedAt(row));
}

void Tfm::PupilRefusal(exercise::Row row, exercise::DiagnosisKind kind) {
  pupilStore_->Answer(
      row, exercise::IsWritingRefusal(kind) ? storage::Verdict::Writing : storage::Verdict::Mistake,
      exercise::DiagnosisKindName(kind), TypedAt(row));
}

void Tfm::ExportPupilData() {
  const QString suggested =
      QStringLiteral("duvara-%1.csv")
          .arg(QString(pupilStore_->key()).replace(QLatin1Char(' '), QLatin1Char('-')));
  ui::SaveQuestion question;
  question.caption = QStringLiteral("Exporter les données de l'élève");
  question.suggested = ui::SuggestedSavePath(suggested);
  question.filters = QStringLiteral("Tableur CSV (*.csv)");
  const QString path = dialogs_.SavePath(this, question);
  if (path.isEmpty()) return;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(pupilStore_->CurrentCsv()) < 0 ||
      !file.commit()) {
    ui::ShowMessage(dialogs_, this,
                    QStringLiteral("Le fichier %1 n'a pas pu être écrit\u00a0: %2")
                        .arg(Quoted(path), file.errorString()));
    return;
  }
  ui::RememberSaveFolder(path);
}

void Tfm::ErasePupilData() {
  const QString name = pupilStore_->name();
  if (!ui::AskYesNo(dialogs_, this,
                    QStringLiteral("Effacer toutes les données de %1 sur cet ordinateur\u00a0? "
                                   "Ses exercices, ses réponses et ses progrès seront "
                                   "perdus\u00a0; cela ne peut pas être annulé.")
                        .arg(Quoted(name)))) {
    return;
  }
  const auto exercises =
      std::count_if(pupilStore_->Events().begin(), pupilStore_->Events().end(),
                    [](const storage::Event& e) { return e.kind == storage::EventKind::Start; });
  const QString what = exercises == 0   ? QStringLiteral("aucun exercice n'était enregistré")
                       : exercises == 1 ? QStringLiteral("1 exercice, ses réponses et ses progrès")
                                        : QStringLiteral(
                                              "%1 exercices, leurs réponses et ses "
                                              "progrès")
                                              .arg(exercises);
  // Said once the file has forgotten them; a failure is told at the foot of
  // the panel, as every problem with the file.
  connect(
      pupilStore_, &pupils::PupilStore::erased, this,
      [this, name, what](bool done, const QString&) {
        if (done) {
          feedback_->Notice(
              QStringLiteral("Les données de %1 sont effacées de cet ordinateur\u00a0: %2.")
                  .arg(Quoted(name), what));
        }
      },
      Qt::SingleShotConnection);
  // Erased here too: the record of the session shows no more of it.
  session_.Forget(pupilStore_->key().toStdString());
  pupilStore_->EraseCurrent();
  RecordChanged();
}

bool Tfm::Adapted() const {
  return session_.settings().adapted();
}

bool Tfm::StartAdapted() {
  if (!Adapted()) return false;
  int used = exercise::LevelNumber(exercise::Level::One);
  session_.Begin(mastery::DrawFor(pupilStore_->Mastery(), random_, &used), false);
  adaptedLevel_ = exercise::LevelFromNumber(used);
  niveauCourant->setText(
      QStringLiteral("%1 (niveau %2)").arg(QString::fromUtf8(ui::kAdaptedLevelName)).arg(used));
  return true;
}

void Tfm::OpenProgress() {
  pupilStore_->Open();
  if (progressWindow_ == nullptr) progressWindow_ = new records::ProgressWindow(*pupilStore_, this);
  records::ProgressWindow* window = progressWindow_;
  window->Refresh();
  window->show();
  window->raise();
  window->activateWindow();
}

void Tfm::ConnectStoredRecord(records::SessionRecordWindow* window) {
  pupilStore_->Open();
  window->SetOwner([this] {
    const classview::ClassSetting joined = classview::SavedClass();
    return exercise::RecordOwner{pupilStore_->name().toStdString(),
                                 joined.Joined() ? joined.name.toStdString() : std::string()};
  });
  window->SetStoredRecord([this](bool allSessions) {
    return history::SessionRecordOf(
        pupilStore_->Events(),
        allSessions
            ? std::nullopt
            : std::optional<std::string>(QDate::currentDate().toString(Qt::ISODate).toStdString()));
  });
  // The file's events may come after the window opened.
  connect(pupilStore_, &pupils::PupilStore::eventsChanged, window, [window] {
    if (window->isVisible()) window->Refresh();
  });
}
