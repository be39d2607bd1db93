// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
// Runs one command and prints what it cost: wall time from just before the
// start to its end, the CPU time it used (user + system) and its peak resident
// memory, as "wall_us cpu_us user_us sys_us maxrss_kb". A shell cannot read
// these to the microsecond, and /usr/bin/time rounds them to 10 ms.
// `--preload LIB` loads LIB into the command alone (LD_PRELOAD), not into this
// program: the library that ends a program at its first frame, for instance.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long long Microseconds(const timeval& t) {
  return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_usec;
}

}  // namespace

int main(int argc, char* argv[]) {
  const char* preload = nullptr;
  if (argc > 2 && std::strcmp(argv[1], "--preload") == 0) {
    preload = argv[2];
    argv += 2;
    argc -= 2;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s [--preload LIB] command [arguments...]\n", argv[0]);
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) {
    std::perror("fork");
    return 2;
  }
  if (child == 0) {
    if (preload != nullptr) setenv("LD_PRELOAD", preload, 1);
    execvp(argv[1], argv + 1);
    std::perror(argv[1]);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) {
    std::perror("wait4");
    return 2;
  }
  const auto wall = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s: did not exit cleanly (status %d)\n", argv[1], status);
    return 1;
  }
  const long long user = Microseconds(usage.ru_utime);
  const long long sys = Microseconds(usage.ru_stime);
  std::printf("%lld %lld %lld %lld %ld\n", static_cast<long long>(wall.count()), user + sys, user,
              sys, usage.ru_maxrss);
  return 0;
}
