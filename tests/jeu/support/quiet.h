// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Keeps the test logs readable on the offscreen platform.
#pragma once

/// Drops the offscreen platform's warning that it cannot pass size hints on,
/// printed for every message box; other messages go through unchanged. Call
/// it from initTestCase(), once the test framework has its own handler.
void IgnorePlatformChatter();
