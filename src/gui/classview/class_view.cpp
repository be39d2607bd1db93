// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "classview/class_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableView>
#include <QTextDocument>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "classroom/class_database.h"
#include "classview/class_table_model.h"
#include "exercise/row.h"
#include "mastery/mastery.h"
#include "mastery/notebook_skills.h"
#include "mastery/problem_skills.h"
#include "records/progress_window.h"
#include "ui/program_settings.h"

namespace classview {

namespace {

const QString kNameKey = QStringLiteral("classe/nom");
const QString kConnectionKey = QStringLiteral("classe/connexion");
const QString kSharedKey = QStringLiteral("classe/comptes_partages");
const QString kLockKey = QStringLiteral("classe/verrouillee");

// A lesson: what the class did in the last two hours, or since the view
// opened if that is earlier.
constexpr int kLessonSeconds = 2 * 3600;
// Every kind of mistake the lesson had: there are about twenty kinds.
constexpr int kMistakesShown = 100;
// The shortest gap between two readings asked for by notifications.
constexpr qint64 kLiveGapMs = 1000;
// A reading longer than this is said to be waiting for the server.
constexpr int kSlowReadMs = 5000;

QString Q(const char* text) {
  return QString::fromUtf8(text);
}

// The lesson's mistakes as the view and the report say them, one line each
// with its latest example.
QStringList MistakeLines(const QVector<classroom::Mistake>& mistakes) {
  QStringList lines;
  for (const classroom::Mistake& mistake : mistakes) {
    // The text as typed, on one line however it was pasted.
    const QString typed = Short(mistake.typed);
    // The operation and the equation to substitute into are ticked, not typed.
    const exercise::Row step = exercise::RowFromKey(mistake.step.toUtf8().constData());
    const bool ticked = step == exercise::Row::Operation || step == exercise::Row::Equation;
    lines << QStringLiteral(
                 "• %1\u00a0: %2 fois, %3 élève%4 (dernière\u00a0: %5, étape «\u00a0%6\u00a0»%7)")
                 .arg(Short(mistake.diagnosis))
                 .arg(mistake.count)
                 .arg(mistake.pupils)
                 .arg(mistake.pupils > 1 ? QStringLiteral("s") : QString())
                 .arg(Short(mistake.example), Q(exercise::RowName(step)),
                      typed.isEmpty() ? QString()
                      : ticked        ? QStringLiteral(", a choisi «\u00a0%1\u00a0»").arg(typed)
                                      : QStringLiteral(", a écrit «\u00a0%1\u00a0»").arg(typed));
  }
  return lines;
}

bool WriteFile(const QString& path, const QByteArray& bytes, QString* error) {
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) {
    return true;
  }
  *error = QStringLiteral("Le fichier «\u00a0%1\u00a0» n'a pas pu être écrit\u00a0: %2")
               .arg(path, file.errorString());
  return false;
}

}  // namespace

// Lives on the view's thread: the connection to the class database is
// opened, used and closed there only (Qt SQL's connections belong to the
// thread that made them), and the results go back by queued signals.
class ClassReader : public QObject {
  Q_OBJECT

 public:
  explicit ClassReader(const ClassSetting& setting) : setting_(setting) {
    connection_ = QStringLiteral("duvara_vue_classe_") + QUuid::createUuid().toString(QUuid::Id128);
  }
  // Runs on the reader's thread as it ends (deleteLater on finished).
  ~ClassReader() override { Disconnect(); }

  void Read(const QDateTime& since) {
    QVector<classroom::PupilLine> pupils;
    QVector<classroom::Mistake> mistakes;
    QString error;
    if (!Connect(&error) ||
        !classroom::ReadClass(Db(), setting_.name, &pupils, &error, setting_.sharedLogins) ||
        !classroom::ReadNow(Db(), setting_.name, since, &pupils, &error, setting_.sharedLogins) ||
        !classroom::ReadMistakes(Db(), setting_.name, since, kMistakesShown, &mistakes, &error,
                                 setting_.sharedLogins)) {
      // The connection is probably gone: the next reading opens a new one.
      Disconnect();
      emit failed(error);
      return;
    }
    emit read(pupils, mistakes);
  }

  void ReadHistory(const QString& key, const QString& name) {
    std::vector<storage::Event> events;
    QString error;
    if (!Connect(&error) || !classroom::ReadPupilEvents(Db(), setting_.name, key, &events, &error,
                                                        setting_.sharedLogins)) {
      Disconnect();
      emit historyFailed(error);
      return;
    }
    emit historyRead(name, events);
  }

  void ReadExercises(const QString& path) {
    QVector<classroom::ExerciseLine> lines;
    QString error;
    if (!Connect(&error) ||
        !classroom::ReadExercises(Db(), setting_.name, &lines, &error, setting_.sharedLogins)) {
      Disconnect();
      emit exercisesRead(path, {}, error);
      return;
    }
    emit exercisesRead(path, lines, QString());
  }

