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
#include "exercise/row.h"
#include "storage/event_row.h"

namespace classroom {

namespace {

// Shared by the four readers: it runs a query already prepared and bound. Forward-only has to be
// set before exec(); rows can then be read only once, in order, with next(). On failure the
// driver's text goes through Explain, so `error` receives a French sentence and the caller only
// has to return false.
bool Exec(QSqlQuery& query, QString* error) {
  query.setForwardOnly(true);
  if (query.exec()) return true;
  *error = Explain(query.lastError().text());
  return false;
}

// Turns raw text into one CSV cell. The apostrophe is added before the quoting, so it ends up
// inside the quotes: =1;2 becomes '=1;2 and then "'=1;2".
QString Cell(const QString& text) {
  QString cell = text;
  // A spreadsheet runs a cell that begins so as a formula.
  if (!cell.isEmpty() && QStringLiteral("=+-@\t\r").contains(cell.front())) {
    cell.prepend(QLatin1Char('\''));
  }
  if (cell.contains(QLatin1Char(';')) || cell.contains(QLatin1Char('"')) ||
      cell.contains(QLatin1Char('\n')) || cell.contains(QLatin1Char(','))) {
    // Inner quotes are doubled before the outer pair is added, otherwise the outer pair would be
    // doubled too: a"b;c gives "a""b;c".
    cell.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    cell = QLatin1Char('"') + cell + QLatin1Char('"');
  }
  return cell;
}

// Rounds to the nearest whole percent: 0.876 gives 88.
QString Percent(double known) {
  return QString::number(int(std::lround(known * 100)));
}

// Shown in the time zone of the machine that exports; an invalid time gives an empty cell.
QString Local(const QDateTime& time) {
  return time.isValid() ? time.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                        : QString();
}

}  // namespace

// Works in two passes: the first query creates one line per pupil with its counts, the second
// replays the first attempts and fills in the mastery of those lines. If the second query fails,
// `lines` already holds the counts without mastery, so the result must be checked before the lines
// are used.
bool ReadClass(QSqlDatabase db, const QString& className, QVector<PupilLine>* lines,
               QString* error) {
  lines->clear();
  // Only this fixed text enters the SQL; the class name itself is bound. The placeholder and the
  // addBindValue calls below depend on the same test and must change together. "true" keeps the
  // WHERE clause valid when every class is wanted.
  const QString where = className.isEmpty() ? QStringLiteral("true") : QStringLiteral("classe = ?");
  QSqlQuery query(db);
  // "Today" starts at midnight in the time zone of the database session, not that of this machine.
  // The value(n) calls below follow the order of these columns.
  query.prepare(
      QStringLiteral("SELECT pupil_key, max(pupil_name), max(login), "
                     "count(*) FILTER (WHERE kind = 'bravo' AND at >= date_trunc('day', now())), "
                     "count(*) FILTER (WHERE kind = 'bravo'), "
                     "count(*) FILTER (WHERE kind = 'start'), "
                     "count(*) FILTER (WHERE kind = 'hint'), max(at) "
                     "FROM events WHERE %1 GROUP BY pupil_key ORDER BY 2")
          .arg(where));
  if (!className.isEmpty()) query.addBindValue(className);
  if (!Exec(query, error)) return false;
  std::map<QString, int> index;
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
    // A position is kept rather than a pointer, because append may move the lines in memory.
    index[line.key] = int(lines->size());
    lines->append(line);
  }

