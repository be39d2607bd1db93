// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "classroom/class_queries.h"

#include <QDateTime>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>
#include <map>

#include "classroom/class_database.h"
#include "documents/csv.h"
#include "exercise/row.h"
#include "storage/event_row.h"

namespace classroom {

namespace {

bool Exec(QSqlQuery& query, QString* error) {
  query.setForwardOnly(true);
  if (query.exec()) return true;
  *error = Explain(query.lastError());
  return false;
}

QString Percent(double known) {
  return QString::number(int(std::lround(known * 100)));
}

// Whose a row is, as CountedEvents says it, for a table with `login` and
// `pupil_key` and the `accounts` of the query.
QString Who(bool sharedLogins) {
  return QStringLiteral(
             "CASE WHEN %1 OR login NOT IN (SELECT rolname FROM accounts) "
             "THEN login || '/' || pupil_key ELSE login::text END")
      .arg(sharedLogins ? QStringLiteral("true") : QStringLiteral("false"));
}

// Whether a row with `who`, `login` and `pupil_key` is on a line the
// teacher hid: an account's line by the account, a name's line (a name
// under an account several pupils share) by that name alone.
QString HiddenLine() {
  return QStringLiteral(
      "CASE WHEN who = login::text THEN login IN (SELECT login FROM pupils WHERE hidden) "
      "ELSE (login, pupil_key) IN (SELECT login, pupil_key FROM hidden_names) END");
}

// The pupils' accounts: direct members of the pupils' role.
QString Accounts() {
  return QStringLiteral(
             "accounts AS (SELECT u.rolname FROM pg_auth_members m "
             "JOIN pg_roles g ON g.oid = m.roleid JOIN pg_roles u ON u.oid = m.member "
             "WHERE g.rolname = '%1')")
      .arg(QLatin1String(kPupilRole));
}

// The class's events that count: those of an exercise up to its first
// "Bravo !". A pupil who presses Return again on a finished exercise, or
// asks for hints there, adds rows that must not raise a count, a mistake
// or a mark. Each row says whose it is (`who`): a pupil is his account,
// whatever name he types; rows of an account that is not a pupil's own
// (an administrator's, or one the teacher lets several pupils share) are
// told apart by the name. Only exercises the account began count: a row
// naming another's exercise is nobody's. `where` selects the class; its
// placeholders are bound three times, once for each part.
QString CountedEvents(const QString& where, bool sharedLogins, bool withWho = true) {
  return QStringLiteral(
             "WITH %2, "
             "starts AS (SELECT DISTINCT login, exercise_id FROM events WHERE %1 AND kind = "
             "'start'), "
             "ends AS (SELECT login, exercise_id, min(at) AS done FROM events "
             "WHERE %1 AND kind = 'bravo' GROUP BY login, exercise_id), "
             "counted AS (SELECT events.*%3 FROM events "
             "JOIN starts USING (login, exercise_id) LEFT JOIN ends USING (login, exercise_id) "
             "WHERE %1 AND (ends.done IS NULL OR events.at <= ends.done)) ")
      .arg(where, Accounts(),
           withWho ? QStringLiteral(", ") + Who(sharedLogins) + QStringLiteral(" AS who")
                   : QString());
}

// The same rows, for a small part of the class's events chosen by `where`
// (a lesson, a pupil): each row's exercise looked up by the index rather
// than the whole class's history gone through. `where`'s placeholders are
// bound once.
QString FewCountedEvents(const QString& where, bool sharedLogins) {
  return QStringLiteral(
             "WITH %2, counted AS (SELECT events.*, %3 AS who FROM events WHERE %1 "
             "AND EXISTS (SELECT 1 FROM events s WHERE s.login = events.login "
             "AND s.exercise_id = events.exercise_id AND s.kind = 'start') "
             "AND NOT EXISTS (SELECT 1 FROM events b WHERE b.login = events.login "
             "AND b.exercise_id = events.exercise_id AND b.kind = 'bravo' AND b.at < events.at)) ")
      .arg(where, Accounts(), Who(sharedLogins));
}

QString ClassWhere(const QString& className) {
  return className.isEmpty() ? QStringLiteral("true") : QStringLiteral("classe = ?");
}

void BindClass(QSqlQuery& query, const QString& className) {
  if (className.isEmpty()) return;
  for (int part = 0; part < 3; ++part) query.addBindValue(className);
}

QString Local(const QDateTime& time) {
  return time.isValid() ? time.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                        : QString();
}

}  // namespace

bool ReadClass(QSqlDatabase db, const QString& className, QVector<PupilLine>* lines, QString* error,
               bool sharedLogins) {
  lines->clear();
  // The counts and the knowledge the database keeps per name and per line
  // as events arrive (pupil_counts, skill_states): a few rows a pupil,
  // whatever the history. Whose each row is, is worked out on the names of
  // each account; an exercise has one name, so an account's counts add up.
  // Only today's finishes are counted here, by the index on `done`.
  // An empty name is bound as NULL by the driver: the class of the rows
  // kept over every class is the empty text.
  const auto bindScope = [&](QSqlQuery& query) {
    query.addBindValue(className.isEmpty());
    query.addBindValue(className);
  };
  QSqlQuery query(db);
  query.prepare(
      QStringLiteral("WITH %1, today AS (SELECT login, pupil_key, count(*) AS today "
                     "FROM exercises WHERE done >= date_trunc('day', now()) AND %3 "
                     "GROUP BY login, pupil_key) "
                     "SELECT who, coalesce(CASE WHEN who = login::text "
                     "THEN max(p.display_name) END, max(name)), login, "
                     "sum(coalesce(today, 0)), sum(finished), sum(started), sum(hints), "
                     "max(last), sum(answers), bool_or(hidden_line) FROM ("
                     "SELECT *, %4 AS hidden_line FROM (SELECT %2 AS who, c.* FROM pupil_counts c "
                     "WHERE all_classes = ? AND classe = coalesce(?, '')) named) lines "
                     "LEFT JOIN today USING (login, pupil_key) "
                     "LEFT JOIN pupils p USING (login) GROUP BY who, login ORDER BY 2, 1")
          .arg(Accounts(), Who(sharedLogins), ClassWhere(className), HiddenLine()));
  if (!className.isEmpty()) query.addBindValue(className);
  bindScope(query);
  if (!Exec(query, error)) return false;
  std::map<QString, int> index;
  std::map<QString, int> named;
  while (query.next()) {
    PupilLine line;
    line.key = query.value(0).toString();
    line.name = query.value(1).toString();
    line.login = query.value(2).toString();
    line.today = query.value(3).toInt();
    line.total = query.value(4).toInt();
    line.started = query.value(5).toInt();
    line.hints = query.value(6).toInt();
    line.last = query.value(7).toDateTime();
    line.answers = query.value(8).toInt();
    line.hidden = query.value(9).toBool();
    for (int skill = 0; skill < mastery::kSkillCount; ++skill) {
      line.mastery[skill] = mastery::Mastery().Of(mastery::Skill(skill));
    }
    ++named[line.name];
    index[line.key] = int(lines->size());
    lines->append(line);
  }
  // Two rows under one name (a name typed on another account): each says
  // whose it is, so neither passes for the other.
  for (PupilLine& line : *lines) {
    if (named[line.name] > 1) line.name += QStringLiteral(" (%1)").arg(line.login);
  }

  // Each line's knowledge, kept both for the account and for each name
  // under it: the view's key says which one is the line.
  QSqlQuery states(db);
  states.prepare(
      QStringLiteral("SELECT who, skill, (state).known, (state).observations FROM skill_states "
                     "WHERE all_classes = ? AND classe = coalesce(?, '')"));
  bindScope(states);
  if (!Exec(states, error)) return false;
  while (states.next()) {
    const auto found = index.find(states.value(0).toString());
    const int skill = states.value(1).toInt();
    if (found == index.end() || skill < 0 || skill >= mastery::kSkillCount) continue;
    PupilLine& line = (*lines)[found->second];
    line.mastery[skill] = states.value(2).toDouble();
    line.observations[skill] = states.value(3).toInt();
  }
  return true;
}

bool ReadMistakes(QSqlDatabase db, const QString& className, const QDateTime& since, int most,
                  QVector<Mistake>* mistakes, QString* error, bool sharedLogins) {
  mistakes->clear();
  QSqlQuery query(db);
  // The example is the latest mistake whose text is known (events sent
  // before the text was kept have none): its step, pupil and text together.
  query.prepare(
      FewCountedEvents(ClassWhere(className) + QStringLiteral(" AND at >= ?"), sharedLogins) +
      QStringLiteral("SELECT diagnosis, count(*), count(DISTINCT who), "
                     "(array_agg(step ORDER BY answer <> '' DESC, at DESC))[1], "
                     "(array_agg(pupil_name ORDER BY answer <> '' DESC, at DESC))[1], "
                     "(array_agg(answer ORDER BY answer <> '' DESC, at DESC))[1] "
                     "FROM counted WHERE NOT %1 "
                     "AND kind = 'answer' AND verdict = 'mistake' "
                     "AND diagnosis <> '' GROUP BY diagnosis ORDER BY 2 DESC, 1 LIMIT ?")
          .arg(HiddenLine()));
  if (!className.isEmpty()) query.addBindValue(className);
  query.addBindValue(since.toUTC());
  query.addBindValue(most);
  if (!Exec(query, error)) return false;
  while (query.next()) {
    Mistake mistake;
    mistake.diagnosis = query.value(0).toString();
    mistake.count = query.value(1).toInt();
    mistake.pupils = query.value(2).toInt();
    mistake.step = query.value(3).toString();
    mistake.example = query.value(4).toString();
    mistake.typed = query.value(5).toString();
    mistakes->append(mistake);
  }
  return true;
}

bool ReadExercises(QSqlDatabase db, const QString& className, QVector<ExerciseLine>* lines,
                   QString* error, bool sharedLogins) {
  lines->clear();
  QSqlQuery query(db);
  query.prepare(CountedEvents(ClassWhere(className), sharedLogins) +
                QStringLiteral("SELECT (array_agg(pupil_name ORDER BY at DESC))[1], exercise_id, "
                               "max(system), min(at), coalesce(max(level), 0), "
                               "count(*) FILTER (WHERE kind = 'answer' AND verdict = 'mistake'), "
                               "count(*) FILTER (WHERE kind = 'hint'), bool_or(kind = 'bravo') "
                               "FROM counted WHERE NOT %1 "
                               "GROUP BY who, exercise_id ORDER BY min(at), 2")
                    .arg(HiddenLine()));
  BindClass(query, className);
  if (!Exec(query, error)) return false;
  while (query.next()) {
    ExerciseLine line;
    line.pupil = query.value(0).toString();
    line.exerciseId = query.value(1).toString();
    line.system = query.value(2).toString();
    line.start = query.value(3).toDateTime();
    line.level = query.value(4).toInt();
    line.mistakes = query.value(5).toInt();
    line.hints = query.value(6).toInt();
    line.finished = query.value(7).toBool();
    lines->append(line);
  }
  return true;
}

namespace {

// The events a query gives (the events table's columns, in its order).
template <typename Each>
bool ReadEvents(QSqlQuery& query, QString* error, Each each) {
  if (!Exec(query, error)) return false;
  while (query.next()) {
    storage::Event event = storage::EventFromRow(query);
    // The server keeps the time as a timestamp with its zone: written back
    // with the offset it was recorded with.
    const QDateTime at = query.value(5).toDateTime();
    event.at = at.toOffsetFromUtc(at.offsetFromUtc()).toString(Qt::ISODate).toStdString();
    each(std::move(event));
  }
  return true;
}

}  // namespace

bool ReadPupilEvents(QSqlDatabase db, const QString& className, const QString& pupilKey,
                     std::vector<storage::Event>* events, QString* error, bool sharedLogins) {
  events->clear();
  QSqlQuery query(db);
  // The history the mastery is traced from: up to each exercise's finish,
  // like the class's counts.
  // Only his account's rows are gone through (the key is the login, or
  // "login/name" for a name under an account not a pupil's own).
  query.prepare(
      FewCountedEvents(ClassWhere(className) + QStringLiteral(" AND login = ?"), sharedLogins) +
      QStringLiteral("SELECT id, exercise_id, pupil_key, pupil_name, machine, at, kind, "
                     "step, verdict, diagnosis, system, level, elapsed_ms, hint_level, "
                     "answer FROM counted WHERE who = ? ORDER BY at, received"));
  if (!className.isEmpty()) query.addBindValue(className);
  query.addBindValue(pupilKey.section(QLatin1Char('/'), 0, 0));
  query.addBindValue(pupilKey);
  return ReadEvents(query, error,
                    [events](storage::Event event) { events->push_back(std::move(event)); });
}

bool ReadClassEvents(QSqlDatabase db, const QString& className,
                     std::map<QString, std::vector<storage::Event>>* byPupil, QString* error,
                     bool sharedLogins) {
  byPupil->clear();
  QSqlQuery query(db);
  // Each pupil by his key in the class view (his account), counted as the
  // view counts: up to each exercise's finish.
  query.prepare(FewCountedEvents(ClassWhere(className), sharedLogins) +
                QStringLiteral("SELECT id, exercise_id, pupil_key, pupil_name, machine, at, kind, "
                               "step, verdict, diagnosis, system, level, elapsed_ms, hint_level, "
                               "answer, who FROM counted ORDER BY who, at, received"));
  if (!className.isEmpty()) query.addBindValue(className);
  return ReadEvents(query, error, [byPupil, &query](storage::Event event) {
    (*byPupil)[query.value(15).toString()].push_back(std::move(event));
  });
}

bool ReadNow(QSqlDatabase db, const QString& className, const QDateTime& since,
             QVector<PupilLine>* lines, QString* error, bool sharedLogins) {
  QSqlQuery query(db);
  // Only what the rules read, and only the lesson's: a few rows a pupil.
  query.prepare(
      FewCountedEvents(ClassWhere(className) + QStringLiteral(" AND at >= ?"), sharedLogins) +
      QStringLiteral("SELECT who, exercise_id, kind, step, verdict, at FROM counted "
                     "ORDER BY who, at, received"));
  if (!className.isEmpty()) query.addBindValue(className);
  query.addBindValue(since.toUTC());
  if (!Exec(query, error)) return false;
  std::map<QString, std::vector<Action>> actions;
  while (query.next()) {
    Action action;
    action.exercise = query.value(1).toString().toStdString();
    action.kind = storage::EventKindFromName(query.value(2).toString());
    action.step = query.value(3).toString().toStdString();
    action.verdict = storage::VerdictFromName(query.value(4).toString());
    action.atMs = query.value(5).toDateTime().toMSecsSinceEpoch();
    actions[query.value(0).toString()].push_back(std::move(action));
  }
  for (PupilLine& line : *lines) {
    const auto found = actions.find(line.key);
    line.now = found == actions.end() ? Stuck() : ReadStuck(found->second);
  }
  return true;
}

double MarkOutOf20(const std::array<double, mastery::kSkillCount>& mastery) {
  double sum = 0;
  for (double known : mastery) sum += known;
  return std::round(200.0 * sum / mastery::kSkillCount) / 10.0;
}

// Through the program's one CSV writer, like every other table it writes.
QByteArray FrenchCsv(const QVector<QStringList>& rows) {
  documents::CsvWriter csv;
  for (const QStringList& row : rows) {
    std::vector<std::string> cells;
    for (const QString& cell : row) cells.push_back(cell.toStdString());
    csv.Row(cells);
  }
  return QByteArray::fromStdString(csv.Text());
}

QByteArray PupilsCsv(const QVector<PupilLine>& lines) {
  QStringList header = {QStringLiteral("Élève"),
                        QStringLiteral("Exercices aujourd'hui"),
                        QStringLiteral("Exercices en tout"),
                        QStringLiteral("Exercices commencés"),
                        QStringLiteral("Indices"),
                        QStringLiteral("Dernière activité")};
  for (int skill = 0; skill < mastery::kSkillCount; ++skill) {
    header << QStringLiteral("%1 (%)").arg(
        QString::fromUtf8(mastery::SkillName(mastery::Skill(skill))));
  }
  header << QStringLiteral("Note sur 20");
  QVector<QStringList> rows = {header};
  const QLocale french(QLocale::French, QLocale::France);
  for (const PupilLine& line : lines) {
    if (line.hidden) continue;
    QStringList row = {line.name,
                       QString::number(line.today),
                       QString::number(line.total),
                       QString::number(line.started),
                       QString::number(line.hints),
                       Local(line.last)};
    // A skill never tried has no measure, only the model's prior: its cell
    // stays empty, like the mark of a pupil who has not answered yet.
    for (int skill = 0; skill < mastery::kSkillCount; ++skill) {
      row << (line.observations[skill] > 0 ? Percent(line.mastery[skill]) : QString());
    }
    row << (line.answers > 0 ? french.toString(MarkOutOf20(line.mastery), 'f', 1) : QString());
    rows << row;
  }
  return FrenchCsv(rows);
}

QByteArray ExercisesCsv(const QVector<ExerciseLine>& lines) {
  QVector<QStringList> rows = {{QStringLiteral("Élève"), QStringLiteral("Début"),
                                QStringLiteral("Système"), QStringLiteral("Niveau"),
                                QStringLiteral("Réponses refusées"), QStringLiteral("Indices"),
                                QStringLiteral("Terminé"), QStringLiteral("Exercice")}};
  for (const ExerciseLine& line : lines) {
    rows << QStringList{line.pupil,
                        Local(line.start),
                        line.system,
                        line.level ? QString::number(line.level) : QStringLiteral("saisi"),
                        QString::number(line.mistakes),
                        QString::number(line.hints),
                        line.finished ? QStringLiteral("oui") : QStringLiteral("non"),
                        line.exerciseId};
  }
  return FrenchCsv(rows);
}

QString PupilLine::NameKey() const {
  return key == login ? QString() : key.mid(login.size() + 1);
}

QByteArray MoodleCsv(const QVector<PupilLine>& lines) {
  QByteArray out("Identifiant,Duvara\r\n");
  std::map<QString, int> linesOfAccount;
  for (const PupilLine& line : lines) ++linesOfAccount[line.login];
  for (const PupilLine& line : lines) {
    if (line.hidden) continue;
    // The pupil's own account: the identifier his school gave him. Pupils
    // sharing one account are told apart by the name each typed, after it
    // ("eleve01/brahim"), hidden lines included so that no one's
    // identifier changes when another is hidden.
    QString id = linesOfAccount[line.login] > 1 ? line.key : line.login;
    id.remove(QLatin1Char(',')).remove(QLatin1Char('"'));
    // Moodle leaves a grade untouched for an empty cell: no answer, no mark.
    out +=
        id.toUtf8() + ',' +
        (line.answers > 0 ? QByteArray::number(MarkOutOf20(line.mastery), 'f', 1) : QByteArray()) +
        "\r\n";
  }
  return out;
}

}  // namespace classroom
