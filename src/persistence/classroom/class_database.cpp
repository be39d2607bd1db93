// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "classroom/class_database.h"

#include <libpq-fe.h>

#include <QLibrary>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>
#include <QVariant>
#include <optional>

#include "exercise/row.h"
#include "feedback/diagnosis.h"
#include "mastery/mastery.h"
#include "storage/event.h"

namespace classroom {

namespace {

// A pulled cable must not keep a sender waiting for minutes: libpq gives
// up connecting after this many seconds, and keepalives end a connection
// whose server vanished. A server that answers but is overloaded ends a
// statement after 20 s rather than holding a reading for ever.
const QString kConnectOptions = QStringLiteral(
    "connect_timeout=5 keepalives=1 keepalives_idle=10 keepalives_interval=5 keepalives_count=2 "
    "application_name=duvara options='-c client_min_messages=warning -c statement_timeout=20000'");

QString Quoted(const QString& value) {
  QString escaped = value;
  escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  escaped.replace(QLatin1Char('\''), QStringLiteral("\\'"));
  return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

// The tables and rights, in order. Every statement may run again on a
// database already initialised: that is how an update is made.
// Every diagnosis name the feedback gives that the mastery library counts
// as a writing slip, as SQL values.
QString WritingSlipValues() {
  QStringList values;
  for (int kind = int(exercise::DiagnosisKind::Correct);
       kind <= int(exercise::DiagnosisKind::NoOperator); ++kind) {
    const std::string name = exercise::DiagnosisKindName(exercise::DiagnosisKind(kind));
    if (!mastery::IsWritingSlip(name)) continue;
    QString text = QString::fromStdString(name);
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    values << QStringLiteral("('%1')").arg(text);
  }
  return values.join(QLatin1Char(','));
}

// The mastery library's four values of each skill, and the skill each
// step's first attempts feed, as SQL values: the database traces with the
// library's own numbers, never a copy of them.
QString SkillParameterValues() {
  QStringList values;
  const auto exact = [](double value) { return QString::number(value, 'g', 17); };
  for (int skill = 0; skill < mastery::kSkillCount; ++skill) {
    const mastery::Parameters p = mastery::DefaultParameters(mastery::Skill(skill));
    values << QStringLiteral("(%1, %2, %3, %4, %5)")
                  .arg(skill)
                  .arg(exact(p.initial), exact(p.learn), exact(p.guess), exact(p.slip));
  }
  return values.join(QLatin1Char(','));
}

QString SkillStepValues() {
  QStringList values;
  for (int row = 0; row < exercise::kRowCount; ++row) {
    const std::optional<mastery::Skill> skill = mastery::SkillOf(exercise::Row(row));
    if (!skill) continue;
    values << QStringLiteral("('%1', %2)")
                  .arg(QLatin1String(exercise::RowKey(exercise::Row(row))))
                  .arg(int(*skill));
  }
  return values.join(QLatin1Char(','));
}

// Control characters, as a PostgreSQL regular expression: a name or a
// text shown in the teacher's view has no business holding one.
const QString kControlCharacters = QStringLiteral("[\\u0001-\\u001f\\u007f]");

QString BoundsStatement() {
  QStringList checks;
  const auto text = [&](const char* column, int most) {
    checks << QStringLiteral("char_length(%1) <= %2 AND %1 !~ '%3'")
                  .arg(QLatin1String(column))
                  .arg(most)
                  .arg(kControlCharacters);
  };
  for (const auto& [column, most] : kEventBounds) text(column, most);
  return QStringLiteral(
             "DO $$ BEGIN "
             "IF NOT EXISTS (SELECT FROM pg_constraint WHERE conname = 'events_bounds') THEN "
             "ALTER TABLE events ADD CONSTRAINT events_bounds CHECK (%1) NOT VALID; END IF; "
             "END $$")
      .arg(checks.join(QStringLiteral(" AND ")));
}

QStringList SchemaStatements() {
  const QString pupil = QLatin1String(kPupilRole);
  const QString teacher = QLatin1String(kTeacherRole);
  return {
      QStringLiteral("CREATE TABLE IF NOT EXISTS duvara_version (version integer NOT NULL)"),
      // Roles are the server's, shared by every class database on it: a
      // class's own role opens its database, so that a pupil of another
      // class, member of the same group roles, cannot even connect to it.
      // Nor can any other account of the server; temporary tables, which
      // Duvara never needs, are nobody's.
      QStringLiteral("DO $$ DECLARE access name := '%1' || current_database(); BEGIN "
                     "IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = access) THEN "
                     "EXECUTE format('CREATE ROLE %I NOLOGIN', access); END IF; "
                     "EXECUTE format('REVOKE CONNECT, TEMPORARY ON DATABASE %I FROM PUBLIC', "
                     "current_database()); "
                     "EXECUTE format('GRANT CONNECT ON DATABASE %I TO %I', current_database(), "
                     "access); END $$")
          .arg(QLatin1String(kAccessRolePrefix)),
      // Roles are shared by the whole server: created only when missing.
      QStringLiteral("DO $$ BEGIN "
                     "IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = '%1') THEN "
                     "CREATE ROLE %1 NOLOGIN; END IF; "
                     "IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = '%2') THEN "
                     "CREATE ROLE %2 NOLOGIN; END IF; END $$")
          .arg(pupil, teacher),
      // One row per event, named by the identifier given on the pupil's
      // machine: an event sent twice is stored once. `login` is the
      // database account that sent it, the key of the rights below.
      QStringLiteral("CREATE TABLE IF NOT EXISTS events ("
                     "id uuid PRIMARY KEY,"
                     "login name NOT NULL DEFAULT current_user,"
                     "classe text NOT NULL DEFAULT '',"
                     "exercise_id text NOT NULL,"
                     "pupil_key text NOT NULL,"
                     "pupil_name text NOT NULL,"
                     "machine text NOT NULL DEFAULT '',"
                     "at timestamptz NOT NULL,"
                     "kind text NOT NULL CHECK (kind IN ('start', 'answer', 'hint', 'bravo')),"
                     "step text NOT NULL DEFAULT '',"
                     "verdict text NOT NULL DEFAULT '',"
                     "diagnosis text NOT NULL DEFAULT '',"
                     "system text NOT NULL DEFAULT '',"
                     "level integer,"
                     "elapsed_ms bigint,"
                     "hint_level integer NOT NULL DEFAULT 0,"
                     "received timestamptz NOT NULL DEFAULT now())"),
      // No event arrives while the counts below are made again from the
      // rows already there: one sent meanwhile would be counted twice or
      // not at all. The senders wait and send it after.
      QStringLiteral("LOCK TABLE events IN SHARE MODE"),
      // Version 2: what the pupil typed. Added to a table of version 1 in
      // place; bounded in the database itself, since a pupil's login may
      // insert rows by other means than Duvara.
      QStringLiteral("ALTER TABLE events ADD COLUMN IF NOT EXISTS answer text NOT NULL DEFAULT ''"),
      QStringLiteral("ALTER TABLE events DROP CONSTRAINT IF EXISTS events_answer_length"),
      QStringLiteral("ALTER TABLE events ADD CONSTRAINT events_answer_length "
                     "CHECK (char_length(answer) <= %1)")
          .arg(storage::kAnswerTextMax),
      // Version 3: every text bounded and free of control characters in
      // the database too, whatever sends it. Rows already there are kept
      // as they are (NOT VALID checks the new ones).
      BoundsStatement(),
      QStringLiteral(
          "CREATE INDEX IF NOT EXISTS events_class_pupil ON events (classe, pupil_key, at)"),
      QStringLiteral("CREATE INDEX IF NOT EXISTS events_class_at ON events (classe, at)"),
      QStringLiteral("CREATE INDEX IF NOT EXISTS events_login ON events (login, at)"),
      QStringLiteral("CREATE INDEX IF NOT EXISTS events_exercise ON events (exercise_id, step)"),
      // An event's exercise, under its own account: whether it was begun
      // and when it was finished, looked up for each row a reading counts.
      QStringLiteral("CREATE INDEX IF NOT EXISTS events_account_exercise "
                     "ON events (login, exercise_id, kind, at)"),
      // The first attempt at each step of each exercise, kept as events
      // arrive: mastery is read from these, so the class view never has to
      // go through every event of every pupil.
      QStringLiteral("CREATE TABLE IF NOT EXISTS first_attempts ("
                     "exercise_id text NOT NULL,"
                     "step text NOT NULL,"
                     "seq bigserial,"
                     "login name NOT NULL,"
                     "classe text NOT NULL,"
                     "pupil_key text NOT NULL,"
                     "verdict text NOT NULL,"
                     "diagnosis text NOT NULL,"
                     "hint_before boolean NOT NULL,"
                     "level integer NOT NULL DEFAULT 0,"
                     "at timestamptz NOT NULL,"
                     "PRIMARY KEY (exercise_id, step))"),
      // Version 3: keyed by the account too, so that rows another account
      // sends under the same exercise identifier never take a pupil's place.
      QStringLiteral("ALTER TABLE first_attempts DROP CONSTRAINT IF EXISTS first_attempts_pkey"),
      QStringLiteral("ALTER TABLE first_attempts ADD CONSTRAINT first_attempts_pkey "
                     "PRIMARY KEY (login, exercise_id, step)"),
      // Read in this order, each account's attempts together: no sort.
      QStringLiteral("CREATE INDEX IF NOT EXISTS first_attempts_account "
                     "ON first_attempts (classe, login, pupil_key, seq)"),
      QStringLiteral("CREATE INDEX IF NOT EXISTS first_attempts_pupil "
                     "ON first_attempts (classe, pupil_key, seq)"),
      // The refusals that say nothing of a skill (the mastery library's
      // writing slips), so the first attempts agree with what it traces.
      QStringLiteral("CREATE TABLE IF NOT EXISTS writing_slips (diagnosis text PRIMARY KEY)"),
      QStringLiteral("DELETE FROM writing_slips"),
      QStringLiteral("INSERT INTO writing_slips (diagnosis) VALUES %1").arg(WritingSlipValues()),
      // Version 4: the knowledge of each skill, kept per line of the view as
      // first attempts arrive, by the same Bayesian update as the mastery
      // library (the four values below are its own, written again at every
      // initialisation). The state holds what the library's trace keeps: an
      // exercise is one opportunity for a skill, so a mistake after a right
      // answer in the same exercise replaces it, from the knowledge before.
      QStringLiteral(
          "DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_type WHERE typname = 'duvara_skill_state') "
          "THEN CREATE TYPE duvara_skill_state AS (known float8, observations integer, "
          "exercise_id text, exercise_right boolean, known_before float8, "
          "observations_before integer); END IF; END $$"),
      QStringLiteral("CREATE TABLE IF NOT EXISTS skill_parameters (skill smallint PRIMARY KEY, "
                     "initial float8 NOT NULL, learn float8 NOT NULL, guess float8 NOT NULL, "
                     "slip float8 NOT NULL)"),
      QStringLiteral("DELETE FROM skill_parameters"),
      QStringLiteral("INSERT INTO skill_parameters VALUES %1").arg(SkillParameterValues()),
      QStringLiteral("CREATE TABLE IF NOT EXISTS skill_steps (step text PRIMARY KEY, "
                     "skill smallint NOT NULL)"),
      QStringLiteral("DELETE FROM skill_steps"),
      QStringLiteral("INSERT INTO skill_steps VALUES %1").arg(SkillStepValues()),
      QStringLiteral(
          "CREATE OR REPLACE FUNCTION duvara_skill_step(s duvara_skill_state, initial float8, "
          "learn float8, guess float8, slip float8, exercise text, is_right boolean) "
          "RETURNS duvara_skill_state LANGUAGE plpgsql IMMUTABLE AS $$ "
          "DECLARE k float8; n integer; if_known float8; if_not float8; evidence float8; "
          "posterior float8; BEGIN "
          "IF s IS NULL THEN s := ROW(initial, 0, '', false, initial, 0); END IF; "
          "IF exercise <> '' AND exercise = s.exercise_id THEN "
          "IF is_right OR NOT s.exercise_right THEN RETURN s; END IF; "
          "k := s.known_before; n := s.observations_before; "
          "ELSE s.exercise_id := exercise; s.known_before := s.known; "
          "s.observations_before := s.observations; k := s.known; n := s.observations; END IF; "
          "if_known := CASE WHEN is_right THEN 1 - slip ELSE slip END; "
          "if_not := CASE WHEN is_right THEN guess ELSE 1 - guess END; "
          "evidence := k * if_known + (1 - k) * if_not; "
          "posterior := CASE WHEN evidence > 0 THEN k * if_known / evidence ELSE k END; "
          "s.known := least(%1::float8, posterior + (1 - posterior) * learn); "
          "s.observations := n + 1; s.exercise_right := is_right; RETURN s; END $$")
          .arg(QString::number(mastery::kKnownAtMost, 'g', 17)),
      // The same steps over a whole history at once, for an update.
      QStringLiteral("CREATE OR REPLACE AGGREGATE duvara_trace(float8, float8, float8, float8, "
                     "text, boolean) (SFUNC = duvara_skill_step, STYPE = duvara_skill_state)"),
      // `who` is the view's key of the line: the account, or "account/name"
      // for a name typed under an account several pupils share.
      QStringLiteral("CREATE TABLE IF NOT EXISTS skill_states ("
                     "all_classes boolean NOT NULL, classe text NOT NULL, who text NOT NULL, "
                     "login name NOT NULL, skill smallint NOT NULL, "
                     "state duvara_skill_state NOT NULL, "
                     "PRIMARY KEY (all_classes, classe, who, skill))"),
      QStringLiteral("CREATE INDEX IF NOT EXISTS skill_states_account ON skill_states (login)"),
      // Version 4: each name's counts under each account, in its class and
      // over every class, kept with the exercises' counts below.
      QStringLiteral("CREATE TABLE IF NOT EXISTS pupil_counts ("
                     "all_classes boolean NOT NULL, classe text NOT NULL, login name NOT NULL, "
                     "pupil_key text NOT NULL, name text NOT NULL, "
                     "started integer NOT NULL DEFAULT 0, finished integer NOT NULL DEFAULT 0, "
                     "hints integer NOT NULL DEFAULT 0, answers integer NOT NULL DEFAULT 0, "
                     "last timestamptz NOT NULL, "
                     "PRIMARY KEY (all_classes, classe, login, pupil_key))"),
      // Runs with its owner's rights: a pupil adds events, never attempts.
      // A first attempt at a step that feeds a skill, in an exercise the
      // account began, moves that skill's knowledge at once (skill_states,
      // version 4): the class view then reads a few rows a pupil instead of
      // tracing every first attempt the class ever made. An event sent
      // twice is stored once (ON CONFLICT on its id fires no trigger), and a
      // second answer at a step is no first attempt: nothing counts twice.
      QStringLiteral(
          "CREATE OR REPLACE FUNCTION duvara_first_attempt() RETURNS trigger "
          "LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$ "
          "DECLARE hinted boolean; known_skill smallint; p skill_parameters%ROWTYPE; BEGIN "
          "IF NOT (NEW.verdict = 'accepted' OR (NEW.verdict = 'mistake' AND NOT EXISTS "
          "(SELECT 1 FROM writing_slips w WHERE w.diagnosis = NEW.diagnosis))) "
          // An answer given after the exercise's finish measures nothing.
          "OR EXISTS (SELECT 1 FROM events b WHERE b.login = NEW.login "
          "AND b.exercise_id = NEW.exercise_id AND b.kind = 'bravo' AND b.at < NEW.at) "
          "THEN RETURN NULL; END IF; "
          // A batch's rows are all in the table before its triggers run: a
          // hint asked after the answer, even after the end, is not before it.
          "hinted := EXISTS (SELECT 1 FROM events e WHERE e.login = NEW.login "
          "AND e.exercise_id = NEW.exercise_id AND e.step = NEW.step AND e.kind = 'hint' "
          "AND e.at <= NEW.at); "
          "INSERT INTO first_attempts (exercise_id, step, login, classe, pupil_key, verdict, "
          "diagnosis, hint_before, level, at) "
          "SELECT NEW.exercise_id, NEW.step, NEW.login, NEW.classe, NEW.pupil_key, NEW.verdict, "
          "NEW.diagnosis, hinted, "
          "coalesce((SELECT s.level FROM events s WHERE s.login = NEW.login "
          "AND s.exercise_id = NEW.exercise_id AND s.step = '' AND s.kind = 'start' LIMIT 1), "
          "0), NEW.at "
          "ON CONFLICT (login, exercise_id, step) DO NOTHING; "
          "IF NOT FOUND THEN RETURN NULL; END IF; "
          "SELECT k.skill INTO known_skill FROM skill_steps k WHERE k.step = NEW.step; "
          "IF known_skill IS NULL OR NOT EXISTS (SELECT 1 FROM exercises x "
          "WHERE x.login = NEW.login AND x.exercise_id = NEW.exercise_id) THEN RETURN NULL; "
          "END IF; "
          "SELECT * INTO p FROM skill_parameters WHERE skill = known_skill; "
          // The account's line, and the line of the name typed under it (the
          // view's line when several pupils share the account), in the class
          // and over every class. Two machines of one account sending at once
          // may each wait on a row the other holds: PostgreSQL then ends one
          // batch, whose transaction is undone and which its sender sends
          // again, so nothing is lost or counted twice.
          "INSERT INTO skill_states AS s (all_classes, classe, who, login, skill, state) "
          "SELECT v.a, v.k, v.w, NEW.login, known_skill, duvara_skill_step(NULL, p.initial, "
          "p.learn, p.guess, p.slip, NEW.exercise_id, NEW.verdict = 'accepted' AND NOT hinted) "
          "FROM (VALUES (false, NEW.classe, NEW.login::text), "
          "(false, NEW.classe, NEW.login || '/' || NEW.pupil_key), (true, '', NEW.login::text), "
          "(true, '', NEW.login || '/' || NEW.pupil_key)) v(a, k, w) "
          "ON CONFLICT (all_classes, classe, who, skill) DO UPDATE SET state = "
          "duvara_skill_step(s.state, p.initial, p.learn, p.guess, p.slip, NEW.exercise_id, "
          "NEW.verdict = 'accepted' AND NOT hinted); "
          "RETURN NULL; END $$"),
      QStringLiteral("DROP TRIGGER IF EXISTS events_first_attempt ON events"),
      QStringLiteral("CREATE TRIGGER events_first_attempt AFTER INSERT ON events "
                     "FOR EACH ROW WHEN (NEW.kind = 'answer') "
                     "EXECUTE FUNCTION duvara_first_attempt()"),
      // The school's classes, as the teacher or the administrator names them:
      // a machine whose class is not among them is told so rather than
      // sending rows nobody reads ("5e a" for "5e A"). Empty, any name goes.
      QStringLiteral("CREATE TABLE IF NOT EXISTS classes (name text PRIMARY KEY "
                     "CHECK (char_length(name) BETWEEN 1 AND 40 AND name !~ '%1'))")
          .arg(kControlCharacters),
      // A pupil is his account: kept once, with the name he gave first (the
      // teacher may change it or hide the row from the view and exports).
      QStringLiteral("CREATE TABLE IF NOT EXISTS pupils ("
                     "login name PRIMARY KEY,"
                     "display_name text NOT NULL CHECK (char_length(display_name) <= %1 "
                     "AND display_name !~ '%2'),"
                     "hidden boolean NOT NULL DEFAULT false,"
                     "first_seen timestamptz NOT NULL DEFAULT now())")
          .arg(storage::kMaxNameLength)
          .arg(kControlCharacters),
      QStringLiteral(
          "INSERT INTO pupils (login, display_name) SELECT DISTINCT ON (login) login, "
          "left(regexp_replace(pupil_name, '%1', ' ', 'g'), %2) FROM events ORDER BY login, at "
          "ON CONFLICT (login) DO NOTHING")
          .arg(kControlCharacters)
          .arg(storage::kMaxNameLength),
      // Version 4: a name under an account several pupils share is a line of
      // its own, hidden on its own (`hidden` above is the account's line).
      QStringLiteral("CREATE TABLE IF NOT EXISTS hidden_names (login name NOT NULL, "
                     "pupil_key text NOT NULL, PRIMARY KEY (login, pupil_key))"),
      QStringLiteral("CREATE OR REPLACE FUNCTION duvara_pupil() RETURNS trigger "
                     "LANGUAGE plpgsql SECURITY DEFINER "
                     "SET search_path = pg_catalog, public, pg_temp AS $$ BEGIN "
                     "INSERT INTO pupils (login, display_name) VALUES (NEW.login, NEW.pupil_name) "
                     "ON CONFLICT (login) DO NOTHING; RETURN NULL; END $$"),
      QStringLiteral("DROP TRIGGER IF EXISTS events_pupil ON events"),
      QStringLiteral("CREATE TRIGGER events_pupil AFTER INSERT ON events "
                     "FOR EACH ROW EXECUTE FUNCTION duvara_pupil()"),
      // Erasing a pupil's rows when a family asks: the teacher's only, and
      // only through this function (her role cannot delete rows itself).
      // `pupil_key` chooses one name of an account shared by several.
      QStringLiteral(
          "CREATE OR REPLACE FUNCTION duvara_erase(account name, name_key text DEFAULT NULL) "
          "RETURNS bigint LANGUAGE plpgsql SECURITY DEFINER "
          "SET search_path = pg_catalog, public, pg_temp AS $$ DECLARE gone bigint; BEGIN "
          "DELETE FROM first_attempts WHERE login = account "
          "AND (name_key IS NULL OR pupil_key = name_key); "
          "DELETE FROM exercises WHERE login = account "
          "AND (name_key IS NULL OR pupil_key = name_key); "
          "DELETE FROM hidden_names WHERE login = account "
          "AND (name_key IS NULL OR pupil_key = name_key); "
          "DELETE FROM events WHERE login = account AND (name_key IS NULL OR pupil_key = "
          "name_key); "
          "GET DIAGNOSTICS gone = ROW_COUNT; "
          "IF name_key IS NULL OR NOT EXISTS (SELECT 1 FROM events WHERE login = account) THEN "
          "DELETE FROM pupils WHERE login = account; END IF; "
          // What the rest of a shared account did is counted again without them.
          "PERFORM duvara_recount(account); "
          "RETURN gone; END $$"),
      // Each exercise's counts, kept as its events arrive so that the class
      // view reads one row per exercise rather than every event: begun by
      // its account's start, finished at its first "Bravo !", and nothing
      // after that counted. Filled once from the events already there.
      QStringLiteral("CREATE TABLE IF NOT EXISTS exercises ("
                     "login name NOT NULL, exercise_id text NOT NULL, classe text NOT NULL,"
                     "pupil_key text NOT NULL, pupil_name text NOT NULL,"
                     "started timestamptz NOT NULL, done timestamptz,"
                     "hints integer NOT NULL DEFAULT 0, answers integer NOT NULL DEFAULT 0,"
                     "last timestamptz NOT NULL, PRIMARY KEY (login, exercise_id))"),
      QStringLiteral("CREATE INDEX IF NOT EXISTS exercises_class ON exercises (classe, login)"),
      QStringLiteral(
          "INSERT INTO exercises (login, exercise_id, classe, pupil_key, pupil_name, started, "
          "done, hints, answers, last) "
          "SELECT s.login, s.exercise_id, s.classe, s.pupil_key, s.pupil_name, s.at, d.done, "
          "count(e.*) FILTER (WHERE e.kind = 'hint'), count(e.*) FILTER (WHERE e.kind = 'answer'), "
          "greatest(s.at, max(e.at)) "
          "FROM (SELECT DISTINCT ON (login, exercise_id) * FROM events WHERE kind = 'start' "
          "ORDER BY login, exercise_id, at) s "
          "LEFT JOIN (SELECT login, exercise_id, min(at) AS done FROM events WHERE kind = 'bravo' "
          "GROUP BY login, exercise_id) d USING (login, exercise_id) "
          "LEFT JOIN events e ON e.login = s.login AND e.exercise_id = s.exercise_id "
          "AND e.kind <> 'start' AND (d.done IS NULL OR e.at <= d.done) "
          "GROUP BY s.login, s.exercise_id, s.classe, s.pupil_key, s.pupil_name, s.at, d.done "
          "ON CONFLICT (login, exercise_id) DO NOTHING"),
      QStringLiteral("CREATE INDEX IF NOT EXISTS exercises_done ON exercises (done, classe)"),
      // Adds to a name's counts, in its class and over every class.
      QStringLiteral(
          "CREATE OR REPLACE FUNCTION duvara_count(account name, class_name text, key text, "
          "shown text, more_started integer, more_finished integer, more_hints integer, "
          "more_answers integer, at timestamptz) RETURNS void LANGUAGE sql "
          "SET search_path = pg_catalog, public, pg_temp AS $$ "
          "INSERT INTO pupil_counts AS c (all_classes, classe, login, pupil_key, name, started, "
          "finished, hints, answers, last) "
          "SELECT v.a, v.k, account, key, shown, more_started, more_finished, more_hints, "
          "more_answers, at FROM (VALUES (false, class_name), (true, '')) v(a, k) "
          "ON CONFLICT (all_classes, classe, login, pupil_key) DO UPDATE SET "
          "name = greatest(c.name, EXCLUDED.name), started = c.started + EXCLUDED.started, "
          "finished = c.finished + EXCLUDED.finished, hints = c.hints + EXCLUDED.hints, "
          "answers = c.answers + EXCLUDED.answers, last = greatest(c.last, EXCLUDED.last) $$"),
      QStringLiteral(
          "CREATE OR REPLACE FUNCTION duvara_exercise() RETURNS trigger "
          "LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $$ "
          "DECLARE x exercises%ROWTYPE; BEGIN IF NEW.kind = 'start' THEN "
          "INSERT INTO exercises (login, exercise_id, classe, pupil_key, pupil_name, started, "
          "last) "
          "VALUES (NEW.login, NEW.exercise_id, NEW.classe, NEW.pupil_key, NEW.pupil_name, NEW.at, "
          "NEW.at) ON CONFLICT (login, exercise_id) DO NOTHING; "
          "IF FOUND THEN PERFORM duvara_count(NEW.login, NEW.classe, NEW.pupil_key, "
          "NEW.pupil_name, 1, 0, 0, 0, NEW.at); END IF; "
          "ELSE SELECT * INTO x FROM exercises WHERE login = NEW.login "
          "AND exercise_id = NEW.exercise_id FOR UPDATE; "
          "IF FOUND AND (x.done IS NULL OR NEW.at <= x.done) THEN "
          "UPDATE exercises SET hints = hints + (NEW.kind = 'hint')::int, "
          "answers = answers + (NEW.kind = 'answer')::int, last = greatest(last, NEW.at), "
          "done = CASE WHEN NEW.kind = 'bravo' THEN coalesce(done, NEW.at) ELSE done END "
          "WHERE login = NEW.login AND exercise_id = NEW.exercise_id; "
          "PERFORM duvara_count(x.login, x.classe, x.pupil_key, x.pupil_name, 0, "
          "(NEW.kind = 'bravo' AND x.done IS NULL)::int, (NEW.kind = 'hint')::int, "
          "(NEW.kind = 'answer')::int, NEW.at); "
          "END IF; END IF; RETURN NULL; END $$"),
      // The counts and the knowledge made again from the exercises and the
      // first attempts, of one account or of all: when an older database is
      // brought up to date, and when a name's rows are erased.
      QStringLiteral(
          "CREATE OR REPLACE FUNCTION duvara_recount(account name DEFAULT NULL) RETURNS void "
          "LANGUAGE sql SET search_path = pg_catalog, public, pg_temp AS $$ "
          "DELETE FROM pupil_counts WHERE account IS NULL OR login = account; "
          "INSERT INTO pupil_counts (all_classes, classe, login, pupil_key, name, started, "
          "finished, hints, answers, last) "
          "SELECT v.a, v.k, x.login, x.pupil_key, max(x.pupil_name), count(*), count(x.done), "
          "sum(x.hints), sum(x.answers), max(x.last) FROM exercises x "
          "CROSS JOIN LATERAL (VALUES (false, x.classe), (true, '')) v(a, k) "
          "WHERE account IS NULL OR x.login = account GROUP BY v.a, v.k, x.login, x.pupil_key; "
          "DELETE FROM skill_states WHERE account IS NULL OR login = account; "
          "INSERT INTO skill_states (all_classes, classe, who, login, skill, state) "
          "SELECT v.a, v.k, v.w, f.login, k.skill, duvara_trace(p.initial, p.learn, p.guess, "
          "p.slip, f.exercise_id, f.verdict = 'accepted' AND NOT f.hint_before ORDER BY f.seq) "
          "FROM first_attempts f JOIN skill_steps k USING (step) "
          "JOIN skill_parameters p USING (skill) "
          "CROSS JOIN LATERAL (VALUES (false, f.classe, f.login::text), "
          "(false, f.classe, f.login || '/' || f.pupil_key), (true, '', f.login::text), "
          "(true, '', f.login || '/' || f.pupil_key)) v(a, k, w) "
          "WHERE (account IS NULL OR f.login = account) AND EXISTS (SELECT 1 FROM exercises x "
          "WHERE x.login = f.login AND x.exercise_id = f.exercise_id) "
          "GROUP BY v.a, v.k, v.w, f.login, k.skill $$"),
      QStringLiteral("SELECT duvara_recount()"),
      QStringLiteral("DROP TRIGGER IF EXISTS events_exercise ON events"),
      QStringLiteral("CREATE TRIGGER events_exercise AFTER INSERT ON events "
                     "FOR EACH ROW EXECUTE FUNCTION duvara_exercise()"),
      // The teacher's view listens: one notification per batch, not per event.
      QStringLiteral("CREATE OR REPLACE FUNCTION duvara_notify() RETURNS trigger "
                     "LANGUAGE plpgsql AS $$ BEGIN PERFORM pg_notify('%1', ''); RETURN NULL; "
                     "END $$")
          .arg(QLatin1String(kNotifyChannel)),
      QStringLiteral("DROP TRIGGER IF EXISTS events_notify ON events"),
      QStringLiteral("CREATE TRIGGER events_notify AFTER INSERT ON events "
                     "FOR EACH STATEMENT EXECUTE FUNCTION duvara_notify()"),
      // Rights: nothing for anyone but the two roles; the rows each sees
      // are chosen by the policies below, in the database itself.
      QStringLiteral("REVOKE ALL ON duvara_version, events, first_attempts, writing_slips, "
                     "pupils, classes, exercises, skill_parameters, skill_steps, skill_states, "
                     "pupil_counts, hidden_names FROM PUBLIC"),
      QStringLiteral("REVOKE ALL ON FUNCTION duvara_count(name, text, text, text, integer, "
                     "integer, integer, integer, timestamptz), duvara_recount(name) FROM PUBLIC"),
      QStringLiteral("GRANT SELECT ON skill_states, pupil_counts TO %1").arg(teacher),
      QStringLiteral("GRANT SELECT, INSERT, DELETE ON hidden_names TO %1").arg(teacher),
      QStringLiteral("REVOKE ALL ON FUNCTION duvara_exercise() FROM PUBLIC"),
      QStringLiteral("GRANT SELECT ON exercises TO %1").arg(teacher),
      QStringLiteral("GRANT SELECT ON classes TO %1, %2").arg(pupil, teacher),
      QStringLiteral("GRANT INSERT, DELETE ON classes TO %1").arg(teacher),
      QStringLiteral("REVOKE ALL ON FUNCTION duvara_first_attempt() FROM PUBLIC"),
      QStringLiteral("REVOKE ALL ON FUNCTION duvara_pupil() FROM PUBLIC"),
      QStringLiteral("REVOKE ALL ON FUNCTION duvara_erase(name, text) FROM PUBLIC"),
      QStringLiteral("GRANT EXECUTE ON FUNCTION duvara_erase(name, text) TO %1").arg(teacher),
      QStringLiteral("GRANT SELECT ON duvara_version TO %1, %2").arg(pupil, teacher),
      // The teacher's own tries are not a pupil's results: she reads only.
      QStringLiteral("REVOKE INSERT ON events FROM %1").arg(teacher),
      QStringLiteral("GRANT SELECT ON events TO %1, %2").arg(pupil, teacher),
      QStringLiteral("GRANT INSERT ON events TO %1").arg(pupil),
      QStringLiteral("GRANT SELECT ON first_attempts TO %1, %2").arg(pupil, teacher),
      QStringLiteral("GRANT SELECT ON pupils TO %1, %2").arg(pupil, teacher),
      QStringLiteral("GRANT UPDATE (display_name, hidden) ON pupils TO %1").arg(teacher),
      QStringLiteral("ALTER TABLE events ENABLE ROW LEVEL SECURITY"),
      QStringLiteral("ALTER TABLE first_attempts ENABLE ROW LEVEL SECURITY"),
      QStringLiteral("ALTER TABLE pupils ENABLE ROW LEVEL SECURITY"),
      QStringLiteral("DROP POLICY IF EXISTS own_pupil ON pupils"),
      QStringLiteral("DROP POLICY IF EXISTS class_pupils ON pupils"),
      QStringLiteral("DROP POLICY IF EXISTS name_pupils ON pupils"),
      QStringLiteral("CREATE POLICY own_pupil ON pupils FOR SELECT TO %1 "
                     "USING (login = current_user)")
          .arg(pupil),
      QStringLiteral("CREATE POLICY class_pupils ON pupils FOR SELECT TO %1 USING (true)")
          .arg(teacher),
      QStringLiteral("CREATE POLICY name_pupils ON pupils FOR UPDATE TO %1 USING (true)")
          .arg(teacher),
      QStringLiteral("DROP POLICY IF EXISTS own_events ON events"),
      QStringLiteral("DROP POLICY IF EXISTS add_own_events ON events"),
      QStringLiteral("DROP POLICY IF EXISTS class_events ON events"),
      QStringLiteral("DROP POLICY IF EXISTS own_attempts ON first_attempts"),
      QStringLiteral("DROP POLICY IF EXISTS class_attempts ON first_attempts"),
      QStringLiteral("CREATE POLICY own_events ON events FOR SELECT TO %1 "
                     "USING (login = current_user)")
          .arg(pupil),
      QStringLiteral("CREATE POLICY add_own_events ON events FOR INSERT TO %1 "
                     "WITH CHECK (login = current_user)")
          .arg(pupil),
      QStringLiteral("CREATE POLICY class_events ON events FOR SELECT TO %1 USING (true)")
          .arg(teacher),
      QStringLiteral("CREATE POLICY own_attempts ON first_attempts FOR SELECT TO %1 "
                     "USING (login = current_user)")
          .arg(pupil),
      QStringLiteral("CREATE POLICY class_attempts ON first_attempts FOR SELECT TO %1 "
                     "USING (true)")
          .arg(teacher),
      QStringLiteral("DELETE FROM duvara_version"),
      QStringLiteral("INSERT INTO duvara_version (version) VALUES (%1)").arg(kSchemaVersion),
  };
}

}  // namespace

namespace {

// The keys of a "key=value" text outside its quotes, and whether a quote
// is left open: what libpq's own parser refuses without saying which.
bool OpenQuote(const QString& text) {
  bool quoted = false;
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('\\')) {
      ++i;
    } else if (text[i] == QLatin1Char('\'')) {
      quoted = !quoted;
    }
  }
  return quoted;
}

QStringList Keys(const QString& text) {
  QStringList keys;
  static const QRegularExpression key(QStringLiteral("(?:^|\\s)([A-Za-z_]+)\\s*="));
  QString unquoted = text;
  unquoted.remove(QRegularExpression(QStringLiteral("'(?:[^'\\\\]|\\\\.)*'")));
  for (auto match = key.globalMatch(unquoted); match.hasNext();) keys << match.next().captured(1);
  return keys;
}

const QString kNoPassword = QStringLiteral(
    "La connexion ne doit pas contenir de mot de passe\u00a0: il s'écrit dans le fichier "
    "~/.pgpass de l'ordinateur, lisible par son seul propriétaire (chmod 0600 ~/.pgpass), "
    "jamais dans les réglages de Duvara.");

// libpq's own reader of connection texts, opened the first time a text is
// checked. Linked into the program, libpq would load its TLS, Kerberos and
// LDAP libraries at every start, about a third of the start-up, for the
// many machines that never join a class; Qt's driver opens it the same way
// when a class is joined.
struct Libpq {
  decltype(&PQconninfoParse) parse = nullptr;
  decltype(&PQconndefaults) defaults = nullptr;
  decltype(&PQconninfoFree) free = nullptr;
  decltype(&PQfreemem) freemem = nullptr;
  bool loaded() const { return parse && defaults && free && freemem; }
};

const Libpq& Pq() {
  static const Libpq pq = [] {
    Libpq found;
    // Never unloaded: the driver may use it as well.
    QLibrary library(QStringLiteral("pq"), 5);
    if (!library.load()) return found;
    found.parse = reinterpret_cast<decltype(found.parse)>(library.resolve("PQconninfoParse"));
    found.defaults = reinterpret_cast<decltype(found.defaults)>(library.resolve("PQconndefaults"));
    found.free = reinterpret_cast<decltype(found.free)>(library.resolve("PQconninfoFree"));
    found.freemem = reinterpret_cast<decltype(found.freemem)>(library.resolve("PQfreemem"));
    return found;
  }();
  return pq;
}

// Checks the text as libpq will read it, with French sentences for what
// it would refuse, and refuses a password: Duvara's settings are not the
// place for one.
bool CheckedByLibpq(const QString& options, QString* error) {
  const Libpq& pq = Pq();
  // Without libpq no class can be joined either: the connection then says so.
  if (!pq.loaded()) return true;
  char* message = nullptr;
  PQconninfoOption* parsed = pq.parse(options.toUtf8().constData(), &message);
  if (parsed == nullptr) {
    pq.freemem(message);
    if (OpenQuote(options)) {
      *error = QStringLiteral(
          "La connexion à la base de la classe a un guillemet (') qui n'est pas refermé.");
      return false;
    }
    PQconninfoOption* known = pq.defaults();
    QStringList names;
    for (PQconninfoOption* option = known; option && option->keyword; ++option) {
      names << QString::fromLatin1(option->keyword);
    }
    pq.free(known);
    for (const QString& key : Keys(options)) {
      if (!names.contains(key)) {
        *error = QStringLiteral(
                     "La connexion à la base de la classe contient «\u00a0%1\u00a0», "
                     "que PostgreSQL ne connaît pas (par exemple host=, port=, dbname=, "
                     "user=, service=, sslmode=).")
                     .arg(key);
        return false;
      }
    }
    *error = QStringLiteral(
        "La connexion à la base de la classe n'est pas lisible\u00a0: écrivez-la sous la forme "
        "«\u00a0host=serveur dbname=classe\u00a0» ou «\u00a0service=duvara\u00a0».");
    return false;
  }
  bool password = false;
  for (PQconninfoOption* option = parsed; option->keyword; ++option) {
    if (qstrcmp(option->keyword, "password") == 0 && option->val && *option->val) password = true;
  }
  pq.free(parsed);
  if (password) {
    *error = kNoPassword;
    return false;
  }
  return true;
}

}  // namespace