  // The teacher's changes to a pupil's row, made by the database's rules:
  // hidden from the view and the exports, or erased on the server. An
  // account's own row is its login; a name under a shared one also has
  // its key.
  void SetHidden(const QString& login, const QString& nameKey, bool hidden) {
    QString error;
    if (Connect(&error)) {
      QSqlQuery query(Db());
      if (nameKey.isEmpty()) {
        query.prepare(QStringLiteral("UPDATE pupils SET hidden = ? WHERE login = ?"));
        query.addBindValue(hidden);
      } else {
        // One of the pupils sharing the account, the others left as they are.
        query.prepare(hidden ? QStringLiteral("INSERT INTO hidden_names (login, pupil_key) "
                                              "VALUES (?, ?) ON CONFLICT DO NOTHING")
                             : QStringLiteral("DELETE FROM hidden_names "
                                              "WHERE login = ? AND pupil_key = ?"));
      }
      query.addBindValue(login);
      if (!nameKey.isEmpty()) query.addBindValue(nameKey);
      if (!query.exec()) error = classroom::Explain(query.lastError());
    }
    emit changedByTeacher(error);
  }

  void Erase(const QString& login, const QString& nameKey) {
    QString error;
    if (Connect(&error)) {
      QSqlQuery query(Db());
      query.prepare(QStringLiteral("SELECT duvara_erase(?, ?)"));
      query.addBindValue(login);
      query.addBindValue(nameKey.isEmpty() ? QVariant(QMetaType(QMetaType::QString))
                                           : QVariant(nameKey));
      if (!query.exec()) error = classroom::Explain(query.lastError());
    }
    emit changedByTeacher(error);
  }

 signals:
  void read(const QVector<classroom::PupilLine>& pupils,
            const QVector<classroom::Mistake>& mistakes);
  void failed(const QString& reason);
  void historyFailed(const QString& reason);
  void historyRead(const QString& name, const std::vector<storage::Event>& events);
  void exercisesRead(const QString& path, const QVector<classroom::ExerciseLine>& lines,
                     const QString& error);
  /// The database said events arrived (LISTEN/NOTIFY).
  void changed();
  /// A change of the teacher's was made (empty) or refused (the reason).
  void changedByTeacher(const QString& error);
  /// Whether the database notifies new events; otherwise the view polls.
  void live(bool notified);

 private:
  QSqlDatabase Db() const { return QSqlDatabase::database(connection_, false); }

  bool Connect(QString* error) {
    if (QSqlDatabase::contains(connection_)) {
      if (Db().isOpen()) return true;
      Disconnect();
    }
    if (!classroom::Open(connection_, setting_.connection, error)) return false;
    if (!classroom::CheckVersion(Db(), error)) {
      Disconnect();
      return false;
    }
    QSqlDriver* driver = Db().driver();
    const bool notified = driver->subscribeToNotification(QLatin1String(classroom::kNotifyChannel));
    if (notified) connect(driver, &QSqlDriver::notification, this, &ClassReader::changed);
    emit live(notified);
    return true;
  }

  void Disconnect() {
    if (!QSqlDatabase::contains(connection_)) return;
    Db().close();
    QSqlDatabase::removeDatabase(connection_);
  }

  ClassSetting setting_;
  QString connection_;
};

ClassSetting SavedClass() {
  // Locked by the school, only its file counts: a value the machine's user
  // wrote would otherwise come first.
  const QSettings school(QSettings::SystemScope, QStringLiteral("Duvara"),
                         QStringLiteral("Duvara"));
  const bool locked = school.value(kLockKey, false).toBool();
  QSettings own = ui::ProgramSettings();
  const QSettings& settings = locked ? school : own;
  ClassSetting setting;
  setting.name = settings.value(kNameKey).toString();
  setting.connection = settings.value(kConnectionKey).toString();
  setting.sharedLogins = settings.value(kSharedKey, false).toBool();
  setting.locked = locked;
  return setting;
}

