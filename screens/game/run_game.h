// One whole game: set-up (or a resumed game), every player's turns, bonus
// questions, and the wind-up with the high-score table.
#pragma once

// Plays a game of playerCount players and questionsPerPlayer questions each.
// With resume set, the game records were read by LoadGame and play goes on
// at their currentQuestion and currentPlayer.
void RunGame(int playerCount, int questionsPerPlayer, bool resume);

// The message shown before a score bonus question.
inline constexpr const char* BonusMessage =
    "You got five questions correct in a row! Time for a bonus question...";