QString LibpqOptions(const QString& connection, QString* error) {
  const QString text = connection.trimmed();
  if (text.isEmpty()) {
    *error = QStringLiteral("La connexion à la base de la classe est vide.");
    return {};
  }
  if (text.startsWith(QLatin1String("postgresql://")) ||
      text.startsWith(QLatin1String("postgres://"))) {
    const QUrl url(text);
    if (!url.isValid()) {
      *error =
          QStringLiteral("La connexion «\u00a0%1\u00a0» n'est pas une adresse PostgreSQL valable.")
              .arg(text);
      return {};
    }
    if (!url.password().isEmpty()) {
      *error = kNoPassword;
      return {};
    }
    QStringList parts;
    if (!url.host().isEmpty()) parts << QStringLiteral("host=") + Quoted(url.host());
    if (url.port() > 0) parts << QStringLiteral("port=%1").arg(url.port());
    if (!url.userName().isEmpty()) parts << QStringLiteral("user=") + Quoted(url.userName());
    const QString path = url.path().mid(1);
    if (!path.isEmpty()) parts << QStringLiteral("dbname=") + Quoted(path);
    const QUrlQuery query(url);
    for (const auto& item : query.queryItems(QUrl::FullyDecoded)) {
      parts << item.first + QLatin1Char('=') + Quoted(item.second);
    }
    const QString options = parts.join(QLatin1Char(' '));
    return CheckedByLibpq(options, error) ? options : QString();
  }
  if (!text.contains(QLatin1Char('='))) return QStringLiteral("service=") + Quoted(text);
  // The driver turns ";" into spaces, which would cut a quoted value.
  if (text.contains(QLatin1Char(';'))) {
    *error = QStringLiteral(
        "La connexion à la base de la classe ne peut pas contenir de point-virgule.");
    return {};
  }
  return CheckedByLibpq(text, error) ? text : QString();
}

