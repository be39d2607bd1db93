// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "session/session.h"

#include <algorithm>

#include "exercise/steps.h"
#include "feedback/hints.h"
#include "history/reducers.h"

namespace session {

using exercise::Row;

Session::Session(QObject* parent) : QObject(parent), settings_(this) {
  FollowWritingPolicy();
  connect(&settings_, &Settings::changed, this, &Session::FollowWritingPolicy);
}

void Session::FollowWritingPolicy() {
  progress_.SetWritingJudge(settings_.writing() == Writing::Equivalent ? &equivalentWritings_
                                                                       : nullptr);
}

void Session::Restart() {
  finished_ = false;
  told_ = {};
  hintRow_ = Row::None;
  hintLevel_ = 0;
}

void Session::Begin(const exercise::Exercise& system, bool typed) {
  Restart();
  typed_ = typed;
  progress_.Start(system);
}

void Session::Begin(exercise::RandomSource& random, exercise::Level level) {
  Restart();
  typed_ = false;
  progress_.Start(random, level);
}

bool Session::Finish() {
  return !std::exchange(finished_, true);
}

exercise::Verdict Session::Submit(Row row, const std::vector<std::string>& typed) {
  return progress_.Submit(row, typed);
}

exercise::Verdict Session::SubmitMultipliers(const std::optional<std::string>& first,
                                             const std::optional<std::string>& second) {
  return progress_.SubmitMultipliers(first, second);
}

void Session::Tell(const exercise::Diagnosis& diagnosis) {
  told_.finalResult = told_.finalResult || diagnosis.saysFinalResult;
}

int Session::NextHint(Row row) {
  if (row != hintRow_) {
    hintRow_ = row;
    hintLevel_ = 0;
  }
  hintLevel_ = std::min(hintLevel_ + 1, exercise::kHintLevels);
  return hintLevel_;
}

void Session::Append(const history::Event& event) {
  events_.push_back(event);
  if (record_.Add(event)) {
    emit recorded();
  } else {
    Reduce();
  }
}

void Session::Forget(const std::string& pupilKey) {
  events_.erase(std::remove_if(events_.begin(), events_.end(),
                               [&](const history::Event& e) { return e.pupilKey == pupilKey; }),
                events_.end());
  Reduce();
}

void Session::Reduce() {
  // The same reducer as the file's record: one function of the events is
  // the only way for two views to agree.
  record_ = history::RecordBuilderOf(events_);
  emit recorded();
}

}  // namespace session
