// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "pupils/pupil_store.h"

#include <QSysInfo>
#include <QUuid>
#include <algorithm>
#include <unordered_set>
#include <utility>

#include "documents/session_record.h"
#include "storage/event_csv.h"
#include "storage/local_time.h"
#include "storage/pupil_name.h"

namespace pupils {

PupilStore::PupilStore(const QString& path, QObject* parent)
    : QObject(parent), writer_(path), machine_(QSysInfo::machineHostName()) {
  name_ = storage::LoggedInName();
  key_ = storage::PupilKey(name_);
  connect(&writer_, &storage::EventWriter::loaded, this, &PupilStore::OnLoaded);
  // Whatever changes the events changes the mastery traced from them.
  connect(this, &PupilStore::eventsChanged, this, [this] { masteryDirty_ = true; });
  connect(&writer_, &storage::EventWriter::pupilsListed, this,
          [this](const std::vector<storage::PupilEntry>& pupils) { known_ = pupils; });
  connect(&writer_, &storage::EventWriter::stateChanged, this,
          [this](storage::Fault, const QString& message) {
            status_ = message;
            emit statusChanged(message);
          });
  connect(&writer_, &storage::EventWriter::erased, this,
          [this](const QString&, bool done, const QString& message) {
            writer_.ListPupils();
            emit erased(done, message);
          });
}

PupilStore::~PupilStore() = default;

const mastery::Mastery& PupilStore::Mastery() const {
  if (masteryDirty_) {
    mastery_ = mastery::Trace(events_);
    masteryDirty_ = false;
  }
  return mastery_;
}

void PupilStore::Open() {
  if (opened_) return;
  opened_ = true;
  writer_.Start();
  writer_.Load(key_);
  writer_.ListPupils();
}

void PupilStore::SetPupil(const QString& name) {
  chosen_ = true;
  const QString key = storage::PupilKey(name);
  name_ = name;
  if (key != key_) {
    erased_ = false;
    key_ = key;
    // The exercise under way was the last pupil's: nothing of it is the new one's.
    exerciseId_.clear();
    events_.clear();
    loaded_ = false;
    if (opened_) writer_.Load(key_);
  }
  emit pupilChanged(name_);
  emit eventsChanged();
}

storage::Event PupilStore::NewEvent(storage::EventKind kind) const {
  storage::Event event;
  event.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
  event.exerciseId = exerciseId_;
  event.pupilKey = key_.toStdString();
  event.pupilName = name_.toStdString();
  event.machine = machine_.toStdString();
  event.at = storage::LocalTimeText(storage::NowMs());
  event.kind = kind;
  return event;
}

void PupilStore::Add(storage::Event event) {
  Open();
  writer_.Write(event);
  events_.push_back(event);
  erased_ = false;
  emit added(event);
  emit eventsChanged();
}

void PupilStore::Start(const exercise::Exercise& system, std::optional<exercise::Level> level,
                       bool drawnForPupil) {
  Start(exercise::SystemText(system),
        level ? std::optional<int>(exercise::LevelNumber(*level)) : std::nullopt,
        drawnForPupil ? storage::kDrawnForPupil : nullptr);
}

void PupilStore::Start(const std::string& system) {
  Start(system, std::nullopt);
}

void PupilStore::StartDrawn(const std::string& system, const char* drawn) {
  Start(system, std::nullopt, drawn);
}

void PupilStore::Start(const std::string& system, std::optional<int> level, const char* drawn) {
  storage::Event event = NewEvent(storage::EventKind::Start);
  // An exercise is known by its start.
  exerciseId_ = event.id;
  event.exerciseId = event.id;
  event.system = system;
  event.level = level;
  if (drawn) event.diagnosis = drawn;
  rowOpenedMs_ = storage::NowMs();
  Add(std::move(event));
  // A pupil new here is in the list from their first exercise on.
  writer_.ListPupils();
}

void PupilStore::Answer(exercise::Row row, storage::Verdict verdict, const std::string& diagnosis,
                        const QString& typed) {
  Answer(exercise::RowKey(row), verdict, diagnosis, typed);
}

void PupilStore::Answer(const std::string& step, storage::Verdict verdict,
                        const std::string& diagnosis, const QString& typed) {
  if (exerciseId_.empty()) return;
  storage::Event event = NewEvent(storage::EventKind::Answer);
  event.row = step;
  event.verdict = verdict;
  event.diagnosis = diagnosis;
  event.answer = storage::BoundedAnswer(typed).toStdString();
  const std::int64_t now = storage::NowMs();
  event.elapsedMs = now - rowOpenedMs_;
  // An accepted answer opens the next row; a refused one leaves it open.
  if (verdict == storage::Verdict::Accepted) rowOpenedMs_ = now;
  Add(std::move(event));
}

void PupilStore::Hint(exercise::Row row, int level) {
  Hint(exercise::RowKey(row), level);
}

void PupilStore::Hint(const std::string& step, int level) {
  if (exerciseId_.empty()) return;
  storage::Event event = NewEvent(storage::EventKind::Hint);
  event.row = step;
  event.hintLevel = level;
  Add(std::move(event));
}

void PupilStore::Bravo() {
  if (exerciseId_.empty()) return;
  Add(NewEvent(storage::EventKind::Bravo));
  // The exercise is finished: whatever is done in it now is no event.
  exerciseId_.clear();
}

void PupilStore::OnLoaded(const QString& key, const std::vector<storage::Event>& events) {
  if (key != key_) return;
  // The file's events come first; this run's that it did not hold yet follow.
  std::unordered_set<std::string> ids;
  for (const storage::Event& event : events) ids.insert(event.id);
  std::vector<storage::Event> merged = events;
  for (const storage::Event& event : events_) {
    if (ids.count(event.id) == 0) merged.push_back(event);
  }
  events_ = std::move(merged);
  loaded_ = true;
  emit eventsChanged();
}

std::vector<storage::PupilEntry> PupilStore::KnownPupils() const {
  std::vector<storage::PupilEntry> pupils = known_;
  const bool listed = std::any_of(pupils.begin(), pupils.end(),
                                  [this](const storage::PupilEntry& p) { return p.key == key_; });
  if (!listed && !erased_) pupils.push_back({key_, name_});
  std::sort(pupils.begin(), pupils.end(),
            [](const storage::PupilEntry& a, const storage::PupilEntry& b) {
              return QString::localeAwareCompare(a.name, b.name) < 0;
            });
  return pupils;
}

void PupilStore::EraseCurrent() {
  Open();
  writer_.Erase(key_);
  events_.clear();
  // The exercise under way is the pupil's too: what follows of it starts
  // no new trace, so it is forgotten as well.
  exerciseId_.clear();
  known_.erase(std::remove_if(known_.begin(), known_.end(),
                              [this](const storage::PupilEntry& p) { return p.key == key_; }),
               known_.end());
  erased_ = true;
  emit eventsChanged();
}

QByteArray PupilStore::CurrentCsv() const {
  return storage::EventsCsv(events_);
}

}  // namespace pupils