namespace {

bool Has(const QString& text, std::initializer_list<const char*> words) {
  for (const char* word : words) {
    if (!text.contains(QString::fromUtf8(word))) return false;
  }
  return true;
}

}  // namespace

QString Explain(const QString& driverText) {
  // What a connection that never reached SQL leaves: libpq's words, in
  // English or, with the server's or the machine's French messages, in
  // French.
  const QString text = driverText.toLower();
  if (Has(text, {"password authentication failed"}) || Has(text, {"no password supplied"}) ||
      Has(text, {"authentification par mot de passe"}) || Has(text, {"aucun mot de passe"})) {
    return QStringLiteral(
        "La base de la classe refuse le mot de passe de ce compte (voir le fichier ~/.pgpass).");
  }
  if (Has(text, {"ssl"}) && (Has(text, {"does not support"}) || Has(text, {"ne supporte pas"}))) {
    return QStringLiteral(
        "La connexion demande une liaison chiffrée (sslmode), mais le serveur de la classe "
        "n'en propose pas\u00a0: il faut activer SSL sur le serveur.");
  }
  if ((Has(text, {"database"}) && Has(text, {"does not exist"})) ||
      Has(text, {"la base de données", "n'existe pas"})) {
    return QStringLiteral(
        "La base de la classe n'existe pas sur le serveur\u00a0: vérifiez le nom de la base dans "
        "la connexion.");
  }
  if ((Has(text, {"role"}) && Has(text, {"does not exist"})) ||
      Has(text, {"le rôle", "n'existe pas"})) {
    return QStringLiteral("Le serveur de la classe ne connaît pas ce compte.");
  }
  if (Has(text, {"pg_hba.conf"})) {
    return QStringLiteral(
        "Le serveur de la classe n'accepte pas ce compte depuis cet ordinateur (pg_hba.conf).");
  }
  if (Has(text, {"service"}) && (Has(text, {"not found"}) || Has(text, {"introuvable"}))) {
    return QStringLiteral(
        "Le service de la connexion n'est pas dans le fichier pg_service.conf de cet ordinateur.");
  }
  if (Has(text, {"permission denied for database"}) ||
      Has(text, {"droit refusé pour la base de données"})) {
    return QStringLiteral(
        "Ce compte n'est pas un compte de cette classe\u00a0: la base de la classe ne lui est pas "
        "ouverte.");
  }
  if (Has(text, {"permission denied"}) || Has(text, {"droit refusé"})) {
    return QStringLiteral("Ce compte n'a pas le droit de faire cela dans la base de la classe.");
  }
  return QStringLiteral("Le serveur de la classe ne répond pas.");
}

