// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "storage/event_writer.h"

#include <QAtomicInteger>
#include <QThread>
#include <QTimer>
#include <deque>
#include <unordered_set>
#include <utility>

namespace storage {

namespace {

std::atomic<int> connectionCount{0};

// How long the worker waits before trying a refusing file again: a second
// Duvara's write is short, a full disk or a read-only folder is not.
int RetryMs(Fault fault) {
  return fault == Fault::Locked ? 500 : 3000;
}

}  // namespace

// Lives on the worker thread; every member runs there.
class EventWriterWorker : public QObject {
 public:
  EventWriterWorker(EventWriter* owner, QString path, Database::Options options)
      : owner_(owner),
        db_(std::move(path), QStringLiteral("duvara-writer-%1").arg(++connectionCount),
            std::move(options)) {}

  void Open() {
    const Outcome outcome = db_.Open();
    if (!outcome.ok()) {
      Fail(outcome);
    } else if (!outcome.message.isEmpty()) {
      // A damaged file was set aside: said once, and work goes on.
      Tell(Fault::None, outcome.message);
    }
  }

  void Write(const Event& event) {
    pending_.push_back(event);
    if (!retry_.isActive()) Drain();
    owner_->kept_ = static_cast<int>(pending_.size());
  }

  void Load(const QString& key) {
    Outcome outcome;
    std::vector<Event> events = db_.Events(key, &outcome);
    if (!outcome.ok()) Fail(outcome);
    std::unordered_set<std::string> ids;
    for (const Event& event : events) ids.insert(event.id);
    for (const Event& event : pending_) {
      if (event.pupilKey == key.toStdString() && ids.count(event.id) == 0) events.push_back(event);
    }
    EventWriter* owner = owner_;
    QMetaObject::invokeMethod(
        owner, [owner, key, events = std::move(events)] { emit owner->loaded(key, events); },
        Qt::QueuedConnection);
  }

  void ListPupils() {
    Outcome outcome;
    std::vector<PupilEntry> pupils = db_.Pupils(&outcome);
    if (!outcome.ok()) Fail(outcome);
    EventWriter* owner = owner_;
    QMetaObject::invokeMethod(
        owner, [owner, pupils = std::move(pupils)] { emit owner->pupilsListed(pupils); },
        Qt::QueuedConnection);
  }

  void Erase(const QString& key) {
    const std::string k = key.toStdString();
    for (auto it = pending_.begin(); it != pending_.end();) {
      it = it->pupilKey == k ? pending_.erase(it) : std::next(it);
    }
    owner_->kept_ = static_cast<int>(pending_.size());
    const Outcome outcome = db_.Erase(key);
    EventWriter* owner = owner_;
    QMetaObject::invokeMethod(
        owner,
        [owner, key, outcome] {
          emit owner->erased(key, outcome.ok(),
                             outcome.ok()
                                 ? QString()
                                 : QStringLiteral("Les données n'ont pas pu être effacées\u00a0: "
                                                  "%1")
                                       .arg(outcome.message));
        },
        Qt::QueuedConnection);
  }

  void Close() {
    // One last try: what still cannot be written is lost with the process,
    // as anything kept in memory is.
    Drain();
    retry_.stop();
    db_.Close();
  }

  void Drain() {
    // A damaged file found while writing is set aside and the write tried
    // once more on a new one.
    bool reopened = false;
    while (!pending_.empty()) {
      const Outcome outcome = db_.Write(pending_.front());
      if (outcome.ok()) {
        pending_.pop_front();
        continue;
      }
      if (outcome.fault == Fault::Damaged && !reopened) {
        reopened = true;
        db_.Close();
        const Outcome opened = db_.Open();
        if (opened.ok()) {
          if (!opened.message.isEmpty()) Tell(Fault::None, opened.message);
          continue;
        }
      }
      Fail(outcome);
      owner_->kept_ = static_cast<int>(pending_.size());
      return;
    }
    owner_->kept_ = 0;
    if (failing_ != Fault::None) {
      failing_ = Fault::None;
      Tell(Fault::None,
           QStringLiteral("Le fichier de Duvara répond de nouveau\u00a0: tout le travail gardé "
                          "en mémoire y est maintenant enregistré."));
    }
  }

  QTimer retry_;

 private:
  void Fail(const Outcome& outcome) {
    // A file that refused is opened again next time: its rights or its
    // place may have been mended meanwhile. A locked one stays open.
    if (outcome.fault != Fault::Locked) db_.Close();
    retry_.start(RetryMs(outcome.fault));
    if (failing_ == outcome.fault) return;
    failing_ = outcome.fault;
    Tell(outcome.fault, outcome.message);
  }

  void Tell(Fault fault, const QString& message) {
    EventWriter* owner = owner_;
    QMetaObject::invokeMethod(
        owner, [owner, fault, message] { owner->Report(fault, message); }, Qt::QueuedConnection);
  }

  EventWriter* owner_;
  Database db_;
  std::deque<Event> pending_;
  Fault failing_ = Fault::None;
};

EventWriter::EventWriter(QString path, Database::Options options, QObject* parent)
    : QObject(parent), path_(std::move(path)), options_(std::move(options)) {}

EventWriter::~EventWriter() {
  if (thread_ == nullptr) return;
  EventWriterWorker* worker = worker_;
  QThread* thread = thread_;
  // Queued after every write handed over, so they all run first.
  QMetaObject::invokeMethod(
      worker,
      [worker, thread] {
        worker->Close();
        thread->quit();
      },
      Qt::QueuedConnection);
  thread_->wait();
  delete worker_;
  delete thread_;
}

void EventWriter::Start() {
  if (thread_ != nullptr) return;
  thread_ = new QThread;
  thread_->setObjectName(QStringLiteral("duvara-writer"));
  worker_ = new EventWriterWorker(this, path_, options_);
  worker_->moveToThread(thread_);
  worker_->retry_.moveToThread(thread_);
  worker_->retry_.setSingleShot(true);
  EventWriterWorker* worker = worker_;
  QObject::connect(&worker_->retry_, &QTimer::timeout, worker_, [worker] { worker->Drain(); });
  thread_->start();
  QMetaObject::invokeMethod(
      worker_, [worker] { worker->Open(); }, Qt::QueuedConnection);
}

void EventWriter::Write(const Event& event) {
  Start();
  EventWriterWorker* worker = worker_;
  QMetaObject::invokeMethod(
      worker_, [worker, event] { worker->Write(event); }, Qt::QueuedConnection);
}

void EventWriter::Load(const QString& pupilKey) {
  Start();
  EventWriterWorker* worker = worker_;
  QMetaObject::invokeMethod(
      worker_, [worker, pupilKey] { worker->Load(pupilKey); }, Qt::QueuedConnection);
}

void EventWriter::ListPupils() {
  Start();
  EventWriterWorker* worker = worker_;
  QMetaObject::invokeMethod(
      worker_, [worker] { worker->ListPupils(); }, Qt::QueuedConnection);
}

void EventWriter::Erase(const QString& pupilKey) {
  Start();
  EventWriterWorker* worker = worker_;
  QMetaObject::invokeMethod(
      worker_, [worker, pupilKey] { worker->Erase(pupilKey); }, Qt::QueuedConnection);
}

void EventWriter::Report(Fault fault, const QString& message) {
  fault_ = fault;
  emit stateChanged(fault, message);
}

}  // namespace storage