  // Mastery from the first attempts, in the order they were made.
  QSqlQuery attempts(db);
  // Only what tracing reads: the rows are a class's whole history.
  attempts.prepare(QStringLiteral("SELECT pupil_key, step, verdict, hint_before, level "
                                  "FROM first_attempts WHERE %1 ORDER BY pupil_key, seq")
                       .arg(where));
  if (!className.isEmpty()) attempts.addBindValue(className);
  if (!Exec(attempts, error)) return false;
  // The replay keeps a single trace and restarts it whenever the key changes. It therefore relies
  // on ORDER BY pupil_key, seq: if a pupil's rows were scattered, each later run would overwrite
  // the result of the earlier one.
  QString current;
  mastery::Mastery traced;
  // Copies the finished trace into the line of the pupil `current`. A key that the first query did
  // not return has no line and is skipped.
  auto flush = [&] {
    const auto found = index.find(current);
    if (found == index.end()) return;
    PupilLine& line = (*lines)[found->second];
    for (int skill = 0; skill < mastery::kSkillCount; ++skill) {
      line.mastery[skill] = traced.Of(mastery::Skill(skill));
      line.observations[skill] = traced.Observations(mastery::Skill(skill));
    }
  };
  // Pupils without a first attempt are never flushed; they keep the value of a fresh Mastery here,
  // with observations at 0.
  for (PupilLine& line : *lines) {
    for (int skill = 0; skill < mastery::kSkillCount; ++skill) {
      line.mastery[skill] = mastery::Mastery().Of(mastery::Skill(skill));
    }
  }
  // Tells "no row read yet" apart from a key that happens to equal the empty `current`. With keys
  // a, a, b, the trace of a is flushed when b appears, and that of b after the loop.
  bool any = false;
  while (attempts.next()) {
    const QString key = attempts.value(0).toString();
    if (!any || key != current) {
      if (any) flush();
      current = key;
      traced = mastery::Mastery();
      any = true;
    }
    // Writing slips never reach the table, so the diagnosis is not needed.
    mastery::Attempt attempt;
    // The temporary UTF-8 bytes live until the end of this statement, so the pointer is valid
    // throughout the call.
    attempt.row = exercise::RowFromKey(attempts.value(1).toString().toUtf8().constData());
    attempt.verdict = storage::VerdictFromName(attempts.value(2).toString());
    attempt.hintBefore = attempts.value(3).toBool();
    attempt.level = attempts.value(4).toInt();
    traced.Observe(attempt);
  }
  // No later key follows the last pupil to trigger its flush.
  if (any) flush();
  return true;
}