QString Explain(const QSqlError& error) {
  // A statement's failure carries its SQLSTATE, the same in every language.
  const QString code = error.nativeErrorCode();
  if (code == QLatin1String("28P01")) return Explain(QStringLiteral("no password supplied"));
  if (code == QLatin1String("3D000")) {
    return Explain(QStringLiteral("database does not exist"));
  }
  if (code == QLatin1String("42501")) return Explain(QStringLiteral("permission denied"));
  if (code == QLatin1String("42P01") || code == QLatin1String("42883")) {
    return QStringLiteral(
        "La base de la classe n'est pas initialisée (duvara --base-classe … --initialiser).");
  }
  if (code == QLatin1String("57014")) {
    return QStringLiteral("Le serveur de la classe met trop de temps à répondre.");
  }
  if (code == QLatin1String("23514") || code == QLatin1String("22001") ||
      code == QLatin1String("23502")) {
    return QStringLiteral(
        "La base de la classe refuse une ligne\u00a0: un texte trop long ou un caractère "
        "qui n'a pas sa place.");
  }
  if (code == QLatin1String("53300")) {
    return QStringLiteral("Le serveur de la classe a trop de connexions ouvertes.");
  }
  if (code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57P"))) {
    return Explain(QString());
  }
  if (code == QLatin1String("28000")) {
    return error.text().contains(QLatin1String("pg_hba"))
               ? Explain(QStringLiteral("pg_hba.conf"))
               : Explain(QStringLiteral("role does not exist"));
  }
  return Explain(error.text());
}

