// The player status window under the question window: one line per player.
#pragma once

struct Window;

extern Window* StatusWindow;

inline constexpr const char* StatusHeader =
    "Name               Question      Correct      Missed      Hints Used      "
    "Bonuses      Score";

// Creates and shows the window for the players in play (x 20 to 620, bottom
// at y 318), and closes it.
void OpenStatusWindow(int playerCount);
void CloseStatusWindow();
// Redraws it (start of every turn).
void RedrawStatusWindow();

// The window's contents routine, and the centred number of one column.
void StatusContents(Window* window);
void StatusNumber(int number, int centreX, int penY);
