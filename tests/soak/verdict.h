// What a finished soak game tells: whether it ended cleanly, and how far it
// got.
#pragma once

#include <string>
#include <vector>

#include "tests/soak/game_run.h"

namespace soak {

// Problems with a finished session, empty when it ended cleanly: exit code
// 0, nothing on standard error (a normal end prints nothing there; a
// sanitizer report, a leak report, a fatal message or a headless complaint
// all land there), and a settings file of the right size and format, which
// every normal end writes.
std::vector<std::string> Problems(const GameResult& result);

struct Progress {
  int rightAnswers = 0;  // results that sounded as right
  int wrongAnswers = 0;  // results that sounded as wrong or out of time
};

// Counts the results in a tone log ("TICK FREQUENCY" lines). The right
// sound begins like the bonus sound's second half, so a right result is a
// 170 Hz tone that does not follow a 340 Hz one.
Progress CountResults(const std::string& toneLog);

}  // namespace soak
