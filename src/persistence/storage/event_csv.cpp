// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "storage/event_csv.h"

#include <QDateTime>

#include "documents/csv.h"
#include "exercise/row.h"

namespace storage {

namespace {

// The export is read by a family or a school, not by Duvara: every value in
// French, where the files keep stable English keys.
const char* KindText(EventKind kind) {
  switch (kind) {
    case EventKind::Start:
      return "début d'exercice";
    case EventKind::Answer:
      return "réponse";
    case EventKind::Hint:
      return "indice";
    case EventKind::Bravo:
      return "«\u00a0Bravo\u00a0!\u00a0»";
  }
  return "";
}

const char* VerdictText(Verdict verdict) {
  switch (verdict) {
    case Verdict::None:
      return "";
    case Verdict::Accepted:
      return "acceptée";
    case Verdict::Mistake:
      return "erreur";
    case Verdict::Writing:
      return "refusée pour l'écriture";
  }
  return "";
}

std::string RowText(const std::string& key) {
  if (key.empty()) return key;
  const exercise::Row row = exercise::RowFromKey(key.c_str());
  return row == exercise::Row::None ? key : exercise::RowName(row);
}

}  // namespace

QString CsvCell(const QString& text) {
  return QString::fromStdString(documents::CsvCell(text.toStdString()));
}

std::string CsvLocalTime(const std::string& at) {
  // Stamped with the offset of the machine that wrote it, which may be UTC
  // ("…Z"): shown in this machine's local time with its own offset, as the
  // record of a session shows its times.
  const QDateTime time =
      QDateTime::fromString(QString::fromStdString(at), Qt::ISODateWithMs).toLocalTime();
  if (!time.isValid()) return at;
  const int offset = time.offsetFromUtc() / 60;
  const int magnitude = offset < 0 ? -offset : offset;
  return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")).toStdString() +
         (offset < 0 ? '-' : '+') +
         QStringLiteral("%1:%2")
             .arg(magnitude / 60, 2, 10, QLatin1Char('0'))
             .arg(magnitude % 60, 2, 10, QLatin1Char('0'))
             .toStdString();
}

QByteArray EventsCsv(const std::vector<Event>& events) {
  documents::CsvWriter csv;
  csv.Row({"élève", "clé", "ordinateur", "date", "événement", "exercice", "système", "niveau",
           "étape", "réponse tapée", "verdict", "diagnostic", "durée (ms)", "indice"});
  for (const Event& e : events) {
    csv.Row({e.pupilName, e.pupilKey, e.machine, CsvLocalTime(e.at), KindText(e.kind), e.exerciseId,
             e.system, e.level ? std::to_string(*e.level) : std::string(), RowText(e.row), e.answer,
             VerdictText(e.verdict), e.diagnosis,
             e.elapsedMs ? std::to_string(*e.elapsedMs) : std::string(),
             e.hintLevel > 0 ? std::to_string(e.hintLevel) : std::string()});
  }
  return QByteArray::fromStdString(csv.Text());
}

}  // namespace storage
