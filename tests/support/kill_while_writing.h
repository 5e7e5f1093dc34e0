// Crash safety of the file writers: a child process writes a file over and
// over, alternating between two contents, and is killed with SIGKILL at
// seeded points; after each kill the file must hold one of the two whole.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bl_test {

struct KillResult {
  int kills = 0;                    // children killed while still writing
  int whole = 0;                    // times the file then held one version whole
  std::vector<std::string> faults;  // what was found instead, per kill
};

// WRITE(version) writes version 0 or 1 of the file at PATH; it runs first in
// this process (version 0, the old file), then in a child that alternates
// 1, 0, 1, ... until killed after a delay drawn (from SEED) below
// MAX_DELAY_US microseconds. KILLS children are killed.
KillResult KillWhileWriting(const std::string& path, const std::function<void(int version)>& write,
                            int kills, unsigned seed, int maxDelayUs);

}  // namespace bl_test
