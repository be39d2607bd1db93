// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "writings.h"

#include <QLineEdit>

#include "feedback/diagnosis.h"

namespace jeu {

namespace {

// « text », with the no-break spaces French puts inside the quotes, and cut
// short so that a long paste cannot fill the box.
QString Quoted(const QString& text) {
  constexpr int kLongest = 40;
  const QString shown = text.size() > kLongest ? text.left(kLongest) + QChar(0x2026) : text;
  return QStringLiteral("«\u00a0%1\u00a0»").arg(shown);
}

}  // namespace

QString ErrorReportFor(session::Writing writing, const exercise::PlatformError& error,
                       std::initializer_list<const QLineEdit*> read) {
  if (writing != session::Writing::Equivalent) return QString::fromUtf8(error.what());
  if (dynamic_cast<const exercise::DivisionByZero*>(&error) != nullptr) {
    return QStringLiteral("Division par zéro\u00a0: impossible.");
  }
  for (const QLineEdit* edit : read) {
    if (edit == nullptr) continue;
    const std::string text = edit->text().toStdString();
    switch (exercise::DiagnoseConversion(text).kind) {
      case exercise::DiagnosisKind::Correct:
        continue;  // read without error: the next one failed
      case exercise::DiagnosisKind::ConversionEmpty:
        return QStringLiteral("La case est vide\u00a0: écrivez un nombre entier.");
      case exercise::DiagnosisKind::ConversionSpace:
        return QStringLiteral("%1 contient un espace\u00a0: un nombre entier s'écrit sans espace.")
            .arg(Quoted(edit->text()));
      case exercise::DiagnosisKind::ConversionTooLarge:
        return QStringLiteral("%1 est un nombre trop grand.").arg(Quoted(edit->text()));
      default:
        return QStringLiteral("%1 n'est pas un nombre entier.").arg(Quoted(edit->text()));
    }
  }
  return QStringLiteral("Ce n'est pas un nombre entier.");
}

}  // namespace jeu