bool Open(const QString& name, const QString& connection, QString* error) {
  const QString options = LibpqOptions(connection, error);
  if (options.isEmpty()) return false;
  if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
    *error = QStringLiteral(
        "Le pilote PostgreSQL de Qt manque sur cet ordinateur (paquet libqt6sql6-psql).");
    return false;
  }
  bool ok = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setConnectOptions(options + QLatin1Char(' ') + kConnectOptions);
    ok = db.open();
    if (!ok) *error = Explain(db.lastError());
  }
  if (!ok) QSqlDatabase::removeDatabase(name);
  return ok;
}

bool CheckVersion(QSqlDatabase db, QString* error) {
  QSqlQuery query(db);
  if (!query.exec(QStringLiteral("SELECT max(version) FROM duvara_version"))) {
    *error = Explain(query.lastError());
    return false;
  }
  const int version = query.next() ? query.value(0).toInt() : 0;
  if (version > 0 && version < kSchemaVersion) {
    *error = QStringLiteral(
                 "La base de la classe est d'une version plus ancienne (%1 au lieu de %2) : "
                 "il faut la mettre à jour avec duvara --base-classe … --initialiser.")
                 .arg(version)
                 .arg(kSchemaVersion);
    return false;
  }
  if (version != kSchemaVersion) {
    *error = QStringLiteral(
                 "La base de la classe est d'une autre version (%1 au lieu de %2) : "
                 "il faut la même version de Duvara partout dans la classe.")
                 .arg(version)
                 .arg(kSchemaVersion);
    return false;
  }
  return true;
}

