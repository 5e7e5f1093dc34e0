// The platform's own preferences: window size and place, fullscreen,
// scaling and speaker volume, kept in a small key=value file in the user's
// configuration folder (never in the game's settings file).
#pragma once

#include <string>

struct PL_Prefs {
  int windowX = -1, windowY = -1;         // -1: let the system place the window
  int windowWidth = 0, windowHeight = 0;  // 0: choose from the display
  bool fullscreen = false;
  bool sharp = false;   // true: nearest-neighbour only; false: sharp-then-smooth
  int volume = 30;      // percent of the speaker's loudest
  bool opengl = false;  // true: SDL's renderer; false: the window surface
};

// Unknown keys and bad values are ignored, so older or newer files still load.
PL_Prefs PL_ParsePrefs(const std::string& text);
std::string PL_FormatPrefs(const PL_Prefs& prefs);

// $XDG_CONFIG_HOME/brainlark/platform.ini, or ~/.config/brainlark/...;
// empty when no home folder is known.
std::string PL_PrefsPath();
PL_Prefs PL_LoadPrefs(const std::string& path);
bool PL_SavePrefs(const std::string& path, const PL_Prefs& prefs);
