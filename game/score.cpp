// Scoring a finished question, and filing results into the high scores.
#include "game/score.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/select.h"

namespace {

// Scores and counters stop at the ends of their 16-bit fields rather than
// wrapping round to the other sign.
void Add(std::int16_t& field, int amount) {
  // The sum is taken in int before clamping, so 32,760 plus 10 stores 32,767 and -32,768 minus 5
  // stays at -32,768.
  field = static_cast<std::int16_t>(std::clamp(field + amount, -32768, 32767));
}

}  // namespace

void ScoreQuestion(Player* player, const GameOptions* options, int question, bool right,
                   bool timedOut, bool hintRead, int pointsRight, int pointsWrong) {
  PlayerStats& s = player->stats;
  const bool bonus = player->bonusKind != BONUS_NONE;

  s.curHint = hintRead;
  // The penalty depends on the option, but the hint counters grow either way; a question answered
  // without a hint ends the seqHints run.
  if (hintRead) {
    if (options->hintPenalty) Add(s.score, -HintPenalty);
    Add(s.hints, 1);
    Add(s.seqHints, 1);
  } else {
    s.seqHints = 0;
  }

  // An icon bonus question was used up when it was first asked; a missed
  // question stays available when wrong answers repeat.
  if (player->bonusKind != BONUS_ICON && (right || !options->repeatWrong)) {
    MarkQuestionUsed(question);
  }

  // prevCorrect keeps the run as it stood before this question, since seqCorrect is raised or
  // cleared below.
  s.prevCorrect = s.seqCorrect;
  s.curCorrect = right;
  s.curBonus = bonus;
  s.curMissed = !right;
  s.curTimeout = timedOut;

  // A right bonus answer counts in bonuses instead of correct, yet both kinds extend seqCorrect,
  // which EarnedScoreBonus reads.
  if (right) {
    Add(s.score, pointsRight);
    if (bonus) {
      Add(s.bonuses, 1);
      Add(s.seqBonuses, 1);
    } else {
      Add(s.correct, 1);
    }
    Add(s.seqCorrect, 1);
    s.seqMissed = 0;
    s.seqTimeouts = 0;
  } else {
    Add(s.score, -pointsWrong);
    Add(s.missed, 1);
    Add(s.seqMissed, 1);
    if (timedOut) {
      Add(s.timeouts, 1);
      Add(s.seqTimeouts, 1);
    } else {
      s.seqTimeouts = 0;
    }
    // Only a missed bonus question ends the bonus run; missing an ordinary one leaves seqBonuses
    // alone.
    if (bonus) s.seqBonuses = 0;
    s.seqCorrect = 0;
  }
  player->bonusKind = BONUS_NONE;
}

bool EarnedScoreBonus(const Player& player) {
  const int run = player.stats.seqCorrect;
  // A miss sets the run to 0, and 0 % 5 is 0, so the zero test lets only runs of 5, 10, 15 and so
  // on qualify.
  return run != 0 && run % 5 == 0;
}

bool UpdateHighScores(ScoreDate today) {
  bool found = false;
  const int playerCount = std::clamp<int>(GameState.playerCount, 0, MaxPlayers);
  for (int level = 0; level < LevelCount; ++level) {
    PlayerStats* stats = HighScoreStats[level];
    for (int entry = 0; entry < HighScoreEntries; ++entry) stats[entry].isNew = 0;
    for (int p = 0; p < playerCount; ++p) {
      const Player& player = Players[p];
      if (player.options.level != level) continue;
      // Ties go below the entries already there: with scores 50, 40, 30 a new 40 gets place 2.
      // Players filed earlier in this same call are compared too.
      int place = 0;
      while (place < HighScoreEntries && stats[place].score >= player.stats.score) ++place;
      if (place == HighScoreEntries) continue;
      found = true;
      for (int entry = HighScoreEntries - 1; entry > place; --entry) {
        stats[entry] = stats[entry - 1];
        std::memcpy(HighScoreNames[level][entry], HighScoreNames[level][entry - 1], PlayerNameSize);
      }
      stats[place] = player.stats;
      stats[place].isNew = 1;
      stats[place].date = today;
      std::memcpy(HighScoreNames[level][place], player.name, PlayerNameSize);
      HighScoreNames[level][place][PlayerNameSize - 1] = '\0';
    }
  }
  return found;
}
