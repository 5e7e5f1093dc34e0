// The ranges the game's own dialogs keep the numeric options in, and the
// repair of options read from a file that may be damaged.
#pragma once

#include "game/records.h"

// The Setup dialog takes time limits of 5 seconds and more in three digits;
// a stake is 1 to 100 points.
inline constexpr int MinTimeLimit = 5;
inline constexpr int MaxTimeLimit = 999;
inline constexpr int MinStake = 1;
inline constexpr int MaxStake = 100;

// Brings options read from a file back into the ranges the game plays with:
// a level above Advanced becomes Advanced, a time limit or stake outside its
// range the nearest end of it, and every option byte 0 or 1.
void ClampGameOptions(GameOptions& options);
