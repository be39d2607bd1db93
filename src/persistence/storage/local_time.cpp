// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "storage/local_time.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace storage {

std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string LocalTimeText(std::int64_t ms) {
  // Whole seconds rounded down, so that an instant before 1970 keeps a
  // positive count of milliseconds.
  std::int64_t seconds = ms / 1000;
  std::int64_t millis = ms % 1000;
  if (millis < 0) {
    millis += 1000;
    seconds -= 1;
  }
  const std::time_t at = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (localtime_r(&at, &local) == nullptr) return {};
  char text[48];
  const int written = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d",
                                    local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                    local.tm_hour, local.tm_min, local.tm_sec, int(millis));
  if (written <= 0 || written >= int(sizeof text)) return {};
  std::string result(text, std::size_t(written));
  const long offset = local.tm_gmtoff;
  if (offset == 0) return result + 'Z';
  const long minutes = std::labs(offset) / 60;
  std::snprintf(text, sizeof text, "%c%02ld:%02ld", offset < 0 ? '-' : '+', minutes / 60,
                minutes % 60);
  return result + text;
}

}  // namespace storage
