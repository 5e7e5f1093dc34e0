// The in-game Stop, Quit and Pause commands.
#pragma once

// "Stop this game?": true when the game is to stop (sets GameStopped).
bool StopGameDialog();
// "Quit Brainlark?": true when the program is to quit (sets QuitChosen
// and GameStopped).
bool QuitGameDialog();
// Covers the question with the falling-sand pause screen until a key or a
// click; the question's deadline moves by the time spent paused.
void PauseGame();
