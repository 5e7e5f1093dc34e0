// Scoring a finished question and filing the high scores after a game.
#pragma once

#include "game/option_limits.h"  // MinStake, MaxStake
#include "game/records.h"

inline constexpr int PointsRight = 10;       // ordinary question, no gambling
inline constexpr int PointsBonus = 20;       // score or icon bonus, right
inline constexpr int IconBonusPenalty = 20;  // icon bonus missed, penalty on
inline constexpr int HintPenalty = 5;
inline constexpr int DefaultStake = 10;

// Updates PLAYER's statistics and score when a question ends and marks the
// question used (not for an icon bonus question; not a missed one under
// repeatWrong). POINTSRIGHT and POINTSWRONG are what a right or a wrong
// answer is worth (positive numbers). Scores and counters stop at the
// 16-bit limits instead of wrapping.
void ScoreQuestion(Player* player, const GameOptions* options, int question, bool right,
                   bool timedOut, bool hintRead, int pointsRight, int pointsWrong);

// True when the player's run of right answers (bonus questions included)
// has just reached a multiple of five: a score bonus question follows.
bool EarnedScoreBonus(const Player& player);

// Files the players in play into the high-score table, dated TODAY. True
// when at least one entered it.
bool UpdateHighScores(ScoreDate today);
