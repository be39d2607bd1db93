// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "records/problem_progress.h"

#include <QStringList>
#include <array>
#include <map>
#include <set>

#include "problems/hints.h"

namespace records {

namespace {

int SkillIndex(const std::string& step) {
  for (int i = 0; i < problems::kSkillCount; ++i) {
    if (step == problems::SkillKey(static_cast<problems::Skill>(i))) return i;
  }
  return -1;
}

// French counts: the singular for none and one.
QString Plural(int count, const char* one, const char* many) {
  return QString::fromUtf8(count <= 1 ? one : many);
}

}  // namespace

QString ProblemProgress(const std::vector<storage::Event>& eventsInOrder) {
  // A problem is known by its steps: no guided row has their names.
  std::set<std::string> problemIds;
  for (const storage::Event& event : eventsInOrder) {
    if (SkillIndex(event.row) >= 0) problemIds.insert(event.exerciseId);
  }
  if (problemIds.empty()) return {};
  int begun = 0;
  int finished = 0;
  std::array<int, problems::kSkillCount> attempts{};
  std::array<int, problems::kSkillCount> rightFirst{};
  // An attempt runs from its first answer to the accepted one: refusals in
  // between are the same attempt, corrected.
  std::set<std::pair<std::string, int>> open;
  for (const storage::Event& event : eventsInOrder) {
    if (problemIds.count(event.exerciseId) == 0) continue;
    if (event.kind == storage::EventKind::Start) ++begun;
    if (event.kind == storage::EventKind::Bravo) ++finished;
    if (event.kind != storage::EventKind::Answer) continue;
    const int skill = SkillIndex(event.row);
    if (skill < 0) continue;
    const auto key = std::make_pair(event.exerciseId, skill);
    const bool accepted = event.verdict == storage::Verdict::Accepted;
    if (open.count(key) == 0) {
      ++attempts[static_cast<std::size_t>(skill)];
      if (accepted) {
        ++rightFirst[static_cast<std::size_t>(skill)];
      } else {
        open.insert(key);
      }
    } else if (accepted) {
      open.erase(key);
    }
  }
  QStringList skills;
  for (int i = 0; i < problems::kSkillCount; ++i) {
    const auto index = static_cast<std::size_t>(i);
    const QString name = QString::fromUtf8(problems::SkillName(static_cast<problems::Skill>(i)));
    skills << (attempts[index] == 0 ? QStringLiteral("%1\u00a0: pas encore travaillé").arg(name)
                                    : QStringLiteral("%1\u00a0: %2 sur %3 du premier coup")
                                          .arg(name)
                                          .arg(rightFirst[index])
                                          .arg(attempts[index]));
  }
  return QStringLiteral("Problèmes\u00a0: %1 %2 sur %3 %4.\n%5.")
      .arg(finished)
      .arg(Plural(finished, "terminé", "terminés"))
      .arg(begun)
      .arg(Plural(begun, "commencé", "commencés"))
      .arg(skills.join(QStringLiteral(".\n")));
}

}  // namespace records
