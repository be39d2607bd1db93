// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Why a file could not be written, in French. Qt's and the C library's own
// texts follow the session's language ("No such file or directory" on a
// system left in English), and the program speaks only French.
#pragma once

#include <QString>

namespace render {

/// The reason, without a final full stop, for a failure to write `path`,
/// found from the state of the disk after the failure: a missing folder, a
/// folder or file without the right to write, or a full disk.
QString FileProblem(const QString& path);

}  // namespace render
