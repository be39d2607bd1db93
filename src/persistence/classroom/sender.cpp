// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "classroom/sender.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTimer>
#include <QUuid>
#include <QVariant>
#include <QVector>

#include "classroom/class_database.h"
#include "storage/database.h"

namespace classroom {

QString LaterMessage() {
  return QStringLiteral("Les résultats seront envoyés plus tard.");
}

QString TeacherMessage() {
  return QStringLiteral(
      "Compte de l'enseignant\u00a0: ce qui est fait sur cet ordinateur reste ici, hors de la "
      "classe.");
}

QString NoClassMessage() {
  return QStringLiteral(
      "Aucune classe n'est choisie pour cet ordinateur\u00a0: les résultats restent ici "
      "(menu «\u00a0Classe…\u00a0»).");
}

namespace {

// A text as the class database takes it: no control character (a pasted
// tab or line break becomes a space) and no longer than its column allows,
// so that a file edited by hand never holds the other rows back.
QVariant Sendable(const char* column, const QVariant& value) {
  if (value.isNull() || value.typeId() != QMetaType::QString) return value;
  int most = -1;
  for (const auto& [name, bound] : kEventBounds) {
    if (qstrcmp(name, column) == 0) most = bound;
  }
  if (most < 0) return value;
  QString text = value.toString();
  for (QChar& c : text) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) c = QLatin1Char(' ');
  }
  if (text.size() > most) {
    int cut = most;
    if (text.at(cut - 1).isHighSurrogate()) --cut;
    text.truncate(cut);
  }
  return text;
}

}  // namespace

// Lives on the sender's thread: every connection it opens is its own.
class SendWorker : public QObject {
  Q_OBJECT

 public:
  explicit SendWorker(const SenderSettings& settings) : settings_(settings) {
    const QString tag = QUuid::createUuid().toString(QUuid::Id128);
    localName_ = QStringLiteral("duvara_sender_local_") + tag;
    className_ = QStringLiteral("duvara_sender_class_") + tag;
  }

  // Runs on the sender's thread as it ends (deleteLater on finished).
  ~SendWorker() override { End(); }

