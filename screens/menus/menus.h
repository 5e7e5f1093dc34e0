// The menu bar's items and the two sets shown on it (the main screen's and
// the game's), with the flags their Stop and Quit commands leave for the
// loops that run them. Below both the main screen (screens/) and the game's
// screens (screens/game/), which each show their own set.
#pragma once

#include <cstdint>

struct Menu;

// Command ids of the ten menu items.
enum {
  MI_INFO = 1,
  MI_BROWSE = 2,
  MI_SETUP = 3,
  MI_NEWGAME = 4,
  MI_LOADGAME = 5,
  MI_SAVEGAME = 6,
  MI_STOPGAME = 7,
  MI_PAUSE = 8,
  MI_HIGHSCORES = 9,
  MI_QUIT = 10,
  MI_COUNT = 10,
};

// The items, indexed by command id (entry 0 unused).
extern Menu* MenuItems[MI_COUNT + 1];

// Makes the ten items (CreateMenus) and frees them again, taking those on
// the bar off it first (DestroyMenus): call it before the menu module stops.
void CreateMenus();
void DestroyMenus();
void ShowMainMenus();
void HideMainMenus();
void ShowGameMenus();
void HideGameMenus();

// Set by Stop Game, Quit and their Save paths; the game loop ends after the
// current question.
extern std::uint8_t GameStopped;
// Set when the user chooses to quit, from the main screen or a game (the
// window closed is another matter: IN_QuitRequested).
extern std::uint8_t QuitChosen;