namespace {

// Commits what went right, or undoes all of it, and closes the connection.
bool EndTransaction(QSqlDatabase& db, bool ok, QString* error) {
  if (ok) {
    ok = db.commit();
    if (!ok) *error = Explain(db.lastError());
  } else {
    db.rollback();
  }
  db.close();
  return ok;
}

}  // namespace

bool Initialise(const QString& connection, QString* error) {
  const QString name = QStringLiteral("duvara_initialise");
  if (!Open(name, connection, error)) return false;
  bool ok = true;
  {
    QSqlDatabase db = QSqlDatabase::database(name, false);
    QSqlQuery query(db);
    // A database made by a later Duvara is left alone.
    if (query.exec(QStringLiteral("SELECT to_regclass('duvara_version') IS NOT NULL")) &&
        query.next() && query.value(0).toBool() &&
        query.exec(QStringLiteral("SELECT coalesce(max(version), 0) FROM duvara_version")) &&
        query.next() && query.value(0).toInt() > kSchemaVersion) {
      *error = QStringLiteral(
                   "La base de la classe a été créée par une version plus récente de Duvara "
                   "(version %1) : elle n'est pas modifiée.")
                   .arg(query.value(0).toInt());
      ok = false;
    }
    // Bringing a large class database up to date may take longer than a
    // reading is allowed.
    if (ok) query.exec(QStringLiteral("SET statement_timeout = 0"));
    if (ok) ok = db.transaction();
    for (const QString& statement : SchemaStatements()) {
      if (!ok) break;
      if (!query.exec(statement)) {
        // Not the owner (42501) or no right to create roles.
        if (query.lastError().nativeErrorCode() == QLatin1String("42501")) {
          *error = QStringLiteral(
              "Ce compte PostgreSQL ne peut pas initialiser la base de la classe : il faut le "
              "propriétaire de la base, avec le droit de créer des rôles (CREATEROLE).");
        } else {
          *error = QStringLiteral("L'initialisation de la base de la classe a échoué : %1")
                       .arg(query.lastError().databaseText().trimmed());
        }
        ok = false;
      }
    }
    ok = EndTransaction(db, ok, error);
  }
  QSqlDatabase::removeDatabase(name);
  return ok;
}