  void Begin() {
    // Without a class name every row would go nowhere the teacher reads:
    // said once, and nothing is tried again until the class is chosen.
    if (settings_.className.trimmed().isEmpty()) {
      Report(NoClassMessage());
      return;
    }
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &SendWorker::Tick);
    Tick();
  }

  void Wake() {
    if (timer_ && !busy_) timer_->start(0);
  }

  void End() {
    if (timer_) timer_->stop();
    CloseClass();
    CloseLocal();
  }

 signals:
  void statusChanged(const QString& message);
  void sent(int count);

 private:
  struct Row {
    QString id;
    QVariantList values;
  };

  void Tick() {
    busy_ = true;
    const int pause = SendOneBatch();
    busy_ = false;
    if (pause >= 0) timer_->start(pause);
  }

  // Sends one batch; returns how long to wait before the next.
  int SendOneBatch() {
    QVector<Row> rows;
    if (!ReadUnsent(&rows)) return settings_.retryMs;
    if (rows.isEmpty()) {
      Report(QString());
      return settings_.idleMs;
    }
    QString error;
    if (!EnsureClass(&error)) {
      Report(error);
      return settings_.retryMs;
    }
    // The teacher's own tries on her machine are not a pupil's work: they
    // stay on it, unsent, and the sending stops.
    if (teacher_) {
      Report(TeacherMessage());
      CloseClass();
      return -1;
    }
    if (!Insert(rows, &error)) {
      // The connection may be broken (server stopped, cable pulled): the
      // next attempt starts from a fresh one.
      CloseClass();
      Report(error);
      return settings_.retryMs;
    }
    // Killed here, the batch is sent again next time and the class
    // database keeps each event once.
    if (!MarkSent(rows)) return settings_.retryMs;
    emit sent(int(rows.size()));
    return rows.size() < settings_.batch ? settings_.idleMs : 0;
  }

  void Report(const QString& message) {
    if (message == status_) return;
    status_ = message;
    emit statusChanged(message);
  }

  bool OpenLocal() {
    if (QSqlDatabase::contains(localName_)) return true;
    // The pupil's store creates the file; until it exists there is nothing
    // to send, and opening it here would create an empty one.
    if (!QFileInfo::exists(settings_.localFile)) return false;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), localName_);
    db.setDatabaseName(settings_.localFile);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(localName_);
      return false;
    }
    return true;
  }

  void CloseLocal() {
    if (!QSqlDatabase::contains(localName_)) return;
    QSqlDatabase::database(localName_, false).close();
    QSqlDatabase::removeDatabase(localName_);
  }

  bool ReadUnsent(QVector<Row>* rows) {
    if (!OpenLocal()) return true;  // no file yet: nothing to send
    QSqlQuery query(QSqlDatabase::database(localName_, false));
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "SELECT id, exercise_id, pupil_key, pupil_name, machine, at, kind, row, verdict, "
        "diagnosis, system, level, elapsed_ms, hint_level, answer FROM events WHERE sent = 0 "
        "ORDER BY seq LIMIT ?"));
    query.addBindValue(settings_.batch);
    if (!query.exec()) {
      // Locked for longer than the busy timeout, or not the expected
      // file: tried again later, the file left as it is.
      CloseLocal();
      return false;
    }
    // The columns read above, by name, for their bounds in the class database.
    static const char* const kColumns[] = {
        "id",   "exercise_id", "pupil_key", "pupil_name", "machine", "at",         "kind",
        "step", "verdict",     "diagnosis", "system",     "level",   "elapsed_ms", "hint_level"};
    while (query.next()) {
      Row row;
      row.id = query.value(0).toString();
      for (int i = 0; i < 14; ++i) row.values << Sendable(kColumns[i], query.value(i));
      // The class database refuses a longer text; one written by hand
      // must not hold the others back.
      row.values << Sendable("answer", storage::BoundedAnswer(query.value(14).toString()));
      rows->append(row);
    }
    return true;
  }

  bool MarkSent(const QVector<Row>& rows) {
    QSqlDatabase db = QSqlDatabase::database(localName_, false);
    QStringList marks;
    for (int i = 0; i < rows.size(); ++i) marks << QStringLiteral("?");
    QSqlQuery query(db);
    query.prepare(QStringLiteral("UPDATE events SET sent = 1 WHERE id IN (%1)")
                      .arg(marks.join(QLatin1Char(','))));
    for (const Row& row : rows) query.addBindValue(row.id);
    if (!query.exec()) {
      CloseLocal();
      return false;
    }
    return true;
  }

  bool EnsureClass(QString* error) {
    if (QSqlDatabase::contains(className_)) {
      if (QSqlDatabase::database(className_, false).isOpen()) return true;
      CloseClass();
    }
    QString reason;
    if (!Open(className_, settings_.connection, &reason)) {
      *error = Later(reason);
      return false;
    }
    if (!CheckVersion(QSqlDatabase::database(className_, false), &reason)) {
      CloseClass();
      *error = Later(reason);
      return false;
    }
    // Membership granted to the account itself: a superuser, who is
    // counted a member of every role, is not taken for the teacher.
    QSqlQuery query(QSqlDatabase::database(className_, false));
    if (!query.exec(QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_auth_members m "
                                   "JOIN pg_roles g ON g.oid = m.roleid "
                                   "JOIN pg_roles u ON u.oid = m.member "
                                   "WHERE g.rolname = '%1' AND u.rolname = current_user)")
                        .arg(QLatin1String(kTeacherRole))) ||
        !query.next()) {
      *error = Later(Explain(query.lastError()));
      CloseClass();
      return false;
    }
    teacher_ = query.value(0).toBool();
    // A class the school did not name would receive rows nobody reads.
    query.prepare(
        QStringLiteral("SELECT count(*), coalesce(bool_or(name = ?), false), "
                       "string_agg(name, ', ' ORDER BY name) FROM classes"));
    query.addBindValue(settings_.className.trimmed());
    if (!query.exec() || !query.next()) {
      *error = Later(Explain(query.lastError()));
      CloseClass();
      return false;
    }
    if (query.value(0).toInt() > 0 && !query.value(1).toBool()) {
      *error = QStringLiteral(
                   "La classe «\u00a0%1\u00a0» n'est pas sur le serveur (classes\u00a0: %2)\u00a0: "
                   "choisissez la vôtre dans «\u00a0Classe…\u00a0». Les résultats restent ici.")
                   .arg(settings_.className.trimmed(), query.value(2).toString());
      CloseClass();
      return false;
    }
    return true;
  }

  // A server out of reach is the usual case in a lesson and needs no
  // explanation; anything the teacher must fix is named.
  static QString Later(const QString& reason) {
    if (reason.isEmpty() || reason == Explain(QString())) return LaterMessage();
    return reason + QLatin1Char(' ') + LaterMessage();
  }

  void CloseClass() {
    if (!QSqlDatabase::contains(className_)) return;
    QSqlDatabase::database(className_, false).close();
    QSqlDatabase::removeDatabase(className_);
  }

  bool Insert(const QVector<Row>& rows, QString* error) {
    QSqlDatabase db = QSqlDatabase::database(className_, false);
    QStringList tuples;
    const QString tuple = QStringLiteral("(?,?,?,?,?,?,?::timestamptz,?,?,?,?,?,?,?,?,?)");
    for (int i = 0; i < rows.size(); ++i) tuples << tuple;
    QSqlQuery query(db);
    query.prepare(
        QStringLiteral("INSERT INTO events (id, classe, exercise_id, pupil_key, pupil_name, "
                       "machine, at, kind, step, verdict, diagnosis, system, level, elapsed_ms, "
                       "hint_level, answer) VALUES %1 ON CONFLICT (id) DO NOTHING")
            .arg(tuples.join(QLatin1Char(','))));
    for (const Row& row : rows) {
      query.addBindValue(row.values[0]);
      query.addBindValue(settings_.className);
      for (int i = 1; i < row.values.size(); ++i) query.addBindValue(row.values[i]);
    }
    if (!query.exec()) {
      *error = Later(Explain(query.lastError()));
      return false;
    }
    return true;
  }

  SenderSettings settings_;
  QString localName_, className_;
  QString status_;
  QTimer* timer_ = nullptr;
  bool busy_ = false;
  bool teacher_ = false;
};

