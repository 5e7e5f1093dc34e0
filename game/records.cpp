// The game's records: one static instance each, for the whole run.
#include "game/records.h"

#include <algorithm>
#include <cstring>

#include "game/option_limits.h"

// A copy of BuiltInOptions made at start-up; changing it leaves BuiltInOptions as it was.
GameOptions DefaultOptions = BuiltInOptions;
std::uint8_t DefaultSubjects[MaxSubjects] = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
};
Player Players[MaxPlayers];
GameStateRecord GameState;

PlayerStats HighScoreStats[LevelCount][HighScoreEntries];
char HighScoreNames[LevelCount][HighScoreEntries][PlayerNameSize];

namespace {
// Null until SetConfigurationStore installs a writer; StoreConfiguration then does nothing.
void (*ConfigurationStore)() = nullptr;

// The table is built-in before anything reads it.
struct HighScoreDefaults {
  // Constructing this static object fills the table during this file's static initialization.
  HighScoreDefaults() { ResetHighScores(); }
} highScoreDefaults;
}  // namespace

void ResetHighScores() {
  for (int level = 0; level < LevelCount; ++level) {
    for (int entry = 0; entry < HighScoreEntries; ++entry) {
      HighScoreStats[level][entry] = PlayerStats{};
      HighScoreStats[level][entry].score = 1;
      // The whole 128-byte field is zeroed first, so the bytes after the ten characters and their
      // terminating zero are 0 as well.
      std::memset(HighScoreNames[level][entry], 0, PlayerNameSize);
      std::strcpy(HighScoreNames[level][entry], "Brainlark!");
    }
  }
}

void ClampGameOptions(GameOptions& options) {
  // level is unsigned, so only the top needs bounding: 7 becomes LEVEL_ADVANCED (2).
  options.level = std::min<std::uint8_t>(options.level, LEVEL_ADVANCED);
  // Clamped as int: 0 or -3 becomes 5, 1500 becomes 999.
  options.timeLimit =
      static_cast<std::int16_t>(std::clamp<int>(options.timeLimit, MinTimeLimit, MaxTimeLimit));
  options.gamblePoints =
      static_cast<std::int16_t>(std::clamp<int>(options.gamblePoints, MinStake, MaxStake));
  for (std::uint8_t GameOptions::*flag :
       {&GameOptions::selectPoints, &GameOptions::timedPlay, &GameOptions::sound,
        &GameOptions::randomize, &GameOptions::displayAnswer, &GameOptions::humorMode,
        &GameOptions::allowHints, &GameOptions::hintPenalty, &GameOptions::repeatWrong,
        &GameOptions::iconBonus, &GameOptions::iconBonusPenalty}) {
    // Any nonzero byte, such as 0x80, becomes 1; 0 stays 0.
    options.*flag = options.*flag ? 1 : 0;
  }
}

void SetConfigurationStore(void (*store)()) { ConfigurationStore = store; }

void StoreConfiguration() {
  if (ConfigurationStore) ConfigurationStore();
}
