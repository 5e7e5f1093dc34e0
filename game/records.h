// The game's shared records: options, players with their statistics, the
// game in progress and the high-score table. Their byte layouts are file
// formats (settings file, saved game); game/record_io.h reads and writes
// them field by field. In memory they are plain structs, accessed directly.
#pragma once

#include <cstdint>

inline constexpr int MaxPlayers = 4;
// Subject slots in the records (a file format); a database holds at most
// DB_MaxSubjects (31, db/format.h) of them.
inline constexpr int MaxSubjects = 32;
inline constexpr int MaxIcons = 96;
inline constexpr int PlayerNameSize = 128;  // 127 characters and a zero
// The game's and each player's humor variables kept in the records (vara..varj,
// pvara..pvarj); the humor language names HumorVariableCount in all.
inline constexpr int HumorVarCount = 10;
inline constexpr int LevelCount = 3;
inline constexpr int HighScoreEntries = 3;

// Sizes of the records on disk.
inline constexpr int GameOptionsSize = 16;
inline constexpr int PlayerStatsSize = 36;
inline constexpr int PlayerSize = 490;
inline constexpr int GameStateSize = 161;

// GameOptions.level
enum { LEVEL_BEGINNER = 0, LEVEL_INTERMEDIATE = 1, LEVEL_ADVANCED = 2 };

// Player.bonusKind
enum { BONUS_NONE = 0, BONUS_SCORE = 1, BONUS_ICON = 2 };

// A question number kept in a 16-bit field is unsigned (a database holds up
// to 65,535 questions); 0xFFFF, which no question can have, means "none".
// On disk that is FF FF, the bytes a signed -1 gives, so saved games read
// as they always did.
inline constexpr std::uint16_t NoQuestion = 0xFFFF;

// Any nonzero option byte counts as on.
struct GameOptions {
  std::uint8_t level;
  std::int16_t timeLimit;     // seconds per question in timed play
  std::int16_t gamblePoints;  // the last stake entered, 1..100
  std::uint8_t selectPoints;
  std::uint8_t timedPlay;
  std::uint8_t sound;
  std::uint8_t randomize;
  std::uint8_t displayAnswer;
  std::uint8_t humorMode;
  std::uint8_t allowHints;
  std::uint8_t hintPenalty;
  std::uint8_t repeatWrong;
  std::uint8_t iconBonus;
  std::uint8_t iconBonusPenalty;
};

// What the options are before a settings file has been read.
inline constexpr GameOptions BuiltInOptions = {
    .level = LEVEL_INTERMEDIATE,
    .timeLimit = 30,
    .gamblePoints = 10,
    .selectPoints = 0,
    .timedPlay = 0,
    .sound = 1,
    .randomize = 1,
    .displayAnswer = 0,
    .humorMode = 1,
    .allowHints = 1,
    .hintPenalty = 1,
    .repeatWrong = 0,
    .iconBonus = 1,
    .iconBonusPenalty = 1,
};

// The date of a high-score entry.
struct ScoreDate {
  std::uint16_t year;
  std::uint8_t day;    // of the month, 1..31
  std::uint8_t month;  // 1..12
};

// A player's statistics; the same layout is one high-score entry, whose
// isNew and date are meaningful only there (zero in a player record).
struct PlayerStats {
  std::uint8_t isNew;
  ScoreDate date;
  std::int16_t questionNumber;  // from 0 within the game
  std::int16_t score;
  std::int16_t correct;
  std::int16_t seqCorrect;
  std::int16_t prevCorrect;
  std::int16_t missed;
  std::int16_t seqMissed;
  std::int16_t timeouts;
  std::int16_t seqTimeouts;
  std::int16_t hints;
  std::int16_t seqHints;
  std::int16_t bonuses;
  std::int16_t seqBonuses;
  std::uint8_t curCorrect;
  std::uint8_t curMissed;
  std::uint8_t curTimeout;
  std::uint8_t curHint;
  std::uint8_t curBonus;
};

struct Player {
  char name[PlayerNameSize];
  GameOptions options;
  std::uint8_t active;
  std::uint8_t subjectChosen[MaxSubjects];
  std::int16_t subjectThreshold[MaxSubjects];  // cumulative, 0..32767
  PlayerStats stats;
  std::uint8_t bonusKind;                  // BONUS_*
  std::uint16_t iconQuestion[MaxIcons];    // last question seen per icon; NoQuestion none
  std::int16_t playerVars[HumorVarCount];  // pvara..pvarj
};

// The game in progress (one instance, `GameState`).
struct GameStateRecord {
  std::int16_t playerCount;         // 1..4
  std::int16_t questionsPerPlayer;  // 1..999
  std::int16_t currentPlayer;       // -1 outside a turn
  std::int16_t currentQuestion;
  std::uint8_t shareWeighting;
  // Counts of questions; kept unsigned so a subject of more than 32,767
  // questions still counts right (the bytes on disk are the same).
  std::uint16_t subjectRemaining[MaxSubjects];
  std::uint16_t subjectNext[MaxSubjects];
  // QuestionCount bytes, 1 = used in this game; null outside a game. On
  // disk these four bytes carry no meaning (written as zero).
  std::uint8_t* usedMarkers;
  std::int16_t gameVars[HumorVarCount];  // vara..varj
};

extern GameOptions DefaultOptions;
extern std::uint8_t DefaultSubjects[MaxSubjects];
extern Player Players[MaxPlayers];
extern GameStateRecord GameState;

// The high-score table: per level, entry 0 is the best.
extern PlayerStats HighScoreStats[LevelCount][HighScoreEntries];
extern char HighScoreNames[LevelCount][HighScoreEntries][PlayerNameSize];

// Puts the high-score table back to its built-in contents: every name
// "Brainlark!", every score 1, everything else 0.
void ResetHighScores();

// Keeps the preferred options, subject choice and high scores on disk the
// moment they change (after Setup, after a game that entered the table), so
// that a program stopped without quitting, a closed browser tab or a crash,
// loses none of them. Start-up installs the writer; without one nothing is
// stored.
void SetConfigurationStore(void (*store)());
void StoreConfiguration();
