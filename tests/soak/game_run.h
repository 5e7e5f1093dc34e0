// One soak game: the program run headless on a scratch copy of the data,
// as a separate process, with its outputs collected.
#pragma once

#include <string>
#include <sys/types.h>

namespace soak {

struct GameSetup {
  std::string program;  // the bl executable
  std::string data;     // the folder holding BRAINLRK.BLD and its companions
  std::string folder;   // scratch folder for this game, created here
  unsigned seed = 1;
  std::string clock;    // BL_TIME
  std::string script;   // script text
  int cpuSeconds = 300; // a program spinning longer than this is killed
};

struct GameResult {
  int exitCode = -1;   // 128 + signal when killed
  std::string out, err;
  std::string toneLog;
  bool savedGame = false;  // BRAINLRK.SAV was written
};

// Copies the data files, writes the script and starts the program in the
// folder; returns its process id, or -1 when it could not be started.
pid_t StartGame(const GameSetup& setup);

// Collects the outputs of a finished game, given its wait status.
GameResult FinishGame(const GameSetup& setup, int waitStatus);

// A shell script in the game's folder that replays it on fresh data.
void WriteReplay(const GameSetup& setup, const std::string& path);

}  // namespace soak