// Counts the mistakes per diagnosis, leaving out those without one. Equal counts are sorted by
// diagnosis, so the order is stable and the cut at `most` is too.
bool ReadMistakes(QSqlDatabase db, const QString& className, const QDateTime& since, int most,
                  QVector<Mistake>* mistakes, QString* error) {
  mistakes->clear();
  QSqlQuery query(db);
  // The example is the latest mistake whose text is known (events sent
  // before the text was kept have none): its step, pupil and text together.
  query.prepare(QStringLiteral("SELECT diagnosis, count(*), count(DISTINCT pupil_key), "
                               "(array_agg(step ORDER BY answer <> '' DESC, at DESC))[1], "
                               "(array_agg(pupil_name ORDER BY answer <> '' DESC, at DESC))[1], "
                               "(array_agg(answer ORDER BY answer <> '' DESC, at DESC))[1] "
                               "FROM events "
                               "WHERE %1 at >= ? AND kind = 'answer' AND verdict = 'mistake' "
                               "AND diagnosis <> '' GROUP BY diagnosis ORDER BY 2 DESC, 1 LIMIT ?")
                    .arg(className.isEmpty() ? QString() : QStringLiteral("classe = ? AND")));
  // Values are bound by position: class if any, then date, then limit, as the placeholders appear
  // in the text.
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

// Events are grouped by exercise_id alone, and the pupil's name comes from the latest event of the
// group. An exercise counts as finished once it has one "bravo" event, whatever follows.
bool ReadExercises(QSqlDatabase db, const QString& className, QVector<ExerciseLine>* lines,
                   QString* error) {
  lines->clear();
  QSqlQuery query(db);
  // A group with no level at all gives 0 through coalesce, which ExercisesCsv writes as "saisi".
  query.prepare(
      QStringLiteral("SELECT (array_agg(pupil_name ORDER BY at DESC))[1], exercise_id, "
                     "max(system), min(at), coalesce(max(level), 0), "
                     "count(*) FILTER (WHERE kind = 'answer' AND verdict = 'mistake'), "
                     "count(*) FILTER (WHERE kind = 'hint'), bool_or(kind = 'bravo') "
                     "FROM events WHERE %1 GROUP BY exercise_id ORDER BY min(at), 2")
          .arg(className.isEmpty() ? QStringLiteral("true") : QStringLiteral("classe = ?")));
  if (!className.isEmpty()) query.addBindValue(className);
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

// The events a query of kEventColumns gives, in its order.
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

const char kEventColumns[] =
    "SELECT id, exercise_id, pupil_key, pupil_name, machine, at, kind, step, verdict, diagnosis, "
    "system, level, elapsed_ms, hint_level, answer FROM events ";

}  // namespace

bool ReadPupilEvents(QSqlDatabase db, const QString& className, const QString& pupilKey,
                     std::vector<storage::Event>* events, QString* error) {
  events->clear();
  QSqlQuery query(db);
  query.prepare(QLatin1String(kEventColumns) +
                QStringLiteral("WHERE %1 pupil_key = ? ORDER BY at, received")
                    .arg(className.isEmpty() ? QString() : QStringLiteral("classe = ? AND")));
  if (!className.isEmpty()) query.addBindValue(className);
  query.addBindValue(pupilKey);
  return ReadEvents(query, error,
                    [events](storage::Event event) { events->push_back(std::move(event)); });
}

bool ReadClassEvents(QSqlDatabase db, const QString& className,
                     std::map<QString, std::vector<storage::Event>>* byPupil, QString* error) {
  byPupil->clear();
  QSqlQuery query(db);
  query.prepare(
      QLatin1String(kEventColumns) +
      QStringLiteral("WHERE %1 ORDER BY pupil_key, at, received")
          .arg(className.isEmpty() ? QStringLiteral("true") : QStringLiteral("classe = ?")));
  if (!className.isEmpty()) query.addBindValue(className);
  return ReadEvents(query, error, [byPupil](storage::Event event) {
    (*byPupil)[QString::fromStdString(event.pupilKey)].push_back(std::move(event));
  });
}

// Multiplying by 200 and dividing by 10 after rounding leaves one decimal: a mean of 0.7333 gives
// 146.66, then 147, then 14.7.
double MarkOutOf20(const std::array<double, mastery::kSkillCount>& mastery) {
  double sum = 0;
  for (double known : mastery) sum += known;
  return std::round(200.0 * sum / mastery::kSkillCount) / 10.0;
}

// Callers pass raw text, since each cell is escaped here; escaping it beforehand would double its
// quotes twice. The last row ends with CRLF too.
QByteArray FrenchCsv(const QVector<QStringList>& rows) {
  QByteArray out("\xEF\xBB\xBF");
  for (const QStringList& row : rows) {
    QStringList cells;
    for (const QString& cell : row) cells << Cell(cell);
    out += cells.join(QLatin1Char(';')).toUtf8() + "\r\n";
  }
  return out;
}

QByteArray PupilsCsv(const QVector<PupilLine>& lines) {
  QStringList header = {QStringLiteral("Élève"),
                        QStringLiteral("Exercices aujourd'hui"),
                        QStringLiteral("Exercices en tout"),
                        QStringLiteral("Exercices commencés"),
                        QStringLiteral("Indices"),
                        QStringLiteral("Dernière activité")};
  // The skill columns follow the index order of `mastery`, which the rows below walk in the same
  // order.
  for (int skill = 0; skill < mastery::kSkillCount; ++skill) {
    header << QStringLiteral("%1 (%)").arg(
        QString::fromUtf8(mastery::SkillName(mastery::Skill(skill))));
  }
  header << QStringLiteral("Note sur 20");
  QVector<QStringList> rows = {header};
  const QLocale french(QLocale::French, QLocale::France);
  for (const PupilLine& line : lines) {
    QStringList row = {line.name,
                       QString::number(line.today),
                       QString::number(line.total),
                       QString::number(line.started),
                       QString::number(line.hints),
                       Local(line.last)};
    for (double known : line.mastery) row << Percent(known);
    // The French locale writes a decimal comma, so 14.7 becomes 14,7 and Cell then puts it in
    // quotes.
    row << french.toString(MarkOutOf20(line.mastery), 'f', 1);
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
    // The cells must stay in the order of the header above; nothing checks that they match.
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

// Built without FrenchCsv, whose byte-order mark, semicolons and decimal commas belong to the
// other format. QByteArray::number writes a point whatever the locale.
QByteArray MoodleCsv(const QVector<PupilLine>& lines) {
  QByteArray out("Identifiant,Duvara\r\n");
  for (const PupilLine& line : lines) {
    QString id = line.login;
    // Commas and quotes are dropped rather than escaped, so a login cannot add a column: ab,c is
    // written abc.
    id.remove(QLatin1Char(',')).remove(QLatin1Char('"'));
    out += id.toUtf8() + ',' + QByteArray::number(MarkOutOf20(line.mastery), 'f', 1) + "\r\n";
  }
  return out;
}

}  // namespace classroom
