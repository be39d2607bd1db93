// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "support/quiet.h"

#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler previous = nullptr;

void Filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.contains(QLatin1String("propagateSizeHints"))) return;
  if (previous) previous(type, context, message);
}

}  // namespace

void IgnorePlatformChatter() {
  // A second call must leave the handler alone: qInstallMessageHandler would then return Filter
  // itself, and Filter would pass each message on to itself without end.
  if (!previous) previous = qInstallMessageHandler(Filter);
}
