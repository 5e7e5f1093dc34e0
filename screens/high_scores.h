// The high-score table screen and the quit confirmation.
#pragma once

struct Window;

// Top y of each level's panel, relative to the window interior, by level.
extern short HighScorePanelY[3];
extern const char* const LevelNames[3];
extern const char* const MonthNames[13];

// Shows the table until the user presses OK.
void HighScoreDialog();
// The table window's contents routine: the three panels.
void DrawHighScorePanels(Window* window);
// "Quit Brainlark?": true (and QuitChosen set) when the user confirms.
bool QuitDialog();
