/*
 * Decides whether a finished soak session ended cleanly and how many answers its tone log records.
 * Problems checks the exit code, then standard error, then the settings bytes, but the settings
 * only after exit code 0. It summarises any standard-error text through KindOfReport and
 * FirstLines. CountResults scans the tone log on its own.
 */
#include "tests/soak/verdict.h"

#include <sstream>

namespace soak {
namespace {

// The speaker's tones in Hz, as the tone log rounds them.
constexpr int RightFirstTone = 170;   // the right sound: 170, 341, 682
constexpr int BonusSecondTone = 341;  // the bonus sound: 341, 170, 341, 682, 1364
constexpr int WrongTone = 99;

// The settings file every normal end writes: 1,526 bytes, format 11 first.
constexpr std::size_t SettingsSize = 1526;
constexpr char SettingsFormat = 11;

// Joins at most count lines with " | ". An error text that starts with a newline gives an empty
// first piece, so "\nX" yields " | X".
std::string FirstLines(const std::string& text, int count) {
  std::istringstream in(text);
  std::string line, lines;
  for (int i = 0; i < count && std::getline(in, line); ++i) lines += (i ? " | " : "") + line;
  return lines;
}

// Names the kind of report on standard error, for the summary line.
std::string KindOfReport(const std::string& err) {
  // The first match wins, so a text holding both a leak report and an address report is named a
  // leak.
  if (err.find("ERROR: LeakSanitizer") != std::string::npos) return "leak";
  if (err.find("ERROR: AddressSanitizer") != std::string::npos) return "AddressSanitizer";
  if (err.find("runtime error:") != std::string::npos) return "UndefinedBehaviorSanitizer";
  if (err.find("headless:") != std::string::npos) return "headless backend";
  return "output";
}

}  // namespace

std::vector<std::string> Problems(const GameResult& result) {
  std::vector<std::string> problems;
  if (result.exitCode == 3) {
    problems.push_back("exit code 3: still running after the script ended");
  } else if (result.exitCode != 0) {
    problems.push_back("exit code " + std::to_string(result.exitCode));
  }
  if (!result.err.empty())
    problems.push_back(KindOfReport(result.err) +
                       " on standard error: " + FirstLines(result.err, 3));
  if (result.exitCode == 0) {
    const std::string& blc = result.settings;
    // The size test comes first, so the two index reads only happen on a 1,526-byte text.
    if (blc.size() != SettingsSize || blc[0] != SettingsFormat || blc[1] != 0)
      problems.push_back("settings file of " + std::to_string(blc.size()) +
                         " bytes, not 1526 bytes of format 11, after a normal end");
  }
  return problems;
}

Progress CountResults(const std::string& toneLog) {
  Progress progress;
  std::istringstream in(toneLog);
  long tick = 0;
  int frequency = 0, previous = 0;
  while (in >> tick >> frequency) {
    // A silent tone is skipped without updating previous. So in "10 341\n11 0\n12 170" the 170
    // still follows the bonus tone and is not counted as right.
    if (frequency == 0) continue;
    if (frequency == RightFirstTone && previous != BonusSecondTone) ++progress.rightAnswers;
    if (frequency == WrongTone) ++progress.wrongAnswers;
    previous = frequency;
  }
  return progress;
}

}  // namespace soak
