// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Who is working: the name a pupil gives, checked, and the key that makes two
// spellings of one name the same pupil.
#pragma once

#include <QString>

namespace storage {

/// A name as typed, checked: `name` is the trimmed name when it is accepted,
/// `problem` the French reason when it is not (then `name` is empty).
struct NameCheck {
  QString name;
  QString problem;
  bool ok() const { return problem.isEmpty(); }
};

/// Trims the name (every kind of space); refuses an empty name, a control
/// character and a name longer than kMaxNameLength characters.
NameCheck CheckName(const QString& typed);
inline constexpr int kMaxNameLength = 80;

/// The key a pupil is kept under: "Élodie", "elodie" and " ELODIE " give the
/// same key. Accents and case are dropped, inner spaces become one.
QString PupilKey(const QString& name);

/// The person logged in: the account's full name (the first field of its
/// GECOS entry), else its login; "Élève" if neither can be read.
QString LoggedInName();

}  // namespace storage
