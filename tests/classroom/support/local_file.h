// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// A machine's own SQLite file as the pupil's store writes it, made by the
// tests so the sender has events to send.
#pragma once

#include <QString>
#include <QStringList>

#include "storage/event.h"

namespace classtest {

/// Creates the file with the tables of the store, at its current version.
void CreateLocalFile(const QString& path);

/// Appends one event, as the store does (committed on its own, not sent).
void AddEvent(const QString& path, const storage::Event& event);
/// Appends many at once, in one transaction: for the larger fixtures.
void AddEvents(const QString& path, const std::vector<storage::Event>& events);

/// An exercise of `pupil`: a Start, then for each (row, verdict, diagnosis,
/// hint, typed text) in `steps` a Hint when asked and an Answer; a Bravo
/// when `done`.
/// Times run from `at` one second apart. Returns the events in order.
struct Step {
  const char* row;
  storage::Verdict verdict;
  const char* diagnosis = "";
  bool hint = false;
  const char* typed = "";
};
std::vector<storage::Event> Exercise(const QString& pupil, const QString& at,
                                     const std::vector<Step>& steps, bool done);

/// How many rows of the file's events are sent / not sent.
int CountLocal(const QString& path, bool sent);

}  // namespace classtest