void SaveClass(const ClassSetting& setting) {
  QSettings settings = ui::ProgramSettings();
  settings.setValue(kNameKey, setting.name.trimmed());
  settings.setValue(kConnectionKey, setting.connection.trimmed());
  settings.setValue(kSharedKey, setting.sharedLogins);
  settings.sync();
  // The connection names the class's server and account: for this user only.
  QFile::setPermissions(settings.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

ClassDialog::ClassDialog(const ClassSetting& setting, QWidget* parent)
    : QDialog(parent), locked_(setting.locked) {
  setObjectName(QStringLiteral("dialogueClasse"));
  setWindowTitle(QStringLiteral("Classe"));
  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(QStringLiteral(
      "Les résultats des élèves de cet ordinateur sont envoyés à la base de la classe. "
      "Laissez la connexion vide pour ne rien envoyer. N'écrivez pas de mot de passe ici\u00a0: "
      "il va dans le fichier ~/.pgpass de l'ordinateur, lisible par son seul propriétaire "
      "(chmod 0600 ~/.pgpass)."));
  intro->setWordWrap(true);
  layout->addWidget(intro);
  auto* form = new QFormLayout;
  name_ = new QLineEdit(setting.name);
  name_->setObjectName(QStringLiteral("nomClasse"));
  name_->setPlaceholderText(QStringLiteral("4e B"));
  connection_ = new QLineEdit(setting.connection);
  connection_->setObjectName(QStringLiteral("connexionClasse"));
  connection_->setPlaceholderText(QStringLiteral("service=duvara"));
  form->addRow(QStringLiteral("&Nom de la classe\u00a0:"), name_);
  form->addRow(QStringLiteral("&Connexion\u00a0:"), connection_);
  // The class taken from the server's list rather than typed again on each
  // machine, where "5e a" would not be "5e A".
  auto* listed = new QHBoxLayout;
  classes_ = new QComboBox;
  classes_->setObjectName(QStringLiteral("classesServeur"));
  classes_->setEnabled(false);
  classes_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  connect(classes_, &QComboBox::textActivated, name_, &QLineEdit::setText);
  auto* read = new QPushButton(QStringLiteral("&Lire les classes du serveur"));
  read->setObjectName(QStringLiteral("lireClasses"));
  connect(read, &QPushButton::clicked, this, &ClassDialog::ReadServerClasses);
  listed->addWidget(classes_, 1);
  listed->addWidget(read);
  form->addRow(QStringLiteral("Classes du serveur\u00a0:"), listed);
  layout->addLayout(form);
  shared_ =
      new QCheckBox(QStringLiteral("Plusieurs élèves partagent un même compte sur cet ordinateur"));
  shared_->setObjectName(QStringLiteral("comptesPartages"));
  shared_->setChecked(setting.sharedLogins);
  shared_->setToolTip(QStringLiteral(
      "La base de la classe ne peut pas séparer des élèves qui partagent un compte\u00a0: chacun "
      "peut y écrire au nom d'un autre."));
  layout->addWidget(shared_);
  if (locked_) {
    for (QWidget* field : {static_cast<QWidget*>(name_), static_cast<QWidget*>(connection_),
                           static_cast<QWidget*>(shared_)}) {
      field->setEnabled(false);
    }
    auto* school = new QLabel(
        QStringLiteral("La classe de cet ordinateur est réglée par l'établissement "
                       "(/etc/xdg/Duvara/Duvara.conf)\u00a0: elle ne se change pas ici."));
    school->setObjectName(QStringLiteral("classeVerrouillee"));
    school->setWordWrap(true);
    layout->addWidget(school);
  }
  problem_ = new QLabel;
  problem_->setObjectName(QStringLiteral("problemeClasse"));
  problem_->setWordWrap(true);
  problem_->setTextFormat(Qt::PlainText);
  problem_->hide();
  layout->addWidget(problem_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(520, sizeHint().height());
}

void ClassDialog::ReadServerClasses() {
  QString error;
  const QString connection = connection_->text().trimmed();
  if (classroom::LibpqOptions(connection, &error).isEmpty()) {
    problem_->setText(error);
    problem_->show();
    return;
  }
  problem_->setText(QStringLiteral("Lecture des classes du serveur…"));
  problem_->show();
  // On a thread of its own: a server out of reach holds it, not the dialog.
  QPointer<ClassDialog> dialog(this);
  QThread* reading = QThread::create([connection, dialog] {
    QStringList names;
    QString failure;
    const bool ok = classroom::ReadClasses(connection, &names, &failure);
    QMetaObject::invokeMethod(qApp, [dialog, ok, names, failure] {
      if (dialog) dialog->ShowServerClasses(ok, names, failure);
    });
  });
  connect(reading, &QThread::finished, reading, &QObject::deleteLater);
  reading->start();
}

void ClassDialog::ShowServerClasses(bool ok, const QStringList& names, const QString& error) {
  FillServerClasses(ok, names, error);
  emit serverClassesShown();
}

void ClassDialog::FillServerClasses(bool ok, const QStringList& names, const QString& error) {
  if (!ok) {
    problem_->setText(error);
    return;
  }
  classes_->clear();
  classes_->addItems(names);
  classes_->setEnabled(!names.isEmpty());
  if (names.isEmpty()) {
    problem_->setText(
        QStringLiteral("Le serveur ne nomme pas encore de classe\u00a0: tapez son nom."));
    return;
  }
  problem_->hide();
  // The name typed, spelt as the server spells it.
  for (const QString& listed : names) {
    if (listed.compare(name_->text().trimmed(), Qt::CaseInsensitive) == 0) {
      name_->setText(listed);
    }
  }
  const int chosen = classes_->findText(name_->text().trimmed());
  if (chosen >= 0) {
    classes_->setCurrentIndex(chosen);
  } else {
    name_->setText(names.front());
  }
}

void ClassDialog::accept() {
  // Nothing is kept that the sender would refuse: a password, a text libpq
  // cannot read, a connection without a class to send to.
  if (locked_) {
    QDialog::reject();
    return;
  }
  const ClassSetting chosen = Chosen();
  QString error;
  if (chosen.Joined()) {
    if (classroom::LibpqOptions(chosen.connection, &error).isEmpty()) {
      // Gone from the field: a password is not left on the screen either.
      if (error.contains(QLatin1String("~/.pgpass"))) connection_->clear();
    } else if (chosen.name.isEmpty()) {
      error = QStringLiteral("Donnez le nom de la classe, tel que l'enseignant l'a choisi.");
    }
  }
  if (!error.isEmpty()) {
    problem_->setText(error);
    problem_->show();
    return;
  }
  QDialog::accept();
}

ClassSetting ClassDialog::Chosen() const {
  ClassSetting chosen;
  chosen.name = name_->text().trimmed();
  chosen.connection = connection_->text().trimmed();
  chosen.sharedLogins = shared_->isChecked();
  chosen.locked = locked_;
  return chosen;
}

namespace {

// One group of skill bars, each named by its key after `prefix`.
template <typename Skill, typename Traced>
void AddSkillBars(QVBoxLayout* layout, const QString& heading, const Traced& traced, int count,
                  const char* prefix, const char* (*name)(Skill), const char* (*key)(Skill)) {
  if (!heading.isEmpty()) {
    auto* title = new QLabel(heading);
    // A group's title, as "Mes progrès" sets it above the same bars.
    QFont bold = title->font();
    bold.setPixelSize(17);
    bold.setBold(true);
    title->setFont(bold);
    layout->addSpacing(8);
    layout->addWidget(title);
  }
  for (int i = 0; i < count; ++i) {
    const auto skill = static_cast<Skill>(i);
    auto* bar = new records::SkillBar(QString::fromUtf8(name(skill)));
    bar->setObjectName(QLatin1String(prefix) + QLatin1String(key(skill)));
    bar->SetKnown(traced.Of(skill), traced.Observations(skill) > 0);
    // Never squeezed below what it paints: the page scrolls instead.
    bar->setMinimumSize(bar->sizeHint());
    layout->addWidget(bar);
  }
}

}  // namespace

PupilHistory::PupilHistory(const QString& name, const std::vector<storage::Event>& events,
                           QWidget* parent)
    : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("historiqueEleve"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Progrès de %1").arg(Short(name)));
  // The bars and the chart keep their size in a page that scrolls, and the
  // window opens large enough for the bars to show whole.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* page = new QWidget;
  scroll->setWidget(page);
  outer->addWidget(scroll);
  auto* layout = new QVBoxLayout(page);
  auto* title = new QLabel(QStringLiteral("Progrès de %1").arg(Short(name)));
  QFont big = title->font();
  big.setPixelSize(20);
  big.setBold(true);
  title->setFont(big);
  layout->addWidget(title);
  const mastery::Mastery traced = mastery::Trace(events);
  // The method's skills, then the notebook's and the problems', each under
  // its title: the teacher sees every skill, "pas encore travaillé" for one
  // the pupil has not worked yet.
  AddSkillBars(layout, QString(), traced, mastery::kSkillCount, "methode_", mastery::SkillName,
               mastery::SkillKey);
  AddSkillBars(layout, QStringLiteral("Dans le cahier"), mastery::TraceNotebook(events),
               mastery::kNotebookSkillCount, "cahier_", mastery::NotebookSkillName,
               mastery::NotebookSkillKey);
  AddSkillBars(layout, QStringLiteral("Dans les problèmes"), mastery::TraceProblems(events),
               problems::kSkillCount, "probleme_", problems::SkillName, problems::SkillKey);
  auto* days = new records::DaysChart(this);
  days->SetDays(records::ExercisesByDay(events));
  layout->addWidget(days);
  // The mistakes by kind, most frequent first.
  std::map<std::string, int> kinds;
  for (const storage::Event& event : events) {
    if (event.kind == storage::EventKind::Answer && event.verdict == storage::Verdict::Mistake &&
        !event.diagnosis.empty()) {
      ++kinds[event.diagnosis];
    }
  }
  std::vector<std::pair<int, std::string>> sorted;
  for (const auto& [kind, count] : kinds) sorted.emplace_back(-count, kind);
  std::sort(sorted.begin(), sorted.end());
  QStringList lines;
  for (const auto& [count, kind] : sorted) {
    lines << QStringLiteral("%1\u00a0: %2").arg(Short(QString::fromStdString(kind))).arg(-count);
  }
  auto* mistakes = new QLabel(lines.isEmpty() ? QStringLiteral("Aucune erreur.")
                                              : QStringLiteral("Erreurs par sorte\u00a0:\n") +
                                                    lines.join(QLatin1Char('\n')));
  mistakes->setObjectName(QStringLiteral("erreursEleve"));
  layout->addWidget(mistakes);
  layout->addWidget(new QLabel(QStringLiteral("Conseil\u00a0: %1")
                                   .arg(QString::fromStdString(mastery::NextAdvice(traced)))));
  const QSize wanted = page->sizeHint();
  resize(std::max(wanted.width() + 40, 560), std::min(wanted.height() + 20, 680));
}

ClassView::ClassView(const ClassSetting& setting, QWidget* parent)
    : QWidget(parent, Qt::Window), setting_(setting) {
  setObjectName(QStringLiteral("vueClasse"));
  setWindowTitle(setting.name.isEmpty() ? QStringLiteral("Vue de la classe")
                                        : QStringLiteral("Vue de la classe %1").arg(setting.name));
  lessonStart_ = QDateTime::currentDateTime().addSecs(-kLessonSeconds);

  auto* layout = new QVBoxLayout(this);
  title_ = new QLabel(windowTitle());
  QFont big = title_->font();
  big.setPixelSize(20);
  big.setBold(true);
  title_->setFont(big);
  layout->addWidget(title_);
  state_ = new QLabel;
  state_->setObjectName(QStringLiteral("etatVueClasse"));
  state_->setWordWrap(true);
  layout->addWidget(state_);

  model_ = new ClassTableModel(this);
  sorted_ = new ClassTableSort(this);
  sorted_->setSourceModel(model_);
  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("tableClasse"));
  table_->setModel(sorted_);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // A skill's name is wrapped on words; its longest word ("multiplicateurs")
  // must still fit its column whole.
  const QFontMetrics headerMetrics(table_->horizontalHeader()->font());
  table_->horizontalHeader()->setDefaultSectionSize(86);
  table_->setColumnWidth(ClassTableModel::kPupil, 130);
  table_->setColumnWidth(ClassTableModel::kNow, 190);
  table_->setColumnWidth(ClassTableModel::kLast, 100);
  for (int column : {ClassTableModel::kToday, ClassTableModel::kTotal, ClassTableModel::kHints})
    table_->setColumnWidth(column, 84);
  for (int skill = 0; skill < mastery::kSkillCount; ++skill) {
    int widest = 0;
    const QString header =
        model_->headerData(ClassTableModel::kFirstSkill + skill, Qt::Horizontal).toString();
    for (const QString& line : header.split(QLatin1Char('\n'))) {
      widest = std::max(widest, headerMetrics.horizontalAdvance(line));
    }
    // The header's own margins and the sort arrow's room on each side.
    table_->setColumnWidth(ClassTableModel::kFirstSkill + skill, std::max(86, widest + 10));
  }
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSortingEnabled(true);
  table_->verticalHeader()->hide();
  table_->sortByColumn(ClassTableModel::kPupil, Qt::AscendingOrder);
  connect(table_, &QTableView::activated, this,
          [this](const QModelIndex& index) { OpenHistory(index.row()); });
  table_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(table_, &QWidget::customContextMenuRequested, this, [this](const QPoint& where) {
    const int row = table_->rowAt(where.y());
    const classroom::PupilLine* line = LineOf(row);
    if (line == nullptr) return;
    QMenu menu(this);
    menu.addAction(line->hidden ? QStringLiteral("&Montrer à nouveau")
                                : QStringLiteral("&Masquer de la vue et des exports"),
                   this, [this, row, hide = !line->hidden] { HidePupil(row, hide); });
    menu.addAction(QStringLiteral("&Effacer ses résultats du serveur…"), this, [this, row] {
      const classroom::PupilLine* chosen = LineOf(row);
      if (chosen == nullptr) return;
      const auto answer = QMessageBox::question(
          this, QStringLiteral("Effacer"),
          QStringLiteral("Effacer du serveur de la classe tous les résultats de %1\u00a0? "
                         "Ils ne pourront pas être retrouvés (sauf dans une sauvegarde).")
              .arg(chosen->name));
      if (answer == QMessageBox::Yes) ErasePupil(row);
    });
    menu.exec(table_->viewport()->mapToGlobal(where));
  });
  layout->addWidget(table_, 1);
  showHidden_ = new QCheckBox(QStringLiteral("Montrer les élèves &masqués"));
  showHidden_->setObjectName(QStringLiteral("montrerMasques"));
  connect(showHidden_, &QCheckBox::toggled, this, [this](bool show) {
    sorted_->SetShowHidden(show);
    // "pas encore travaillé" takes two lines in a skill's column.
    table_->resizeRowsToContents();
  });
  layout->addWidget(showHidden_);

  mistakesLabel_ = new QLabel;
  mistakesLabel_->setObjectName(QStringLiteral("erreursClasse"));
  mistakesLabel_->setWordWrap(true);
  mistakesLabel_->setTextFormat(Qt::PlainText);
  mistakesLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Every mistake of the lesson, in a band that scrolls: the table keeps
  // the room however many kinds the class made.
  auto* mistakesArea = new QScrollArea;
  mistakesArea->setObjectName(QStringLiteral("defilementErreurs"));
  mistakesArea->setWidget(mistakesLabel_);
  mistakesArea->setWidgetResizable(true);
  mistakesArea->setFrameShape(QFrame::NoFrame);
  mistakesArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mistakesArea->setMaximumHeight(150);
  layout->addWidget(mistakesArea);

  auto* buttons = new QHBoxLayout;
  const struct {
    const char* name;
    QString text;
    QString suggested;
    bool (ClassView::*write)(const QString&, QString*);
  } exports[] = {
      {"exporterEleves", QStringLiteral("CSV par &élève…"), QStringLiteral("classe-eleves.csv"),
       &ClassView::ExportPupils},
      {"exporterExercices", QStringLiteral("CSV par e&xercice…"),
       QStringLiteral("classe-exercices.csv"), &ClassView::ExportExercises},
      {"exporterMoodle", QStringLiteral("Notes pour &Moodle…"), QStringLiteral("notes-moodle.csv"),
       &ClassView::ExportMoodle},
      {"exporterPdf", QStringLiteral("&PDF…"), QStringLiteral("vue-classe.pdf"),
       &ClassView::ExportPdf},
  };
  for (const auto& e : exports) {
    auto* button = new QPushButton(e.text);
    button->setObjectName(QLatin1String(e.name));
    const QString suggested = e.suggested;
    const auto write = e.write;
    connect(button, &QPushButton::clicked, this,
            [this, suggested, write] { Export(suggested, write); });
    buttons->addWidget(button);
  }
  buttons->addStretch();
  auto* reload = new QPushButton(QStringLiteral("&Actualiser"));
  connect(reload, &QPushButton::clicked, this, [this] {
    // Asked for by the teacher: said even when a reading shows already.
    state_->setText(QStringLiteral("Lecture en cours…"));
    Reload();
  });
  buttons->addWidget(reload);
  layout->addLayout(buttons);

  // Live: a notification from the database, gathered for a moment so a
  // burst of answers costs one reading; a poll where notifications fail.
  reloadSoon_ = new QTimer(this);
  reloadSoon_->setSingleShot(true);
  reloadSoon_->setInterval(300);
  connect(reloadSoon_, &QTimer::timeout, this, &ClassView::Reload);
  poll_ = new QTimer(this);
  poll_->setInterval(1500);
  connect(poll_, &QTimer::timeout, this, &ClassView::Reload);
  // A server that took the connection and stopped answering (frozen,
  // overloaded) holds a reading without failing it: after a few seconds
  // the view says that its figures are those of the last good reading.
  slow_ = new QTimer(this);
  slow_->setSingleShot(true);
  slow_->setInterval(kSlowReadMs);
  connect(slow_, &QTimer::timeout, this, [this] {
    state_->setText(QStringLiteral("Le serveur de la classe ne répond pas. ") + LastGoodRead());
  });
  resize(1240, 640);

  // The results cross threads by queued signals.
  qRegisterMetaType<QVector<classroom::PupilLine>>();
  qRegisterMetaType<QVector<classroom::Mistake>>();
  qRegisterMetaType<QVector<classroom::ExerciseLine>>();
  qRegisterMetaType<std::vector<storage::Event>>();
  thread_ = new QThread;
  thread_->setObjectName(QStringLiteral("duvara-vue-classe"));
  reader_ = new ClassReader(setting_);
  reader_->moveToThread(thread_);
  connect(thread_, &QThread::finished, reader_, &QObject::deleteLater);
  // Queued: each result comes back on the window's thread, and never to a
  // view already gone.
  connect(reader_, &ClassReader::read, this, &ClassView::OnRead);
  connect(reader_, &ClassReader::failed, this, &ClassView::OnFailed);
  connect(reader_, &ClassReader::historyFailed, state_, &QLabel::setText);
  connect(reader_, &ClassReader::changedByTeacher, this, [this](const QString& error) {
    if (!error.isEmpty()) state_->setText(error);
    Reload();
  });
  // Any account of the class can send the notification: it says only
  // "something may have changed". Notifications are gathered and the class
  // is read at most once a second, however many arrive.
  connect(reader_, &ClassReader::changed, this, [this] {
    if (reloadSoon_->isActive()) return;
    const qint64 since = lastReadStart_.isValid() ? lastReadStart_.elapsed() : kLiveGapMs;
    reloadSoon_->start(int(std::clamp<qint64>(kLiveGapMs - since, 300, kLiveGapMs)));
  });
  // Notified, the view still reads now and then: a server restarted ends
  // the listening connection without a word, and only a reading finds out.
  connect(reader_, &ClassReader::live, this,
          [this](bool notified) { poll_->start(notified ? 5000 : 1500); });
  connect(reader_, &ClassReader::historyRead, this,
          [this](const QString& name, const std::vector<storage::Event>& events) {
            auto* history = new PupilHistory(name, events, this);
            history->show();
            emit historyOpened(history);
          });
  connect(reader_, &ClassReader::exercisesRead, this,
          [this](const QString& path, const QVector<classroom::ExerciseLine>& lines,
                 const QString& failure) {
            QString error = failure;
            const bool done =
                error.isEmpty() && WriteFile(path, classroom::ExercisesCsv(lines), &error);
            if (!done) state_->setText(error);
            emit exported(path, done);
          });
  thread_->start();
  Reload();
}

ClassView::~ClassView() {
  // The reader closes its connection as it is deleted, on its thread.
  thread_->quit();
  if (thread_->wait(200)) {
    delete thread_;
  } else {
    // Still waiting for a server: the thread ends by itself, the window
    // does not wait for it.
    connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
  }
}

void ClassView::Reload() {
  reloadSoon_->stop();
  // One reading at a time: asked again meanwhile, it is made once more after.
  if (reading_) {
    readAgain_ = true;
    return;
  }
  reading_ = true;
  lastReadStart_.start();
  slow_->start();
  // The first time only: the live readings and the retries after a failure
  // leave the last line (counts or reason) standing rather than blinking.
  if (state_->text().isEmpty()) state_->setText(QStringLiteral("Lecture en cours…"));
  const QDateTime since = lessonStart_;
  QMetaObject::invokeMethod(reader_, [reader = reader_, since] { reader->Read(since); });
}

QString ClassView::LastGoodRead() const {
  return lastGood_.isValid() ? QStringLiteral("Dernière lecture réussie à %1.")
                                   .arg(lastGood_.toString(QStringLiteral("H'\u00a0h\u00a0'mm")))
                             : QStringLiteral("Aucune lecture n'a encore réussi.");
}

void ClassView::OnRead(const QVector<classroom::PupilLine>& pupils,
                       const QVector<classroom::Mistake>& mistakes) {
  reading_ = false;
  slow_->stop();
  lastGood_ = QTime::currentTime();
  mistakes_ = mistakes;
  state_->setText(QStringLiteral("%1 élève%2. Double-cliquez sur un élève pour voir ses progrès.")
                      .arg(pupils.size())
                      .arg(pupils.size() > 1 ? QStringLiteral("s") : QString()));
  Fill(pupils);
  emit reloaded();
  if (std::exchange(readAgain_, false)) Reload();
}

void ClassView::OnFailed(const QString& reason) {
  reading_ = false;
  slow_->stop();
  // What the teacher sees may be old: she is told since when.
  state_->setText(reason + QLatin1Char(' ') + LastGoodRead());
  poll_->start(1500);  // tried again until the server answers
  emit readFailed(reason);
  // A request made meanwhile waits for the poll rather than hammering a
  // server that just failed.
  readAgain_ = false;
}

void ClassView::Fill(const QVector<classroom::PupilLine>& pupils) {
  // The proxy keeps the teacher's sort column and order across readings.
  model_->SetLines(pupils, QDateTime::currentMSecsSinceEpoch());
  // "pas encore travaillé" takes two lines in a skill's column.
  table_->resizeRowsToContents();

  const QStringList lines = MistakeLines(mistakes_);
  mistakesLabel_->setText(
      lines.isEmpty()
          ? QStringLiteral("Pas d'erreur dans cette séance.")
          : QStringLiteral("Erreurs de la séance, les plus fréquentes d'abord\u00a0:\n") +
                lines.join(QLatin1Char('\n')));
}

const classroom::PupilLine* ClassView::LineOf(int row) const {
  const QModelIndex index = sorted_->mapToSource(sorted_->index(row, ClassTableModel::kPupil));
  return index.isValid() ? &model_->Lines()[index.row()] : nullptr;
}

const QVector<classroom::PupilLine>& ClassView::Pupils() const {
  return model_->Lines();
}

void ClassView::HidePupil(int row, bool hidden) {
  const classroom::PupilLine* line = LineOf(row);
  if (line == nullptr) return;
  QMetaObject::invokeMethod(
      reader_, [reader = reader_, login = line->login, nameKey = line->NameKey(), hidden] {
        reader->SetHidden(login, nameKey, hidden);
      });
}

void ClassView::ErasePupil(int row) {
  const classroom::PupilLine* line = LineOf(row);
  if (line == nullptr) return;
  // A name under an account not the pupil's own: only that name's rows.
  QMetaObject::invokeMethod(reader_,
                            [reader = reader_, login = line->login, nameKey = line->NameKey()] {
                              reader->Erase(login, nameKey);
                            });
}

void ClassView::OpenHistory(int row) {
  const classroom::PupilLine* found = LineOf(row);
  if (found == nullptr) return;
  const classroom::PupilLine& line = *found;
  QMetaObject::invokeMethod(reader_, [reader = reader_, key = line.key, name = line.name] {
    reader->ReadHistory(key, name);
  });
}

bool ClassView::ExportPupils(const QString& path, QString* error) {
  return WriteFile(path, classroom::PupilsCsv(Pupils()), error);
}

bool ClassView::ExportExercises(const QString& path, QString*) {
  QMetaObject::invokeMethod(reader_, [reader = reader_, path] { reader->ReadExercises(path); });
  return true;
}

bool ClassView::ExportMoodle(const QString& path, QString* error) {
  return WriteFile(path, classroom::MoodleCsv(Pupils()), error);
}

bool ClassView::ExportPdf(const QString& path, QString* error) {
  // A report, not a picture of the window: the class, the date, every
  // pupil shown with his counts and skills, and the lesson's mistakes.
  const QLocale french(QLocale::French, QLocale::France);
  const QDateTime now = QDateTime::currentDateTime();
  QString html = QStringLiteral("<h2>%1</h2><p>Le %2 à %3.</p>")
                     .arg(windowTitle().toHtmlEscaped(),
                          french.toString(now.date(), QStringLiteral("d MMMM yyyy")),
                          now.time().toString(QStringLiteral("H'\u00a0h\u00a0'mm")));
  html += QStringLiteral("<table border='1' cellspacing='0' cellpadding='3'><tr>");
  const QAbstractItemModel* shown = table_->model();
  const auto cellText = [](const QVariant& text) {
    return text.toString().toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
  };
  for (int column = 0; column < shown->columnCount(); ++column) {
    html += QStringLiteral("<th>%1</th>").arg(cellText(shown->headerData(column, Qt::Horizontal)));
  }
  html += QStringLiteral("</tr>");
  for (int row = 0; row < shown->rowCount(); ++row) {
    html += QStringLiteral("<tr>");
    for (int column = 0; column < shown->columnCount(); ++column) {
      const QModelIndex index = shown->index(row, column);
      const QString text = cellText(index.data());
      const QVariant background = index.data(Qt::BackgroundRole);
      html += background.canConvert<QBrush>()
                  ? QStringLiteral("<td bgcolor='%1'>%2</td>")
                        .arg(background.value<QBrush>().color().name(), text)
                  : QStringLiteral("<td>%1</td>").arg(text);
    }
    html += QStringLiteral("</tr>");
  }
  html += QStringLiteral("</table>");
  const QStringList mistakes = MistakeLines(mistakes_);
  html += mistakes.isEmpty()
              ? QStringLiteral("<p>Pas d'erreur dans cette séance.</p>")
              : QStringLiteral("<h3>Erreurs de la séance, les plus fréquentes d'abord</h3><p>") +
                    mistakes.join(QLatin1Char('\n'))
                        .toHtmlEscaped()
                        .replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
                    QStringLiteral("</p>");
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return WriteFile(path, {}, error);
  {
    QPdfWriter writer(&file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    writer.setTitle(windowTitle());
    writer.setCreator(QStringLiteral("Duvara"));
    QTextDocument document;
    QFont font = document.defaultFont();
    font.setPointSizeF(8);
    document.setDefaultFont(font);
    document.setHtml(html);
    document.print(&writer);
  }
  if (!file.commit()) return WriteFile(path, {}, error);
  return true;
}

void ClassView::Export(const QString& suggested,
                       bool (ClassView::*write)(const QString&, QString*)) {
  // In the folder the teacher last saved into, as every save of the program.
  const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Enregistrer"),
                                                    ui::SuggestedSavePath(suggested));
  if (path.isEmpty()) return;
  QString error;
  if (!(this->*write)(path, &error)) {
    state_->setText(error);
    return;
  }
  ui::RememberSaveFolder(path);
}

}  // namespace classview

#include "class_view.moc"
