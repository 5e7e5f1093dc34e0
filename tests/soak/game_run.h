// One soak game: the program run headless on a scratch copy of the data,
// as a separate process, with its outputs collected. A game can span several
// runs of the program in the same folder ("sessions"): a later run finds the
// settings file and the saved game that the earlier ones wrote.
#pragma once

#include <sys/types.h>
#include <string>
#include <vector>

namespace soak {

struct GameSetup {
  std::string program;  // the bl executable
  std::string data;     // the folder holding BRAINLRK.BLD and its companions
  std::string folder;   // scratch folder for this game, created here
  unsigned seed = 1;
  std::string clock;                 // BL_TIME
  std::vector<std::string> scripts;  // one per session
  std::vector<std::string> leftOut;  // data files not copied
  bool damageBetweenSessions = false;
  long heap = 0;                      // BL_HEAP, 0 for none
  std::vector<std::string> switches;  // before the database's name
  int cpuSeconds = 300;               // a program spinning longer than this is killed
};

// The outcome of one session.
struct GameResult {
  int exitCode = -1;  // 128 + signal when killed
  std::string out, err;
  std::string toneLog;
  bool savedGame = false;  // BRAINLRK.SAV was written
  std::string settings;    // BRAINLRK.BLC as the session left it
};

// Creates the folder with the data files and the scripts; false on error.
bool PrepareGame(const GameSetup& setup);

// Starts the program in the folder with the session's script; returns its
// process id, or -1 when it could not be started. Before a later session of
// a game with damage, a few bytes of the saved game and the settings file
// are overwritten or the files cut short, as a failing disk would; the
// damaged files are also kept as NAME.session-N for the replay.
pid_t StartSession(const GameSetup& setup, int session);

// Collects the outputs of a finished session, given its wait status.
GameResult FinishSession(const GameSetup& setup, int session, int waitStatus);

// A shell script that replays the game's sessions on fresh data.
void WriteReplay(const GameSetup& setup, const std::string& path);

}  // namespace soak