bool AddAccounts(const QString& connection, const QStringList& accounts, bool teachers, int* done,
                 QString* error) {
  *done = 0;
  static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9._@-]{1,63}$"));
  for (int line = 0; line < accounts.size(); ++line) {
    if (!allowed.match(accounts[line]).hasMatch()) {
      *error = QStringLiteral(
                   "Ligne %1\u00a0: «\u00a0%2\u00a0» n'est pas un nom de compte (lettres sans "
                   "accent, chiffres et . _ - @, 63 au plus). Aucun compte n'a été créé.")
                   .arg(line + 1)
                   .arg(accounts[line].left(80));
      return false;
    }
  }
  const QString name = QStringLiteral("duvara_comptes");
  if (!Open(name, connection, error)) return false;
  bool ok = true;
  {
    QSqlDatabase db = QSqlDatabase::database(name, false);
    QSqlQuery query(db);
    ok = db.transaction();
    for (const QString& account : accounts) {
      if (!ok) break;
      // The server quotes every name itself (format's %I): a line of the
      // list never becomes SQL.
      query.prepare(QStringLiteral(
          "SELECT CASE WHEN EXISTS (SELECT FROM pg_roles WHERE rolname = ?) THEN NULL "
          "ELSE format('CREATE ROLE %I LOGIN', ?::text) END, "
          "format('GRANT %I, %I TO %I', ?::text, ?::text || current_database(), ?::text)"));
      query.addBindValue(account);
      query.addBindValue(account);
      query.addBindValue(QLatin1String(teachers ? kTeacherRole : kPupilRole));
      query.addBindValue(QLatin1String(kAccessRolePrefix));
      query.addBindValue(account);
      ok = query.exec() && query.next();
      QStringList statements;
      if (ok && !query.value(0).isNull()) statements << query.value(0).toString();
      if (ok) statements << query.value(1).toString();
      for (const QString& statement : statements) {
        if (ok) ok = query.exec(statement);
      }
      if (ok) {
        ++*done;
      } else {
        *error = Explain(query.lastError());
      }
    }
    ok = EndTransaction(db, ok, error);
  }
  QSqlDatabase::removeDatabase(name);
  return ok;
}