Sender::Sender(const SenderSettings& settings, QObject* parent)
    : QObject(parent), thread_(new QThread), worker_(new SendWorker(settings)) {
  thread_->setObjectName(QStringLiteral("duvara-envoi"));
  worker_->moveToThread(thread_);
  connect(thread_, &QThread::started, worker_, &SendWorker::Begin);
  connect(thread_, &QThread::finished, worker_, &QObject::deleteLater);
  connect(worker_, &SendWorker::statusChanged, this, &Sender::statusChanged);
  connect(worker_, &SendWorker::sent, this, &Sender::sent);
}

Sender::~Sender() {
  // Leaving the class must not hold the window while a silent server keeps
  // a statement waiting: a moment for a clean end, then the thread is left
  // to end by itself.
  Stop(100);
  if (thread_->isRunning()) {
    // Stuck past the connection timeouts: the thread deletes itself when
    // it ends rather than holding the window; the events it had not
    // marked are sent next time.
    connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
  } else {
    if (!thread_->isFinished()) delete worker_;
    delete thread_;
  }
}

void Sender::Start() {
  if (!thread_->isRunning() && !thread_->isFinished()) thread_->start();
}

void Sender::Wake() {
  if (thread_->isRunning()) QMetaObject::invokeMethod(worker_, &SendWorker::Wake);
}

void Sender::Stop(int waitMs) {
  if (!thread_->isRunning()) return;
  // The worker closes its connections as it is deleted, on its thread.
  thread_->quit();
  thread_->wait(waitMs);
}

}  // namespace classroom

#include "sender.moc"
