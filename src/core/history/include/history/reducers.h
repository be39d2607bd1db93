// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Every view of a pupil's work — the record of the session, the exercises of
// each day, the first attempts the mastery learns from — is computed here
// from the one list of events, so two views can never count the same work
// differently. Pure functions: no clock, no time zone, no Qt.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "documents/session_record.h"
#include "history/event.h"

namespace history {

/// The events the exercises took, in their order: an exercise's events from
/// its start up to and including its first "Bravo !". Whatever came after
/// the end, or for an exercise whose start is not in the list, or twice with
/// the same identifier, is left out: it is no work of the pupil's to count.
std::vector<Event> Accepted(const std::vector<Event>& events);

/// The instant an event's time names, in milliseconds since 1970-01-01 UTC,
/// read from "2026-12-16T20:51:51.123+01:00" (milliseconds and offset
/// optional, "Z" for UTC, no offset read as UTC). Nothing when it is not
/// such a time.
std::optional<std::int64_t> EpochMs(const std::string& at);

/// The day the pupil lived the event on: "2026-12-16", the date of its local
/// time as written. Empty when the time cannot be read.
std::string DayOf(const Event& event);

/// Exercises started and finished on one day.
struct DayCount {
  int started = 0;
  int finished = 0;
};

/// Each day's exercises, keyed by DayOf: an exercise is started on the day
/// of its start, provided the pupil answered or asked for a hint in it, and
/// finished on the day of its "Bravo !", once however many times the couple
/// was checked again.
std::map<std::string, DayCount> CountByDay(const std::vector<Event>& events);

/// The record of the exercises started on `day` (a DayOf text; every day
/// when none), each with its refusals — mistakes apart from refusals for the
/// writing only —, hints and "Bravo !". An exercise whose system or time
/// cannot be read is left out.
exercise::SessionRecord SessionRecordOf(const std::vector<Event>& events,
                                        const std::optional<std::string>& day = std::nullopt);

/// SessionRecordOf kept as events come, one at a time: a window's session
/// grows by an event at each click, and reducing the whole log again at
/// each one would cost more the longer the program runs.
class RecordBuilder {
 public:
  explicit RecordBuilder(std::optional<std::string> day = std::nullopt) : day_(std::move(day)) {}
  /// Adds the next event of the log. False when it continues an exercise
  /// begun before the last one (two windows' events interleaved): the
  /// record is then SessionRecordOf the whole log.
  bool Add(const Event& event);
  const exercise::SessionRecord& record() const { return record_; }

 private:
  std::optional<std::string> day_;
  std::set<std::string> seen_, started_, finished_;
  /// The last exercise started, and whether the record holds it.
  std::string current_;
  std::string currentSystem_;
  bool currentKept_ = false;
  exercise::SessionRecord record_;
};

/// The builder of SessionRecordOf(events, day), ready for the next event.
RecordBuilder RecordBuilderOf(const std::vector<Event>& events,
                              const std::optional<std::string>& day = std::nullopt);

}  // namespace history
