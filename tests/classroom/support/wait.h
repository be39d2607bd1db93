// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Waiting on a condition, never on a delay: the class tests run beside other
// builds on shared machines, where a server or a sender may be slow.
#pragma once

#include <functional>

namespace classtest {

/// Handles events (the sender's and the view's signals, a reading's result)
/// until `condition` holds; false once `seconds` have passed. The deadline is
/// generous: it only ends a test that would otherwise hang.
bool WaitFor(const std::function<bool()>& condition, int seconds = 120);

}  // namespace classtest
