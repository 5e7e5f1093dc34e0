// The player status window under the question window: one line per player.
#pragma once

#include "lib/font_file.h"

struct Window;

extern Window* StatusWindow;

// The heading lives with the font check, which makes sure it fits.
inline constexpr const char* StatusHeader = LB_StatusHeading;

// Creates and shows the window for the players in play (x 20 to 620, bottom
// at y 318), and closes it.
void OpenStatusWindow(int playerCount);
void CloseStatusWindow();
// Redraws it (start of every turn).
void RedrawStatusWindow();

// The window's contents routine, and the centred number of one column.
void StatusContents(Window* window);
void StatusNumber(int number, int centreX, int penY);
