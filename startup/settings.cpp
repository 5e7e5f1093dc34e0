// The settings and high-score file: the preferred options, the preferred
// subject choice and the high-score table, kept per database.
#include "startup/settings.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "db/db.h"
#include "game/option_limits.h"
#include "game/record_io.h"
#include "game/records.h"
#include "lib/atomic_file.h"
#include "lib/data_files.h"
#include "lib/device_error.h"

namespace {

constexpr int OptionsAt = 2;
constexpr int SubjectsAt = OptionsAt + GameOptionsSize;                             // 18
constexpr int StatsAt = SubjectsAt + MaxSubjects;                                   // 50
constexpr int NamesAt = StatsAt + LevelCount * HighScoreEntries * PlayerStatsSize;  // 374
static_assert(NamesAt + LevelCount * HighScoreEntries * PlayerNameSize == SettingsFileSize);

using Image = std::uint8_t[SettingsFileSize];

// Beside the database, or in the user's data folder when that is read-only.
std::string SettingsPath() { return LB_PlayerFilePath(DatabaseName, ".BLC"); }

void Encode(Image image) {
  image[0] = SettingsFormat & 0xFF;
  image[1] = SettingsFormat >> 8;
  WriteGameOptions(image + OptionsAt, DefaultOptions);
  std::memcpy(image + SubjectsAt, DefaultSubjects, MaxSubjects);
  std::uint8_t* at = image + StatsAt;
  for (auto& level : HighScoreStats) {
    for (PlayerStats& entry : level) {
      WritePlayerStats(at, entry);
      at += PlayerStatsSize;
    }
  }
  std::memcpy(image + NamesAt, HighScoreNames, sizeof HighScoreNames);
}

// A damaged table is put back in order, best first, each name with its
// entry; equal scores keep their places.
void SortHighScores(int level) {
  int order[HighScoreEntries];
  for (int e = 0; e < HighScoreEntries; ++e) order[e] = e;
  std::stable_sort(std::begin(order), std::end(order), [level](int a, int b) {
    return HighScoreStats[level][a].score > HighScoreStats[level][b].score;
  });
  PlayerStats stats[HighScoreEntries];
  char names[HighScoreEntries][PlayerNameSize];
  for (int e = 0; e < HighScoreEntries; ++e) {
    stats[e] = HighScoreStats[level][order[e]];
    std::memcpy(names[e], HighScoreNames[level][order[e]], PlayerNameSize);
  }
  std::copy(std::begin(stats), std::end(stats), HighScoreStats[level]);
  std::memcpy(HighScoreNames[level], names, sizeof names);
}

void Decode(const Image image) {
  // What a damaged or hand-edited file holds is brought back into the
  // ranges the game plays with, so that it cannot reach a state the game's
  // own dialogs never make.
  ReadGameOptions(image + OptionsAt, DefaultOptions);
  ClampGameOptions(DefaultOptions);
  for (int s = 0; s < MaxSubjects; ++s) DefaultSubjects[s] = image[SubjectsAt + s] ? 1 : 0;
  // With none of the open database's subjects chosen every player would
  // start with nothing to be asked (the player dialog keeps Ok usable for
  // the first player): offer them all instead.
  const int subjects = std::min<int>(SubjectCount, MaxSubjects);
  if (subjects > 0 &&
      std::none_of(DefaultSubjects, DefaultSubjects + subjects, [](std::uint8_t c) { return c; }))
    std::fill(DefaultSubjects, DefaultSubjects + subjects, 1);
  const std::uint8_t* at = image + StatsAt;
  for (auto& level : HighScoreStats) {
    for (PlayerStats& entry : level) {
      ReadPlayerStats(at, entry);
      at += PlayerStatsSize;
    }
  }
  std::memcpy(HighScoreNames, image + NamesAt, sizeof HighScoreNames);
  for (auto& level : HighScoreNames) {
    for (auto& name : level) MakeNameDrawable(name, PlayerNameSize);
  }
  for (int level = 0; level < LevelCount; ++level) SortHighScores(level);
}

}  // namespace

void ReadConfiguration() {
  ResetHighScores();
  std::fill(std::begin(DefaultSubjects), std::end(DefaultSubjects), 1);

  if (std::FILE* file = std::fopen(SettingsPath().c_str(), "rb")) {
    // A short file fills what it holds: lay it over the records as they
    // stand.
    Image image;
    Encode(image);
    const std::size_t got = std::fread(image, 1, sizeof image, file);
    std::fclose(file);
    const int format = got >= 2 ? image[0] | (image[1] << 8) : -1;
    if (format == SettingsFormat) Decode(image);
  }

  for (Player& player : Players) {
    std::memcpy(player.subjectChosen, DefaultSubjects, MaxSubjects);
  }
  for (auto& level : HighScoreStats) {
    for (PlayerStats& entry : level) entry.isNew = 0;
  }
}

namespace {

// Whether the file already holds exactly these bytes.
bool FileHolds(const std::string& path, const Image image) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  std::uint8_t held[SettingsFileSize + 1];
  const std::size_t got = std::fread(held, 1, sizeof held, file);
  std::fclose(file);
  return got == SettingsFileSize && std::memcmp(held, image, SettingsFileSize) == 0;
}

}  // namespace

void WriteConfiguration() {
  const std::string path = SettingsPath();
  if (LB_IsWriteProtected(path)) return;
  Image image;
  Encode(image);
  // The file is stored whenever the options or high scores may have
  // changed; unchanged, it is left as it is.
  if (FileHolds(path, image)) return;
  LB_AtomicFile file(LB_AtomicFile::Options{LB_RetryDeviceError, true});
  if (!file.Open(path)) return;
  file.Write(image, sizeof image);
  file.Commit();
}