bool AddClasses(const QString& connection, const QStringList& names, QString* error) {
  const QString name = QStringLiteral("duvara_classes");
  if (!Open(name, connection, error)) return false;
  bool ok = true;
  {
    QSqlDatabase db = QSqlDatabase::database(name, false);
    QSqlQuery query(db);
    for (const QString& className : names) {
      query.prepare(
          QStringLiteral("INSERT INTO classes (name) VALUES (?) ON CONFLICT (name) DO NOTHING"));
      query.addBindValue(className.trimmed());
      if (!query.exec()) {
        *error = Explain(query.lastError());
        ok = false;
        break;
      }
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
  return ok;
}

bool ReadClasses(const QString& connection, QStringList* names, QString* error) {
  names->clear();
  // Several dialogs may ask at once, each on a thread of its own.
  const QString name = QStringLiteral("duvara_liste_") + QUuid::createUuid().toString(QUuid::Id128);
  if (!Open(name, connection, error)) return false;
  bool ok = false;
  {
    QSqlDatabase db = QSqlDatabase::database(name, false);
    ok = CheckVersion(db, error);
    QSqlQuery query(db);
    if (ok && !query.exec(QStringLiteral("SELECT name FROM classes ORDER BY name"))) {
      *error = Explain(query.lastError());
      ok = false;
    }
    while (ok && query.next()) *names << query.value(0).toString();
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
  return ok;
}

}  // namespace classroom
