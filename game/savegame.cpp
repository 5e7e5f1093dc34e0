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
#include "game/option_limits.h"
#include "game/record_io.h"
#include "game/records.h"
#include "game/screen_hooks.h"
#include "game/select.h"
#include "game/subject_count.h"
#include "lib/atomic_file.h"
#include "lib/data_files.h"
#include "lib/device_error.h"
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

// What makes a loaded game unfit for the open database, "" when it fits,
// so that playing it on cannot reach outside the database's tables.
std::string Unfit(const GameStateRecord& state, const std::uint8_t* markers,
                  const Player (&players)[MaxPlayers]) {
  char why[96];
  if (state.playerCount < 1 || state.playerCount > MaxPlayers) {
    std::snprintf(why, sizeof why, "it names %d players", state.playerCount);
    return why;
  }
  if (state.questionsPerPlayer < 1 || state.questionsPerPlayer > 999) {
    std::snprintf(why, sizeof why, "it asks %d questions a player", state.questionsPerPlayer);
    return why;
  }
  if (state.currentPlayer < 0 || state.currentPlayer >= state.playerCount) {
    std::snprintf(why, sizeof why, "it is player %d's turn in a game of %d",
                  state.currentPlayer + 1, state.playerCount);
    return why;
  }
  if (state.currentQuestion < 0 || state.currentQuestion >= state.questionsPerPlayer) {
    std::snprintf(why, sizeof why, "it is at question %d of %d", state.currentQuestion + 1,
                  state.questionsPerPlayer);
    return why;
  }
  std::uint16_t free[MaxSubjects];
  CountFreeQuestions(markers, free);
  if (!std::equal(std::begin(free), std::end(free), std::begin(state.subjectRemaining)))
    return "its counts of questions left disagree with its used questions";
  for (int p = 0; p < state.playerCount; ++p) {
    const Player& player = players[p];
    if (player.options.level > LEVEL_ADVANCED) {
      std::snprintf(why, sizeof why, "player %d's level is %d", p + 1, player.options.level);
      return why;
    }
    if (player.bonusKind > BONUS_ICON) {
      std::snprintf(why, sizeof why, "player %d's bonus is of kind %d", p + 1, player.bonusKind);
      return why;
    }
    for (std::uint16_t question : player.iconQuestion) {
      if (question != NoQuestion && question >= QuestionCount) {
        std::snprintf(why, sizeof why, "player %d's icon question is number %u of %d", p + 1,
                      static_cast<unsigned>(question) + 1, QuestionCount);
        return why;
      }
    }
  }
  return "";
}

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void RefuseForeign() {
  GameMessage("Sorry, this saved game was from a different version of Brainlark.");
}

// A file of this version that cannot be played on: what is wrong is said,
// so that the player knows it is this file and not the program.
void RefuseDamaged(const std::string& path, const std::string& why) {
  GameMessage("Sorry, the saved game %s is damaged: %s.", FileNameOf(path).c_str(), why.c_str());
}

}  // namespace

bool SaveGame() {
  const std::string path = SavePath();
  if (std::FILE* old = std::fopen(path.c_str(), "rb")) {
    std::fclose(old);
    if (!GameAskOverwrite()) return false;
  }

  LB_AtomicFile file(LB_AtomicFile::Options{LB_RetryDeviceError, true});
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

  const long size = static_cast<long>(bytes.size());
  if (size < 2) {
    loading.Close();
    RefuseDamaged(path, size == 0 ? "it is empty" : "it is cut short");
    return false;
  }
  if ((bytes[0] | (bytes[1] << 8)) != SaveVersion) {
    loading.Close();
    RefuseForeign();
    return false;
  }
  if (size < SaveFixedSize) {
    loading.Close();
    RefuseDamaged(path, "it is cut short");
    return false;
  }
  if (size != SaveSize()) {
    // The markers take a byte a question: the game was saved with a
    // database of another size (or the file was cut or padded).
    loading.Close();
    GameMessage("Sorry, the saved game %s is for a database of %ld questions; this one has %d.",
                FileNameOf(path).c_str(), size - SaveFixedSize, QuestionCount);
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
  if (const std::string why = Unfit(state, markers.get(), players); !why.empty()) {
    loading.Close();
    RefuseDamaged(path, why);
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
