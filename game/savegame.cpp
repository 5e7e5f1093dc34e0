// The saved game: version, GameState, the used-question markers and all
// four players, replaced whole or not at all.
#include "game/savegame.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "db/db.h"
#include "game/atomic_file.h"
#include "game/record_io.h"
#include "game/option_limits.h"
#include "game/records.h"
#include "game/screen_hooks.h"
#include "game/select.h"
#include "game/subject_count.h"
#include "lib/data_files.h"
#include "lib/exit.h"
#include "lib/memory.h"

namespace {

constexpr int StateAt = 2;
constexpr int MarkersAt = StateAt + GameStateSize;  // 163
static_assert(SaveFixedSize == 2 + GameStateSize + MaxPlayers * PlayerSize);

// Beside the database, or in the user's data folder when that is read-only.
std::string SavePath() { return LB_PlayerFilePath(DatabaseName, ".SAV"); }

long SaveSize() { return SaveFixedSize + QuestionCount; }

struct MarkerFree {
  void operator()(std::uint8_t* markers) const { LB_FreeTable(markers); }
};
using Markers = std::unique_ptr<std::uint8_t, MarkerFree>;

std::vector<std::uint8_t> EncodeGame() {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(SaveSize()), 0);
  bytes[0] = SaveVersion & 0xFF;
  bytes[1] = SaveVersion >> 8;
  WriteGameState(bytes.data() + StateAt, GameState);
  if (GameState.usedMarkers != nullptr) {
    std::memcpy(bytes.data() + MarkersAt, GameState.usedMarkers, QuestionCount);
  }
  std::uint8_t* at = bytes.data() + MarkersAt + QuestionCount;
  for (const Player& player : Players) {
    WritePlayer(at, player);
    at += PlayerSize;
  }
  return bytes;
}

std::vector<std::uint8_t> ReadWholeFile(std::FILE* file, long limit) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(limit));
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  return bytes;
}

// Whether a loaded game fits the open database, so that playing it on
// cannot reach outside the database's tables.
bool FitsDatabase(const GameStateRecord& state, const std::uint8_t* markers,
                  const Player (&players)[MaxPlayers]) {
  if (state.playerCount < 1 || state.playerCount > MaxPlayers) return false;
  if (state.questionsPerPlayer < 1 || state.questionsPerPlayer > 999) return false;
  if (state.currentPlayer < 0 || state.currentPlayer >= state.playerCount) return false;
  if (state.currentQuestion < 0 || state.currentQuestion >= state.questionsPerPlayer) return false;

  std::uint16_t free[MaxSubjects];
  CountFreeQuestions(markers, free);
  if (!std::equal(std::begin(free), std::end(free), std::begin(state.subjectRemaining))) {
    return false;
  }
  for (int p = 0; p < state.playerCount; ++p) {
    const Player& player = players[p];
    if (player.options.level > LEVEL_ADVANCED || player.bonusKind > BONUS_ICON) return false;
    for (std::uint16_t question : player.iconQuestion) {
      if (question != NoQuestion && question >= QuestionCount) return false;
    }
  }
  return true;
}

void RefuseForeign() {
  GameMessage("Sorry, this saved game was from a different version of Brainlark.");
}

}  // namespace

bool SaveGame() {
  const std::string path = SavePath();
  if (std::FILE* old = std::fopen(path.c_str(), "rb")) {
    std::fclose(old);
    if (!GameAskOverwrite()) return false;
  }

  AtomicFile file;
  if (!file.Open(path)) {
    GameMessage("Couldn't open \"%s\" to write to it.", path.c_str());
    return false;
  }
  GameBusy saving("Saving");
  const std::vector<std::uint8_t> bytes = EncodeGame();
  file.Write(bytes.data(), bytes.size());
  const bool saved = file.Commit();
  saving.Close();
  // A full disk or a failed write leaves the old saved game as it was.
  if (!saved) GameMessage("Couldn't open \"%s\" to write to it.", path.c_str());
  return saved;
}

bool LoadGame() {
  const std::string path = SavePath();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    GameMessage("Sorry, but I couldn't find the saved game named \"%s\".", path.c_str());
    return false;
  }
  GameBusy loading("Loading");
  // One byte more than the layout shows a file that is too long.
  const std::vector<std::uint8_t> bytes = ReadWholeFile(file, SaveSize() + 1);
  std::fclose(file);

  const bool ourVersion = bytes.size() >= 2 && (bytes[0] | (bytes[1] << 8)) == SaveVersion;
  if (!ourVersion || static_cast<long>(bytes.size()) != SaveSize()) {
    loading.Close();
    RefuseForeign();
    return false;
  }

  // Everything is read into temporaries and taken over only when it fits.
  GameStateRecord state{};
  ReadGameState(bytes.data() + StateAt, state);
  Markers markers(static_cast<std::uint8_t*>(LB_CallocTable(QuestionCount)));
  if (!markers) LB_Exit("LoadGame: Not enough memory for used array");
  std::memcpy(markers.get(), bytes.data() + MarkersAt, QuestionCount);
  Player players[MaxPlayers];
  const std::uint8_t* at = bytes.data() + MarkersAt + QuestionCount;
  for (Player& player : players) {
    ReadPlayer(at, player);
    at += PlayerSize;
  }
  if (!FitsDatabase(state, markers.get(), players)) {
    loading.Close();
    RefuseForeign();
    return false;
  }

  // A time limit or stake the game never stores (a damaged file) would
  // make every timed question run out at once: bring it into range.
  for (Player& player : players) ClampGameOptions(player.options);
  FreeUsedMarkers();
  GameState = state;
  GameState.usedMarkers = markers.release();
  std::copy(std::begin(players), std::end(players), std::begin(Players));
  loading.Close();
  return true;
}
