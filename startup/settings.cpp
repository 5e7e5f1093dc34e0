// The settings and high-score file: the preferred options, the preferred
// subject choice and the high-score table, kept per database.
#include "startup/settings.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "db/db.h"
#include "game/atomic_file.h"
#include "game/record_io.h"
#include "game/records.h"
#include "lib/data_files.h"

namespace {

constexpr int OptionsAt = 2;
constexpr int SubjectsAt = OptionsAt + GameOptionsSize;           // 18
constexpr int StatsAt = SubjectsAt + MaxSubjects;                 // 50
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

void Decode(const Image image) {
  ReadGameOptions(image + OptionsAt, DefaultOptions);
  std::memcpy(DefaultSubjects, image + SubjectsAt, MaxSubjects);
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

void WriteConfiguration() {
  const std::string path = SettingsPath();
  if (IsWriteProtected(path)) return;
  Image image;
  Encode(image);
  AtomicFile file;
  if (!file.Open(path)) return;
  file.Write(image, sizeof image);
  file.Commit();
}
