// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "session/session.h"

#include <algorithm>
#include <exception>

#include "exercise/conversion.h"
#include "exercise/steps.h"
#include "feedback/hints.h"
#include "feedback/reading.h"
#include "feedback/writing.h"
#include "history/reducers.h"

namespace session {

using exercise::Row;

namespace {

// « text », with the no-break spaces French puts inside the quotes, and cut
// short (40 characters) so that a long paste cannot fill the panel.
std::string Quoted(const std::string& text) {
  std::string shown;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    if (starts && ++characters > 40) {
      shown += "\u2026";
      break;
    }
    shown += text[i];
  }
  return "«\u00a0" + shown + "\u00a0»";
}

std::string RightButWrittenOtherwise(const std::vector<std::string>& usual) {
  std::string list;
  for (std::size_t i = 0; i < usual.size(); ++i) {
    if (i > 0) list += i + 1 == usual.size() ? " et " : ", ";
    list += Quoted(usual[i]);
  }
  return "Juste. On l'écrit d'habitude\u00a0: " + list + ".";
}

}  // namespace

Session::Session(QObject* parent) : QObject(parent), settings_(this) {}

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

Judgement Session::Submit(Row row, const std::vector<std::string>& typed) {
  const auto submit = [this, row](const std::vector<std::string>& boxes) {
    if (row == Row::Column) {
      return progress_.SubmitColumn({boxes.at(0), boxes.at(1), boxes.at(2)});
    }
    return progress_.Submit(boxes.at(0));
  };
  Judgement judged = submit(typed);
  if (!judged.verdict.refused() || settings_.writing() != Writing::Equivalent) return judged;
  std::vector<std::string> usual;
  if (row == Row::Column) {
    const exercise::ColumnAnswer column = progress_.ExpectedColumn();
    usual = {column.x, column.y, column.rhs};
  } else {
    usual = {progress_.Expected(row)};
  }
  if (usual.size() != typed.size()) return judged;
  // The diagnosis looks at the first box that differs: each box found right
  // but written otherwise takes its usual writing, and the next one is
  // looked at, until the whole answer is right or a box holds a real mistake.
  std::vector<std::string> answer = typed;
  std::vector<std::string> taken;
  for (std::size_t pass = 0; pass <= answer.size(); ++pass) {
    const exercise::Diagnosis d =
        exercise::Diagnose(progress_.exercise(), row, progress_.equation(), answer);
    if (d.kind == exercise::DiagnosisKind::Correct) break;
    const auto field = static_cast<std::size_t>(d.field);
    if (!exercise::IsRightButWrittenOtherwise(d.kind) || field >= answer.size() ||
        answer[field] == usual[field]) {
      return judged;
    }
    answer[field] = usual[field];
    taken.push_back(usual[field]);
  }
  if (taken.empty()) return judged;
  Judgement rewritten = submit(answer);
  if (!rewritten.verdict.accepted()) return judged;
  rewritten.written = std::move(answer);
  rewritten.remark = RightButWrittenOtherwise(taken);
  rewritten.usual = std::move(taken);
  return rewritten;
}

Judgement Session::SubmitMultipliers(const std::optional<std::string>& first,
                                     const std::optional<std::string>& second) {
  try {
    return progress_.SubmitMultipliers(first, second);
  } catch (const exercise::ConversionError&) {
    if (settings_.writing() != Writing::Equivalent) throw;
    const std::exception_ptr refused = std::current_exception();
    // A multiplier is read by the platform's conversion, which refuses "2 "
    // or "−3": their writing without spaces, typographic minus made plain.
    Judgement judged;
    std::optional<std::string> usual[2];
    const std::optional<std::string>* typed[2] = {&first, &second};
    for (int i = 0; i < 2; ++i) {
      judged.written.emplace_back();
      if (!*typed[i]) continue;
      usual[i] = exercise::reading::Compacted(**typed[i]).text;
      try {
        exercise::StrToInt(*usual[i]);
      } catch (const exercise::ConversionError&) {
        std::rethrow_exception(refused);
      }
      judged.written.back() = *usual[i];
      if (*usual[i] != **typed[i]) judged.usual.push_back(*usual[i]);
    }
    if (judged.usual.empty()) std::rethrow_exception(refused);
    judged.verdict = progress_.SubmitMultipliers(usual[0], usual[1]);
    // Written as usual, the multipliers still cancel nothing: the box the
    // pupil would have had without the policy says why they are refused.
    if (!judged.verdict.accepted()) std::rethrow_exception(refused);
    judged.remark = RightButWrittenOtherwise(judged.usual);
    return judged;
  }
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
