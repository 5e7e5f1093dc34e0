// The soak run: many random games of the real program, headless, each in a
// fresh copy of the data, checked for a clean end.
//
//   soak_runner --program bl --data DIR --out DIR [--games N] [--first-seed S]
//               [--jobs J] [--min-progress PERCENT]
//
// Game i uses seed S + i for its scripts, its surroundings (a smaller heap,
// a missing picture, icon file or word list, command-line switches, files
// damaged between sessions) and the program's random generator. A failing
// game's folder (scripts, outputs, damaged files, replay.sh) is kept under
// OUT/failed/. The run fails when a game fails, or when fewer than
// PERCENT of the games reached a question (the scripts would then test
// little). The last line reads "N passed, M failed".
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/soak/game_run.h"
#include "tests/soak/script_generator.h"
#include "tests/soak/verdict.h"

namespace {

struct Options {
  std::string program, data, out;
  int games = 10;
  unsigned firstSeed = 1;
  int jobs = 2;
  int minProgress = 70;
};

[[noreturn]] void Usage() {
  std::fprintf(stderr,
               "usage: soak_runner --program BL --data DIR --out DIR [--games N] "
               "[--first-seed S] [--jobs J] [--min-progress PERCENT]\n");
  std::exit(2);
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) Usage();
    const char* value = argv[++i];
    if (arg == "--program")
      options.program = value;
    else if (arg == "--data")
      options.data = value;
    else if (arg == "--out")
      options.out = value;
    else if (arg == "--games")
      options.games = std::atoi(value);
    else if (arg == "--first-seed")
      options.firstSeed = static_cast<unsigned>(std::atol(value));
    else if (arg == "--jobs")
      options.jobs = std::max(1, std::atoi(value));
    else if (arg == "--min-progress")
      options.minProgress = std::atoi(value);
    else
      Usage();
  }
  if (options.program.empty() || options.data.empty() || options.out.empty()) Usage();
  // The games run in their own folders.
  options.program = std::filesystem::absolute(options.program).string();
  options.data = std::filesystem::absolute(options.data).string();
  options.out = std::filesystem::absolute(options.out).string();
  return options;
}

struct Tally {
  int passed = 0, failed = 0, reachedQuestion = 0, answers = 0, saves = 0, sessions = 0;
};

// A game in progress: its setup and the sessions run so far.
struct Game {
  soak::GameSetup setup;
  int session = 0;
  std::vector<soak::GameResult> results;
};

// Judges a finished game, reports it on one line and keeps or removes its
// folder.
void Judge(const Options& options, const Game& game, Tally& tally) {
  namespace fs = std::filesystem;
  const soak::GameSetup& setup = game.setup;
  std::vector<std::string> problems;
  soak::Progress progress;
  bool saved = false;
  for (std::size_t i = 0; i < game.results.size(); ++i) {
    for (const std::string& problem : soak::Problems(game.results[i]))
      problems.push_back("session " + std::to_string(i + 1) + ": " + problem);
    const soak::Progress p = soak::CountResults(game.results[i].toneLog);
    progress.rightAnswers += p.rightAnswers;
    progress.wrongAnswers += p.wrongAnswers;
    saved = saved || game.results[i].savedGame;
  }
  const int answers = progress.rightAnswers + progress.wrongAnswers;
  if (answers > 0 || saved) ++tally.reachedQuestion;
  tally.answers += answers;
  tally.saves += saved;
  tally.sessions += static_cast<int>(game.results.size());

  std::string variant;
  if (setup.heap > 0) variant += ", heap " + std::to_string(setup.heap);
  for (const std::string& name : setup.leftOut) variant += ", no " + name;
  if (setup.damageBetweenSessions && setup.scripts.size() > 1) variant += ", damaged files";
  for (const std::string& option : setup.switches) variant += ", " + option;
  std::printf("game %u (%s, %zu session%s%s): ", setup.seed, setup.clock.c_str(),
              game.results.size(), game.results.size() == 1 ? "" : "s", variant.c_str());
  if (problems.empty()) {
    ++tally.passed;
    std::printf("ok, %d right, %d wrong%s\n", progress.rightAnswers, progress.wrongAnswers,
                saved ? ", saved" : "");
    std::error_code ignored;
    fs::remove_all(setup.folder, ignored);
  } else {
    ++tally.failed;
    const std::string kept = options.out + "/failed/game-" + std::to_string(setup.seed);
    std::error_code ignored;
    fs::remove_all(kept, ignored);
    fs::create_directories(options.out + "/failed", ignored);
    fs::rename(setup.folder, kept, ignored);
    soak::WriteReplay(setup, kept + "/replay.sh");
    std::printf("FAILED\n");
    for (const std::string& problem : problems) std::printf("    %s\n", problem.c_str());
    std::printf("    kept in %s (replay.sh replays it)\n", kept.c_str());
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  namespace fs = std::filesystem;
  std::error_code ignored;
  fs::remove_all(options.out + "/failed", ignored);
  fs::create_directories(options.out + "/running", ignored);

  Tally tally;
  std::map<pid_t, Game> running;
  int next = 0;
  while (next < options.games || !running.empty()) {
    while (next < options.games && static_cast<int>(running.size()) < options.jobs) {
      Game game;
      soak::GameSetup& setup = game.setup;
      setup.program = options.program;
      setup.data = options.data;
      setup.seed = options.firstSeed + static_cast<unsigned>(next++);
      setup.folder = options.out + "/running/game-" + std::to_string(setup.seed);
      setup.clock = soak::MakeClockStart(setup.seed);
      setup.scripts = soak::MakeScripts(setup.seed);
      const soak::GameVariant variant = soak::MakeVariant(setup.seed);
      setup.leftOut = variant.leftOut;
      setup.damageBetweenSessions = variant.damageBetweenSessions;
      setup.heap = variant.heap;
      setup.switches = variant.switches;
      const pid_t pid = soak::PrepareGame(setup) ? soak::StartSession(setup, 0) : -1;
      if (pid < 0) {
        std::printf("game %u: could not be started in %s\n", setup.seed, setup.folder.c_str());
        ++tally.failed;
        continue;
      }
      running.emplace(pid, std::move(game));
    }
    if (running.empty()) break;
    int status = 0;
    const pid_t pid = waitpid(-1, &status, 0);
    const auto found = running.find(pid);
    if (found == running.end()) continue;
    Game game = std::move(found->second);
    running.erase(found);
    game.results.push_back(soak::FinishSession(game.setup, game.session, status));
    // The next session runs in the same folder unless this one failed.
    const bool clean = soak::Problems(game.results.back()).empty();
    if (clean && ++game.session < static_cast<int>(game.setup.scripts.size())) {
      const pid_t again = soak::StartSession(game.setup, game.session);
      if (again > 0) {
        running.emplace(again, std::move(game));
        continue;
      }
    }
    Judge(options, game, tally);
  }

  const int total = tally.passed + tally.failed;
  std::printf("%d of %d games reached a question (%d sessions, %d answers, %d saved games)\n",
              tally.reachedQuestion, total, tally.sessions, tally.answers, tally.saves);
  const bool progressed = tally.reachedQuestion * 100 >= options.minProgress * total;
  if (!progressed)
    std::printf("too few games got going: want at least %d%% of them\n", options.minProgress);
  std::printf("%d passed, %d failed\n", tally.passed, tally.failed);
  return tally.failed == 0 && progressed ? 0 : 1;
}
