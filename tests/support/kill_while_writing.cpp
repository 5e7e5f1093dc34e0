/*
 * Forks children that rewrite a file, alternating two versions, kills each with SIGKILL after a
 * seeded random delay, and checks that the file then equals one reference version byte for byte.
 * The references come from running the writer in this process first. Failures become strings in
 * the result, not assertions.
 */
#include "tests/support/kill_while_writing.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

namespace bl_test {

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing file reads as "<missing>", which matches a version only if that version was missing
  // too when recorded.
  if (!in) return "<missing>";
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

KillResult KillWhileWriting(const std::string& path, const std::function<void(int version)>& write,
                            int kills, unsigned seed, int maxDelayUs) {
  KillResult result;
  // The two versions as the writer makes them.
  std::string versions[2];
  // Version 1 is written first and version 0 last, so each child starts from version 0 on disk.
  for (int v : {1, 0}) {
    write(v);
    versions[v] = ReadAll(path);
  }
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay(0, maxDelayUs);
  for (int k = 0; k < kills; ++k) {
    const pid_t child = fork();
    if (child == 0) {
      // The child never leaves this loop; it runs until killed.
      for (int v = 1;; v ^= 1) write(v);
    }
    if (child < 0) {
      result.faults.push_back("fork failed");
      break;
    }
    usleep(static_cast<useconds_t>(delay(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Only children ended by SIGKILL are counted, but the file is checked after every child either
    // way.
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++result.kills;
    const std::string found = ReadAll(path);
    if (found == versions[0] || found == versions[1]) {
      ++result.whole;
    } else {
      result.faults.push_back("kill " + std::to_string(k) + ": " + std::to_string(found.size()) +
                              " bytes, neither version");
    }
  }
  return result;
}

}  // namespace bl_test
