// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "storage/event_csv.h"

#include <QRegularExpression>
#include <QStringList>

namespace storage {

// Builds semicolon-separated text from events, passing their free text through CsvCell. That
// function defuses a possible formula first and quotes second, so the added apostrophe lands
// inside the quotes: =1;2 becomes '=1;2, then "'=1;2".
QString CsvCell(const QString& text) {
  QString cell = text;
  static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
  if (!cell.isEmpty()) {
    const QChar first = cell.front();
    const bool risky = first == QLatin1Char('=') || first == QLatin1Char('+') ||
                       first == QLatin1Char('-') || first == QLatin1Char('@') ||
                       first == QLatin1Char('\t') || first == QLatin1Char('\r');
    // A signed whole number such as -12 stays as it is, while -x becomes '-x.
    if (risky && !number.match(cell).hasMatch()) cell.prepend(QLatin1Char('\''));
  }
  if (cell.contains(QLatin1Char(';')) || cell.contains(QLatin1Char('"')) ||
      cell.contains(QLatin1Char('\n')) || cell.contains(QLatin1Char('\r'))) {
    // Inner quotes are doubled before the outer pair goes on, or that pair would be doubled too.
    cell.replace(QLatin1String("\""), QLatin1String("\"\""));
    cell = QLatin1Char('"') + cell + QLatin1Char('"');
  }
  return cell;
}

QByteArray EventsCsv(const std::vector<Event>& events) {
  QStringList lines;
  lines << QStringLiteral(
      "élève;clé;ordinateur;date;événement;exercice;système;niveau;étape;verdict;diagnostic;"
      "durée (ms);indice");
  const auto s = [](const std::string& text) { return CsvCell(QString::fromStdString(text)); };
  for (const Event& e : events) {
    QStringList cells;
    // The order must match the header's. Kind and verdict names skip CsvCell: they are fixed words
    // with nothing to escape.
    cells << s(e.pupilName) << s(e.pupilKey) << s(e.machine) << s(e.at)
          << QLatin1String(EventKindName(e.kind)) << s(e.exerciseId) << s(e.system)
          << (e.level ? QString::number(*e.level) : QString()) << s(e.row)
          << QLatin1String(VerdictName(e.verdict)) << s(e.diagnosis)
          << (e.elapsedMs ? QString::number(*e.elapsedMs) : QString())
          << (e.hintLevel > 0 ? QString::number(e.hintLevel) : QString());
    lines << cells.join(QLatin1Char(';'));
  }
  // join puts breaks only between lines, so the final one is added here; with no events the header
  // still comes out.
  return QByteArray("\xEF\xBB\xBF") + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

}  // namespace storage
